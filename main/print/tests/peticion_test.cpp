// The print request against a stand-in print module: how it is started, the
// request files it gets, and what each kind of answer makes of the request.
#include <sys/stat.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "database/clsInterfazAlmacDAO36.h"
#include "impresion_fixture.h"
#include "forms/controls.h"
#include "platform/files.h"
#include "platform/text.h"
#include "print/F_IMPRESORA.h"
#include "print/clsGeneradorImpresion.h"
#include "records/procesador.h"
#include "shell/VarGlobal.h"

namespace imp_test {
namespace {

// The texts expected after the box title: the first when the module ran but its answer cannot be
// relied on, the second when the request fails before the module is started.
const char* const kMensaje48 =
    "El módulo de impresión no ha dado una respuesta completa: es posible que la declaración no se haya impreso.";
const char* const kMensaje49 = "No se han podido preparar los datos de impresión: no se ha impreso nada.";

class Peticion : public Impresion {
 protected:
  void SetUp() override {
    Impresion::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // lines below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    datos = Declaracion("12345678Z", "D1");
    ejecutor->rellenar = [](F_IMPRESORA& d) {
      auto caja = [&](int i, const char* t) { d.control("txt", i)->let("Text", plat::Variant(std::string(t))); };
      caja(0, "vitoria");
      caja(3, "05/03/2003");
      caja(4, "Administrador");
      caja(1, "2");
      caja(2, "0");
    };
  }
  // Writes the stand-in's order and its answer (none when p_respuesta is null).
  void Ordenar(const std::string& p_orden, const std::string* p_respuesta) {
    ASSERT_TRUE(plat::fs::writeFile(zivedi + "/orden.txt", p_orden + "\n"));
    if (p_respuesta) { ASSERT_TRUE(plat::fs::writeFile(zivedi + "/respuesta.txt", *p_respuesta)); }
  }
  std::string Llamada() const { return plat::fs::readFile(zivedi + "/llamada.txt").value_or(""); }
  bool Imprimir() { return clsGeneradorImpresion(nullptr, ejecutor).booImprimirDeclaracion("C", datos); }

  DatosDeclaracion datos;
};

struct Caso {
  const char* nombre;
  const char* orden;
  // The answer's lines: "MEN"/"GRV" records, "" a blank line; null: none.
  std::vector<std::string> lineas;
  // Not the same as an empty lineas: here no answer is put in place and the errors file stays as
  // the request made it, while an empty lineas replaces it with an empty file.
  bool sinRespuesta;
  bool cortada;
  bool resultado;
  bool visor;
  std::vector<std::string> cajas;
};

// A GRV record decides first: the viewer opens, no box is shown and the result is false, even with
// exit status 1. Without one, success needs at least one record, a finished last line and exit
// status 0. The signal row has a complete MEN answer and still fails, with the launcher's box
// instead of the incomplete answer message.
const Caso kCasos[] = {
    {"solo MEN", "", {"MEN", "MEN"}, false, false, true, false,
     {"Imprimir Declaración|La declaración se ha enviado a la impresora 'Oficina'."}},
    {"un GRV entre lineas en blanco", "", {"MEN", "", "GRV", "", "MEN"}, false, false, false, true, {}},
    {"GRV con estado 1", "estado=1", {"GRV", "MEN"}, false, false, false, true, {}},
    {"fichero vacio", "", {}, false, false, false, false, {std::string("Imprimir Declaración|") + kMensaje48}},
    {"ultima linea cortada", "", {"MEN", "MEN"}, false, true, false, false,
     {std::string("Imprimir Declaración|") + kMensaje48}},
    {"sin respuesta", "", {}, true, false, false, false, {std::string("Imprimir Declaración|") + kMensaje48}},
    {"estado 3 sin GRV", "estado=3", {"MEN"}, false, false, false, false,
     {std::string("Imprimir Declaración|") + kMensaje48}},
    {"muerto por una senal", "senal=9", {"MEN"}, false, false, false, false, {"booLanzarProceso|"}},
};

class Respuestas : public Peticion, public ::testing::WithParamInterface<Caso> {};

TEST_P(Respuestas, DecidenElResultado) {
  const Caso& c = GetParam();
  std::string respuesta;
  // A blank line is sent as three spaces, not as an empty line, and the viewer is expected to
  // receive it unchanged.
  for (const auto& l : c.lineas) respuesta += (l.empty() ? std::string("   ") : RegistroError("098", l)) + "\r\n";
  // Takes off the final CR LF only. Both MEN records remain readable, yet the answer must count as
  // cut. A row marked cortada needs at least one line, or the size would wrap around.
  if (c.cortada) respuesta.resize(respuesta.size() - 2);
  Ordenar(c.orden, c.sinRespuesta ? nullptr : &respuesta);

  EXPECT_EQ(Imprimir(), c.resultado);

  // One argument, intact, the parameters file of a private folder.
  const std::string llamada = Llamada();
  EXPECT_NE(llamada.find("argc=2\n"), std::string::npos) << llamada;
  EXPECT_NE(llamada.find("arg=" + plat::toUtf8(temporal) + "/KRO"), std::string::npos) << llamada;
  EXPECT_NE(llamada.find("modo_carpeta=700\nmodo_parametros=600\nmodo_datos=600\nmodo_errores=600\n"),
            std::string::npos)
      << llamada;
  // The request waited for the program's end.
  EXPECT_NE(llamada.find("fin\n"), std::string::npos) << llamada;
  ASSERT_EQ(ejecutor->visor.size(), c.visor ? 1u : 0u);
  if (c.visor) { EXPECT_EQ(ejecutor->visor[0], respuesta); }
  auto cajas = Cajas();
  // For the launcher's box only the title is compared; its text is left open.
  if (!c.cajas.empty() && c.cajas[0] == "booLanzarProceso|") {
    ASSERT_EQ(cajas.size(), 1u);
    EXPECT_EQ(cajas[0].rfind("booLanzarProceso|", 0), 0u) << cajas[0];
  } else {
    EXPECT_EQ(cajas, c.cajas);
  }
  // Nothing of the request is left behind.
  EXPECT_TRUE(Entradas(temporal).empty());
}

INSTANTIATE_TEST_SUITE_P(Peticion, Respuestas, ::testing::ValuesIn(kCasos),
                         [](const auto& i) {
                           std::string n = i.param.nombre;
                           for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return n;
                         });

TEST_F(Peticion, LosParametrosVanEnOrdenYLaFirmaEnLaDeclaracion) {
  const std::string respuesta = RegistroError("098", "MEN") + "\r\n";
  Ordenar("", &respuesta);
  ASSERT_TRUE(Imprimir());
  const std::string parametros = plat::fs::readFile(zivedi + "/parametros.txt").value_or("");
  const std::string llamada = Llamada();
  // Cuts out what lies between "arg=" and the end of that line, the path of the parameters file;
  // the next line keeps its folder with the final slash.
  const std::string arg = llamada.substr(llamada.find("arg=") + 4, llamada.find('\n', llamada.find("arg=")) - llamada.find("arg=") - 4);
  const std::string carpeta = arg.substr(0, arg.rfind('/') + 1);
  // The section and its seven keys, in order.
  EXPECT_EQ(parametros.rfind("[Parametros]\r\n", 0), 0u) << parametros;
  const char* orden[] = {"FICHERODATOS=", "FICHEROERRORES=", "COPIASINTERESADO=2\r\n", "COPIASADMINISTRACION=0\r\n",
                         "IMPRESORA=Oficina\r\n", "ProgramaAyuda=S\r\n", "IDIOMA=C"};
  // Each search starts where the previous key was found, so a key out of order counts as absent.
  // After one miss pos is npos and the remaining keys fail too.
  std::size_t pos = 0;
  for (const char* clave : orden) {
    std::size_t p = parametros.find(clave, pos);
    EXPECT_NE(p, std::string::npos) << clave << "\n" << parametros;
    pos = p;
  }
  EXPECT_NE(parametros.find("FICHERODATOS=" + plat::fromUtf8(carpeta) + "KRO"), std::string::npos) << parametros;
  auto decl = datos->Item("DECLARACION").as<plat::Collection>();
  // The place was typed as "vitoria" and is stored in capitals, while the signer's capacity keeps
  // its case. The date 05/03/2003 is stored as three separate values.
  EXPECT_EQ(plat::CStr(decl->Item("FIRMA_LOC")), "VITORIA");
  EXPECT_EQ(plat::CStr(decl->Item("FIRMA_DIA")), "05");
  EXPECT_EQ(plat::CStr(decl->Item("FIRMA_MES")), "03");
  EXPECT_EQ(plat::CStr(decl->Item("FIRMA_ANO")), "2003");
  EXPECT_EQ(plat::CStr(decl->Item("FIRMA_CAL")), "Administrador");
  EXPECT_EQ(plat::CStr(decl->Item("REF_DECL")), "D1");
}

TEST_F(Peticion, UnCancelNoArrancaNadaNiDejaFicheros) {
  ejecutor->cancelar = true;
  Ordenar("", nullptr);
  // Cancelling the dialog is not a failure: the request returns true, with no box and the
  // signature still empty.
  EXPECT_TRUE(Imprimir());
  EXPECT_EQ(ejecutor->dialogos, 1);
  EXPECT_FALSE(plat::fs::isFile(zivedi + "/llamada.txt"));
  EXPECT_EQ(plat::CStr(datos->Item("DECLARACION").as<plat::Collection>()->Item("FIRMA_LOC")), "");
  EXPECT_TRUE(Cajas().empty());
  EXPECT_TRUE(Entradas(temporal).empty());
}

TEST_F(Peticion, SinProgramaLaPeticionFallaConLaCajaDelLanzador) {
  std::filesystem::remove(plat::fs::native(zivedi + "/quelvar"));
  EXPECT_FALSE(Imprimir());
  auto cajas = Cajas();
  // Exactly one box: the launcher has already told the user, so the request must not add its own
  // message.
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_EQ(cajas[0].rfind("booLanzarProceso|", 0), 0u) << cajas[0];
  EXPECT_TRUE(ejecutor->visor.empty());
  EXPECT_TRUE(Entradas(temporal).empty());
}

TEST_F(Peticion, UnGrupoQueNoSePuedeListarNoImprimeNada) {
  // Without the activities' table their query fails; printing would lose the annex.
  Sql("DROP TABLE AE_FUERA_QRN");
  Ordenar("", nullptr);
  EXPECT_FALSE(Imprimir());
  EXPECT_FALSE(plat::fs::isFile(zivedi + "/llamada.txt"));
  auto cajas = Cajas();
  ASSERT_FALSE(cajas.empty());
  // The failed query may show boxes of its own first; the request's message has to close the list
  // and, by the count below, appear once.
  EXPECT_EQ(cajas.back(), std::string("Imprimir Declaración|") + kMensaje49);
  EXPECT_EQ(std::count(cajas.begin(), cajas.end(), std::string("Imprimir Declaración|") + kMensaje49), 1);
  EXPECT_TRUE(Entradas(temporal).empty());
}


// What the print module's answer makes the user see after a print without a
// grave error: the printer named when the declaration was printed, nothing
// when the run was cancelled.
struct Aviso {
  const char* nombre;
  const char* idioma;
  const char* impresora;  // chosen in the dialog
  std::vector<std::pair<std::string, std::string>> registros;
  std::vector<std::string> cajas;
};

// All the records are MEN, so every row returns true. The cancelled row has the codes 111 and 099
// where the printed ones have 098, and must show no box.
const Aviso kAvisos[] = {
    {"impresa", "C", "Sala", {{"094", "MEN"}, {"098", "MEN"}},
     {"Imprimir Declaración|La declaración se ha enviado a la impresora 'Sala'."}},
    {"impresa en euskera", "E", "Sala", {{"094", "MEN"}, {"098", "MEN"}},
     {"Imprimir Declaración|Aitorpena 'Sala' inprimagailura bidali da."}},
    {"cancelada", "C", "Sala", {{"094", "MEN"}, {"111", "MEN"}, {"099", "MEN"}}, {}},
};

class Avisos : public Peticion, public ::testing::WithParamInterface<Aviso> {};

TEST_P(Avisos, DicenAQueImpresoraSeHaEnviado) {
  const Aviso& a = GetParam();
  const std::string impresora = a.impresora;
  // The filling from SetUp is copied first, because the new function replaces it in the same
  // member; calling the member from inside would recurse without end.
  auto antes = ejecutor->rellenar;
  ejecutor->rellenar = [antes, impresora](F_IMPRESORA& d) {
    antes(d);
    auto lista = d.controlAs<plat::forms::ComboBox>("cboImpresoras");
    for (std::int32_t i = 0; i < lista->listCount(); ++i)
      if (lista->list(i) == impresora) lista->setListIndex(i);
  };
  std::string respuesta;
  for (const auto& [codigo, tipo] : a.registros) respuesta += RegistroError(codigo, tipo) + "\r\n";
  Ordenar("", &respuesta);
  EXPECT_TRUE(clsGeneradorImpresion(nullptr, ejecutor).booImprimirDeclaracion(a.idioma, datos));
  EXPECT_EQ(Cajas(), a.cajas);
}

INSTANTIATE_TEST_SUITE_P(Peticion, Avisos, ::testing::ValuesIn(kAvisos), [](const auto& i) {
  std::string n = i.param.nombre;
  for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return n;
});

// A window of the program that, at its first paint while the print module
// runs, tries a click and a key and lets the stand-in end.
class VentanaDelPrograma : public QWidget {
 public:
  // The button is both a member and a child. Members are destroyed before the QWidget base, so it
  // has left its parent before the parent deletes its children.
  explicit VentanaDelPrograma(std::string senal) : boton(this), senal_(std::move(senal)) {
    resize(200, 100);
    QObject::connect(&boton, &QPushButton::clicked, [this] { ++pulsaciones; });
  }
  bool durante = false;  // the print module is running
  bool pintada = false;
  int cursor = -1;
  int pulsaciones = 0;
  QPushButton boton;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QWidget::paintEvent(e);
    // Only the first paint during the run acts; later ones would repeat the click and the key.
    if (!durante || pintada) return;
    pintada = true;
    cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
    QTest::mouseClick(&boton, Qt::LeftButton);
    QTest::keyClick(&boton, Qt::Key_Space);
    plat::fs::writeFile(senal_, "");
  }

 private:
  std::string senal_;
};

TEST_F(Peticion, MientrasImprimeLasVentanasSePintanSinAdmitirNadaConElCursorOcupado) {
  const std::string respuesta = RegistroError("098", "MEN") + "\r\n";
  Ordenar("esperar=seguir", &respuesta);
  VentanaDelPrograma ventana(zivedi + "/seguir");
  ventana.show();
  ejecutor->rellenar = [antes = ejecutor->rellenar, &ventana](F_IMPRESORA& d) {
    antes(d);
    ventana.durante = true;
    ventana.update();  // a repaint due while the print module runs
  };
  EXPECT_TRUE(Imprimir());
  ventana.durante = false;
  EXPECT_TRUE(ventana.pintada) << "no repaint while the print module ran";
  EXPECT_EQ(ventana.cursor, static_cast<int>(Qt::WaitCursor));
  EXPECT_EQ(ventana.pulsaciones, 0) << "input reached a window";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(ventana.isEnabled());
  // Afterwards the windows take input again.
  QTest::mouseClick(&ventana.boton, Qt::LeftButton);
  // Exactly one: the click and key tried during the run were discarded, not queued for delivery
  // afterwards.
  EXPECT_EQ(ventana.pulsaciones, 1);
}
}  // namespace
}  // namespace imp_test
