#pragma once
// The activity-heading screen and the VAT pages on a started program over a
// copy of the generated program folder, opened as the summary opens them:
// its own "DECLARANTE" and "DECLARACION" added by reference, the language
// set, shown modally, and after a cancel the declaration read back from the
// database in place of what the screen changed.
#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "../pantallas_fixture.h"
#include "entities/clsDeclaracion.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PantallasSecciones2.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

namespace sec2_test {

using plat::ColRef;
using plat::Variant;
using Valores = std::vector<std::pair<std::string, std::string>>;

class Secciones : public pan_test::Pantallas {
 protected:
  void SetUp() override {
    pan_test::Pantallas::SetUp();
    RegistrarPantallasSecciones2();
  }

  // A stored declarant and declaration; Datos the summary's own collection.
  void Declaracion(const Valores& p_Declarante, const Valores& p_Declaracion = {}) {
    auto declarante = GrabarDeclarante(p_Declarante);
    Datos = GrabarDeclaracion(declarante, "ALTA 2003", p_Declaracion);
  }
  ColRef Dec() const { return Objeto(Datos, "DECLARACION"); }
  std::string Dec(const char* p) const { return Valor(Dec(), p); }

  // The caller's steps; p_Pasos runs once the screen is shown, then it is
  // closed by code when the steps left it open. True when it saved.
  bool Abrir(const std::string& p_strFormulario, const std::function<void(plat::forms::Form&)>& p_Pasos,
             const std::string& p_strIdioma = "C") {
    auto f = plat::CreateObjectAs<plat::forms::Form>(p_strFormulario);
    auto datos = f->get("Datos").as<plat::Collection>();
    datos->Add(Datos->Item("DECLARANTE"), std::string("DECLARANTE"));
    datos->Add(Datos->Item("DECLARACION"), std::string("DECLARACION"));
    f->let("strIdioma", Variant(p_strIdioma));
    pantalla = f;
    Mostrar(*f, [&] { p_Pasos(*f); });
    const bool grabado = !f->get("DatosGrabados").isEmpty();
    if (!grabado) {
      ColRef nuevo = plat::Collection::create();
      ColRef declarante = Objeto(Datos, "DECLARANTE");
      clsDeclaracion().booBAS_MEM(nuevo, declarante, Valor(Dec(), "NOMBRE_DECLARACION"));
      Datos = nuevo;
    }
    return grabado;
  }

  static void Mostrar(plat::forms::Form& p_Pantalla, const std::function<void()>& p_Pasos) {
    plat::forms::whenModalShown([&](plat::forms::Form&) {
      QApplication::setActiveWindow(p_Pantalla.window());
      EXPECT_TRUE(QTest::qWaitForWindowActive(p_Pantalla.window()));
      try {
        p_Pasos();
      } catch (...) {
        ADD_FAILURE() << plat::toUtf8(plat::currentError().description());
      }
      if (p_Pantalla.loaded()) p_Pantalla.unload();
    });
    p_Pantalla.showModal();
  }

  // What the database holds for the declaration, read back through its entity.
  ColRef Grabada() const {
    ColRef leido = plat::Collection::create();
    ColRef declarante = Objeto(Datos, "DECLARANTE");
    EXPECT_TRUE(clsDeclaracion().booBAS_MEM(leido, declarante, "ALTA 2003"));
    return Objeto(leido, "DECLARACION");
  }

  static std::string Texto(plat::forms::Form& f, const std::string& c, std::int32_t i = -1) {
    auto ctl = f.control(c, i);
    const std::string tipo = plat::forms::TypeName(ctl);
    return plat::CStr(ctl->get(tipo == "Label" || tipo == "CommandButton" || tipo == "CheckBox" ? "Caption" : "Text"));
  }
  static bool Propiedad(plat::forms::Form& f, const std::string& c, std::int32_t i, const char* p) {
    return plat::CBool(f.control(c, i)->get(p));
  }
  static void Pulsar(plat::forms::Form& f, const std::string& c, std::int32_t i) {
    f.control(c, i)->let("Value", Variant(true));
    QCoreApplication::processEvents();
  }

  ColRef Datos;
  std::shared_ptr<plat::forms::Form> pantalla;
};

// A natural person domiciled in the territory, and a limited company there.
inline Valores PersonaFisica(const char* p_strProvincia = "ARREKA") {
  auto v = pan_test::DeclaranteValido("12345678Z");
  for (auto& [p, valor] : v)
    if (p == "PRO") valor = p_strProvincia;
  return v;
}
inline Valores Sociedad(const char* p_strProvincia = "ARREKA") {
  return {{"NIF", "B95000006"}, {"NOM", "COMERCIAL RUIZ SL"}, {"VIA", "MAYOR"}, {"MUN", "VITORIA"},
          {"PRO", p_strProvincia}, {"CPO", "01001"}, {"RES_ESP", "S"}, {"REP_LEGAL", "S"}};
}

}  // namespace sec2_test
