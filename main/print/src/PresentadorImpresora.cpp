/*
 * Holds the logic of the print options dialog, apart from its controls. The values live in a keyed
 * collection created with its full set of keys. Cargar fills it with today's date and the
 * remembered options and copies it to the window. Leaving a box or accepting copies the window
 * back in tidied form. Aceptar then validates, saves the remembered options, raises
 * booAceptarPulsado and closes, and the values can afterwards be read by key.
 */
#include "print/PresentadorImpresora.h"

#include <ctime>

#include "general/clsValFecha.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "shell/B_Utilidades_Comun.h"

using plat::Variant;

namespace {

constexpr const char* kIni = "KRO.INI";
constexpr const char* kCarpetaIni = "($WINDIR)";
constexpr const char* kSeccion = "OPCIONES IMPRESION";

// A key of the value collection and what it holds until something is loaded or typed.
struct Opcion {
  const char* clave;
  const char* inicial;
};
// The constructor adds every key listed here, and strValorParametro refuses any other, so a new
// option has to be added to this table first.
constexpr Opcion kOpciones[] = {{"LOC", ""}, {"FEC", ""}, {"IMP", ""}, {"CAL", ""}, {"INT", "1"},
                                {"ADM", "1"}, {"FIN", ""}, {"APL", "N"}, {"DEU", "N"}};

// Ties an entry of the INI file to a key of the collection, with the default to use when reading
// it.
struct Recordada {
  const char* entrada;
  const char* clave;
  const char* defecto;
};
// Only these four outlive the dialog. The date, the capacity in which the user signs and the two
// check boxes start afresh each time.
constexpr Recordada kRecordadas[] = {
    {"Localidad", "LOC", ""}, {"Interesado", "INT", "1"}, {"Administracion", "ADM", "1"}, {"Impresora", "IMP", ""}};

// A control's caption in both languages; an index of -1 is for a control outside any array.
struct Rotulo {
  const char* control;
  std::int32_t indice;
  const char* cas;
  const char* eus;
};
constexpr Rotulo kRotulos[] = {
    {"Cmd", 0, "&Aceptar", "&Onartu"},
    {"Cmd", 1, "&Cancelar", "&Utzi"},
    {"Lbl", 0, "Localidad", "Herria"},
    {"Lbl", 1, "Copias Interesado", "Interesatuaren Kopiak"},
    {"Lbl", 2, "Copias Administración", "Administrazioaren Kopiak"},
    {"Lbl", 3, "Fecha", "Data"},
    {"Lbl", 4, "Impresora", "Inprimagailua"},
    {"Lbl", 5, "Fichero Internet", "Interneteko Fitxategia"},
    {"Lbl", 6, "Firma en calidad de:", "Hau naizen aldetik sinatu dut:"},
    {"LblInternet", -1, "Impresión de la Hoja Informativa de las presentaciones telemáticas",
     "Aurkezpen telematikoen informazio orriaren inprimaketa"},
    {"Chk", 0, "Solicitud de Aplazamiento", "Gerorapen eskabidea"},
    {"Chk", 1, "Reconocimiento de Deuda", "Zorraren aintzatespena"},
};

// The height of the deferral panel, in twips, as the window lays it out.
constexpr double kAltoAplazamiento = 615;

std::string dosCifras(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

}  // namespace

PresentadorImpresora::PresentadorImpresora(VistaImpresora& p_Vista)
    : vista_(p_Vista), valores_(plat::Collection::create()) {
  for (const auto& o : kOpciones) valores_->Add(Variant(std::string(o.inicial)), std::string(o.clave));
}

// An unknown key shows a message and gives an empty string, which a caller cannot tell from an
// option left blank.
std::string PresentadorImpresora::strValorParametro(const std::string& p_strParametro) const {
  if (!valores_->Exists(p_strParametro)) {
    plat::MsgBox("No existe la clave: " + p_strParametro, plat::style::kInformation, "Get Parametros");
    return "";
  }
  return plat::CStr(valores_->Item(p_strParametro));
}

void PresentadorImpresora::strValorParametro(const std::string& p_strParametro, const std::string& p_strValor) {
  if (!valores_->Exists(p_strParametro)) {
    plat::MsgBox("Intentaba insertar una Clave " + p_strParametro + " incorrecta", plat::style::kInformation,
                 "Let Parametro");
    return;
  }
  valores_->Set(p_strParametro, Variant(p_strValor));
}

// Reads the leading digits and stops at the first other character: " +3x" gives 3, while "", "-2"
// and "x3" give 0. The largest result is 999999999, so even the sum of two counts fits in 32 bits.
std::int32_t PresentadorImpresora::lngCopias(const std::string& p_strTexto) {
  std::string s = plat::Trim(p_strTexto);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  std::int32_t n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    // No count the dialog takes reaches this; a long text set by program stays in range.
    if (n > 99999999) break;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string PresentadorImpresora::strHoy() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // tm_mon counts from 0 and tm_year from 1900, hence the additions; day 7 is written "07".
  return dosCifras(tm.tm_mday) + "/" + dosCifras(tm.tm_mon + 1) + "/" + std::to_string(tm.tm_year + 1900);
}

// The order of the steps matters. The printers must be listed before Accept is enabled and before
// a remembered printer can be selected, and the date and INI values must be in the collection
// before ParametrosAControles shows them.
void PresentadorImpresora::Cargar() {
  plat::Trap t("Form_Load");
  t.step([&] { Rotular(); });
  t.step([&] {
    vista_.LongitudMaxima(impresora::kLocalidad, 20);
    vista_.LongitudMaxima(impresora::kCopiasInteresado, 2);
    vista_.LongitudMaxima(impresora::kCopiasAdministracion, 2);
    vista_.LongitudMaxima(impresora::kFecha, 10);
    vista_.LongitudMaxima(impresora::kCalidad, 30);
  });
  t.step([&] {
    vista_.Marcar(0, false);
    vista_.Marcar(1, false);
  });
  t.step([&] {
    if (booImpresion) {
      // The window grows by 615 + 50 = 665 twips only when the deferral panel is shown.
      vista_.Paneles(true, false, booHabilDeudaAplaza, booHabilDeudaAplaza ? kAltoAplazamiento + 50 : 0);
      strTitulo_ = texto("Opciones de Impresión", "Inprimatzeko aukerak");
    } else {
      vista_.Paneles(false, true, false, 0);
      // The title is kept because the message boxes raised during validation use it too.
      strTitulo_ = texto("Obtener fichero para presentar por Internet",
                         "Eskuratu Interneten bidez aurkezteko Fitxategia");
    }
    vista_.Titulo(strTitulo_);
  });
  t.step([&] { LlenarImpresoras(); });
  t.step([&] { vista_.HabilitarAceptar(!impresoras_.empty()); });
  t.step([&] {
    if (impresoras_.empty())
      vista_.AvisoSinImpresoras(texto("No hay ninguna impresora instalada: no se puede imprimir.",
                                      "Ez dago inprimagailurik instalatuta: ezin da inprimatu."));
  });
  t.step([&] { valores_->Set("FEC", Variant(strHoy())); });
  t.step([&] { LeerOpcionesIni(); });
  t.step([&] { ParametrosAControles(); });
}

// The order of colMensajes is fixed: strMensajeColeccion asks for 1 for a wrong date, 2 for an
// existing file and 3 for no copies.
void PresentadorImpresora::Rotular() {
  for (const auto& r : kRotulos) vista_.Rotulo(r.control, r.indice, texto(r.cas, r.eus));
  colMensajes = {texto("Fecha incorrecta", "Data oker dago"),
                 texto("El Fichero ya existe ¿Desea sobreescribirlo?",
                       "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?"),
                 texto("El número de copias no puede ser 0", "0 aldaki inprimatzeko eskatu duzu")};
}

// Selects the system's default printer for now; ParametrosAControles replaces it if the remembered
// printer is in the list.
void PresentadorImpresora::LlenarImpresoras() {
  impresoras_ = plat::printers();
  vista_.Impresoras(impresoras_);
  const std::string actual = plat::defaultPrinterName();
  for (std::size_t i = 0; i < impresoras_.size(); ++i) {
    if (impresoras_[i] == actual) vista_.ElegirImpresora(static_cast<std::int32_t>(i));
  }
}

void PresentadorImpresora::LeerOpcionesIni() {
  for (const auto& r : kRecordadas) {
    plat::silently([&] { valores_->Set(r.clave, Variant(LeerINI(kCarpetaIni, kIni, kSeccion, r.entrada, r.defecto))); });
  }
}

// Called only by Aceptar once the data are valid, so a cancelled dialog leaves the remembered
// options as they were.
void PresentadorImpresora::GrabarOpcionesIni() {
  for (const auto& r : kRecordadas) {
    plat::silently([&] { EscribirINICarpeta(kCarpetaIni, kIni, kSeccion, r.entrada, strValorParametro(r.clave)); });
  }
}

void PresentadorImpresora::ParametrosAControles() {
  plat::silently([&] {
    vista_.Texto(impresora::kLocalidad, strValorParametro("LOC"));
    vista_.Texto(impresora::kCopiasInteresado, strValorParametro("INT"));
    vista_.Texto(impresora::kCopiasAdministracion, strValorParametro("ADM"));
    vista_.Texto(impresora::kFecha, strValorParametro("FEC"));
    vista_.Texto(impresora::kCalidad, strValorParametro("CAL"));
    vista_.Fichero(strValorParametro("FIN"));
    const std::string impresora = strValorParametro("IMP");
    // When the remembered printer is not installed nothing matches, and the selection made earlier
    // stays.
    for (std::size_t i = 0; i < impresoras_.size(); ++i) {
      if (impresoras_[i] == impresora) vista_.ElegirImpresora(static_cast<std::int32_t>(i));
    }
  });
}

// Values are stored tidied: blanks trimmed, the locality in capitals and the counts as plain
// numbers, so "03" becomes "3" and an empty count "0".
void PresentadorImpresora::ControlesAParametros() {
  plat::silently([&] {
    valores_->Set("LOC", Variant(plat::UCase(plat::Trim(vista_.strTexto(impresora::kLocalidad)))));
    valores_->Set("INT", Variant(std::to_string(lngCopias(vista_.strTexto(impresora::kCopiasInteresado)))));
    valores_->Set("ADM", Variant(std::to_string(lngCopias(vista_.strTexto(impresora::kCopiasAdministracion)))));
    valores_->Set("FEC", Variant(plat::Trim(vista_.strTexto(impresora::kFecha))));
    valores_->Set("CAL", Variant(plat::Trim(vista_.strTexto(impresora::kCalidad))));
    valores_->Set("FIN", Variant(plat::Trim(vista_.strFichero())));
    const std::int32_t i = vista_.intImpresora();
    // With no printer chosen the position falls outside the list, and an empty name is stored.
    valores_->Set("IMP", Variant(i >= 0 && i < static_cast<std::int32_t>(impresoras_.size())
                                     ? impresoras_[static_cast<std::size_t>(i)]
                                     : std::string()));
    valores_->Set("APL", Variant(std::string(vista_.booMarcada(0) ? "S" : "N")));
    valores_->Set("DEU", Variant(std::string(vista_.booMarcada(1) ? "S" : "N")));
  });
}

void PresentadorImpresora::Avisar(const std::string& p_strTexto, std::int32_t p_intCaja) {
  plat::MsgBox(p_strTexto, plat::style::kInformation, strTitulo_);
  plat::silently([&] { vista_.Enfocar(p_intCaja); });
}

// A box holding only blanks counts as missing, because ControlesAParametros has already trimmed
// it. The result stays false if the check itself fails.
bool PresentadorImpresora::booDatoObligatorio(const std::string& p_strClave, std::int32_t p_intCaja) {
  bool ok = false;
  plat::trapped("Dato Obligatorio", [&] {
    if (!strValorParametro(p_strClave).empty()) {
      ok = true;
      return;
    }
    Avisar(texto("Falta dato obligatorio", "Nahitezko datuak falta dira"), p_intCaja);
  });
  return ok;
}

// Positions start at 1; one out of range gives an empty string.
std::string PresentadorImpresora::strMensajeColeccion(std::size_t p_intPosicion) const {
  return p_intPosicion >= 1 && p_intPosicion <= colMensajes.size() ? colMensajes[p_intPosicion - 1] : std::string();
}

// Stops at the first problem, having told the user and tried to move the focus to the box
// concerned. It reads the collection and not the window, so ControlesAParametros must run first.
bool PresentadorImpresora::booValidarDatos() {
  if (!booImpresion) {
    // The internet-file panel: no caller shows it, kept for its owner key.
    if (!booDatoObligatorio("FIN", -1)) return false;
    if (plat::fs::isFile(strValorParametro("FIN")))
      return plat::MsgBox(strMensajeColeccion(2), plat::style::kYesNo | plat::style::kQuestion, strTitulo_) ==
             plat::BoxAnswer::Yes;
    return true;
  }
  if (!booDatoObligatorio("LOC", impresora::kLocalidad)) return false;
  if (!booDatoObligatorio("FEC", impresora::kFecha)) return false;
  if (!booDatoObligatorio("CAL", impresora::kCalidad)) return false;
  clsValFecha fecha;
  fecha.strValor(plat::Trim(strValorParametro("FEC")));
  if (!fecha.booVal_Correcto()) {
    Avisar(strMensajeColeccion(1), impresora::kFecha);
    return false;
  }
  // The accepted date is stored back in one form, day, month and year separated by "/", whatever
  // way it was typed.
  valores_->Set("FEC", Variant(fecha.strFechaS_ddmmaaaa(Variant(std::string("/")))));
  // One of the counts may be 0: 0 and 1 pass, 0 and 0 do not.
  if (lngCopias(strValorParametro("ADM")) + lngCopias(strValorParametro("INT")) == 0) {
    Avisar(strMensajeColeccion(3), impresora::kCopiasInteresado);
    return false;
  }
  return true;
}

void PresentadorImpresora::Aceptar() {
  plat::trapped("Cmd_click", [&] {
    // Cleared first, so a failed attempt cannot leave the answer of an earlier one. It is raised
    // only after validation and before the window closes.
    booAceptarPulsado = false;
    ControlesAParametros();
    if (!booValidarDatos()) return;
    GrabarOpcionesIni();
    booAceptarPulsado = true;
    vista_.Cerrar();
  });
}

// The collection may already hold what was typed, since leaving a box stores it, so the flag and
// not the values tells whether the user accepted.
void PresentadorImpresora::Cancelar() {
  plat::trapped("Cmd_click", [&] {
    booAceptarPulsado = false;
    vista_.Cerrar();
  });
}

// Turns the typed character into its capital, 97 ("a") into 65 ("A"). Backspace and codes outside
// 1 to 255 pass unchanged, and the unsigned casts keep codes above 127 from turning negative.
void PresentadorImpresora::TeclaCaja(std::int16_t& p_intKeyAscii) const {
  if (p_intKeyAscii == 8 || p_intKeyAscii <= 0 || p_intKeyAscii > 255) return;
  std::string c(1, static_cast<char>(static_cast<unsigned char>(p_intKeyAscii)));
  p_intKeyAscii = static_cast<unsigned char>(plat::UCase(c)[0]);
}

void PresentadorImpresora::CajaEnfocada(std::int32_t p_intCaja) {
  plat::silently([&] { vista_.SeleccionarTodo(p_intCaja); });
}

// The round trip shows the user the tidied value at once: " +2" left in a copies box comes back as
// "2".
void PresentadorImpresora::CajaAbandonada() {
  ControlesAParametros();
  ParametrosAControles();
}

// The two boxes exclude each other, and 1 - p_intCasilla is the other one. Should clearing it
// raise another click, that call finds its box unticked and stops.
void PresentadorImpresora::CasillaPulsada(std::int32_t p_intCasilla) {
  plat::silently([&] {
    if (vista_.booMarcada(p_intCasilla)) vista_.Marcar(1 - p_intCasilla, false);
  });
}
