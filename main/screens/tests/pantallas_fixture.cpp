/*
 * Starts the whole program for each test and then works its screens through Qt input events, so
 * that a test sees what a user would see. Tests make a screen by form name and hand their steps to
 * Mostrar, which runs them while the screen is modal. Inside those steps the input helpers type,
 * click and move the focus, and the reading helpers report text, enabled state and focus. A nested
 * dialog must be armed with Modal or Solicitud before the click that opens it. The storing helpers
 * build records in memory, write them through the entity classes and return what they read back.
 */
#include "pantallas_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <filesystem>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "forms/forms.h"
#include "helpers/ZEL_FIC.h"
#include "lists/DialogosListas.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasPartes.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "shell/B_Degub.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"
#include "shell/controles.h"

namespace pan_test {

using plat::Variant;

int Pantallas::solicitudesMostradas = 0;

void Pantallas::SetUp() {
  // Static, so it outlives the fixture object and would carry over from the previous test.
  solicitudesMostradas = 0;
  Arranque::SetUp();
  RegistrarEntidades();
  RegistrarPantallasPartes();
  RegistrarDialogosListas();
  // A failed start returns from this method only. A derived SetUp that goes on to use the program
  // has to check HasFatalFailure itself. The first box's text is added to the message because it
  // is the likeliest clue to the cause.
  ASSERT_EQ(Arrancar(), 0) << (boxes().boxes().empty() ? "" : boxes().boxes().front().text);
  // Boxes raised during the start are dropped, so a test that counts boxes counts its own.
  boxes().clear();
}

void Pantallas::TearDown() {
  SetDebug(false);
  Arranque::TearDown();
}

std::shared_ptr<FormularioPantalla> Pantallas::Crear(const std::string& p_strFormulario) {
  return plat::CreateObjectAs<FormularioPantalla>(p_strFormulario);
}

void Pantallas::Mostrar(FormularioPantalla& p_Pantalla, const std::function<void()>& p_Pasos) {
  // The steps are registered before showModal because that call does not return until the screen
  // closes. For the same reason the lambda may capture the arguments by reference.
  plat::forms::whenModalShown([&](plat::forms::Form&) {
    QApplication::setActiveWindow(p_Pantalla.window());
    // Focus changes and key events depend on an active window, so the steps wait for it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(p_Pantalla.window()));
    p_Pasos();
    // Steps that accept or cancel leave the screen unloaded, and both lines are then skipped. When
    // the screen survives its close box, unload ends it, since otherwise showModal would not
    // return.
    if (p_Pantalla.loaded() && p_Pantalla.window()) p_Pantalla.window()->close();
    if (p_Pantalla.loaded()) p_Pantalla.unload();
  });
  p_Pantalla.showModal();
}

void Pantallas::Escribir(FormularioPantalla& f, std::int32_t i, const std::string& p_strTexto) {
  auto c = f.control("txt", i);
  c->setFocus();
  // The indexed control wraps the real editor, a child whose object name is also "txt". Keys have
  // to go to that child.
  auto* edit = c->widget()->findChild<QLineEdit*>(QStringLiteral("txt"));
  ASSERT_NE(edit, nullptr);
  // The old text is deleted first, so an empty p_strTexto leaves the box blank. The focus stays in
  // the box: a test that wants the check made on leaving it must call Enfocar on another one.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, plat::toQ(p_strTexto));
}

void Pantallas::Enfocar(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i) {
  f.control(p_strControl, i)->setFocus();
  QCoreApplication::processEvents();
}

void Pantallas::Modal(const std::function<void(plat::forms::Form&)>& p_Pasos) {
  // The steps are captured by value, unlike in Mostrar, because this method returns before the
  // dialog appears and the caller's function object may be gone by then.
  plat::forms::whenModalShown([p_Pasos](plat::forms::Form& f) {
    QApplication::setActiveWindow(f.window());
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.window()));
    p_Pasos(f);
    if (f.loaded() && f.window()) f.window()->close();
  });
}

void Pantallas::Solicitud(const std::function<void(plat::forms::Form&)>& p_Pasos) {
  Modal([p_Pasos](plat::forms::Form& d) {
    // Counted when the dialog appears, so a test can also assert that none was shown by comparing
    // with zero.
    ++solicitudesMostradas;
    EXPECT_EQ(d.name(), "F_SOL_NIF");
    p_Pasos(d);
  });
}

void Pantallas::Clic(plat::forms::Form& f, const std::string& p_strControl, std::int32_t i) {
  auto* boton = qobject_cast<QAbstractButton*>(f.control(p_strControl, i)->widget());
  ASSERT_NE(boton, nullptr);
  // Clicks 8 pixels from the left edge at half height, where Pulsar takes the centre. Option and
  // check buttons in Qt react over their indicator and label, so the centre of a wide one can
  // miss.
  QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(8, boton->height() / 2));
  QCoreApplication::processEvents();
}

void Pantallas::Pulsar(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i) {
  auto* boton = qobject_cast<QAbstractButton*>(f.control(p_strControl, i)->widget());
  ASSERT_NE(boton, nullptr);
  QTest::mouseClick(boton, Qt::LeftButton);
  QCoreApplication::processEvents();
}

void Pantallas::Intro(FormularioPantalla& f) {
  // The key goes to whichever widget holds the focus, as on a real keyboard, so the caller must
  // have placed the focus first.
  QWidget* w = QApplication::focusWidget();
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w, Qt::Key_Return);
  QCoreApplication::processEvents();
  (void)f;
}

std::string Pantallas::Texto(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i) {
  auto c = f.control(p_strControl, i);
  // Labels keep their text under a different member from the other controls read here.
  const char* miembro = plat::forms::TypeName(c) == "Label" ? "Caption" : "Text";
  return plat::CStr(c->get(miembro));
}

bool Pantallas::Habilitado(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i) {
  return plat::CBool(f.control(p_strControl, i)->get("Enabled"));
}

std::string Pantallas::Foco(FormularioPantalla& f) {
  auto c = f.activeControl();
  if (!c) return "";
  // A control of an array is given with its index, such as "txt(2)"; one with a negative index
  // gives its name alone.
  return c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "");
}

plat::ColRef Pantallas::Nuevo(const char* p_strObjeto, const std::vector<std::pair<std::string, std::string>>& p_Valores) {
  plat::ColRef c = plat::Collection::create();
  EXPECT_TRUE(goGestorObjetos->booCrearObjeto(p_strObjeto, c));
  for (const auto& [p, v] : p_Valores) {
    // Values arrive as text and are converted to the memory type the object manager reports: CUR
    // to currency, LNG to long, and anything else stays a string. A refused assignment is reported
    // with its property name and the loop goes on.
    Variant valor(v);
    const std::string tipo = goGestorObjetos->strTipoMemoria(p_strObjeto, p);
    if (tipo == "CUR") valor = Variant(plat::CCur(Variant(v)));
    else if (tipo == "LNG") valor = Variant(plat::CLng(Variant(v)));
    EXPECT_TRUE(goGestorObjetos->AsignarValor(p_strObjeto, p, valor, c)) << p;
  }
  return c;
}

std::string Pantallas::Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad) {
  return plat::CStr(p_Instancia->Item(p_strPropiedad));
}

plat::ColRef Pantallas::Objeto(const plat::ColRef& p_Datos, const char* p_strObjeto) {
  return p_Datos->ItemAs<plat::Collection>(p_strObjeto);
}

plat::ColRef Pantallas::GrabarDeclarante(const std::vector<std::pair<std::string, std::string>>& p_Valores,
                                         const plat::ColRef& p_Representante) {
  plat::ColRef datos = plat::Collection::create();
  plat::ColRef declarante = Nuevo("DECLARANTE", p_Valores);
  datos->Add(Variant(declarante), std::string("DECLARANTE"));
  // Without a representative an empty one is still added, so the entity finds both keys in the
  // collection.
  datos->Add(Variant(p_Representante ? p_Representante : Nuevo("REPRESENTANTE")), std::string("REPRESENTANTE"));
  EXPECT_TRUE(clsDeclarante().booMEM_BAS(datos, true, true, "C"));
  // The declarant is stored before the representative that belongs to it.
  if (p_Representante) {
    EXPECT_TRUE(clsRepresentante().booMEM_BAS(datos, true, true, "C"));
  }
  // Read into a fresh collection, so the caller gets the stored values and not the ones just
  // built.
  plat::ColRef leido = plat::Collection::create();
  EXPECT_TRUE(clsDeclarante().booBAS_MEM(leido, Valor(declarante, "NIF")));
  return leido;
}

plat::ColRef Pantallas::GrabarDeclaracion(const plat::ColRef& p_Declarante, const std::string& p_strNombre,
                                          const std::vector<std::pair<std::string, std::string>>& p_Valores) {
  plat::ColRef datos = plat::Collection::create();
  clsDeclaracion declaracion;
  EXPECT_TRUE(declaracion.booNUEVA(datos));
  plat::ColRef d = datos->ItemAs<plat::Collection>("DECLARACION");
  auto valores = p_Valores;
  // Appended last, so p_strNombre wins over a NOMBRE_DECLARACION given in p_Valores.
  valores.emplace_back("NOMBRE_DECLARACION", p_strNombre);
  for (const auto& [p, v] : valores) {
    Variant valor(v);
    const std::string tipo = goGestorObjetos->strTipoMemoria("DECLARACION", p);
    if (tipo == "CUR") valor = Variant(plat::CCur(Variant(v)));
    else if (tipo == "LNG") valor = Variant(plat::CLng(Variant(v)));
    EXPECT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", p, valor, d)) << p;
  }
  // The key may already be taken after booNUEVA; it is freed so that the declaration is stored
  // under the caller's declarant.
  if (datos->Exists("DECLARANTE")) datos->Remove("DECLARANTE");
  datos->Add(Variant(p_Declarante), std::string("DECLARANTE"));
  EXPECT_TRUE(declaracion.booMEM_BAS(datos, true, "C"));
  plat::ColRef leido = plat::Collection::create();
  plat::ColRef declarante = p_Declarante;
  EXPECT_TRUE(declaracion.booBAS_MEM(leido, declarante, p_strNombre));
  return leido;
}

std::vector<std::pair<std::string, std::string>> DeclaranteValido(const std::string& p_strNif) {
  // REP_LEGAL is not among the values; a caller that stores a representative appends it with "S".
  return {{"NIF", p_strNif}, {"NOM", "GARCIA LOPEZ ANA"}, {"VIA", "MAYOR"}, {"MUN", "VITORIA"},
          {"PRO", "ÁLAVA"},  {"CPO", "01001"},            {"RES_ESP", "S"}};
}

}  // namespace pan_test
