/*
 * Builds a window that shows opening hours, telephone and e-mail for two kinds of enquiry, one
 * about the tax and one about the program. Labels are laid out without their text: a Tag on each
 * names the entry to show, fixed texts coming from Textos and the contact data from Datos. The
 * caller picks the language with strIdioma and hands over values with strDato before the window
 * loads, because loadEvent copies both collections into the captions. Unloading empties them.
 */
#include "shell/F_ATTCON.h"

#include "forms/controls.h"
#include "forms/pictures.h"
#include "platform/error.h"

using plat::Variant;
using plat::forms::ControlSpec;
using plat::forms::Properties;

namespace {

constexpr std::int32_t kAzul = 0x800000;   // RGB 0,0,128
constexpr std::int32_t kVerde = 0x004000;  // RGB 0,64,0
constexpr std::int32_t kBlanco = 0xFFFFFF;

// The Tag goes in ahead of the caller's properties, and "#" stands in the caption until loadEvent
// looks the tag up in Textos.
ControlSpec Etiqueta(std::int32_t i, double x, double y, double w, double h, const char* tag, Properties p) {
  p.insert(p.begin(), {"Tag", Variant(std::string(tag))});
  return ControlSpec{"Label", "Lbl", i, x, y, w, h, "#", std::move(p)};
}

// Value label for the right-hand column, filled from Datos by its tag. Size and centring are fixed
// here so that the eight values line up under each other.
ControlSpec Dato(std::int32_t i, double x, double y, const char* tag, std::int32_t color) {
  return ControlSpec{"Label",
                     "LblDat",
                     i,
                     x,
                     y,
                     3105,
                     195,
                     "#",
                     {{"Tag", Variant(std::string(tag))},
                      {"Alignment", Variant(std::int16_t{2})},
                      {"ForeColor", Variant(color)},
                      {"BackColor", Variant(kBlanco)}}};
}

ControlSpec Linea(std::int32_t i, double y) { return ControlSpec{"Line", "Line1", i, 150, y, 6390, 0}; }

plat::forms::FormSpec Diseno() {
  // Alignment 1 is right-justified, which sets the row names against the values: 270 + 2415 ends
  // at 2685, and the value starts at 2760.
  const Properties derecha = {{"Alignment", Variant(std::int16_t{1})}};
  plat::forms::FormSpec s;
  s.name = "F_ATTCON";
  s.width = 6615;
  s.height = 4290;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", Variant(std::int16_t{1})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)}};
  // Rows are 270 apart in both blocks. Indexes don't follow the order on screen (telephone is Lbl
  // 2 and e-mail Lbl 3, but 11 and 10 in the lower block), and loadEvent addresses labels by these
  // numbers, so renumbering one here means changing it there too.
  s.controls = {
      Etiqueta(0, 240, 120, 6105, 585, "INFORMACION", {{"Alignment", Variant(std::int16_t{2})}, {"WordWrap", Variant(true)}}),
      Linea(0, 810),
      Etiqueta(4, 300, 930, 5055, 195, "IMPUESTO", {{"FontBold", Variant(true)}, {"ForeColor", Variant(kAzul)}}),
      Etiqueta(5, 270, 1290, 2415, 195, "LUNES", derecha),
      Etiqueta(6, 270, 1560, 2415, 195, "VIERNES", derecha),
      Etiqueta(2, 270, 1830, 2415, 195, "TELEFONO", derecha),
      Etiqueta(3, 270, 2100, 2415, 195, "EMAIL", derecha),
      Dato(0, 2760, 1290, "KRO_HOR_LJ", kAzul),
      Dato(1, 2760, 1560, "KRO_HOR_V", kAzul),
      Dato(2, 2760, 1830, "KRO_TEL", kAzul),
      Dato(3, 2760, 2100, "KRO_EMAIL", kAzul),
      Linea(1, 2370),
      Etiqueta(7, 270, 2430, 5055, 195, "PROGRAMA", {{"FontBold", Variant(true)}, {"ForeColor", Variant(kVerde)}}),
      Etiqueta(9, 330, 2850, 2415, 195, "LUNES", derecha),
      Etiqueta(8, 330, 3120, 2415, 195, "VIERNES", derecha),
      Etiqueta(11, 330, 3390, 2415, 195, "TELEFONO", derecha),
      Etiqueta(10, 330, 3660, 2415, 195, "EMAIL", derecha),
      Dato(4, 2820, 2850, "SORVEK_HOR_LJ", kVerde),
      Dato(5, 2820, 3120, "SORVEK_HOR_V", kVerde),
      Dato(6, 2820, 3390, "SORVEK_TEL", kVerde),
      Dato(7, 2820, 3660, "SORVEK_EMAIL", kVerde),
      Linea(2, 3960),
      Etiqueta(1, 3810, 4020, 2655, 165, "COSTO", {{"FontSize", Variant(6.75)}, {"FontItalic", Variant(true)}}),
  };
  return s;
}

}  // namespace

F_ATTCON::F_ATTCON() : Form(Diseno()) { strIdioma("E"); }

// Anything other than an exact "E" selects Spanish, lower-case "e" included. Textos is emptied
// first because the same keys are added again below. Captions already on screen don't change,
// since they are copied at load.
void F_ATTCON::strIdioma(const std::string& p_strIdioma) {
  plat::Trap t("Idioma");
  m_strIdioma = p_strIdioma == "E" ? "E" : "C";
  Textos->Clear();
  t.step([&] {
    AnadirTexto("INFORMACION",
                "Si desea realizar alguna consulta sobre temas fiscales relacionados con el impuesto, o específicos "
                "sobre el funcionamiento del programa, le rogamos utilice cualquiera de las opciones abajo indicadas.",
                "Zergarekin zerikusia duten gaiei edo programaren funtzionamendu zehatzari buruzko kontsultaren bat "
                "egin nahi baduzu, jarraian adierazten diren bideetarik edozein erabiltzea erregutzen dizugu");
  });
  t.step([&] { AnadirTexto("IMPUESTO", "Relacionadas con el impuesto", "Zergari buruzkoak"); });
  t.step([&] {
    AnadirTexto("PROGRAMA", "Relacionadas con el funcionamiento del programa",
                "Programaren funtzionamenduari buruzkoak");
  });
  t.step([&] { AnadirTexto("LUNES", "De Lunes a Jueves", "Astelehenetik ostegunera"); });
  t.step([&] { AnadirTexto("VIERNES", "Viernes", "Ostiraletan"); });
  t.step([&] { AnadirTexto("TELEFONO", "Teléfono", "Telefonoa"); });
  t.step([&] { AnadirTexto("EMAIL", "e-mail", "e-mail"); });
  t.step([&] { AnadirTexto("COSTO", "(*) Costo de la llamada compartido.", "(*) Deiaren kostua banatua."); });
  // No label is designed with this key; loadEvent switches the Monday rows to it when booModoLV is
  // set.
  t.step([&] { AnadirTexto("LUN_VIE", "De Lunes a Viernes", "Astelehenetik ostiralera"); });
}

// Keeps one of the two wordings according to m_strIdioma, which therefore has to be set before the
// first call. A failure is caught here, per text, so the others are still added.
void F_ATTCON::AnadirTexto(const std::string& p_strClave, const std::string& p_strCas, const std::string& p_strEus) {
  plat::trapped("Añadir texto",
                [&] { Textos->Add(Variant(m_strIdioma == "E" ? p_strEus : p_strCas), p_strClave); });
}

// A repeated key replaces the earlier value, so callers may set the same entry twice.
void F_ATTCON::strDato(const std::string& p_strClave, const std::string& p_strValor) {
  if (Datos->Exists(p_strClave)) Datos->Remove(p_strClave);
  Datos->Add(Variant(p_strValor), p_strClave);
}

void F_ATTCON::loadEvent() {
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
  // With one timetable for Monday to Friday, the Monday row takes the joint text and the Friday
  // row disappears. This has to come before the caption loops, which read the tags changed here.
  if (booModoLV) {
    plat::silently([&] {
      control("Lbl", 5)->let("Tag", Variant(std::string("LUN_VIE")));
      control("Lbl", 9)->let("Tag", Variant(std::string("LUN_VIE")));
      for (auto [nombre, i] : {std::pair{"Lbl", 6}, {"Lbl", 8}, {"LblDat", 1}, {"LblDat", 5}})
        control(nombre, i)->let("Visible", Variant(false));
      // The telephone and e-mail rows move up into the Friday row's place.
      const struct {
        const char* nombre;
        std::int32_t indice;
        double top;
      } filas[] = {{"Lbl", 3, 1830},    {"LblDat", 3, 1830}, {"Lbl", 2, 1560},    {"LblDat", 2, 1560},
                   {"Lbl", 6, 1290},    {"LblDat", 1, 1290}, {"Lbl", 10, 3390},   {"LblDat", 7, 3390},
                   {"Lbl", 11, 3120},   {"LblDat", 6, 3120}, {"Lbl", 8, 2850},    {"LblDat", 5, 2850}};
      // In the upper block the telephone goes from 1830 to 1560 and the e-mail from 2100 to 1830.
      // The hidden Friday labels are parked on the Monday row.
      for (const auto& f : filas) control(f.nombre, f.indice)->let("Top", Variant(f.top));
    });
  }
  // Each label is filled in its own guarded step, so one tag that can't be resolved doesn't keep
  // the rest from getting their text.
  for (const auto& c : array("LblDat"))
    plat::silently([&] { c->let("Caption", Datos->Item(plat::CStr(c->get("Tag")))); });
  for (const auto& c : array("Lbl"))
    plat::silently([&] { c->let("Caption", Textos->Item(plat::CStr(c->get("Tag")))); });
  setCaption(m_strIdioma == "C" ? "Atención a consultas" : "Kontsultarako bideak");
}

// Loading this same form again needs strIdioma and strDato called anew, as nothing is left to fill
// the labels with.
void F_ATTCON::unloadEvent(std::int16_t&) {
  Datos->Clear();
  Textos->Clear();
}
