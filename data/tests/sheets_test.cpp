// The sheets of the print module: DEF_IMP.TXT loaded by the page printer,
// its fields held to the print model, their lengths to the longest print
// texts, the pictures to A4 and their frames, and the sheets printed through
// the real page printer into PDF files read back with poppler.
#if defined(ORVANE_HAVE_PAGLIO) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_CASTREL) && \
    defined(ORVANE_HAVE_PLATFORM_QT) && defined(ORVANE_HAVE_PENDREL)

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgRenderer>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <cctype>
#include <optional>
#include <regex>
#include <set>

#include "data_files.h"
#include "datagen.h"
#include "objects/clsgestorObjetos.h"
#include "output/GruposAnexos.h"
#if defined(ORVANE_HAVE_QUELVAR_CORE)
#include "output/clsGrupos.h"
#endif
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"
#include "platform/testing.h"
#include "wrappers/clsPDF.h"

using namespace datatest;

namespace {

// The order counts: the printer's page i, numbered from 1, must have the code kPages[i - 1].
const char* const kPages[] = {"3601", "3602", "3603", "3604", "3605", "3606", "3607", "3608", "3609"};
// The objects a declaration holds once each. A field that is not repeated must belong to one of
// them; the members of the groups are handled apart.
const std::set<std::string> kDeclarationObjects = {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"};
// About 56.69 twips a millimetre. A4 is thus 11906 by 16838 twips, and the 6 mm margin used below
// is about 340.
constexpr double kTwipsPerMm = 1440 / 25.4;

std::string sourceDir() { return plat::fromUtf8(ORVANE_DATA_SOURCE_DIR); }

// Goes through the native file name and Qt's own decoding of it, so a path is opened under the
// name the file system knows.
QString qtPath(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(plat::fs::native(path).string()));
}

// One line of DEF_IMP.TXT, its fields numbered from 1 as the page printer reads them.
struct Linea {
  // In a "C" line the tests read field 2 as the page, 3 and 4 as y and x, 6 as the counter, 8 as
  // lines a page, 9 as the kind, 10 as the alignment, 11 as the print rule, 12 and 13 as object
  // and property, and 14 as the length in characters. In a "P" line field 4 is the picture
  // instead.
  std::vector<std::string> f;
  // Index 1 gives f[0], with blanks trimmed. An index past the end gives an empty string, so short
  // lines can be asked for any later field. The index must be at least 1.
  std::string operator[](size_t i) const { return i <= f.size() ? plat::Trim(f[i - 1]) : std::string(); }
  long n(size_t i) const { return num((*this)[i]); }
};

std::vector<Linea> definiciones() {
  // Reads the file anew at each call and splits each line at "@", keeping the order of the file.
  std::vector<Linea> out;
  for (const auto& l : crlfLines(programFile("ZIVEDI/_PRN/DEF_IMP.TXT"))) out.push_back({plat::Split(l, "@")});
  return out;
}

std::vector<Linea> campos(const std::string& pagina = "") {
  std::vector<Linea> out;
  // An empty page name takes the fields of every page. Lines of other kinds, such as the "P"
  // lines, are left out.
  for (auto& l : definiciones())
    if (l[1] == "C" && (pagina.empty() || l[2] == pagina)) out.push_back(l);
  return out;
}

// The group objects whose members an annex page repeats.
std::set<std::string> gruposDe(const std::string& pagina) {
  std::set<std::string> out;
  // A group holds only the last two digits of its page, so "07" is matched as "3607". The result
  // is a set because two groups can share a page, as activities and entities do; a page of no
  // group gives an empty set.
  for (const auto* g : {&anexos::kSocios, &anexos::kParticipes, &anexos::kActividades, &anexos::kEntidades})
    if (pagina == "36" + std::string(g->pagina)) out.insert(g->objeto);
  return out;
}

// What the page printer measures: the cell of the 8-point font and h.
struct Medida {
  double celda = 0, avance = 0;
  long h = 0;
};
Medida medida() {
  plat::QtPagePrinter impresora;
  impresora.setFont("COURIER NEW", 8);
  Medida m;
  m.celda = impresora.textHeight("[");
  // A cell taller than 161 makes h negative: 180 gives -19, which moves the text up.
  m.h = static_cast<long>(std::nearbyint(161 - m.celda));
  QByteArray sink;
  // The PDF writer is only there to give the font metrics a device of 1200 dots an inch; nothing
  // is drawn on it.
  QBuffer buf(&sink);
  buf.open(QIODevice::WriteOnly);
  QPdfWriter w(&buf);
  w.setResolution(1200);
  // The advance comes in device dots and is turned into twips: 80 dots at 1200 an inch are 80 *
  // 1440 / 1200 = 96 twips. In a font of fixed width one letter stands for all.
  m.avance = QFontMetricsF(plat::windowsFont("Courier New", 8), &w).horizontalAdvance(QLatin1Char('X')) * 1440.0 /
             w.logicalDpiX();
  return m;
}

// The largest one-block symbol the barcode class makes: as much data as one
// block of 24 rows holds.
std::string simboloMayor(plat::testing::TempDir& t) {
  std::string datos;
  // The numbers vary from line to line but are computed, not random, so each run builds the same
  // text and finds the same symbol. For i = 2 the line is "R003 15838 PARTICIPE 2".
  for (int i = 0; i < 400; ++i) datos += "R003 " + std::to_string(i * 7919 % 100003) + " PARTICIPE " + std::to_string(i) + "\r\n";
  size_t bajo = 100, alto = datos.size();
  std::string mejor;
  // A binary search for the longest prefix that still makes one block. It relies on a shorter
  // prefix fitting whenever a longer one does. With bounds 100 and 500 it tries 300, then goes on
  // with 301 to 500 if that fits or 100 to 299 if not.
  while (bajo <= alto) {
    size_t n = (bajo + alto) / 2;
    clsPDF pdf;
    // The bitmaps must outlive this clsPDF, which goes at the end of each round, because the path
    // of the best one is returned.
    pdf.booBorrarBMPsCreados(false);
    pdf.intFormato(24);
    pdf.intNum_Maximo_Bloques(1);
    pdf.strNF_Origen(t.write("p" + std::to_string(n) + ".txt", datos.substr(0, n)));
    // A failed generation and a symbol of two or more blocks both mean that the text is too long.
    if (pdf.booGenerar() && pdf.intNum_Bloques() == 1) {
      mejor = pdf.strNF_Bloque(1).str();
      bajo = n + 1;
    } else {
      alto = n - 1;
    }
  }
  // Empty when no length fitted; the callers assert that it is not.
  return mejor;
}

// Holds the print side twice: the object manager loaded from the delivered text files, and the
// sheet layouts read from their sources. The tests compare DEF_IMP.TXT with both. SetUp fills the
// print model before it reads the sheets, since readSheets resolves its elements against that
// model.
class Hojas : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    clsInterfazAlmac files;
    files.strFicheroObjetos(programFile("ZIVEDI/_OBJ/OBJ_OBJ.TXT"));
    files.strFicheroPropiedades(programFile("ZIVEDI/_OBJ/OBJ_PRO.TXT"));
    ASSERT_TRUE(gestor.booCargarGestorObjetos(files));
    // readModel fills two models in one pass; only the print one is kept, and this one is dropped.
    datagen::Model main;
    datagen::readModel(plat::fs::join(sourceDir(), "model/OBJETOS.tsv"), main, layoutModel);
    hojas = datagen::readSheets(plat::fs::join(sourceDir(), "sheets"), layoutModel);
    ASSERT_EQ(boxes().count(), 0u);
  }
  ValoresObjeto instancia(const std::string& objeto) {
    // A new instance at its defaults. It is returned even if its creation fails, with the failure
    // recorded.
    auto v = plat::Collection::create();
    EXPECT_TRUE(gestor.booCrearObjeto(objeto, v)) << objeto;
    return v;
  }
  // The print texts of the four objects, as the sheets are given them.
  plat::ColRef valores(const std::map<std::string, ValoresObjeto>& objetos) {
    auto c = plat::Collection::create();
    // The texts of all the given objects go into one collection, where they are later looked up as
    // "K_" followed by the counter in field 6. Objects printed together therefore need counters
    // that do not clash.
    for (const auto& [nombre, v] : objetos) EXPECT_TRUE(gestor.booObtenerMAC_IMP(v, nombre, c)) << nombre;
    return c;
  }
  std::map<std::string, ValoresObjeto> porDefecto() {
    std::map<std::string, ValoresObjeto> o;
    // New instances at every call, so a test may change one without touching the next case.
    for (const auto& n : kDeclarationObjects) o[n] = instancia(n);
    return o;
  }
  const datagen::SheetField* campo(const std::string& pagina, const Linea& l) {
    for (const auto& s : hojas)
      if (s.page == pagina)
        for (const auto& f : s.campos)
          if (f.object == l[12] && f.property == l[13] && f.x == l.n(4) && f.y == l.n(3)) return &f;
    return nullptr;
  }

  Model modelo = printModel();
  clsgestorObjetos gestor;
  datagen::Model layoutModel;
  std::vector<datagen::Sheet> hojas;
};

TEST_F(Hojas, ThePagePrinterLoadsTheNineSheetsInOrder) {
  ClsProcesadorImpresion imp;
  ASSERT_TRUE(imp.booCargar(programFile("ZIVEDI/_PRN/DEF_IMP.TXT")));
  EXPECT_EQ(boxes().count(), 0u);
  ASSERT_EQ(imp.lngNumPaginas(), 9);
  for (int i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(imp.strCodigoPagina(static_cast<std::int16_t>(i)), kPages[i - 1]);
    // The loader's count must equal the lines in the file, so a field it dropped shows up here.
    EXPECT_EQ(imp.lngNumCampos(kPages[i - 1]), static_cast<std::int32_t>(campos(kPages[i - 1]).size()));
    EXPECT_GT(imp.lngNumCampos(kPages[i - 1]), 0);
  }
  // Nothing the loader would drop or split differently: no empty line, no
  // tab, no line beyond 25 fields; each page's picture is the page's.
  auto bytes = plat::fs::readFile(programFile("ZIVEDI/_PRN/DEF_IMP.TXT"));
  // The content is looked into next, so an unreadable file ends the test here.
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->find('\t'), std::string::npos);
  EXPECT_EQ(bytes->find("\r\n\r\n"), std::string::npos);
  for (const auto& l : definiciones()) {
    EXPECT_LE(l.f.size(), 25u);
    EXPECT_TRUE(l[1] == "P" || l[1] == "C") << l[1];
    // The picture's name follows from the page code: 3601 must name 3601.SVG.
    if (l[1] == "P") {
      EXPECT_EQ(l[4], l[2] + ".SVG");
    }
  }
}

TEST_F(Hojas, AnnexPagesReadAsTheGroupsReadThem) {
  for (const char* pagina : {"3604", "3605", "3607", "3609"}) {
    SCOPED_TRACE(pagina);
    long repetidos = 0;
    for (const auto& l : campos(pagina)) {
      // "X" marks a field repeated for each member, and "S" one whose value is enough to make its
      // sheet print, as the test of the defaults shows.
      EXPECT_TRUE(l[11] == "S" || l[11] == "N" || l[11] == "X") << l[13] << " '" << l[11] << "'";
      if (l[11] == "X") ++repetidos;
    }
    EXPECT_GT(repetidos, 0);
  }
  // The observation sheet: one repeated line, its lines a page in field 8.
  std::vector<Linea> lineas;
  for (const auto& l : campos("3609"))
    if (l[11] == "X") lineas.push_back(l);
  // Must be exactly one before lineas[0] is read.
  ASSERT_EQ(lineas.size(), 1u);
  // The file repeats two constants that the annex code also uses: lines a page in field 8 and
  // characters a line in field 14. Changing one side alone would cut the text or leave the page
  // partly filled.
  EXPECT_EQ(lineas[0].n(8), anexos::kLineasObservacionPorPagina);
  EXPECT_GT(lineas[0].n(8), 0);
  EXPECT_EQ(lineas[0].n(6), 0);
  EXPECT_EQ(lineas[0].n(14), anexos::kLongitudLineaObservacion);
  // The other sheets print through the vital rule alone.
  for (const char* pagina : {"3601", "3602", "3603", "3606", "3608"})
    for (const auto& l : campos(pagina)) {
      // A repeated field on these sheets would have no group to take its members from.
      EXPECT_NE(l[11], "X") << pagina << " " << l[13];
    }
}

TEST_F(Hojas, EveryFieldPrintsItsPropertysCounter) {
  for (const char* pagina : kPages) {
    std::set<std::string> grupos = gruposDe(pagina);
    for (const auto& l : campos(pagina)) {
      SCOPED_TRACE(std::string(pagina) + " " + l[12] + "." + l[13]);
      const Row* p = modelo.find(l[12], l[13]);
      ASSERT_NE(p, nullptr);
      // A count of lines in field 8 marks the observation line, whose text comes from a list of
      // lines and not from a property. Its counter is 0 and the checks below do not apply.
      if (l.n(8) > 0) {  // the observation line: no counter
        EXPECT_EQ(l.n(6), 0);
        continue;
      }
      // The counter is the key under which the value is looked up, so a wrong one would print
      // another property's text.
      EXPECT_EQ(l.n(6), num(p->at("CONTADOR")));
      EXPECT_NE(l.n(6), 0);
      if (l[11] == "X") {
        // A repeated field must belong to a group of this very page, not just to any group.
        EXPECT_TRUE(grupos.count(l[12]));
      } else {
        EXPECT_TRUE(kDeclarationObjects.count(l[12]));
      }
      // Kind and alignment by the data type.
      const std::string& tipo = p->at("TIPO_DATO");
      // The first match decides. The barcode is "B" although its model row would give something
      // else; an amount is "I" before the storage type is looked at; whole numbers, percentages
      // and anything stored as LNG are "N"; the rest is "T". A percentage stored as CUR is
      // therefore "N".
      std::string kind = l[12] == "OTROS" && l[13] == "PDF_BMP_01" ? "B"
                         : tipo == "IMPORTE"                       ? "I"
                         : (tipo == "ENTERO" || tipo == "PORCENTAJE" || p->at("TIPO") == "LNG") ? "N"
                                                                                                 : "T";
      EXPECT_EQ(l[9], kind);
      if (tipo == "MARCA") {
        EXPECT_EQ(l[10], "C");
      }
      if (kind == "I" || kind == "N") {
        EXPECT_EQ(l[10], "D");
      }
      if (tipo == "TEXTO" && kind == "T") {
        EXPECT_EQ(l[10], "I");
      }
      // A tick prints through its companions: the tick itself holds "_".
      EXPECT_EQ(modelo.find(l[12], l[13] + "_SI"), nullptr);
    }
  }
}

TEST_F(Hojas, ActivitiesAndEntitiesStayApart) {
  // Both groups print on sheet 3607, so the first loop demands that their counters have none in
  // common.
  std::set<long> actividad, entidad, repetidos;
  for (const auto& r : modelo.of("ACTIVIDAD")) actividad.insert(num(r->at("CONTADOR")));
  for (const auto& r : modelo.of("ENTIDAD")) entidad.insert(num(r->at("CONTADOR")));
  for (long c : actividad) EXPECT_FALSE(entidad.count(c)) << c;
  long deUno = 0, deOtro = 0;
  for (const auto& l : campos("3607")) {
    if (l[11] != "X") continue;
    bool a = actividad.count(l.n(6)) > 0, e = entidad.count(l.n(6)) > 0;
    EXPECT_NE(a, e) << l[13];  // exactly one group holds the counter
    // A bool adds 0 or 1, so these count the repeated fields of each group.
    deUno += a;
    deOtro += e;
  }
  // Without these two, a sheet with no repeated fields would pass the loop above unchecked.
  EXPECT_GT(deUno, 0);
  EXPECT_GT(deOtro, 0);
}

// The fields data/README.md lists as not printed, with their reasons.
std::set<std::string> noImpresos() {
  std::set<std::string> out;
  auto bytes = plat::fs::readFile(plat::fs::join(sourceDir(), "README.md"));
  // A file that cannot be read gives an empty set, which the caller's check on fuera reports.
  if (!bytes) return out;
  auto lines = plat::Split(*bytes, "\n");
  bool dentro = false;
  for (const auto& l : lines) {
    // A "### " heading with "not printed" in it opens the list and the next such heading closes
    // it. In an item the name runs between the backquotes: in "- `OTROS.X` why" it starts at 3 and
    // the closing quote is at 10, so seven characters are taken.
    if (l.rfind("### ", 0) == 0) dentro = l.find("not printed") != std::string::npos;
    else if (dentro && l.rfind("- `", 0) == 0) out.insert(l.substr(3, l.find('`', 3) - 3));
  }
  return out;
}

TEST_F(Hojas, EveryBoxAndEveryPrintedValueSitsOnASheet) {
  std::set<std::string> impresos;
  for (const auto& l : campos()) impresos.insert(l[12] + "." + l[13]);
  auto sobreHoja = [&](const std::string& o, const std::string& p) {
    // A tick with "_SI" and "_NO" companions counts as printed only when both are on a sheet, and
    // when it also has "_DES", that one and "_REV" must be there too. A property without
    // companions just needs its own field.
    if (modelo.find(o, p + "_SI")) {
      bool todos = impresos.count(o + "." + p + "_SI") && impresos.count(o + "." + p + "_NO");
      if (modelo.find(o, p + "_DES")) todos = todos && impresos.count(o + "." + p + "_DES") && impresos.count(o + "." + p + "_REV");
      return todos;
    }
    return impresos.count(o + "." + p) > 0;
  };
  for (const auto& r : modelo.rows) {
    // A PARTIDA above 0 is a box number, and every numbered box must be found on a sheet.
    if (num(r.at("PARTIDA")) > 0) {
      EXPECT_TRUE(sobreHoja(r.at("OBJETO"), r.at("CAMPO"))) << r.at("CAMPO");
    }
  }
  for (const char* v : {"DECLARANTE.DOMI", "DECLARACION.FIRMA_FEC", "DECLARACION.ENT_COM_BIE",
                        "DECLARACION.ENT_SOC_CIV", "DECLARACION.ENT_OTRAS", "DECLARANTE.NIF_ENT",
                        "PARTICIPE.EJER_EFEC_SI", "PARTICIPE.EJER_EFEC_NO", "PARTICIPE.PFC_IRPF_SI",
                        "PARTICIPE.PFC_IRPF_NO", "SOCIO.CUOTA_PAR", "PARTICIPE.CUOTA_PAR", "OTROS.EJEMPLAR",
                        "OTROS.NO_ETIQUETA", "OTROS.PDF_BMP_01"})
    EXPECT_TRUE(impresos.count(v)) << v;
  std::set<std::string> fuera = noImpresos();
  EXPECT_FALSE(fuera.empty());
  for (const auto& r : formatFile("F_ENT.TXT")) {
    // Keeps rows whose format name is an R and two more characters and that name an object. The
    // size is tested first, so index 0 exists when it is read.
    if (r.at("FOR_NOM").size() != 3 || r.at("FOR_NOM")[0] != 'R' || r.at("CPO_OBJ").empty()) continue;
    std::string v = r.at("CPO_OBJ") + "." + r.at("CPO_PRO");
    // Together the two checks ask for exactly one: a value is either printed or in the list. The
    // second one catches entries left in the list after the field was put on a sheet.
    EXPECT_TRUE(sobreHoja(r.at("CPO_OBJ"), r.at("CPO_PRO")) || fuera.count(v)) << r.at("FOR_NOM") << " " << v;
    EXPECT_FALSE(impresos.count(v) && fuera.count(v)) << v << " is printed and listed as not printed";
  }
}

// The longest print text of a property: its largest value through the print view.
std::string valorMayor(const Row& p) {
  // Only the length matters: NUM 9 gives nine letters.
  return std::string(static_cast<size_t>(num(p.at("NUM"))), 'W');
}

TEST_F(Hojas, NoNumberIsEverCut) {
  castrel::clsGestorMensajes mensajes;
  mensajes.strFicheroMensajes(programFile("ZIVEDI/_PRN/MENSAJES.TXT"));
  ASSERT_TRUE(mensajes.booCargarTabla());
  // The longest text among the given messages in both languages, since the field must hold either.
  auto mas = [&](std::initializer_list<int> codigos) {
    size_t n = 0;
    for (int c : codigos)
      for (const char* idioma : {"C", "E"}) n = std::max(n, mensajes.strMensaje(std::to_string(c), "MEN", idioma).size());
    return n;
  };
  size_t mes = 0;
  // Twelve consecutive messages, one for each month; the longest in either language counts.
  for (int c = 137; c <= 148; ++c) mes = std::max(mes, mas({c}));
  // The place's length goes into the signature date's: a place of 30 and a month of 10 give 30 + 1
  // + 2 + 1 + 10 + 1 + 4 = 49 characters.
  const Row* loc = modelo.find("DECLARACION", "FIRMA_LOC");
  ASSERT_NE(loc, nullptr);
  // Place, day, month and year joined by blanks.
  std::map<std::string, size_t> mensajesMas = {
      {"OTROS.EJEMPLAR", mas({380, 381})},
      {"OTROS.NO_ETIQUETA", mas({160})},
      {"DECLARACION.FIRMA_FEC", static_cast<size_t>(num(loc->at("NUM"))) + 1 + 2 + 1 + mes + 1 + 4}};
  long vistos = 0;
  for (const auto& l : campos()) {
    std::string nombre = l[12] + "." + l[13];
    SCOPED_TRACE(nombre);
    const Row* p = modelo.find(l[12], l[13]);
    ASSERT_NE(p, nullptr);
    // These fields print composed or message texts, so their length is held to the one worked out
    // above and not to a value of the property.
    if (auto m = mensajesMas.find(nombre); m != mensajesMas.end()) {
      EXPECT_GE(static_cast<size_t>(l.n(14)), m->second);
      ++vistos;
      continue;
    }
    const std::string& tipo = p->at("TIPO_DATO");
    // Pictures have no length in characters, and free texts may be cut; numbers, dates, marks and
    // codes go on.
    if (l[9] == "B" || (l[9] == "T" && tipo == "TEXTO")) continue;  // pictures and free texts
    ValoresObjeto v = instancia(l[12]);
    const std::string& mem = p->at("TIPO");
    std::vector<plat::Variant> mayores;
    // The currency range at the two decimals printed (the last two of the four
    // held would overflow the rounding).
    constexpr std::int64_t kCentimos = std::numeric_limits<std::int64_t>::max() / 100 * 100;
    // Both ends are tried because the sign takes a place: -2147483648 has 11 characters and
    // 2147483647 only 10. The currency limit works out at 922337203685477.58, the largest amount
    // that ends in whole hundredths.
    if (mem == "CUR") mayores = {plat::Currency::fromRaw(kCentimos), plat::Currency::fromRaw(-kCentimos)};
    else if (mem == "LNG") mayores = {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
    else if (tipo == "FECHA") mayores = {std::string("20031231")};
    else mayores = {valorMayor(*p)};
    for (const auto& m : mayores) {
      ASSERT_TRUE(gestor.AsignarValor(l[12], l[13], m, v));
      auto textos = valores({{l[12], v}});
      // The value passes through the print view first, so the length measured is that of the text
      // as it will be printed, with whatever the view adds.
      std::string texto = plat::CStr(textos->Item("K_" + l[6]));
      EXPECT_GE(l.n(14), static_cast<long>(texto.size())) << texto;
    }
    ++vistos;
  }
  // Guards against a loop that skips nearly everything and so passes without testing.
  EXPECT_GT(vistos, 100);
  EXPECT_EQ(boxes().count(), 0u) << ::testing::PrintToString(plat::testing::boxLines());
}

TEST_F(Hojas, PicturesAreA4SheetsWithTheirFramesWhereTheLayoutSays) {
  ASSERT_EQ(hojas.size(), 9u);
  for (const auto& s : hojas) {
    SCOPED_TRACE(s.page);
    // A vector drawing of A4 in twips, looked at at 300 dpi.
    const std::string svg = plat::fs::readFile(programFile("ZIVEDI/_WMF/" + s.picture())).value_or("");
    std::smatch tam;
    // The groups are read below, so the test ends here if the size is not given in millimetres.
    ASSERT_TRUE(std::regex_search(svg, tam, std::regex("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")));
    auto mm = [](const std::string& t) {
      double v = 0;
      // from_chars takes a point as the decimal sign whatever the locale. If nothing can be read v
      // stays 0 and the size check fails.
      std::from_chars(t.data(), t.data() + t.size(), v);
      return v;
    };
    EXPECT_NEAR(mm(tam[1]), 210.0, 0.2);
    EXPECT_NEAR(mm(tam[2]), 297.0, 0.2);
    QSvgRenderer dibujo(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
    ASSERT_TRUE(dibujo.isValid());
    // One unit of the drawing is one twip, so layout positions can be used on it directly.
    EXPECT_EQ(dibujo.viewBoxF(), QRectF(0, 0, 11906, 16838));
    // A4 at 300 dots an inch: 210 / 25.4 * 300 is about 2480 and 297 gives 3508. The 11811 dots a
    // metre below are the same resolution.
    QImage img(2480, 3508, QImage::Format_Grayscale8);
    img.fill(255);
    img.setDotsPerMeterX(11811);
    img.setDotsPerMeterY(11811);
    {
      QPainter p(&img);
      p.setRenderHint(QPainter::Antialiasing);  // as a viewer shows it
      dibujo.render(&p);
    }
    // About 0.208, so one pixel covers 4.8 twips.
    const double px = img.dotsPerMeterX() / 1000.0 / kTwipsPerMm;  // pixels a twip
    auto gris = [&](double x, double y) {
      // Positions are clamped to the image, so a look just beyond an edge reads the edge pixel.
      int i = static_cast<int>(x * px), j = static_cast<int>(y * px);
      return qGray(img.pixel(std::clamp(i, 0, img.width() - 1), std::clamp(j, 0, img.height() - 1)));
    };
    auto oscuro = [&](double x, double y, bool vertical) {  // within two pixels across the line
      // Looks two pixels to each side, about 10 twips, because smoothing and rounding can move a
      // thin line off its exact place.
      for (int d = -2; d <= 2; ++d)
        if ((vertical ? gris(x + d / px, y) : gris(x, y + d / px)) < 100) return true;
      return false;
    };
    // Nothing within 6 mm of the edges.
    const int m = static_cast<int>(std::ceil(6 * kTwipsPerMm * px));
    // Every second pixel in both directions is enough and takes a quarter of the time. The
    // assertion stops at the first dark one, as otherwise a stray line would give thousands of
    // failures.
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width(); x += 2)
        if (x < m || y < m || x >= img.width() - m || y >= img.height() - m) {
          ASSERT_GT(qGray(img.pixel(x, y)), 250) << x << "," << y;
        }
    for (const auto& f : s.campos)
      for (long k = 0; k < f.members; ++k) {
        datagen::Rect r = f.frame;
        // Member k sits k pitches below the first. This must come before the next step, which
        // changes k.
        r.y += k * f.pitch;
        SCOPED_TRACE(f.property + " " + std::to_string(k));
        // For a ruled area the frame is stretched over all its lines, and k is set to the end so
        // that the loop runs once. A pitch of 300 and 4 members give one frame 1200 high.
        if (f.perPage) r.h = f.pitch * f.members, k = f.members;  // the ruled area is one frame
        EXPECT_TRUE(oscuro(r.x + r.w / 2.0, r.y, false));
        EXPECT_TRUE(oscuro(r.x + r.w / 2.0, r.y + r.h, false));
        // The sides looked at between two rules of a ruled area, not on one.
        const double medio = r.y + r.h / 2.0 + (f.perPage ? f.pitch / 2.0 : 0);
        EXPECT_TRUE(oscuro(r.x, medio, true));
        EXPECT_TRUE(oscuro(r.x + r.w, medio, true));
      }
  }
}

TEST_F(Hojas, EachTextLandsInsideItsFrameAsThePagePrinterPlacesIt) {
  Medida md = medida();
  // The placement below is built on this height, so a printer that found no usable font ends the
  // test here.
  ASSERT_GT(md.celda, 100);
  plat::testing::TempDir t;
  std::string bmp = simboloMayor(t);
  // The search tries texts too large for one block, and the messages these may leave are dropped
  // so that the last check counts only later ones.
  boxes().clear();
  ASSERT_FALSE(bmp.empty());
  QImage img(qtPath(bmp));
  ASSERT_FALSE(img.isNull());
  // A bitmap that states no resolution is taken at 100 dots an inch.
  double dpm = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 100 / 0.0254;
  // Pixels to metres, to millimetres, to twips: 583 pixels at 3937 dots a metre are 148.1 mm, or
  // about 8395 twips.
  long simbolo[2] = {std::lround(img.width() / dpm * 1000 * kTwipsPerMm), std::lround(img.height() / dpm * 1000 * kTwipsPerMm)};
  EXPECT_NEAR(simbolo[0] / kTwipsPerMm, 148.1, 0.2);
  EXPECT_NEAR(simbolo[1] / kTwipsPerMm, 19.3, 0.2);
  ASSERT_GT(simbolo[0], 8000);
  for (const auto& l : campos()) {
    SCOPED_TRACE(l[2] + " " + l[12] + "." + l[13]);
    const datagen::SheetField* f = campo(l[2], l);
    ASSERT_NE(f, nullptr);
    const datagen::Rect& r = f->frame;
    // The text's top is not the y of its line: with a cell of 180, h is -19 and a field at 1000
    // starts at 1000 + 10 - 19 = 991.
    double x = l.n(4), top = l.n(3) + 10 + md.h;
    // The width is taken for a full field: 20 characters at 96 twips need 1920 whatever is
    // printed. The barcode uses the size of the largest symbol instead.
    double w = l[9] == "B" ? simbolo[0] : l.n(14) * md.avance, h = l[9] == "B" ? simbolo[1] : md.celda;
    EXPECT_GE(x, r.x);
    EXPECT_LE(x + w, r.x + r.w);
    EXPECT_GE(top, r.y);
    EXPECT_LE(top + h, r.y + r.h);
  }
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(Hojas, ADeclarationAtItsDefaultsPrintsSheetOneAloneAndOneValueAddsItsSheet) {
  // Pages go to a recorder here, so the test can read which pictures were placed and needs no PDF.
  plat::usePageRecorder();
  ClsProcesadorImpresion imp;
  ASSERT_TRUE(imp.booCargar(programFile("ZIVEDI/_PRN/DEF_IMP.TXT")));
  imp.strRutaArchivo(programFile("ZIVEDI/_WMF"));
  auto impresas = [&](const std::map<std::string, ValoresObjeto>& objetos) {
    // Cleared at each call; otherwise the pages of the previous declaration would be counted
    // again.
    plat::pageRecorder().clear();
    auto v = valores(objetos);
    // All four sheets are asked for each time, and the printer itself leaves out those without a
    // value. The names returned are of the sheets that came out.
    for (const char* p : {"3601", "3602", "3603", "3608"}) imp.ImprimirPagina(v, p, "Prueba");
    imp.FinalizarDocumento();
    std::vector<std::string> fondos;
    for (const auto& d : plat::pageRecorder().documents())
      for (const auto& pg : d.pages)
        for (const auto& it : pg.items)
          if (it.picture && it.x == 0 && it.y == 0) fondos.push_back(plat::fs::nameOf(it.text));
    return fondos;
  };
  EXPECT_EQ(impresas(porDefecto()), (std::vector<std::string>{"3601.SVG"}));
  // Every vital field: a value of its own prints its sheet and no other.
  long filas = 0;
  for (const char* pagina : {"3602", "3603", "3608"})
    for (const auto& l : campos(pagina)) {
      if (l[11] != "S") continue;
      SCOPED_TRACE(std::string(pagina) + " " + l[13]);
      // Starts again from the defaults for each field, so a sheet can only come from the one value
      // set below.
      auto o = porDefecto();
      const Row* p = modelo.find(l[12], l[13]);
      // The value must suit how the property is stored and must differ from its default: 1 for
      // amounts and numbers, a full date for dates, a letter for the rest.
      plat::Variant valor = p->at("TIPO") == "CUR"          ? plat::Variant(plat::Currency::fromUnits(1))
                            : p->at("TIPO") == "LNG"        ? plat::Variant(std::int32_t{1})
                            : p->at("TIPO_DATO") == "FECHA" ? plat::Variant(std::string("31/12/2003"))
                                                            : plat::Variant(std::string("X"));
      ASSERT_TRUE(gestor.AsignarValor(l[12], l[13], valor, o[l[12]]));
      // Sheet 3601 comes first because it is asked for first. A third name would mean that the
      // value is also tied to another sheet.
      EXPECT_EQ(impresas(o), (std::vector<std::string>{"3601.SVG", std::string(pagina) + ".SVG"}));
      ++filas;
    }
  EXPECT_GT(filas, 100);
  EXPECT_EQ(boxes().count(), 0u) << boxes().count();
}

TEST_F(Hojas, TheIconHoldsThreeSizesAndTheSummaryPicturesFitTheirControls) {
  QImageReader reader(qtPath(programFile("ZIVEDI/kro.ico")));
  EXPECT_EQ(reader.format(), QByteArray("ico"));
  std::set<int> lados;
  for (int i = 0; i < reader.imageCount(); ++i) {
    // Moves to each image of the icon in turn before reading it.
    ASSERT_TRUE(reader.jumpToImage(i));
    QImage img = reader.read();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.width(), img.height());
    // The middle pixel must not be fully transparent, which an image with nothing drawn would be.
    EXPECT_GT(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 0);
    lados.insert(img.width());
  }
  EXPECT_EQ(reader.imageCount(), 3);
  // With the count of three above, this means that each size is there exactly once.
  EXPECT_EQ(lados, (std::set<int>{16, 32, 48}));
  // The print button (435 x 375 twips, 15 a pixel) holds its picture with room for its edge.
  QImage boton(qtPath(programFile("_img/imprimir-resumen.png")));
  ASSERT_FALSE(boton.isNull());
  EXPECT_LE(boton.width(), 435 / 15 - 4);
  EXPECT_LE(boton.height(), 375 / 15 - 4);
  // The summary's emblem is the lists' one, stretched into 315 x 315 twips.
  EXPECT_FALSE(QImage(qtPath(programFile("_img/escudo.png"))).isNull());
}

// Each sheet through the real page printer into a PDF, rendered by poppler:
// every field's ink inside its frame, nothing within 6 mm of the edges.
class HojasPdf : public Hojas {
 protected:
  void SetUp() override {
    Hojas::SetUp();
    impresora = std::make_shared<plat::QtPagePrinter>();
    // The printer is set for the whole process, not for this fixture, so TearDown has to put the
    // recorder back for the tests that follow.
    plat::setPagePrinter(impresora);
    // Blank backgrounds: all the ink on the page is the fields'.
    const std::string blanco =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"210mm\" height=\"297mm\" viewBox=\"0 0 11906 16838\"></svg>";
    // In a program folder's _WMF of its own: the annexes look for them there.
    wmf = plat::fs::join(fondos.path(), "_WMF");
    plat::fs::makeDirectories(wmf);
    // All nine get a blank picture, since the printer looks for one for each page it prints.
    for (const char* p : kPages) ASSERT_TRUE(plat::fs::writeFile(plat::fs::join(wmf, std::string(p) + ".SVG"), blanco));
    ASSERT_TRUE(imp.booCargar(programFile("ZIVEDI/_PRN/DEF_IMP.TXT")));
    imp.strRutaArchivo(wmf);
  }
  void TearDown() override {
    // Gives up this fixture's hold on the printer; the recorder then takes its place.
    impresora.reset();
    plat::usePageRecorder();
    Hojas::TearDown();
  }
  static std::string prueba(long contador, long n) {
    std::string s = std::to_string(contador);
    // The counter leads the text so that a printed field can be recognised, and X fills the rest:
    // 498 in 6 characters is "498XXX", in 3 it is "498". In 2 it does not fit, and "XX" keeps the
    // length right.
    if (static_cast<long>(s.size()) >= n) return s.size() == static_cast<size_t>(n) ? s : std::string(static_cast<size_t>(n), 'X');
    return s + std::string(static_cast<size_t>(n) - s.size(), 'X');
  }
  plat::ColRef dato(const std::string& valor, long x, long y, const std::string& alin, long lon) {
    // One text as COL_ImprimirAnexo takes it: value, position, alignment and length, found by
    // these keys. The numbers go in as 32-bit integers.
    auto d = plat::Collection::create();
    d->Add(valor, std::string("K_VALOR"));
    d->Add(std::int32_t(x), std::string("K_PX"));
    d->Add(std::int32_t(y), std::string("K_PY"));
    d->Add(alin, std::string("K_ALIN"));
    d->Add(std::int32_t(lon), std::string("K_LON"));
    return d;
  }
  // The dark pixels of page 1 of a PDF at 100 dpi, in twips.
  std::vector<std::pair<double, double>> tinta(const std::string& pdf, const std::string& opciones = "") {
    std::string raiz = plat::fs::join(paginas.path(), plat::fs::nameOf(pdf));
    plat::testing::runCommand("pdftoppm -r 100 -gray " + opciones + " -f 1 -l 1 '" + pdf + "' '" + raiz + "' 2>&1");
    std::optional<std::string> pgm;
    // pdftoppm adds a page number of varying width to the name it is given, so the picture is
    // looked for by its beginning and its ending.
    for (const auto& n : plat::fs::listFolder(paginas.path()))
      if (n.rfind(plat::fs::nameOf(pdf), 0) == 0 && n.size() > 4 && n.substr(n.size() - 4) == ".pgm")
        pgm = plat::fs::readFile(plat::fs::join(paginas.path(), n));
    std::vector<std::pair<double, double>> out;
    EXPECT_TRUE(pgm.has_value()) << pdf;
    // The failure is already recorded; an empty list keeps the caller from reading a picture that
    // was not made.
    if (!pgm) return out;
    const std::string& b = *pgm;
    // Skips the two letters that open a PGM file. Width, height and largest grey follow as decimal
    // numbers, read into v in that order.
    size_t i = 2;
    long v[3] = {0, 0, 0};
    for (long& n : v) {
      while (i < b.size() && std::isspace(static_cast<unsigned char>(b[i]))) ++i;
      while (i < b.size() && b[i] >= '0' && b[i] <= '9') n = n * 10 + (b[i++] - '0');
    }
    // Exactly one blank stands between the last number and the pixels. Skipping more could swallow
    // pixels whose value happens to be that of a blank.
    ++i;
    // 210 mm at 100 dots an inch is 827 pixels, so the page was rendered whole and at its own
    // size.
    EXPECT_EQ(v[0], 827);
    // A pixel is 1440 / 100 = 14.4 twips. The point kept is its centre, so the first pixel is at
    // 7.2, not 0.
    for (long y = 0; y < v[1]; ++y)
      for (long x = 0; x < v[0]; ++x)
        if (static_cast<unsigned char>(b[i + static_cast<size_t>(y * v[0] + x)]) < 128)
          out.emplace_back((x + 0.5) * 14.4, (y + 0.5) * 14.4);
    return out;
  }
  // Every dark pixel inside a frame, every frame with ink of its own.
  void comprobar(const std::string& pagina, const std::string& pdf, bool conImagen = false) {
    const datagen::Sheet* s = nullptr;
    for (const auto& h : hojas)
      if (h.page == pagina) s = &h;
    ASSERT_NE(s, nullptr);
    std::vector<std::pair<datagen::Rect, long>> marcos;  // frame, dark pixels in it
    for (const auto& f : s->campos) {
      // Without a barcode printed its frame is left out, because it would have no ink and fail the
      // last check.
      if (f.kind == "B" && !conImagen) continue;
      for (long k = 0; k < f.members; ++k) {
        datagen::Rect r = f.frame;
        r.y += k * f.pitch;
        marcos.push_back({r, 0});
      }
    }
    auto px = tinta(pdf);
    // An empty page would otherwise pass the loop over its ink.
    ASSERT_FALSE(px.empty());
    // The slack of 15 twips is about one pixel, for ink that the rendering rounds just over a
    // frame's edge.
    const double margen = 6 * kTwipsPerMm, holgura = 15;
    long fuera = 0;
    for (const auto& [x, y] : px) {
      EXPECT_TRUE(x > margen && y > margen && x < 11906 - margen && y < 16838 - margen) << x << "," << y;
      bool dentro = false;
      // The search does not stop at the first match, so where frames overlap a pixel counts for
      // each of them.
      for (auto& [r, n] : marcos)
        if (x >= r.x - holgura && x <= r.x + r.w + holgura && y >= r.y - holgura && y <= r.y + r.h + holgura) {
          dentro = true;
          ++n;
        }
      // Only the first four stray pixels are reported, since a misplaced text would bring
      // hundreds.
      if (!dentro && ++fuera < 5) ADD_FAILURE() << pagina << ": ink outside every frame at " << x << "," << y;
    }
    for (const auto& [r, n] : marcos) EXPECT_GT(n, 0) << pagina << " frame at " << r.x << "," << r.y;
  }

  std::shared_ptr<plat::QtPagePrinter> impresora;
  plat::testing::TempDir fondos, salidas, paginas;
  std::string wmf;
  ClsProcesadorImpresion imp;
};

TEST_F(HojasPdf, TestPrintsOfTheSheetsLieInsideTheirFrames) {
  for (const char* pagina : {"3601", "3602", "3603", "3606", "3608"}) {
    SCOPED_TRACE(pagina);
    imp.strImpresora("PDF:" + salidas.file(std::string("h") + pagina + ".pdf"));
    // The printer's name is set first because it holds the output file. The document's number goes
    // in before the extension: h3601.pdf is asked for and h3601-1.pdf is read.
    imp.ImprimirDePrueba(pagina);
    comprobar(pagina, salidas.file(std::string("h") + pagina + "-1.pdf"));
  }
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(HojasPdf, EachPictureIsDrawnAsTheWholeSheet) {
  // Replaces the blank pictures that SetUp prepared with the real ones.
  imp.strRutaArchivo(programFile("ZIVEDI/_WMF"));
  for (const char* pagina : kPages) {
    SCOPED_TRACE(pagina);
    std::string base = salidas.file(std::string("f") + pagina + ".pdf");
    imp.strImpresora("PDF:" + base);
    imp.ImprimirDePrueba(pagina);
    const std::string pdf = salidas.file(std::string("f") + pagina + "-1.pdf");
    // Lines and captions as vectors and text: no picture stored.
    std::string lista = plat::testing::runCommand("pdfimages -list '" + pdf + "' 2>&1");
    // pdfimages prints two heading lines even for a PDF without images, so two line ends mean that
    // none is stored.
    EXPECT_EQ(std::count(lista.begin(), lista.end(), '\n'), 2) << lista;
    const std::string texto = plat::testing::runCommand("pdftotext '" + pdf + "' - 2>&1");
    EXPECT_NE(texto.find("Modelo 036"), std::string::npos) << texto.substr(0, 300);
    if (std::string(pagina) == "3601") {
      EXPECT_NE(texto.find(plat::toUtf8("Apellidos y nombre o razón social")), std::string::npos);
    }
    // The whole sheet at its natural size: every field's frame where the layout puts it.
    const auto px = tinta(pdf, "-aaVector no");  // hairlines a whole pixel
    const datagen::Sheet* s = nullptr;
    for (const auto& h : hojas)
      if (h.page == pagina) s = &h;
    ASSERT_NE(s, nullptr);
    for (const auto& f : s->campos) {
      const double x = f.frame.x + f.frame.w / 2.0, y = f.frame.y;
      bool linea = false;
      // Looks for ink within 20 twips, a little over a pixel, of the middle of the frame's top
      // line.
      for (const auto& [a, b] : px) linea = linea || (std::abs(a - x) < 20 && std::abs(b - y) < 20);
      EXPECT_TRUE(linea) << f.property << " frame top at " << x << "," << y;
    }
  }
  EXPECT_EQ(boxes().count(), 0u);
}

TEST_F(HojasPdf, TheLargestSymbolAndTheNoticePrintInsideTheBarcodeFrame) {
  plat::testing::TempDir t;
  std::string bmp = simboloMayor(t);
  boxes().clear();
  ASSERT_FALSE(bmp.empty());
  auto v = plat::Collection::create();
  for (const auto& l : campos("3601"))
    if (!v->Exists("K_" + l[6])) v->Add(std::string(), "K_" + l[6]);
  // An entry is replaced by removing it and adding it again under its key. The first takes the
  // path of the bitmap, the second a notice of 80 characters.
  v->Remove("K_498");
  v->Add(bmp, std::string("K_498"));
  v->Remove("K_501");
  v->Add(std::string(80, 'X'), std::string("K_501"));
  imp.strImpresora("PDF:" + salidas.file("barras.pdf"));
  ASSERT_TRUE(imp.booInicializarImpresora());
  EXPECT_TRUE(imp.ImprimirPagina(v, "3601", "Barras")) << imp.strUltimoError();
  imp.FinalizarDocumento();
  // Only the barcode frame and the notice frame inside it have ink.
  const datagen::Sheet& s = hojas[0];
  std::vector<datagen::Rect> marcos;
  for (const auto& f : s.campos)
    if (f.property == "PDF_BMP_01" || f.property == "NO_ETIQUETA") marcos.push_back(f.frame);
  // Both must be found. The barcode's has to come first, since marcos[0] is taken below as the
  // outer frame.
  ASSERT_EQ(marcos.size(), 2u);
  auto px = tinta(salidas.file("barras-1.pdf"));
  ASSERT_GT(px.size(), 1000u);
  for (const auto& [x, y] : px) {
    const auto& r = marcos[0];
    // No slack here: the symbol has to lie wholly within the frame. The first pixel outside ends
    // the test.
    ASSERT_TRUE(x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h) << x << "," << y;
  }
  EXPECT_EQ(boxes().count(), 0u);
}

#if !defined(ORVANE_HAVE_QUELVAR_CORE)
// Without the print module's annexes: their items placed by the same rule.
TEST_F(HojasPdf, AnnexesWithEverySlotAndAFullObservationPageLieInsideTheirFrames) {
  for (const char* pagina : {"3604", "3605", "3607", "3609"}) {
    SCOPED_TRACE(pagina);
    auto items = plat::Collection::create();
    for (const auto& l : campos(pagina)) {
      const datagen::SheetField* f = campo(pagina, l);
      ASSERT_NE(f, nullptr);
      // A repeated field is printed once for each line of the page when field 8 gives a number,
      // otherwise once for each member in the layout; a field that is not repeated is printed
      // once.
      long veces = l[11] == "X" ? (l.n(8) ? l.n(8) : f->members) : 1;
      for (long k = 0; k < veces; ++k) {
        std::string valor = l.n(8) ? std::string(static_cast<size_t>(l.n(14)), 'X') : prueba(l.n(6), l.n(14));
        // Each repetition lies one pitch lower, the step by which comprobar moves the frames.
        items->Add(plat::Variant(dato(valor, l.n(4), l.n(3) + k * f->pitch, l[10], l.n(14))));
      }
    }
    imp.strImpresora("PDF:" + salidas.file(std::string("a") + pagina + ".pdf"));
    ASSERT_TRUE(imp.booInicializarImpresora());
    EXPECT_TRUE(imp.COL_ImprimirAnexo(items, pagina)) << imp.strUltimoError();
    // The printing takes the items out of the collection as it uses them, so none may be left.
    EXPECT_EQ(items->Count(), 0);
    imp.FinalizarDocumento();
    comprobar(pagina, salidas.file(std::string("a") + pagina + "-1.pdf"));
  }
  EXPECT_EQ(boxes().count(), 0u);
}

#endif

#if defined(ORVANE_HAVE_QUELVAR_CORE)
// The annexes as the print module prints them: every slot of a page filled
// with members at their longest values, and a full page of observations.
TEST_F(HojasPdf, TheAnnexesOfTheGroupsFillEverySlotInsideItsFrames) {
  auto llena = [&](const std::string& objeto) {
    // Fills every property of one instance with a long value of its kind: negative numbers because
    // the sign needs room, a mark as one X, and texts with as many letters as NUM allows.
    ValoresObjeto v = instancia(objeto);
    for (const Row* r : modelo.of(objeto)) {
      const std::string& mem = r->at("TIPO");
      plat::Variant valor = mem == "CUR"   ? plat::Variant(plat::Currency::fromUnits(-123456789012345))
                            : mem == "LNG" ? plat::Variant(std::numeric_limits<std::int32_t>::min())
                            : r->at("TIPO_DATO") == "MARCA" ? plat::Variant(std::string("X"))
                            : r->at("TIPO_DATO") == "FECHA"
                                ? plat::Variant(std::string("31/12/2003"))
                                : plat::Variant(std::string(static_cast<size_t>(num(r->at("NUM"))), 'W'));
      EXPECT_TRUE(gestor.AsignarValor(objeto, r->at("CAMPO"), valor, v)) << r->at("CAMPO");
    }
    return v;
  };
  auto datos = plat::Collection::create();
  for (const auto& n : kDeclarationObjects) datos->Add(plat::Variant(llena(n)), n);
  for (const auto* g : {&anexos::kSocios, &anexos::kParticipes, &anexos::kActividades, &anexos::kEntidades}) {
    auto grupo = plat::Collection::create();
    // Exactly the members that one page holds. Fewer would leave frames without ink, and more
    // would start a second page.
    for (int i = 0; i < g->miembrosPorPagina; ++i) grupo->Add(plat::Variant(llena(g->objeto)));
    datos->Add(plat::Variant(grupo), std::string(g->coleccion));
  }
  auto lineas = plat::Collection::create();
  for (int i = 0; i < anexos::kLineasObservacionPorPagina; ++i)
    lineas->Add(std::string(static_cast<size_t>(anexos::kLongitudLineaObservacion), 'W'));
  datos->Add(plat::Variant(lineas), std::string(anexos::kObservaciones.coleccion));
  boxes().clear();
  // The annexes find their pictures through the program folder, so it is pointed at the blank ones
  // and put back after the loop.
  std::string antes = plat::fs::programFolder();
  plat::fs::setProgramFolder(fondos.path());
  for (const char* pagina : {"04", "05", "07", "09"}) {
    SCOPED_TRACE(pagina);
    imp.strImpresora("PDF:" + salidas.file(std::string("g") + pagina + ".pdf"));
    ASSERT_TRUE(imp.booInicializarImpresora());
    clsGrupos grupos;
    grupos.strPagina = pagina;
    grupos.strFicheroDefImp = programFile("ZIVEDI/_PRN/DEF_IMP.TXT");
    grupos.colDatos = datos;
    grupos.clsGestorImpresion = &imp;
    grupos.clsGestorObjetos = &gestor;
    EXPECT_TRUE(grupos.Imprimir_Anexos()) << ::testing::PrintToString(plat::testing::boxLines());
    // The document must be finished before its file is looked for.
    imp.FinalizarDocumento();
    // One page a sheet: the members fill its slots exactly.
    EXPECT_TRUE(plat::fs::exists(salidas.file(std::string("g") + pagina + "-1.pdf")));
    EXPECT_FALSE(plat::fs::exists(salidas.file(std::string("g") + pagina + "-2.pdf")));
    // The group code uses two digits and the layouts four, so "04" becomes "3604".
    comprobar("36" + std::string(pagina), salidas.file(std::string("g") + pagina + "-1.pdf"));
  }
  plat::fs::setProgramFolder(antes);
  EXPECT_EQ(boxes().count(), 0u) << ::testing::PrintToString(plat::testing::boxLines());
}

// A field that holds a code: postcodes, telephones, NIFs, the bank account's
// parts and activity codes.
bool esCodigo(const std::string& p) {
  static const std::set<std::string> kCodigos = {"CODENT", "CODSUC", "DIGCON", "NUMCTA", "EPI_PAN", "AE_EPI_PAN",
                                                 "ENT_EPIGRAFE"};
  // Whole names are looked up first, then parts of names: "NIF_ENT" is a code because it contains
  // "NIF".
  if (kCodigos.count(p)) return true;
  for (const char* parte : {"CPO", "TEL", "NIF"})
    if (p.find(parte) != std::string::npos) return true;
  return false;
}

// The sheets a declaration prints, fixed and annexes, as the print module
// prints them, read back as text.
class HojasTexto : public HojasPdf {
 protected:
  void SetUp() override {
    HojasPdf::SetUp();
    // One instance of each declaration object and one member of each group, all at their defaults.
    // The tests change these before they call Impreso.
    for (const auto& n : kDeclarationObjects) objetos[n] = instancia(n);
    for (const auto* g : {&anexos::kSocios, &anexos::kParticipes, &anexos::kActividades, &anexos::kEntidades})
      miembros[g->objeto] = instancia(g->objeto);
  }
  ValoresObjeto& De(const std::string& objeto) {
    // Returns the stored instance itself, so a value assigned through it is printed later. A name
    // in neither map throws instead of adding an empty entry.
    return objetos.count(objeto) ? objetos[objeto] : miembros.at(objeto);
  }
  std::string Impreso() {
    std::string texto;
    auto leer = [&](const std::string& raiz) {
      // Reads the numbered files of one print job from 1 up and stops at the first number without
      // a file, so a job of several pages is read whole.
      for (int n = 1; plat::fs::exists(salidas.file(raiz + "-" + std::to_string(n) + ".pdf")); ++n)
        texto += plat::testing::runCommand("pdftotext -layout '" + salidas.file(raiz + "-" + std::to_string(n) + ".pdf") +
                                           "' - 2>&1");
    };
    imp.strImpresora("PDF:" + salidas.file("fijas.pdf"));
    EXPECT_TRUE(imp.booInicializarImpresora());
    // The print texts are taken from the instances here, so a value assigned after this point
    // would not reach the fixed sheets.
    auto v = valores(objetos);
    for (const char* p : {"3601", "3602", "3603", "3606", "3608"}) imp.ImprimirPagina(v, p, "Prueba");
    imp.FinalizarDocumento();
    leer("fijas");
    auto datos = plat::Collection::create();
    // The annex code gets the instances, not print texts: the four objects under their names, and
    // each group as a collection under its own name with a single member.
    for (const auto& [n, o] : objetos) datos->Add(plat::Variant(o), n);
    for (const auto* g : {&anexos::kSocios, &anexos::kParticipes, &anexos::kActividades, &anexos::kEntidades}) {
      auto grupo = plat::Collection::create();
      grupo->Add(plat::Variant(miembros.at(g->objeto)));
      datos->Add(plat::Variant(grupo), std::string(g->coleccion));
    }
    const std::string antes = plat::fs::programFolder();
    plat::fs::setProgramFolder(fondos.path());
    for (const char* pagina : {"04", "05", "07", "09"}) {
      imp.strImpresora("PDF:" + salidas.file(std::string("anexo") + pagina + ".pdf"));
      EXPECT_TRUE(imp.booInicializarImpresora());
      clsGrupos grupos;
      grupos.strPagina = pagina;
      grupos.strFicheroDefImp = programFile("ZIVEDI/_PRN/DEF_IMP.TXT");
      grupos.colDatos = datos;
      grupos.clsGestorImpresion = &imp;
      grupos.clsGestorObjetos = &gestor;
      EXPECT_TRUE(grupos.Imprimir_Anexos());
      imp.FinalizarDocumento();
      // Read only once the document is finished, as for the fixed sheets.
      leer(std::string("anexo") + pagina);
    }
    plat::fs::setProgramFolder(antes);
    return texto;
  }
  std::map<std::string, ValoresObjeto> objetos, miembros;
};

// Every code prints as it is stored, its leading zero included.
TEST_F(HojasTexto, EveryCodePrintsAsStoredWithItsLeadingZero) {
  // Keyed by the value, so two fields with the same text would leave one entry.
  std::map<std::string, std::string> esperados;  // value -> field
  std::set<std::string> dados;
  long n = 0;
  for (const auto& l : campos()) {
    if (!esCodigo(l[13]) || !(objetos.count(l[12]) || miembros.count(l[12]))) continue;
    const Row* p = modelo.find(l[12], l[13]);
    ASSERT_NE(p, nullptr) << l[13];
    // A field the header repeats on every sheet gets one value.
    if (p->at("TIPO_DATO") != "TEXTO" || !dados.insert(l[12] + "." + l[13]).second) continue;
    // "0", then a number of its own, as long as the field.
    std::string valor = "0" + std::to_string(100 + ++n);
    // Filled with sevens up to the field's length: the first value, "0101", becomes "010177777" in
    // a field of 9. The line after cuts it when the field is shorter, so a field of 2 keeps "01".
    valor += std::string(static_cast<size_t>(std::max<long>(0, num(p->at("NUM")) - static_cast<long>(valor.size()))), '7');
    valor.resize(static_cast<size_t>(num(p->at("NUM"))));
    ASSERT_TRUE(gestor.AsignarValor(l[12], l[13], plat::Variant(valor), De(l[12]))) << l[12] << "." << l[13];
    esperados[valor] = l[2] + " " + l[12] + "." + l[13];
  }
  EXPECT_GE(esperados.size(), 30u);
  // The previous addresses print once a street is given.
  ASSERT_TRUE(gestor.AsignarValor("DECLARACION", "DA_VIA_1", plat::Variant(std::string("MAYOR")), objetos["DECLARACION"]));
  const std::string texto = Impreso();
  // The value must not touch another digit on either side. A lost leading zero fails, and so does
  // a value that is only found inside a longer number.
  for (const auto& [valor, campo] : esperados)
    EXPECT_TRUE(std::regex_search(texto, std::regex("(^|[^0-9])" + valor + "($|[^0-9])"))) << campo << " " << valor;
  EXPECT_EQ(boxes().count(), 0u) << ::testing::PrintToString(plat::testing::boxLines());
}

// A mark prints for "S" only: a declaration with every mark "N" prints none.
TEST_F(HojasTexto, NoMarkPrintsForN) {
  long marcas = 0;
  // Goes through the two maps by address, so the marks are set in the instances that Impreso
  // prints.
  for (const auto& mapa : {&objetos, &miembros})
    for (auto& [objeto, v] : *mapa)
      for (const Row* r : modelo.of(objeto))
        if (r->at("TIPO_DATO") == "MARCA" && r->at("TIPO") == "STR") {
          ASSERT_TRUE(gestor.AsignarValor(objeto, r->at("CAMPO"), plat::Variant(std::string("N")), v)) << r->at("CAMPO");
          ++marcas;
        }
  // Shows that the loop did set marks, without which finding none printed would prove nothing.
  EXPECT_GT(marcas, 100);
  // Sheet 1 always prints; a name shows where its text is read.
  ASSERT_TRUE(gestor.AsignarValor("DECLARANTE", "NOM", plat::Variant(std::string("ZUBIZARRETA")), objetos["DECLARANTE"]));
  const std::string texto = Impreso();
  // Proves that text was printed and read. On an empty text the next check would pass by itself.
  EXPECT_NE(texto.find("ZUBIZARRETA"), std::string::npos) << texto;
  // Looks for N, S or X standing alone, with no capital next to it. The backgrounds are blank, so
  // no caption can supply such a letter.
  EXPECT_FALSE(std::regex_search(texto, std::regex("(^|[^A-Z])[NSX]($|[^A-Z])"))) << texto;
  EXPECT_EQ(boxes().count(), 0u) << ::testing::PrintToString(plat::testing::boxLines());
}
#endif

}  // namespace

#endif
