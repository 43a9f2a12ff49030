/*
 * Builds the corporate tax section, four yes/no questions, together with the presenter that adds
 * one rule to the common section behaviour. When the presenter applies its rules between answers,
 * the base rules run first and the option for permanent establishments is then opened or closed
 * according to the declarant. The constructor connects that presenter, with the form serving as
 * both of its views.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones1.h"
#include "validation/clsGestorValidar036.h"
#include "shell/VarGlobal.h"

namespace {

constexpr PresentadorPantalla::Constantes kConstantes = {"F_SOC", "Carga de Pantalla", "ctlSino", true, true};
constexpr PresentadorSeccion::ConstantesSeccion kSeccion = {-1, true, true, 0, "cmd_click", nullptr};

// The relation tables for every declarant; the permanent-establishment
// option open to a non-resident entity only, its value kept either way.
class PresentadorSociedades : public PresentadorSeccion {
 public:
  PresentadorSociedades(VistaPantalla& v, VistaSeccion& s) : PresentadorSeccion(v, s, kConstantes, kSeccion) {}

 protected:
  // The base rules come first so that the decision on SOC_RG_EP is the last one made here. Both
  // branches set the state outright, so an option closed earlier opens again when the declarant
  // turns out to be non-resident.
  void ReglasEntreMarcas(plat::Trap& t) override {
    PresentadorSeccion::ReglasEntreMarcas(t);
    t.step([&] {
      // A failing test leaves the option open.
      bool noResidente = true;
      // An error in the check is absorbed here instead of reaching the surrounding step, so
      // noResidente keeps its starting value and the option is enabled.
      plat::silently([&] { noResidente = goGestorValidar->booDeclaranteNoResidente(Datos); });
      if (noResidente) vista_.Habilitar("DECLARACION", "SOC_RG_EP");
      else vista_.DesHabilitar("DECLARACION", "SOC_RG_EP");
    });
  }
};

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_SOC";
  s.caption = "SOCIEDADES_";
  s.width = 10515;
  s.height = 4185;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const double arriba = disenos::CabeceraSeccion(c, 10395) + 60;
  c.push_back(Control("Frame", "fra", 1, 60, arriba, 10395, 2520, "SOCIEDADES_", "", -1, {{"FontBold", true}}));
  static const char* const kFilas[4][2] = {
      {"¿Tiene la condición de entidad exenta del Impuesto sobre Sociedades?_", "SOC_ENT_EXN"},
      {"¿Está obligado a presentar declaración por el Impuesto sobre Sociedades en el QRN?_", "SOC_OBL_DEC"},
      {"Opción para calcular los pagos fraccionados a cuenta del Imp. sobre Sociedades por el sistema previsto en "
       "el art. 38.3 de la Ley 43/95, 27 de diciembre_",
       "SOC_PAG_FRAC"},
      {"Opción por el régimen general para los establecimientos permanentes de no residentes en los términos del "
       "art. 17.5 b) de la NF del IRNR_",
       "SOC_RG_EP"},
  };
  for (std::int32_t i = 0; i < 4; ++i) {
    // Rows are 520 apart and 450 high, so the last one starts at 360 + 3 * 520 = 1920 and ends at
    // 2370, inside the 2520 frame.
    const double y = 360 + 520.0 * i;
    c.push_back(Control("Label", "lbl", i + 3, 180, y, 7860, 450, kFilas[i][0], "fra", 1, {{"WordWrap", true}}));
    c.push_back(disenos::Partida(i, kFilas[i][1], 8160, y + 45, "fra", 1));
    c.push_back(Control("chkSiNo", "ctlSino", i, 8700, y - 15, 1515, 315, "", "fra", 1));
  }
  c.push_back(Control("CommandButton", "cmd", 0, 7560, arriba + 2580, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 9000, arriba + 2580, 1335, 405, "&Cancelar"));
  return s;
}

}  // namespace

F_SOC::F_SOC() : FormularioSeccion(Diseno(), "ctlSino") {
  ConectarSeccion(std::make_unique<PresentadorSociedades>(*this, *this));
}
