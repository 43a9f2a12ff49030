// The causes, income-tax and company-tax screens opened as the summary
// opens them: over the summary's own instances, with the main window first
// and the summary screen, open over the same declaration, second.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "entities/clsDeclaracion.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/F_RES_036.h"
#include "pantallas/FormularioSeccion.h"
#include "pantallas/PantallasSecciones1.h"
#include "pantallas_fixture.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

namespace pan_test {

class Secciones : public Pantallas {
 public:
  void SetUp() override {
    Pantallas::SetUp();
    RegistrarPantallasSecciones1();
  }

  // The summary screen over the declaration, as the declaration list opens
  // it, in place of an earlier one; the sections it counts as saved while
  // loading stay marked.
  void AbrirResumen(const DatosDeclaracion& p_Datos) {
    if (resumen) resumen->unload();
    resumen = plat::forms::Form::make<F_RES_036>();
    resumen->Presentador().Datos = p_Datos;
    resumen->show();
    boxes().clear();
  }

  // A stored declarant (NIF and extra values) and a stored declaration of
  // it, as the summary holds them.
  DatosDeclaracion Declaracion(const std::string& p_strNif,
                               const std::vector<std::pair<std::string, std::string>>& p_Declarante = {},
                               const std::vector<std::pair<std::string, std::string>>& p_Valores = {}) {
    // One declarant at a time: a table's rows each start afresh.
    Sql("DELETE FROM DECLARANTES");
    Sql("DELETE FROM PERSONAS");
    auto valores = DeclaranteValido(p_strNif);
    for (const auto& v : p_Declarante) {
      bool puesto = false;
      for (auto& w : valores)
        if (w.first == v.first) w.second = v.second, puesto = true;
      if (!puesto) valores.push_back(v);
    }
    auto declarante = GrabarDeclarante(valores);
    auto valoresDeclaracion = p_Valores;
    for (const auto& v : {std::pair<std::string, std::string>{"MODELO", "036"}, {"FECHA", "01/01/2003"}, {"HORA", "10:00"}})
      valoresDeclaracion.push_back(v);
    auto datos = GrabarDeclaracion(declarante, "DECL 2003", valoresDeclaracion);
    // The year is a whole number: written apart from the texts.
    EXPECT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", "EJERCICIO", plat::Variant(std::int32_t{2003}),
                                              Objeto(datos, "DECLARACION")));
    EXPECT_TRUE(clsDeclaracion().booMEM_BAS(datos, false, "C"));
    // Every section starts unsaved, whatever the summary marked.
    AbrirResumen(datos);
    Grabados({});
    return datos;
  }

  // The summary's MostrarFormulario: its own instances by reference, its
  // language, the screen modal (p_Pasos drives it), then a reload from the
  // database when nothing came back saved. True when the screen saved.
  bool Abrir(const char* p_strFormulario, DatosDeclaracion& p_Datos, const std::string& p_strIdioma,
             const std::function<void(FormularioSeccion&)>& p_Pasos) {
    auto f = std::dynamic_pointer_cast<FormularioSeccion>(Crear(p_strFormulario));
    EXPECT_TRUE(f);
    if (!f) return false;
    ultima = f;
    auto datos = f->get("Datos").as<plat::Collection>();
    datos->Add(p_Datos->Item("DECLARANTE"), std::string("DECLARANTE"));
    datos->Add(p_Datos->Item("DECLARACION"), std::string("DECLARACION"));
    f->let("strIdioma", plat::Variant(p_strIdioma));
    Mostrar(*f, [&] { p_Pasos(*f); });
    const plat::Variant grabados = f->get("DatosGrabados");
    if (!grabados.isEmpty()) return true;
    DatosDeclaracion recargados = plat::Collection::create();
    ValoresObjeto declarante = Objeto(p_Datos, "DECLARANTE");
    // A declaration deleted meanwhile cannot come back.
    if (clsDeclaracion().booBAS_MEM(recargados, declarante, Valor(Objeto(p_Datos, "DECLARACION"), "NOMBRE_DECLARACION")))
      p_Datos = recargados;
    if (resumen) resumen->Presentador().Datos = p_Datos;
    return false;
  }

  // The check box's value and enabled state, and a tick box's text.
  static bool Marcado(FormularioSeccion& f, std::int32_t i) { return plat::CBool(f.control("chk", i)->get("Value")); }
  static std::string Dec(const DatosDeclaracion& d, const char* p) { return Valor(Objeto(d, "DECLARACION"), p); }
  // Saved sections of DATOS_GRABADOS.
  void Grabados(const std::vector<int>& p_Indices) {
    Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'N'");
    for (int i : p_Indices) Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S' WHERE [INDEX] = " + std::to_string(i));
  }

  std::shared_ptr<F_RES_036> resumen;
  std::shared_ptr<FormularioSeccion> ultima;
};

}  // namespace pan_test
