#pragma once
// The causes, income-tax and company-tax screens opened as the summary
// opens them: over the summary's own instances, with the main window first
// and, until the summary screen lands, a summary in second place whose
// booDatosGrabados keeps the save order over DATOS_GRABADOS.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsDeclaracion.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/FormularioSeccion.h"
#include "pantallas/PantallasSecciones1.h"
#include "pantallas_fixture.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

namespace pan_test {

// The summary's place among the open windows. booDatosGrabados answers the
// order of saving: the asked section may open unless an earlier one is
// pending; asked with p_booCausa about the first pending section itself, the
// opposite of p_booCausa; while income tax is first pending, everything but
// VAT opens, and VAT too when the income-tax button is disabled.
class ResumenPrueba : public plat::forms::Form {
 public:
  explicit ResumenPrueba(bool p_booConGuardia = true)
      : Form(plat::forms::FormSpec{"F_RES_036", plat::forms::FormKind::Dialog, "Resumen", 3000, 2000}) {
    if (!p_booConGuardia) return;
    expose("booDatosGrabados", [this](std::vector<plat::Variant>& a) {
      ++preguntas;
      std::string mensaje;
      const bool r = booDatosGrabados(plat::CInt(a.at(0)), mensaje, plat::CBool(a.at(2)));
      a.at(1) = plat::Variant(mensaje);
      return plat::Variant(r);
    });
  }

  bool booDatosGrabados(std::int16_t p_intIndice, std::string& p_strMsg, bool p_booCausa) const {
    const std::string indice = std::to_string(p_intIndice);
    plat::ColRef filas = plat::Collection::create();
    goInterfazEscritura->booRecuperarDatosSQL("SELECT ORDEN FROM DATOS_GRABADOS WHERE [INDEX] = " + indice, filas);
    const std::int16_t propio = filas->Count() > 0 ? plat::CInt(Fila(filas, 1)->Item(1)) : std::int16_t{99};
    goInterfazEscritura->booRecuperarDatosSQL(
        "SELECT [INDEX], DESCRIPCION, ORDEN FROM DATOS_GRABADOS WHERE GRABADOS = 'N' ORDER BY ORDEN", filas);
    if (filas->Count() == 0) return true;
    auto primera = Fila(filas, 1);
    const std::int16_t pendiente = plat::CInt(primera->Item(1));
    bool bloqueado = true;
    if (pendiente == p_intIndice) bloqueado = p_booCausa;
    else if (propio < plat::CInt(primera->Item(3))) bloqueado = false;
    else if (pendiente == 2 && !(p_intIndice == 3 && booIRPFHabilitado)) bloqueado = false;
    if (bloqueado && pendiente != p_intIndice) p_strMsg = plat::CStr(primera->Item(2));
    return !bloqueado;
  }

  bool booIRPFHabilitado = true;  // the summary's cmd(2)
  int preguntas = 0;

 private:
  static plat::ColRef Fila(const plat::ColRef& filas, long i) { return filas->ItemAs<plat::Collection>(i); }
};

class Secciones : public Pantallas {
 public:
  void SetUp() override {
    Pantallas::SetUp();
    RegistrarPantallasSecciones1();
    resumen = plat::forms::Form::make<ResumenPrueba>();
    resumen->load();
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
    return false;
  }

  // The check box's value and enabled state, and a tick box's text.
  static bool Marcado(FormularioSeccion& f, std::int32_t i) { return plat::CBool(f.control("chk", i)->get("Value")); }
  static std::string Dec(const DatosDeclaracion& d, const char* p) { return Valor(Objeto(d, "DECLARACION"), p); }
  // Saved sections of DATOS_GRABADOS.
  void Grabados(std::initializer_list<int> p_Indices) {
    Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'N'");
    for (int i : p_Indices) Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S' WHERE [INDEX] = " + std::to_string(i));
  }

  std::shared_ptr<ResumenPrueba> resumen;
  std::shared_ptr<FormularioSeccion> ultima;
};

}  // namespace pan_test
