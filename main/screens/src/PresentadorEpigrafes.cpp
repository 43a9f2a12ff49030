/*
 * Lets the user choose a heading by section and writes its code, displayed code, description and
 * territory answer to the declaration. Cargar fills the sections and MEM_PAN selects the stored
 * heading; ClickSeccion lists a section's headings through CargarEpigrafes, and Aceptar runs the
 * checks, looks the heading up and saves. Rows are tied to headings by position alone, so every
 * reader of a row must go through ListadoEpigrafesFiltrado, and propios_ must be settled before
 * the first list is built.
 */
#include "pantallas/PresentadorEpigrafes.h"

#include <cstring>

#include "entities/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

constexpr const char* kSecciones = "lstSecciones";
constexpr const char* kEpigrafes = "lstEpigrafes";
// The second section holds the professional activities.
constexpr std::int32_t kSeccionProfesional = 1;
// The fourth section holds the form's own headings, 490000 among them.
constexpr std::int32_t kSeccionPropia = 3;
// Colours are written blue, green, red, which makes 0xFF0000 blue.
constexpr std::int32_t kAzul = 0xFF0000, kBlanco = 0xFFFFFF, kNegro = 0;

// The hourglass for as long as the guard lives, whichever way the load ends.
class Reloj {
 public:
  explicit Reloj(VistaEpigrafes& v) : v_(v) { v_.Reloj(true); }
  // Errors are swallowed because an exception leaving a destructor would end the program.
  ~Reloj() { plat::silently([&] { v_.Reloj(false); }); }
  Reloj(const Reloj&) = delete;
  Reloj& operator=(const Reloj&) = delete;

 private:
  VistaEpigrafes& v_;
};

std::string Texto(const plat::ColRef& c, const char* clave) { return plat::CStr(c->Item(clave)); }

}  // namespace

PresentadorEpigrafes::PresentadorEpigrafes(VistaEpigrafes& p_Vista)
    : vista_(p_Vista), declaracion_(std::make_unique<clsDeclaracion>()) {}

// Defined here, where clsDeclaracion is a complete type, as unique_ptr needs in order to delete
// it.
PresentadorEpigrafes::~PresentadorEpigrafes() = default;

void PresentadorEpigrafes::Cargar() {
  plat::Trap t("Carga Formulario");
  t.step([&] { vista_.Rotular(strIdioma); });
  t.step([&] { vista_.IdiomaSiNo(0, strIdioma); });
  t.step([&] {
    // One affirmative cause out of the six is enough to show the headings marked "X".
    propios_ = false;
    for (const char* c : {"SOL_NIF", "SOL_EXTR_NUE_TARJ", "MOD_DOM_FISCAL", "MOD_OTROS_DATOS", "SOL_MOD_RZ_FJ_DS",
                          "SOL_OTROS_MOT"})
      if (booAfirmativa(c)) propios_ = true;
  });
  t.step([&] {
    if (CargarSecciones()) vista_.Seleccionar(kSecciones, 0);
  });
  // Follows the loading of the sections because it selects a row among them.
  t.step([&] { MEM_PAN(); });
  t.step([&] {
    // After MEM_PAN: a hidden tick box may hold a value nobody reads.
    const bool pregunta = booAfirmativa("INI_DEC") || booAfirmativa("MOD_DATOS");
    vista_.Visible("lbl", 0, pregunta);
    vista_.Visible("ctlSino", 0, pregunta);
  });
}

bool PresentadorEpigrafes::CargarSecciones() {
  return plat::trapped("Error al cargar el listado de secciones", [&] {
    plat::ColRef tabla = Tabla();
    // Collections count from 1 and list rows from 0, so section 1 lands on row 0. The same shift
    // returns wherever a row is turned into a heading.
    for (std::int32_t i = 1; i <= tabla->Count(); ++i) {
      plat::ColRef s = tabla->ItemAs<plat::Collection>(i);
      const std::string numero = std::to_string(plat::CLng(s->Item("NUM")));
      vista_.Anadir(kSecciones, " " + numero + "  " + Texto(s, strIdioma == "E" ? "DESE" : "DESC"));
    }
  });
}

void PresentadorEpigrafes::ListadoEpigrafesFiltrado(const plat::ColRef& p_Resultado, std::int32_t p_intSeccion) const {
  plat::trapped("ListadoEpigrafesFiltrado", [&] {
    // The section is given by its position in the table, counted from 1, and not by its row on the
    // screen.
    plat::ColRef lista = Tabla()->ItemAs<plat::Collection>(p_intSeccion)->ItemAs<plat::Collection>("LISTA");
    for (std::int32_t i = 1; i <= lista->Count(); ++i) {
      plat::ColRef e = lista->ItemAs<plat::Collection>(i);
      // Exactly an upper-case "X" hides a heading.
      if (!propios_ && Texto(e, "PROPIO") == "X") continue;
      p_Resultado->Add(Variant(e));
    }
  });
}

bool PresentadorEpigrafes::CargarEpigrafes(std::int32_t p_intSeccion) {
  // The list on the screen is kept when the same section is chosen again, which also spares the
  // selected heading.
  if (p_intSeccion == seccionCargada_) return true;
  Reloj reloj(vista_);
  return plat::trapped("Error al cargar el listado de epígrafes", [&] {
    vista_.Vaciar(kEpigrafes);
    plat::ColRef lista = plat::Collection::create();
    ListadoEpigrafesFiltrado(lista, p_intSeccion);
    const char* larga = strIdioma == "E" ? "EDES_LARGA" : "CDES_LARGA";
    for (std::int32_t i = 1; i <= lista->Count(); ++i) {
      plat::ColRef e = lista->ItemAs<plat::Collection>(i);
      // The long description is cut or padded to 70 characters and the last two columns to 5 each,
      // so that the columns line up.
      vista_.Anadir(kEpigrafes, Texto(e, "NUM_PAN") + "  " + AjustarTexto(Texto(e, larga), 70) + "  " +
                                    AjustarTexto(Texto(e, "REN_MOD"), 5) + AjustarTexto(Texto(e, "IVA_SIM"), 5));
    }
    // Only a list built whole counts as loaded; a failed one is rebuilt next time.
    seccionCargada_ = p_intSeccion;
  });
}

void PresentadorEpigrafes::ClickSeccion() {
  plat::trapped("Seleccionar sección", [&] {
    const std::int32_t s = vista_.Seleccion(kSecciones);
    CargarEpigrafes(s + 1);
    // The free description appears on row 3, the form's own section, and only when SOL_NIF is
    // affirmative.
    const bool libre = s == kSeccionPropia && booAfirmativa("SOL_NIF");
    vista_.Visible("lbl", 1, libre);
    vista_.Visible("txt", 0, libre);
    // It starts closed even when visible; ClickEpigrafe opens it for the one heading that takes a
    // text.
    vista_.Habilitar("txt", 0, false);
  });
}

bool PresentadorEpigrafes::booEsPenultimo() const {
  // Rows count from 0, so in a list of 12 lines the last is row 11 and the last but one is row 10.
  return vista_.Seleccion(kEpigrafes) == vista_.Lineas(kEpigrafes) - 2;
}

void PresentadorEpigrafes::ClickEpigrafe() {
  plat::silently([&] {
    if (booEsPenultimo()) {
      vista_.Habilitar("txt", 0, true);
      return;
    }
    // Any other heading empties the box, so a text typed for the free one is not left behind.
    vista_.Texto("txt", 0, "");
    vista_.Habilitar("txt", 0, false);
  });
}

void PresentadorEpigrafes::ClickBoton(std::int32_t p_intIndice) {
  // Cleared on every button, so closing without a successful save leaves no result from an earlier
  // attempt.
  DatosGrabados = nullptr;
  if (p_intIndice == 0) Aceptar();
  else if (p_intIndice == 1) plat::trapped("cmd_Click", [&] { vista_.Descargar(); });
}

void PresentadorEpigrafes::FocoDescripcion(bool p_booEntra) {
  plat::silently([&] { vista_.Resaltar(p_booEntra, p_booEntra ? kAzul : kBlanco, p_booEntra ? kBlanco : kNegro); });
}

// Returns the character to put in, in upper case, or 0 to drop the key. Typing and
// DescripcionEditada share it, so both obey the same rules.
std::int16_t PresentadorEpigrafes::intFiltrarTecla(std::int16_t p_intTecla) {
  // Backspace and tab pass unchanged, ahead of the tests on characters.
  if (p_intTecla == 8 || p_intTecla == 9) return p_intTecla;
  const unsigned char c = static_cast<unsigned char>(p_intTecla & 0xFF);
  // Accented vowels cannot be typed; the n with tilde can.
  if (c >= 127 && c != 0xF1 && c != 0xD1) return 0;
  // strchr also matches the zero that ends its list, hence the separate test for c being 0.
  if (c == 10 || c == 13 || (c != 0 && std::strchr("<>[]'|\"", c))) return 0;
  // Goes through unsigned char because an upper-case n with tilde, 0xD1, could otherwise come out
  // as -47 instead of 209.
  return static_cast<std::int16_t>(static_cast<unsigned char>(plat::UCase(std::string(1, static_cast<char>(c)))[0]));
}

void PresentadorEpigrafes::TeclaDescripcion(std::int16_t& p_intTecla) {
  plat::silently([&] { p_intTecla = intFiltrarTecla(p_intTecla); });
}

// Filters a whole text as if it were typed: "a|b" becomes "AB". The cut to the maximum length
// comes after the filter, so dropped characters do not use up room.
std::string PresentadorEpigrafes::DescripcionEditada(const std::string& p_strTexto) const {
  std::string r;
  for (char c : p_strTexto) {
    const std::int16_t k = intFiltrarTecla(static_cast<unsigned char>(c));
    if (k != 0) r += static_cast<char>(k);
  }
  if (r.size() > static_cast<std::size_t>(kLongitudDescripcion)) r.resize(kLongitudDescripcion);
  return r;
}

// Trims and then cuts or pads with spaces: " ab " at width 5 gives "ab" and three spaces. The
// width must not be negative, as it is converted to an unsigned size.
std::string PresentadorEpigrafes::AjustarTexto(const std::string& p_strTexto, std::int32_t p_intAncho) {
  std::string t = plat::Trim(p_strTexto);
  t.resize(static_cast<std::size_t>(p_intAncho), ' ');
  return t;
}

void PresentadorEpigrafes::MEM_PAN() {
  plat::trapped("MEM->PAN", [&] {
    ValoresObjeto d = Declaracion();
    Variant cod{std::string()}, des{std::string()}, marca{std::string()};
    goGestorObjetos->RecuperarValor("DECLARACION", "EPI_COD", cod, d);
    goGestorObjetos->RecuperarValor("DECLARACION", "EPI_DES", des, d);
    // The code is held as text; no heading chosen yet is 0.
    const std::string texto = plat::Trim(plat::CStr(cod));
    const std::int32_t codigo = texto.empty() ? 0 : plat::CLng(Variant(texto));
    if (codigo > 0) {
      // The first digit of the code is its section: 490000 gives section 4, which is row 3.
      const std::int32_t seccion = std::to_string(codigo)[0] - '0';
      vista_.Seleccionar(kSecciones, seccion - 1);
      // The filter is run again so that position i here matches row i - 1 of the list on the
      // screen.
      plat::ColRef lista = plat::Collection::create();
      ListadoEpigrafesFiltrado(lista, seccion);
      for (std::int32_t i = 1; i <= lista->Count(); ++i)
        if (plat::CLng(lista->ItemAs<plat::Collection>(i)->Item("NUM")) == codigo) {
          vista_.Seleccionar(kEpigrafes, i - 1);
          // This heading alone carries a text written by the user; the others take their
          // description from the table.
          if (codigo == kOtrasActividades) vista_.Texto("txt", 0, plat::CStr(des));
          break;
        }
    }
    goGestorObjetos->RecuperarValor("DECLARACION", "MARCA_QRN", marca, d);
    const std::string m = plat::CStr(marca);
    // A stored "S" or "N" is shown and can still be changed. With no answer, a declarant inside
    // the territory finds the question open.
    if (m == "S" || m == "N") {
      vista_.Texto("ctlSino", 0, m);
    } else if (!goGestorValidar->booDomFiscalArreka(Declarante())) {
      // Outside the territory an unanswered question counts as answered Yes.
      vista_.Texto("ctlSino", 0, "S");
      vista_.Habilitar("ctlSino", 0, false);
    }
  });
}

void PresentadorEpigrafes::Avisar(std::int32_t p_lngMensaje, const std::string& p_strTitulo) {
  plat::MsgBox(ObtenerMensaje("PAN", p_lngMensaje, strIdioma), plat::style::kOKOnly | plat::style::kInformation,
               p_strTitulo);
}

// One of the four checks; false when it failed (its box shown, the focus moved).
bool PresentadorEpigrafes::booComprobar(std::int32_t p_intCheck) {
  switch (p_intCheck) {
    case 1:
      if (vista_.Seleccion(kSecciones) >= 0 && vista_.Seleccion(kEpigrafes) >= 0) return true;
      Avisar(11, vista_.Texto("lblTitulo", 0));
      return false;
    case 2:
      // The description is demanded only while its box is visible; in the other sections the last
      // but one heading needs none.
      if (!booEsPenultimo() || !vista_.Visible("txt", 0) || !vista_.Texto("txt", 0).empty()) return true;
      Avisar(29, vista_.Texto("lblTitulo", 0));
      vista_.Enfocar("txt", 0);
      return false;
    case 3:
      // The professional section is reserved for declarants accepted by booDeclarantePF; every
      // other section passes this check.
      if (vista_.Seleccion(kSecciones) != kSeccionProfesional || goGestorValidar->booDeclarantePF(Datos)) return true;
      Avisar(43, vista_.Texto("lblDat", 0));
      vista_.Enfocar(kSecciones, -1);
      return false;
    default: {
      // A hidden question passes the check and leaves territorio_ as it was.
      if (!vista_.Visible("ctlSino", 0)) return true;
      const std::string r = vista_.Texto("ctlSino", 0);
      if (r == "S" || r == "N") {
        // This check also stores the answer that PAN_MEM writes later, so it must run before that.
        territorio_ = r == "S";
        return true;
      }
      Avisar(17, vista_.Texto("lblTitulo", 0));
      vista_.Enfocar("ctlSino", 0);
      return false;
    }
  }
}

void PresentadorEpigrafes::Aceptar() {
  plat::Trap t("cmd_Click");
  // A check that raises an error counts as failed too, and one failure is enough to stop the save
  // after all four have run.
  bool fallo = false;
  // Every check runs, so several boxes may follow one another.
  for (std::int32_t i = 1; i <= 4; ++i)
    if (!t.step([&] { fallo = !booComprobar(i) || fallo; })) fallo = true;
  if (fallo) return;
  t.step([&] { booAceptar = true; });
  t.step([&] {
    plat::ColRef lista = plat::Collection::create();
    // Uses the section whose headings are really listed. The selected row plus one is the position
    // in the filtered list, so row 0 reads item 1.
    ListadoEpigrafesFiltrado(lista, seccionCargada_);
    codigo_ = plat::CLng(lista->ItemAs<plat::Collection>(vista_.Seleccion(kEpigrafes) + 1)->Item("NUM"));
  });
  t.step([&] {
    clsEpigrafes epigrafe;
    epigrafe.strIdioma(strIdioma);
    epigrafe.colEpigrafes(Tabla());
    if (!epigrafe.booPropiedadesEpigrafe(codigo_)) return;
    descripcion_ = epigrafe.strDescripcion();
    epiPan_ = epigrafe.strEpiPan();
  });
  // Has to come after the checks and the lookup, which set the code, displayed code, description
  // and territory answer it writes.
  PAN_MEM();
  // An unexpected failure above keeps the screen open, unsaved.
  if (t.failed() || !declaracion_->booMEM_BAS(Datos, false, strIdioma)) return;
  t.step([&] {
    // Set after the save has succeeded, so whoever opened the screen finds data here only if it
    // was stored.
    DatosGrabados = Datos;
    vista_.Descargar();
  });
}

void PresentadorEpigrafes::PAN_MEM() {
  plat::trapped("PAN->MEM", [&] {
    ValoresObjeto d = Declaracion();
    goGestorObjetos->AsignarValor("DECLARACION", "EPI_COD", Variant(std::to_string(codigo_)), d);
    goGestorObjetos->AsignarValor("DECLARACION", "EPI_PAN", Variant(epiPan_), d);
    // The free heading stores the typed text, trimmed; the rest store the description found in the
    // table.
    const std::string des = codigo_ == kOtrasActividades ? plat::Trim(vista_.Texto("txt", 0)) : descripcion_;
    goGestorObjetos->AsignarValor("DECLARACION", "EPI_DES", Variant(des), d);
    goGestorObjetos->AsignarValor("DECLARACION", "MARCA_QRN", Variant(std::string(territorio_ ? "S" : "N")), d);
  });
}

// Looked up in Datos on each call and not kept, so a collection put in its place is followed at
// once.
ValoresObjeto PresentadorEpigrafes::Declaracion() const { return Datos->ItemAs<plat::Collection>("DECLARACION"); }

ValoresObjeto PresentadorEpigrafes::Declarante() const { return Datos->ItemAs<plat::Collection>("DECLARANTE"); }

bool PresentadorEpigrafes::booAfirmativa(const char* p_strCasilla) const {
  return goGestorValidar->booCasillaAfirmativa(p_strCasilla, Declaracion());
}

plat::ColRef PresentadorEpigrafes::Tabla() { return goGestorValidar->colTablas()->ItemAs<plat::Collection>("EPIGRAFES"); }
