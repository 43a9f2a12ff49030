/*
 * Shows one of three panels according to the declarant's class and lays out the closing date,
 * buttons and height around it. The class is worked out once in Preparar and then steers the
 * layout, the legal form proposed and the copying of an address. The closing date is typed in
 * separate day and month boxes, which are joined into one text for the bound property and split
 * again for display. Edits are read straight into Datos and shown again, with booCargando keeping
 * the tick's own Click from acting meanwhile.
 */
#include "general/clsValFecha.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadoresSecciones4.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace {

const PresentadorPantalla::Constantes kPantalla = {"F_OTR_DAT_CEN", "Carga de Pantalla", "ctlSino", true, false};
const PresentadorSeccion::ConstantesSeccion kSeccion = {-1, false, true, 0, "cmd_click", "chk_Click"};

constexpr std::int32_t kBlanco = 0xFFFFFF;
constexpr std::int32_t kNegro = 0x000000;
// Colours are in the platform's blue-green-red order, so 0xFF0000 is blue and not red.
constexpr std::int32_t kAzul = 0xFF0000;

// The closing date's label and boxes sit on a holder of their own, placed
// on the social-domicile panel, and on the foreign panel for class "C":
// the census check asks a non-resident company for that date too.
constexpr const char* kFecha = "picFecha";
constexpr double kFechaEnSocial = 1800;  // its top within Fra(1)
constexpr double kFechaEnExtranjero = 2880;  // and within Fra(2)
constexpr double kIzquierdaEnExtranjero = 180;

// One row pairs a kind of entity with the number of the message that names its legal form.
struct Forma {
  const char* tipo;
  const char* subtipo;  // nullptr: any
  std::int32_t mensaje;
};

// In the order of the NIF request dialog's ten kinds of entity.
constexpr Forma kFormas[] = {{"A", nullptr, 30}, {"B", nullptr, 31}, {"G", "U", 32}, {"N", nullptr, 33},
                             {"E", nullptr, 34}, {"G", "C", 35},     {"H", nullptr, 36}, {"G", "O", 37},
                             {"Q", nullptr, 38}, {"F", nullptr, 39}};

}  // namespace

PresentadorOtrosDatosCensales::PresentadorOtrosDatosCensales(VistaPantalla& p_Vista, VistaSeccion& p_Servicios,
                                                             VistaMiembros& p_Ventana)
    : PresentadorSeccion(p_Vista, p_Servicios, kPantalla, kSeccion), ventana_(p_Ventana) {}

// PresentadorPantalla::ClickLista picks an entry by position, so the order here must match the
// indexes of the list buttons. The SIGLAS rows write the chosen code, the PROVINCIAS rows the
// description.
const std::vector<ListaCodigos>& PresentadorOtrosDatosCensales::Listas() const {
  static const std::vector<ListaCodigos> listas = {
      {"SIGLAS", "Harreldun", "Harreldun", "DECLARACION", "PFTE_SIG", true},
      {"PROVINCIAS", "Harreldun", "Harreldun", "DECLARACION", "PFTE_PRO", false},
      {"SIGLAS", "Harreldun", "Harreldun", "DECLARACION", "PJTE_SIG", true},
      {"PROVINCIAS", "Harreldun", "Harreldun", "DECLARACION", "PJTE_PRO", false},
  };
  return listas;
}

void PresentadorOtrosDatosCensales::Preparar() {
  plat::Trap t("Carga de Pantalla");
  // Has to come first: both the panel and the legal form depend on clase_.
  t.step([&] { clase_ = goGestorValidar->strTipoABC(Declarante()); });
  t.step([&] { plat::trapped("MostrarPanelPersonaABC", [&] { MostrarPanelPersonaABC(); }); });
  t.step([&] { ProponerFormaJuridica(); });
}

double PresentadorOtrosDatosCensales::Medida(const std::string& p_strControl, std::int32_t p_intIndice,
                                             const char* p_strMiembro) const {
  return plat::CDbl(ventana_.Miembro(p_strControl, p_intIndice, p_strMiembro));
}

void PresentadorOtrosDatosCensales::Medida(const std::string& p_strControl, std::int32_t p_intIndice,
                                           const char* p_strMiembro, double p_dblValor) {
  ventana_.Miembro(p_strControl, p_intIndice, p_strMiembro, plat::Variant(p_dblValor));
}

// Measures are taken from the visible panel. If it is 4000 high and the button 400, both buttons
// go to 4050 and the final height is 4000 + 400 + 550 = 4950.
void PresentadorOtrosDatosCensales::MostrarPanelPersonaABC() {
  std::int32_t panel;
  if (clase_ == "A") panel = 0;
  else if (clase_ == "B") panel = 1;
  else if (clase_ == "C") panel = 2;
  else return;  // no class: the three panels as designed
  for (std::int32_t i = 0; i < 3; ++i) vista_.Visible("Fra", i, i == panel);
  // The chosen panel takes the place of Fra(0), whose Top is the reference for all three; the date
  // holder is then placed from that new position, so this must precede it.
  Medida("Fra", panel, "Top", Medida("Fra", 0, "Top"));
  const double arriba = Medida("Fra", panel, "Top");
  if (panel == 0) {
    vista_.Visible(kFecha, -1, false);
  } else if (panel == 1) {
    Medida(kFecha, -1, "Top", arriba + kFechaEnSocial);
  } else {
    Medida(kFecha, -1, "Top", arriba + kFechaEnExtranjero);
    Medida(kFecha, -1, "Left", Medida("Fra", 2, "Left") + kIzquierdaEnExtranjero);
  }
  const double alto = Medida("Fra", panel, "Height");
  Medida("cmd", 0, "Top", alto + 50);
  Medida("cmd", 1, "Top", Medida("cmd", 0, "Top"));
  Medida("", -1, "Height", alto + Medida("cmd", 0, "Height") + 550);
}

// Runs from Preparar, before the values are shown, so the proposal appears on the first display.
// It applies only when SOL_NIF is affirmative and the property is still blank, which keeps a text
// already stored.
void PresentadorOtrosDatosCensales::ProponerFormaJuridica() {
  if (!goGestorValidar->booCasillaAfirmativa("SOL_NIF", Declaracion())) return;
  const std::string propiedad = clase_ == "C" ? "PJEX_FJ" : "PJTE_FJ";
  plat::Variant forma{std::string()};
  goGestorObjetos->RecuperarValor("DECLARACION", propiedad, forma, Declaracion());
  if (!plat::Trim(plat::CStr(forma)).empty()) return;
  Asignar("DECLARACION", propiedad, plat::Variant(FormaJuridica()), Declaracion());
}

// Type "G" needs its subtype: "U" gives message 32, "C" 35 and "O" 37. A pair that matches no row,
// like a failure on the way, yields an empty text.
std::string PresentadorOtrosDatosCensales::FormaJuridica() {
  std::string forma;
  plat::trapped("Forma Jurídica", [&] {
    const std::string tipo = strValor(Declarante(), "SOL_NIF_TIPO");
    const std::string subtipo = strValor(Declarante(), "SOL_NIF_SUBTIPO");
    for (const Forma& f : kFormas) {
      // A row without a subtype matches on the type alone; the first match ends the search.
      if (tipo != f.tipo || (f.subtipo && subtipo != f.subtipo)) continue;
      forma = ObtenerMensaje("PAN", f.mensaje, strIdioma);
      return;
    }
  });
  return forma;
}

// booCargando stays on over all three steps because setting the tick raises Click, and ClickMarca
// would then rewrite DOM_SOC_OBL or copy the address again. booCambiado is not cleared here;
// SalirTexto does that itself.
void PresentadorOtrosDatosCensales::MEM_PAN(const DatosDeclaracion& p_Datos) {
  booCargando = true;
  MostrarEnlaces(p_Datos);
  plat::trapped("MEM->PAN", [&] { MostrarFechaCierre(); });
  // The tick shows what the declaration holds; its Click is absorbed here.
  plat::trapped("MEM->PAN", [&] {
    ventana_.Miembro("chk", 0, "Value", plat::Variant(static_cast<std::int16_t>(Casilla("DOM_SOC_OBL") == "S" ? 1 : 0)));
  });
  booCargando = false;
}

void PresentadorOtrosDatosCensales::MostrarFechaCierre() {
  clsValFecha fecha;
  fecha.strValor(Casilla("PJTE_FECHA_CIERRE"));
  // A stored text that is no correct date leaves both boxes as they are, so the user still sees
  // what was typed.
  if (!fecha.booVal_Correcto()) return;
  vista_.Texto("Text", 0, fecha.strDia_dd());
  vista_.Texto("Text", 1, fecha.strMes_mm());
}

// A day and month that make no date would read as no date at all: the text
// goes to memory as typed, so the check reports it as a wrong date.
void PresentadorOtrosDatosCensales::DespuesDeLeer(const DatosDeclaracion& p_Datos) {
  const std::string fecha = strFechaCierre(vista_.Texto("Text", 0), vista_.Texto("Text", 1));
  if (fecha.empty()) return;
  const ValoresObjeto declaracion = Instancia(p_Datos, "DECLARACION");
  // Fills the gap only when reading the bound boxes left no date; one that was read is kept.
  if (!plat::Trim(strValor(declaracion, "PJTE_FECHA_CIERRE")).empty()) return;
  Asignar("DECLARACION", "PJTE_FECHA_CIERRE", plat::Variant(fecha), declaracion);
}

// The closing date is typed in the day box; its bound box is never shown.
void PresentadorOtrosDatosCensales::EnfocarError(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  // Compared trimmed and in upper case, so the spelling the check reports does not matter.
  if (plat::UCase(plat::Trim(p_strPropiedad)) != "PJTE_FECHA_CIERRE") {
    PresentadorSeccion::EnfocarError(p_strObjeto, p_strPropiedad);
    return;
  }
  plat::silently([&] { ventana_.Miembro("Text", 0, "SetFocus"); });
}

void PresentadorOtrosDatosCensales::ClickMarca(std::int32_t p_intIndice) {
  // Clicks raised while MEM_PAN sets the tick are ignored.
  if (p_intIndice != 0 || booCargando) return;
  if (plat::CInt(ventana_.Miembro("chk", 0, "Value")) != 1) {
    // The copied address stays; the declaration no longer says the two
    // domiciles are one.
    Casilla("DOM_SOC_OBL", "N");
    return;
  }
  if (!goGestorValidar->booTraspasarOtrosDatosCensales(Datos, clase_)) return;
  // Must be stored before MEM_PAN, which sets the tick from this very property; with the old "N"
  // it would clear the tick just made.
  Casilla("DOM_SOC_OBL", "S");
  MEM_PAN(Datos);
}

// The checks run before PAN_MEM, so a box they blank or respell reaches Datos in its final form.
// Unlike Refrescar, this works on Datos directly and not on a draft.
void PresentadorOtrosDatosCensales::SalirTexto(std::int32_t p_intIndice) {
  plat::trapped("txt_LostFocus", [&] {
    if (p_intIndice == 0 || p_intIndice == 11) ComprobarSiglas(p_intIndice);
    if (p_intIndice == 7 || p_intIndice == 18) ComprobarProvincia(p_intIndice);
    if (!booCambiado) return;
    PAN_MEM(Datos);
    MEM_PAN(Datos);
    booCambiado = false;
  });
}

// What is typed replaces the day or month shown.
void PresentadorOtrosDatosCensales::EntrarFecha(std::int32_t p_intIndice) {
  plat::silently([&] {
    const auto largo = static_cast<std::int32_t>(plat::CStr(ventana_.Miembro("Text", p_intIndice, "Text")).size());
    ventana_.Miembro("Text", p_intIndice, "SelStart", plat::Variant(std::int32_t{0}));
    ventana_.Miembro("Text", p_intIndice, "SelLength", plat::Variant(largo));
    ventana_.Miembro("Text", p_intIndice, "ForeColor", plat::Variant(kBlanco));
    ventana_.Miembro("Text", p_intIndice, "BackColor", plat::Variant(kAzul));
  });
}

// Undoes the highlight of EntrarFecha and passes the joined date to the bound property, whichever
// of the two boxes was left.
void PresentadorOtrosDatosCensales::SalirFecha(std::int32_t p_intIndice) {
  plat::trapped("Text lost focus", [&] {
    ventana_.Miembro("Text", p_intIndice, "SelStart", plat::Variant(std::int32_t{0}));
    ventana_.Miembro("Text", p_intIndice, "SelLength", plat::Variant(std::int32_t{0}));
    ventana_.Miembro("Text", p_intIndice, "ForeColor", plat::Variant(kNegro));
    ventana_.Miembro("Text", p_intIndice, "BackColor", plat::Variant(kBlanco));
    const std::string fecha = strFechaCierre(vista_.Texto("Text", 0), vista_.Texto("Text", 1));
    vista_.booEscribirEnlazado("DECLARACION", "PJTE_FECHA_CIERRE", fecha, nullptr, false);
  });
}

// Only two blank boxes count as no date. Day "5" with a blank month gives "5//2003", which is kept
// so that the check can report it.
std::string PresentadorOtrosDatosCensales::strFechaCierre(const std::string& p_strDia, const std::string& p_strMes) {
  if (plat::Trim(p_strDia).empty() && plat::Trim(p_strMes).empty()) return "";
  return p_strDia + "/" + p_strMes + "/2003";
}

// Lets through digits, backspace (8) and tab (9); setting the key to 0 makes the platform drop it.
void PresentadorOtrosDatosCensales::FiltrarTecla(std::int16_t& p_intTecla) {
  if (p_intTecla == 8 || p_intTecla == 9 || (p_intTecla >= '0' && p_intTecla <= '9')) return;
  p_intTecla = 0;
}
