// The run inside the test process: the output steps through failing
// stand-ins, the parameters dialog answered by a view of the test's, and the
// cancel through the real progress logic with a scripted view.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "comun.h"
#include "core/clsMain.h"
#include "parameters/frmCargarParametros.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "progress/clsGestorProgreso.h"
#include "progress/frmProgreso.h"

namespace quelvar_test {
namespace {

class EnProceso : public Quelvar {
 protected:
  void SetUp() override {
    Quelvar::SetUp();
    plat::fs::setProgramFolder(arbol->carpeta());
    plat::usePageRecorder();
    plat::pageRecorder().clear();
  }
  void TearDown() override {
    InstalarVistaProgreso(nullptr);
    InstalarVistaCargarParametros(nullptr);
    plat::pageRecorder().clear();
    Quelvar::TearDown();
  }
  int correrDentro(const std::string& linea, FabricaSalida salida = nullptr) {
    clsMain run;
    clsGestorProgreso progreso;
    run.strLineaComandos = linea;
    run.fabricaSalida = std::move(salida);
    run.booRealizarDeclaraciones(progreso);
    ultimoProgreso = progreso.curProgreso();
    return run.intEstadoSalida();
  }
  plat::Currency ultimoProgreso{};
};

// Each output step fails in turn, with or without an error of its own.
struct Fallo {
  std::string nombre;
  int paso;            // 8, 9 or 10
  bool lanza;          // raises instead of answering false
  std::string codigo;  // the grave entry it leaves
};

class SalidaQueFalla : public SalidaDeclaracion {
 public:
  explicit SalidaQueFalla(Fallo f) : f_(std::move(f)) {}
  bool booObtenerValoresImpresion(ContextoSalida&) override { return paso(8); }
  bool booObtenerFicheroPDF(ContextoSalida&) override { return paso(9); }
  bool booImprimirDeclaracion036(ContextoSalida&) override { return paso(10); }

 private:
  bool paso(int n) {
    if (n != f_.paso) return true;
    if (f_.lanza) plat::raise(5, "fallo provocado");
    return false;
  }
  Fallo f_;
};

class SalidaFallida : public EnProceso, public ::testing::WithParamInterface<Fallo> {};

TEST_P(SalidaFallida, LeavesItsGraveEntryBefore099) {
  const auto& f = GetParam();
  const std::string ini = peticion(arbol->declaracion("A"));
  EXPECT_EQ(correrDentro(ini, [f] { return std::make_unique<SalidaQueFalla>(f); }), 1);
  const auto e = errores();
  ASSERT_EQ(codigos(e), (std::vector<std::string>{"094", f.codigo, "099"}));
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_EQ(e[1].referencia, "A");
  EXPECT_EQ(e[1].descripcion.find("fallo provocado") != std::string::npos, f.lanza) << e[1].descripcion;
  if (f.lanza) {
    EXPECT_EQ(plat::testing::boxLines(), (std::vector<std::string>{"Procesar Declaración | fallo provocado"}));
  }
}

INSTANTIATE_TEST_SUITE_P(Quelvar, SalidaFallida,
                         ::testing::Values(Fallo{"DerivedValues", 8, false, "171"},
                                           Fallo{"DerivedValuesRaising", 8, true, "171"},
                                           Fallo{"Barcode", 9, false, "172"}, Fallo{"BarcodeRaising", 9, true, "172"},
                                           Fallo{"Printing", 10, false, "173"},
                                           Fallo{"PrintingRaising", 10, true, "173"}),
                         [](const auto& i) { return i.param.nombre; });

TEST_F(EnProceso, PrintsBothCopiesWithTheDeclarationsTexts) {
  ASSERT_EQ(correrDentro(peticion(arbol->declaracion("A"))), 0);
  const auto docs = plat::pageRecorder().documents();
  ASSERT_EQ(docs.size(), 2u);
  for (const auto& d : docs) {
    SCOPED_TRACE(d.name);
    // Sheets 1, 2, 3 and 8: the annexes have nothing to show.
    ASSERT_EQ(d.pages.size(), 4u);
    bool nif = false;
    for (const auto& i : d.pages[0].items) nif = nif || i.text.find("12345678Z") != std::string::npos;
    EXPECT_TRUE(nif);
    EXPECT_TRUE(d.ended);
  }
  EXPECT_EQ(docs[0].name, "Mod.036 - Administración ");
  EXPECT_EQ(docs[1].name, "Mod.036 - Interesado ");
}

// The parameters dialog: the test's view fills the rows and answers.
class VistaDialogo : public VistaCargarParametros {
 public:
  VistaDialogo(std::map<std::string, std::string> v, bool aceptar) : valores_(std::move(v)), aceptar_(aceptar) {}
  void MostrarModal(frmCargarParametros& f) override {
    for (const auto& fila : f.Filas())
      if (auto it = valores_.find(fila.Tag); it != valores_.end()) f.Text(fila.Index, it->second);
    aceptar_ ? f.cmdAceptar_Click() : f.cmdCancelar_Click();
  }
  void Ocultar() override {}
  void TextoCambiado(std::int16_t) override {}
  std::optional<std::string> EscogerFichero(const std::string&, const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  std::map<std::string, std::string> valores_;
  bool aceptar_;
};

TEST_F(EnProceso, WithoutArgumentTheDialogAsks) {
  for (bool aceptar : {true, false}) {
    SCOPED_TRACE(aceptar ? "Aceptar" : "Cancelar");
    peticion(arbol->declaracion("A"));
    plat::fs::removeFile(plat::fs::join(estado(), "KRODAT.TXT"));
    std::map<std::string, std::string> v{{"F_DATOS", fdatos}, {"F_ERRORES", ferrores}, {"IMPRESORA", "PDF:" + pdf}};
    InstalarVistaCargarParametros([v, aceptar] { return std::make_unique<VistaDialogo>(v, aceptar); });
    EXPECT_EQ(correrDentro(""), 0);
    if (aceptar) {
      EXPECT_EQ(codigos(errores()), (std::vector<std::string>{"094", "098"}));
      EXPECT_TRUE(plat::fs::exists(plat::fs::join(estado(), "KRODAT.TXT")));
    } else {
      EXPECT_EQ(plat::fs::readFile(ferrores), std::optional<std::string>(""));
      EXPECT_FALSE(plat::fs::exists(plat::fs::join(estado(), "KRODAT.TXT")));
      EXPECT_TRUE(boxes().boxes().empty());
    }
  }
}

// The progress window's view: Cancel pressed at its n-th refresh.
class VistaQueCancela : public VistaProgreso {
 public:
  VistaQueCancela(int n, int* cuenta, std::vector<std::string>* generales = nullptr)
      : n_(n), cuenta_(cuenta), generales_(generales) {}
  void Cargar(frmProgreso& f) override { f_ = &f; }
  void Mostrar() override {}
  void Refrescar() override {
    if (generales_) generales_->push_back(f_->lblProcesoGeneral().Caption);
    if (++*cuenta_ == n_) f_->cmdCancelar_Click();
  }
  void Descargar() override {}
  double AnchoPorcentaje(const std::string& t) override { return 100.0 * static_cast<double>(t.size()); }
  bool Icono(const std::string&) override { return true; }
  void PunteroEspera(bool) override {}

 private:
  frmProgreso* f_ = nullptr;
  int n_;
  int* cuenta_;
  std::vector<std::string>* generales_;
};

TEST_F(EnProceso, CancelAtSeveralPoints) {
  // The refreshes of an uncancelled run of two declarations, counted first.
  int total = 0;
  std::vector<std::string> generales;  // the lower text at each refresh
  InstalarVistaProgreso([&] { return std::make_unique<VistaQueCancela>(-1, &total, &generales); });
  auto dos = arbol->declaracion("A");
  auto b = arbol->declaracion("B");
  dos.insert(dos.end(), b.begin(), b.end());
  // Outputs that add no progress of their own, so that the +50 would show.
  auto sinProgreso = [] { return std::make_unique<SalidaQueFalla>(Fallo{"", 0, false, ""}); };
  ASSERT_EQ(correrDentro(peticion(dos), sinProgreso), 0);
  ASSERT_EQ(codigos(errores()), (std::vector<std::string>{"094", "098", "098"}));
  EXPECT_EQ(ultimoProgreso, plat::Currency{1000000});
  // The first refresh once declaration 1 is being processed, and once 2 is.
  int primera = 0, segunda = 0;
  for (int i = 0; i < static_cast<int>(generales.size()); ++i) {
    const std::string& g = generales[static_cast<size_t>(i)];
    if (!primera && !g.empty() && g.back() == '1') primera = i + 2;
    if (!segunda && !g.empty() && g.back() == '2') segunda = i + 2;
  }
  ASSERT_GT(primera, 1);
  ASSERT_GT(segunda, primera);

  struct Punto {
    std::string nombre;
    int refresco;
    std::vector<std::string> codigos;
  };
  for (const auto& p : {Punto{"AtTheStart", 1, {"094"}}, Punto{"DuringTheFirst", primera, {"094", "111", "099"}},
                        Punto{"DuringTheLast", segunda, {"094", "098", "111", "099"}}}) {
    SCOPED_TRACE(p.nombre);
    boxes().clear();
    boxes().answer(plat::BoxAnswer::Yes);
    int cuenta = 0;
    InstalarVistaProgreso([&] { return std::make_unique<VistaQueCancela>(p.refresco, &cuenta); });
    EXPECT_EQ(correrDentro(peticion(dos), sinProgreso), 0);
    EXPECT_EQ(codigos(errores()), p.codigos);
    ASSERT_EQ(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().buttons, plat::BoxButtons::YesNo);
    EXPECT_LT(ultimoProgreso, plat::Currency{1000000}) << "no +50 after a cancel";
    EXPECT_TRUE(plat::fs::exists(plat::fs::join(estado(), "KROERR.TXT")));
  }
}


// The progress window's view that keeps the window and every step text shown.
class VistaQueGuarda : public VistaProgreso {
 public:
  VistaQueGuarda(frmProgreso** ventana, std::vector<std::string>* pasos) : ventana_(ventana), pasos_(pasos) {}
  void Cargar(frmProgreso& f) override { *ventana_ = &f; }
  void Mostrar() override {}
  void Refrescar() override {
    if (*ventana_ && (pasos_->empty() || pasos_->back() != (*ventana_)->lblProceso().Caption))
      pasos_->push_back((*ventana_)->lblProceso().Caption);
  }
  void Descargar() override { *ventana_ = nullptr; }
  double AnchoPorcentaje(const std::string& t) override { return 100.0 * static_cast<double>(t.size()); }
  bool Icono(const std::string&) override { return true; }
  void PunteroEspera(bool) override {}

 private:
  frmProgreso** ventana_;
  std::vector<std::string>* pasos_;
};

TEST_F(EnProceso, ACancelBetweenPagesAbandonsTheDocumentAndSaysSo) {
  frmProgreso* ventana = nullptr;
  std::vector<std::string> pasos;
  InstalarVistaProgreso([&] { return std::make_unique<VistaQueGuarda>(&ventana, &pasos); });
  boxes().answer(plat::BoxAnswer::Yes);
  clsMain run;
  clsGestorProgreso progreso;
  run.strLineaComandos = peticion(arbol->declaracion("A"));
  // The user presses Cancel while the administration copy's first page is out.
  bool pulsado = false;
  run.procesarEventos = [&] {
    const auto docs = plat::pageRecorder().documents();
    if (pulsado || !ventana || docs.empty() || docs.back().ended || docs.back().pages.empty()) return;
    pulsado = true;
    ventana->cmdCancelar_Click();
  };
  run.booRealizarDeclaraciones(progreso);
  EXPECT_EQ(run.intEstadoSalida(), 0);
  ASSERT_TRUE(pulsado) << "no window events between pages";
  EXPECT_TRUE(plat::pageRecorder().documents().empty()) << "nothing handed over";
  const auto llamadas = plat::pageRecorder().calls();
  const auto abandono = std::find(llamadas.begin(), llamadas.end(), "abortdoc");
  ASSERT_NE(abandono, llamadas.end());
  for (auto i = abandono; i != llamadas.end(); ++i)
    EXPECT_TRUE(i->rfind("text ", 0) != 0 && i->rfind("picture ", 0) != 0) << "printed after the cancel: " << *i;
  EXPECT_EQ(codigos(errores()), (std::vector<std::string>{"094", "111", "099"}));
}

TEST_F(EnProceso, TheLastStepTextSaysWhatWasLastDone) {
  frmProgreso* ventana = nullptr;
  std::vector<std::string> pasos;
  InstalarVistaProgreso([&] { return std::make_unique<VistaQueGuarda>(&ventana, &pasos); });
  ASSERT_EQ(correrDentro(peticion(arbol->declaracion("A"))), 0);
  ASSERT_FALSE(pasos.empty());
  EXPECT_EQ(pasos.back(), "Proceso de impresión terminado");
}
}  // namespace
}  // namespace quelvar_test
