/*
 * Builds the contacts window F_ATTCON in both languages and both row modes and checks the
 * captions, visibility and positions its controls end up with. Ventana gives the window its
 * language, mode and data by key, and shows it last; the tests then read properties back by
 * control name and index through Rotulo, Visible and Arriba. kCasos pairs each input with its
 * expected texts, and one loop runs the whole table. The last test saves a picture of the window
 * in each language.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "forms/forms.h"
#include "platform/qt.h"
#include "shell/F_ATTCON.h"
#include "shell_fixture.h"

namespace shell_test {
namespace {

using plat::Variant;

std::string Rotulo(plat::forms::Form& f, const char* nombre, std::int32_t i) {
  return plat::CStr(f.control(nombre, i)->get("Caption"));
}
bool Visible(plat::forms::Form& f, const char* nombre, std::int32_t i) {
  return plat::CBool(f.control(nombre, i)->get("Visible"));
}
double Arriba(plat::forms::Form& f, const char* nombre, std::int32_t i) {
  return plat::CDbl(f.control(nombre, i)->get("Top"));
}

// All values go in before show(), so the tests look at a window that opened with them. A null
// idioma skips the call and leaves the window its own starting language. No e-mail is given for
// KRO and SORVEK_EMAIL is given twice; the text test depends on both.
std::shared_ptr<F_ATTCON> Ventana(const char* idioma, bool modoLV) {
  auto f = plat::forms::Form::make<F_ATTCON>();
  if (idioma) f->strIdioma(idioma);
  f->booModoLV = modoLV;
  f->strDato("KRO_HOR_LJ", "8:30-14:00");
  f->strDato("KRO_HOR_V", "8:30-13:00");
  f->strDato("KRO_TEL", "945 000 000");
  f->strDato("SORVEK_HOR_LJ", "9:00-17:00");
  f->strDato("SORVEK_HOR_V", "9:00-14:00");
  f->strDato("SORVEK_TEL", "945 111 111");
  f->strDato("SORVEK_EMAIL", "primero@ejemplo.test");
  f->strDato("SORVEK_EMAIL", "soporte@ejemplo.test");
  f->show();
  return f;
}

struct Caso {
  const char* nombre;
  const char* idioma;  // null: never set
  bool modoLV;
  const char* titulo;
  const char* impuesto;
  const char* lunes;    // Lbl(5) and Lbl(9)
  const char* viernes;  // Lbl(6) and Lbl(8), shown only without booModoLV
  const char* telefono;
  const char* costo;
};

// The language is matched exactly: "E" gives Basque, while "e" falls to Spanish like "C".
// booModoLV also changes the first row's text, from "De Lunes a Jueves" to "De Lunes a Viernes",
// because the separate Friday row is then hidden.
const Caso kCasos[] = {
    {"Basque until set", nullptr, true, "Kontsultarako bideak", "Zergari buruzkoak", "Astelehenetik ostiralera",
     "Ostiraletan", "Telefonoa", "(*) Deiaren kostua banatua."},
    {"Basque", "E", true, "Kontsultarako bideak", "Zergari buruzkoak", "Astelehenetik ostiralera", "Ostiraletan",
     "Telefonoa", "(*) Deiaren kostua banatua."},
    {"Spanish", "C", true, "Atención a consultas", "Relacionadas con el impuesto", "De Lunes a Viernes", "Viernes",
     "Teléfono", "(*) Costo de la llamada compartido."},
    {"lower-case e is Spanish", "e", true, "Atención a consultas", "Relacionadas con el impuesto",
     "De Lunes a Viernes", "Viernes", "Teléfono", "(*) Costo de la llamada compartido."},
    {"Spanish by days", "C", false, "Atención a consultas", "Relacionadas con el impuesto", "De Lunes a Jueves",
     "Viernes", "Teléfono", "(*) Costo de la llamada compartido."},
    {"Basque by days", "E", false, "Kontsultarako bideak", "Zergari buruzkoak", "Astelehenetik ostegunera",
     "Ostiraletan", "Telefonoa", "(*) Deiaren kostua banatua."},
};

class Attcon : public ShellTest {};

TEST_F(Attcon, TextsTitleAndRowsByLanguageAndMode) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.nombre);
    auto f = Ventana(c.idioma, c.modoLV);
    // Works out as "E" for null and for "E", and "C" for "C" and "e".
    EXPECT_EQ(f->strIdioma(), c.idioma && std::string(c.idioma) == "E" ? "E" : c.idioma ? "C" : "E");
    EXPECT_EQ(f->caption(), c.titulo);
    EXPECT_EQ(Rotulo(*f, "Lbl", 4), c.impuesto);
    EXPECT_EQ(Rotulo(*f, "Lbl", 5), c.lunes);
    EXPECT_EQ(Rotulo(*f, "Lbl", 9), c.lunes);
    EXPECT_EQ(Rotulo(*f, "Lbl", 2), c.telefono);
    EXPECT_EQ(Rotulo(*f, "Lbl", 11), c.telefono);
    EXPECT_EQ(Rotulo(*f, "Lbl", 3), "e-mail");
    EXPECT_EQ(Rotulo(*f, "Lbl", 1), c.costo);
    EXPECT_EQ(Rotulo(*f, "LblDat", 0), "8:30-14:00");
    EXPECT_EQ(Rotulo(*f, "LblDat", 4), "9:00-17:00");
    // A key given twice shows the second value; one never given keeps "#".
    EXPECT_EQ(Rotulo(*f, "LblDat", 7), "soporte@ejemplo.test");
    EXPECT_EQ(Rotulo(*f, "LblDat", 3), "#");
    // The first pair fixes the element type and the bare braces follow it. These are the Friday
    // labels and their values in both blocks, visible only with the mode off.
    for (auto [nombre, i] : {std::pair{"Lbl", 6}, {"Lbl", 8}, {"LblDat", 1}, {"LblDat", 5}})
      EXPECT_EQ(Visible(*f, nombre, i), !c.modoLV) << nombre << i;
    // The Friday row takes 270 in each block: Lbl(2) goes from 1830 to 1560 and Lbl(10) from 3660
    // to 3390.
    if (c.modoLV) {
      EXPECT_EQ(plat::CStr(f->control("Lbl", 5)->get("Tag")), "LUN_VIE");
      // Telephone and e-mail move up into the Friday row.
      for (auto [nombre, i, arriba] :
           {std::tuple{"Lbl", 2, 1560.0}, {"LblDat", 2, 1560.0}, {"Lbl", 3, 1830.0}, {"LblDat", 3, 1830.0},
            {"Lbl", 11, 3120.0}, {"LblDat", 6, 3120.0}, {"Lbl", 10, 3390.0}, {"LblDat", 7, 3390.0}})
        EXPECT_EQ(Arriba(*f, nombre, i), arriba) << nombre << i;
    } else {
      EXPECT_EQ(Rotulo(*f, "Lbl", 6), c.viernes);
      EXPECT_EQ(Rotulo(*f, "Lbl", 8), c.viernes);
      EXPECT_EQ(Rotulo(*f, "LblDat", 1), "8:30-13:00");
      EXPECT_EQ(Rotulo(*f, "LblDat", 5), "9:00-14:00");
      for (auto [nombre, i, arriba] : {std::tuple{"Lbl", 2, 1830.0}, {"LblDat", 3, 2100.0}, {"Lbl", 10, 3660.0}})
        EXPECT_EQ(Arriba(*f, nombre, i), arriba) << nombre << i;
    }
    f->unload();
  }
  // Checked once after the whole table, so a message box raised by any case fails here.
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(Attcon, LayoutAndLooksAsDesigned) {
  auto f = Ventana("C", false);
  EXPECT_EQ(f->width(), 6615);
  EXPECT_EQ(f->height(), 4290);
  EXPECT_EQ(f->borderStyle(), 1);
  EXPECT_FALSE(f->minButton() || f->maxButton());
  EXPECT_EQ(plat::CLng(f->control("Lbl", 4)->get("ForeColor")), 0x800000);
  EXPECT_TRUE(plat::CBool(f->control("Lbl", 4)->get("FontBold")));
  EXPECT_EQ(plat::CLng(f->control("Lbl", 7)->get("ForeColor")), 0x004000);
  EXPECT_EQ(plat::CLng(f->control("LblDat", 6)->get("ForeColor")), 0x004000);
  EXPECT_EQ(plat::CLng(f->control("LblDat", 6)->get("BackColor")), 0xFFFFFF);
  EXPECT_EQ(plat::CLng(f->control("LblDat", 0)->get("Alignment")), 2);
  EXPECT_EQ(plat::CLng(f->control("Lbl", 5)->get("Alignment")), 1);
  EXPECT_TRUE(plat::CBool(f->control("Lbl", 1)->get("FontItalic")));
  // 6.75 has an exact binary form, so plain equality works.
  EXPECT_EQ(plat::CDbl(f->control("Lbl", 1)->get("FontSize")), 6.75);
  EXPECT_EQ(plat::CDbl(f->control("LblDat", 4)->get("Left")), 2820);
  EXPECT_EQ(plat::CDbl(f->control("Line1", 2)->get("Y1")), 3960);
  EXPECT_EQ(plat::CDbl(f->control("Line1", 2)->get("X2")), 6540);
}

TEST_F(Attcon, Pictures) {
  const auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
  // QPixmap::save does not create folders; create_directories does, and accepts one that already
  // exists.
  std::filesystem::create_directories(carpeta);
  for (auto [idioma, nombre] : {std::pair{"C", "attcon_es.png"}, {"E", "attcon_eu.png"}}) {
    auto f = Ventana(idioma, true);
    // Pending events run first, so the window has handled them before it is grabbed. Only the
    // saving is checked; the pixels are not compared.
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->window()->grab().save(QString::fromStdString((carpeta / nombre).string()), "PNG"));
    f->unload();
  }
}

}  // namespace
}  // namespace shell_test
