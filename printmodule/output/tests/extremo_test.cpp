// The print module run as a process on the installed data tree, printing to
// PDF files that are read back: documents, titles and pages (pdfinfo), the
// barcode rendered at 300 dpi and decoded (zxing-cpp), exploded with our codec
// and with StormLib, the pictures of each document (pdfimages) and its texts
// (pdftotext).
#include <gtest/gtest.h>

#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QImageReader>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>

#include "comun.h"
#include "output/GruposAnexos.h"
#include "platform/dcl.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "stormlib.h"

namespace quelvar_test {
namespace {

// Sheets of the test's own until the installed ones land: every sheet shows
// the copy label, sheet 1 the notice and the barcode, the annexes a field of
// each member.
std::string hojas() {
  // Fields that only some sheets carry, by sheet number. The rows of the observations come from
  // the program's own constant, so the sheet stays in step with the page count worked out in the
  // tests.
  const std::map<int, Lineas> propias{
      {1,
       {"C@3601@900@600@@501@@@T@I@N@OTROS@NO_ETIQUETA@80@Aviso@N",
        "C@3601@3000@1000@@498@@@B@I@N@OTROS@PDF_BMP_01@255@Codigo@N"}},
      {4, {"C@3604@1500@600@@386@@@T@I@X@SOCIO@NIF@9@NIF socio@N"}},
      {5, {"C@3605@1500@600@@401@@@T@I@X@PARTICIPE@NIF@9@NIF participe@N"}},
      {7,
       {"C@3607@1500@600@@430@@@T@I@X@ACTIVIDAD@AE_EPI@6@Epigrafe@N",
        "C@3607@8000@600@@445@@@T@I@X@ENTIDAD@ENT_NIF@9@NIF entidad@N"}},
      {9,
       {"C@3609@900@600@@198@@@T@I@N@DECLARACION@DA_VIA_1@40@Via@N",
        "C@3609@1500@600@@0@@" + std::to_string(anexos::kLineasObservacionPorPagina) +
            "@T@I@X@@@75@Observaciones@N"}}};
  Lineas l;
  // All nine sheets are defined, including those a declaration here does not print, because the
  // program checks the nine before it begins.
  for (int n = 1; n <= 9; ++n) {
    const std::string p = "360" + std::to_string(n);
    const bool anexo = n == 4 || n == 5 || n == 7 || n == 9;
    l.push_back("P@" + p + "@Hoja " + std::to_string(n) + "@HOJA.BMP@S@");
    l.push_back("C@" + p + "@300@600@@500@@@T@I@" + (anexo ? "S" : "N") + "@OTROS@EJEMPLAR@40@Ejemplar@N");
    l.push_back("C@" + p + "@600@600@@349@@@T@I@" + (anexo ? "S" : "N") + "@DECLARANTE@NIF@9@NIF@N");
    if (auto it = propias.find(n); it != propias.end()) l.insert(l.end(), it->second.begin(), it->second.end());
  }
  return fichero(l);
}

// Used for the recorded test properties only; no check depends on the compressed size.
size_t comprimido(const std::string& s) {
  return plat::dcl::implode(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size())).size();
}

// Reads the digits at the start and gives 0 when there are none. Leading blanks are not skipped,
// so callers trim first.
int entero(const std::string& s) {
  int v = 0;
  std::from_chars(s.data(), s.data() + s.size(), v);
  return v;
}

// What pdfinfo tells of a document; a file it cannot read leaves 0 pages and an empty title, which
// then fail the comparison.
struct Pdf {
  int paginas = 0;
  std::string titulo;
};

// The sheets: the test's own, or the installed ones.
struct Hojas {
  const char* nombre;
  bool instaladas;
};

// Runs the program once per test on a data tree of its own and inspects the PDF files it leaves.
// SetUp writes the sheet definitions, declaracion makes the input lines, and the readers start
// command line tools on document n. Every test here runs with both sets of sheets, so expected
// values that differ between them must ask GetParam.
class Extremo : public Quelvar, public ::testing::WithParamInterface<Hojas> {
 protected:
  void SetUp() override {
    Quelvar::SetUp();
    // Needed for the installed sheets. If the variable or the file is missing, the definitions are
    // written empty and the run fails on them.
    const char* d = std::getenv("ORVANE_PROGRAM_DIR");
    const std::string instalado = plat::fs::join(plat::fromUtf8(d ? d : ""), "ZIVEDI/_PRN/DEF_IMP.TXT");
    plat::fs::writeFile(arbol->prn("DEF_IMP.TXT"),
                        GetParam().instaladas ? plat::fs::readFile(instalado).value_or("") : hojas());
  }
  // Documents are numbered from 1 as they are printed, the administration's before the interested
  // party's. The path is in UTF-8 for the command lines and must be converted back before it goes
  // to plat::fs.
  std::string documento(int n) const { return plat::toUtf8(tmp.file("salida/declaracion-" + std::to_string(n) + ".pdf")); }
  Pdf info(int n) const {
    Pdf p;
    const std::string s = plat::testing::runCommand("pdfinfo '" + documento(n) + "' 2>&1");
    auto campo = [&](const std::string& c) {
      const size_t i = s.find(c + ":");
      if (i == std::string::npos) return std::string();
      // The value runs from after the colon to the end of its line, without the blanks that
      // pdfinfo uses to align it.
      return plat::Trim(s.substr(i + c.size() + 1, s.find('\n', i) - i - c.size() - 1));
    };
    p.paginas = entero(campo("Pages"));
    p.titulo = campo("Title");
    return p;
  }
  std::string textoPagina(int n, int pagina) const {
    // First and last page are the same, so a text found is known to be on that page. The output is
    // converted from UTF-8 to compare with the program's own texts.
    return plat::fromUtf8(plat::testing::runCommand("pdftotext -layout -f " + std::to_string(pagina) + " -l " +
                                                    std::to_string(pagina) + " '" + documento(n) + "' -"));
  }
  // The pictures of each page of a document (pdfimages), by page from 1.
  std::map<int, int> imagenes(int n) const {
    const std::string s = plat::testing::runCommand("pdfimages -list '" + documento(n) + "'");
    std::map<int, int> out;
    size_t i = s.find("-----");
    // Steps over the heading, which ends with a line of dashes. Without that line the position
    // stays npos and the result is empty.
    i = i == std::string::npos ? i : s.find('\n', i);
    // The position rests on the line end before the next row, so the test on i + 1 stops at the
    // last line end and reads no empty row after it.
    while (i != std::string::npos && i + 1 < s.size()) {
      const size_t f = s.find('\n', i + 1);
      const std::string linea = s.substr(i + 1, f == std::string::npos ? std::string::npos : f - i - 1);
      const int pagina = entero(plat::Trim(linea).substr(0, plat::Trim(linea).find(' ')));
      if (pagina > 0) ++out[pagina];
      i = f;
    }
    return out;
  }
  // The pictures a page holds: the test's own sheets are bitmaps, one a
  // page; the installed ones are vector drawings and store none; the
  // barcode's besides on page 1.
  std::map<int, int> fondos(int paginas, bool codigo) const {
    std::map<int, int> out;
    const int fondo = GetParam().instaladas ? 0 : 1;
    // Pages without pictures get no key at all: imagenes has none for them either, and a key with
    // 0 would make the two maps differ.
    for (int p = 1; p <= paginas; ++p)
      if (fondo) out[p] = fondo;
    // Page 1 with a barcode holds 2 pictures on the test's own sheets, background and symbol, and
    // 1 on the installed ones.
    if (codigo) out[1] = fondo + 1;
    return out;
  }
  // How the pictures of a document are stored, one entry a picture ("jpeg",
  // "jpx", "image" for Flate ...).
  std::vector<std::string> codificaciones(int n) const {
    const std::string s = plat::testing::runCommand("pdfimages -list '" + documento(n) + "'");
    std::vector<std::string> out;
    size_t i = s.find("-----");
    i = i == std::string::npos ? i : s.find('\n', i);
    while (i != std::string::npos && i + 1 < s.size()) {
      const size_t f = s.find('\n', i + 1);
      std::vector<std::string> c;
      const std::string linea = s.substr(i + 1, f == std::string::npos ? std::string::npos : f - i - 1);
      for (size_t a = linea.find_first_not_of(' '); a != std::string::npos; a = linea.find_first_not_of(' ', a)) {
        const size_t b = linea.find(' ', a);
        c.push_back(linea.substr(a, b == std::string::npos ? std::string::npos : b - a));
        a = b;
      }
      // The encoding is the ninth column of the list; shorter rows are passed over.
      if (c.size() >= 9) out.push_back(c[8]);
      i = f;
    }
    return out;
  }
  // The barcode of a page rendered at 200 dpi in grey, as a plain office
  // scanner reads it, or none.
  std::optional<std::vector<std::uint8_t>> codigo(int n, int pagina) const {
    const std::string base = plat::toUtf8(tmp.file("render"));
    // With -singlefile the output is named after the base alone, without a page number, which is
    // the name read next.
    plat::testing::runCommand("pdftoppm -r 200 -gray -png -f " + std::to_string(pagina) + " -l " +
                              std::to_string(pagina) + " -singlefile '" + documento(n) + "' '" + base + "'");
    QImage img = QImageReader(QString::fromStdString(base + ".png")).read();
    if (img.isNull()) return std::nullopt;
    // One byte a pixel, as the decoder's Lum format expects. The row length is passed as well,
    // because QImage fills its rows up to a multiple of four bytes.
    img = img.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::PDF417);
    hints.setTryHarder(true);
    ZXing::ImageView vista(img.constBits(), img.width(), img.height(), ZXing::ImageFormat::Lum,
                           static_cast<int>(img.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(vista, hints);
    if (!r.isValid()) return std::nullopt;
    // The bytes and not the decoded text, since the symbol holds compressed data that no character
    // set conversion may touch.
    return std::vector<std::uint8_t>(r.bytes().begin(), r.bytes().end());
  }
  // Fills enough groups for most of the sheets and lets the caller set how long the annexes are.
  // No participant is given, so sheet 5 does not print.
  Lineas declaracion(int socios, int actividades, int entidades, int observaciones) const {
    Lineas d = arbol->declaracion("DECL-E2E", {{"TIPO_ENTIDAD", "C"}}, {},
                                  {{"EPI_COD", "165600"}, {"INI_FECHA", "20040301"}});
    auto mas = [&](const std::string& f, const Campos& c) { d.push_back(arbol->registro(f, c)); };
    mas("R03", {{"CODENT", "2095"}, {"CODSUC", "0001"}, {"DIGCON", "00"}, {"NUMCTA", "1234567890"}});
    mas("R10", {{"FIRMA_LOC", "BILBAO"}, {"FIRMA_DIA", "05"}, {"FIRMA_MES", "03"}, {"FIRMA_ANO", "2004"}});
    mas("R11", {{"NIF", "11111111H"}, {"NOM", "REPRESENTANTE UNO"}, {"VIA", "PLAZA"}, {"MUN", "BILBAO"},
                {"PRO", "BIZKAIA"}});
    for (const char* casilla : {"00001", "00004", "00025", "00020", "00053"})
      mas("P00MR", {{"PARTIDA", casilla}, {"VALOR", "S"}});
    mas("P00IM", {{"PARTIDA", "00075"}, {"SIGNO", "+"}, {"IMPORTE", "000000000150000"}});
    // Each partner gets a NIF of its own from its number, 20000001S for the first, so a page can
    // be recognised by the partner it begins with.
    for (int i = 1; i <= socios; ++i)
      mas("R12", {{"NIF", std::to_string(20000000 + i) + "S"}, {"NOM", "SOCIO NUMERO " + std::to_string(i)},
                  {"VIA", "CALLE DEL SOCIO " + std::to_string(i)}, {"MUN", "BILBAO"}, {"PRO", "BIZKAIA"},
                  {"CUOTA_PAR", "05000"}});
    for (int i = 1; i <= actividades; ++i)
      mas("R14", {{"AE_EPI", std::to_string(165600 + i)}, {"AE_DES", "ACTIVIDAD " + std::to_string(i)},
                  {"AE_VIA", "POLIGONO " + std::to_string(i)}, {"AE_NUM", std::to_string(i)}, {"AE_MUN", "BAIONA"},
                  {"AE_PRO", "LAPURDI"}, {"AE_INIACT_FECHA", "20040101"}});
    for (int i = 1; i <= entidades; ++i)
      d.push_back(arbol->registro("R15", {{"ENT_NIF", "E" + std::to_string(1000000 + i) + "X"},
                                          {"ENT_NOM", "ENTIDAD " + std::to_string(i)}, {"ENT_PRO", "BIZKAIA"}}));
    mas("R18", {{"PAIS", "01"}, {"SUP_LIM_SI", "S"}, {"DESTINO", "S"}});
    mas("R18", {{"PAIS", "03"}, {"SUP_LIM_NO", "S"}, {"REVOCACION", "S"}});
    for (int i = 1; i <= observaciones; ++i)
      mas("R19", {{"OBSERVACION", "OBSERVACION NUMERO " + std::to_string(i) + " DE LA DECLARACION"}});
    return d;
  }
  std::string mensaje(const std::string& codigo) const {
    // The installed messages, as the program reads them.
    for (const auto& l : plat::fs::readLines(arbol->prn("MENSAJES.TXT")).value_or(std::vector<std::string>{})) {
      // Splits at each bar and keeps empty parts, so the positions hold: code, kind, then text.
      std::vector<std::string> c;
      for (size_t a = 0;;) {
        const size_t b = l.find('|', a);
        c.push_back(l.substr(a, b == std::string::npos ? std::string::npos : b - a));
        if (b == std::string::npos) break;
        a = b + 1;
      }
      if (c.size() >= 3 && c[0] == codigo && c[1] == "MEN") return plat::Trim(c[2]);
    }
    return {};
  }
};

TEST_P(Extremo, OneBlockDeclarationWithTwoAdministrationCopies) {
  // Five lines more than a page holds, so sheet 9 takes two pages.
  const int observaciones = anexos::kLineasObservacionPorPagina + 5;
  auto r = correr(peticion(declaracion(1, 1, 0, observaciones),
                           {{"COPIASADMINISTRACION", "2"}, {"COPIASINTERESADO", "1"}}));
  ASSERT_EQ(r.estado, 0) << r.error;
  const auto e = errores();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().codigo, "098");
  for (const auto& x : e) EXPECT_NE(x.tipo, "GRV") << x.codigo << " " << x.descripcion;

  // The program leaves the uncompressed payload in this file; it is the reference that the decoded
  // symbols are compared with.
  const std::string kro = plat::fs::readFile(plat::fs::join(estado(), "KROPDF.TXT")).value_or("");
  ASSERT_FALSE(kro.empty());
  // The payload in OEM bytes, one CR LF line a record.
  EXPECT_EQ(kro.substr(kro.size() - 2), "\r\n");
  EXPECT_EQ(kro.substr(0, 7), "R000036");
  RecordProperty("payload_bytes", static_cast<int>(kro.size()));
  RecordProperty("compressed_bytes", static_cast<int>(comprimido(kro)));
  for (const char* registro : {"R001", "R002", "R004", "R005", "R007", "R008"})
    EXPECT_NE(kro.find(std::string("\r\n") + registro), std::string::npos) << registro;

  // Sheets 1, 2, 3 (each with a value that makes it print); 4 (one partner),
  // 6, 7 (one activity), 8; 9 over two pages.
  const int paginas = 9;
  // Both administration copies are read in full, as each must carry the complete symbol.
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const Pdf p = info(n);
    EXPECT_EQ(p.paginas, paginas);
    // The title is compared without the blank that ends the document's name, because info trims
    // it.
    EXPECT_EQ(plat::fromUtf8(p.titulo), "Mod.036 - Administración");
    const auto leido = codigo(n, 1);
    ASSERT_TRUE(leido.has_value());
    std::vector<std::uint8_t> nuestro, suyo;
    ASSERT_EQ(plat::dcl::explode(*leido, nuestro), plat::dcl::kOk);
    // A second, independent decoder: a mistake made alike in our packing and unpacking would pass
    // the check above but not this one.
    ASSERT_EQ(stormlib::explode(*leido, suyo), 0u);
    EXPECT_EQ(std::string(nuestro.begin(), nuestro.end()), kro);
    EXPECT_EQ(std::string(suyo.begin(), suyo.end()), kro);
    EXPECT_EQ(imagenes(n), fondos(paginas, true));
    // The symbol is stored lossless: no JPEG or JPEG 2000 picture at all.
    for (const auto& c : codificaciones(n)) EXPECT_TRUE(c != "jpeg" && c != "jpx") << c;
  }
  if (GetParam().instaladas) {
    // The sheets' captions are text.
    EXPECT_NE(textoPagina(1, 1).find("Apellidos y nombre o razón social"), std::string::npos);
  }
  const Pdf i = info(3);
  EXPECT_EQ(i.paginas, paginas);
  EXPECT_EQ(i.titulo, "Mod.036 - Interesado");
  EXPECT_EQ(imagenes(3), fondos(paginas, false));
  EXPECT_FALSE(codigo(3, 1).has_value());
  EXPECT_NE(textoPagina(3, 1).find(mensaje("160")), std::string::npos);
  for (int pagina = 1; pagina <= paginas; ++pagina)
    EXPECT_NE(textoPagina(3, pagina).find(mensaje("381")), std::string::npos) << pagina;
  EXPECT_NE(textoPagina(1, 1).find(mensaje("380")), std::string::npos);
  EXPECT_EQ(textoPagina(1, 1).find(mensaje("160")), std::string::npos);
  // Two copies and one make three documents, so a fourth file would be one too many.
  EXPECT_FALSE(plat::fs::exists(plat::fromUtf8(documento(4))));
}

TEST_P(Extremo, FullAnnexesWhosePayloadNeedsTwoBlocks) {
  const int socios = 40, actividades = 9, entidades = 3;
  // One line more than two pages hold, so the third page of sheet 9 carries a single line.
  const int observaciones = 2 * anexos::kLineasObservacionPorPagina + 1;
  auto r = correr(peticion(declaracion(socios, actividades, entidades, observaciones)));
  ASSERT_EQ(r.estado, 0) << r.error;
  const auto e = errores();
  ASSERT_FALSE(e.empty());
  EXPECT_EQ(e.back().codigo, "098");
  std::vector<std::string> graves;
  for (const auto& x : e)
    if (x.tipo == "GRV") graves.push_back(x.codigo);
  // A payload too long for one symbol costs the barcode only: one grave entry is left, but the
  // program still ends with 098 and state 0, and the pages are printed.
  EXPECT_EQ(graves, std::vector<std::string>{"172"});
  const std::string kro = plat::fs::readFile(plat::fs::join(estado(), "KROPDF.TXT")).value_or("");
  RecordProperty("payload_bytes", static_cast<int>(kro.size()));
  RecordProperty("compressed_bytes", static_cast<int>(comprimido(kro)));

  // Division rounded up: 9 members at 4 a page give (9 + 3) / 4 = 3 pages, and no members give 0.
  auto paginasDe = [](int miembros, int porPagina) { return (miembros + porPagina - 1) / porPagina; };
  const int hoja4 = paginasDe(socios, anexos::kSocios.miembrosPorPagina);
  // Activities and entities share sheet 7, so the longer of the two lists sets its pages.
  const int hoja7 = std::max(paginasDe(actividades, anexos::kActividades.miembrosPorPagina),
                             paginasDe(entidades, anexos::kEntidades.miembrosPorPagina));
  const int hoja9 = paginasDe(observaciones, anexos::kLineasObservacionPorPagina);
  const int paginas = 3 + hoja4 + 1 + hoja7 + 1 + hoja9;  // sheets 1-3, 4, 6, 7, 8, 9
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(info(n).paginas, paginas);
    EXPECT_EQ(imagenes(n), fondos(paginas, false)) << "no barcode";
  }
  // Each page of sheet 4 begins with the next partner; the last of sheet 9 holds the last line.
  for (int k = 0; k < hoja4; ++k) {
    // With k full pages before it, the page begins with partner k times the page size plus 1. It
    // is page 4 + k of the document, because sheets 1 to 3 take one page each.
    const int primero = k * anexos::kSocios.miembrosPorPagina + 1;
    EXPECT_NE(textoPagina(1, 4 + k).find(std::to_string(20000000 + primero) + "S"), std::string::npos) << k;
  }
  // The blank after the number keeps it from matching a longer number that begins with the same
  // digits.
  EXPECT_NE(textoPagina(1, paginas).find("OBSERVACION NUMERO " + std::to_string(observaciones) + " "),
            std::string::npos);
}

// Sound behaviour: a declaration that prints nothing, or not all its sheets,
// leaves one grave entry of its own and ends with "099".
struct SinImprimir {
  const char* nombre;
  const char* copiasAdm;
  bool sinHoja5;
  const char* codigo;
};

// Built on Quelvar and not on Extremo, so each test writes its own definitions and the installed
// sheets play no part.
class Incompleta : public Quelvar, public ::testing::WithParamInterface<SinImprimir> {};

TEST_P(Incompleta, OneGraveEntryThen099) {
  const auto& c = GetParam();
  if (c.sinHoja5) {
    std::string s = hojas();
    const size_t a = s.find("P@3605@"), b = s.find("P@3606@");
    plat::fs::writeFile(arbol->prn("DEF_IMP.TXT"), s.erase(a, b - a));
  } else {
    plat::fs::writeFile(arbol->prn("DEF_IMP.TXT"), hojas());
  }
  // The interested party gets no copies in either case, so the administration's count alone
  // decides whether anything is asked for.
  auto r = correr(peticion(arbol->declaracion("A"), {{"COPIASADMINISTRACION", c.copiasAdm}, {"COPIASINTERESADO", "0"}}));
  ASSERT_EQ(r.estado, 1) << r.error;
  const auto e = errores();
  // The whole list is compared: between the opening and the closing entry there must be exactly
  // one, with the code of the case.
  ASSERT_EQ(codigos(e), (std::vector<std::string>{"094", c.codigo, "099"}));
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_FALSE(plat::fs::exists(plat::fromUtf8(plat::toUtf8(tmp.file("salida/declaracion-1.pdf")))));
}

// The last argument makes the test's name from the case; Google Test accepts only letters, digits
// and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Quelvar, Incompleta,
                         ::testing::Values(SinImprimir{"SheetMissing", "1", true, "173"},
                                           SinImprimir{"NoCopies", "0", false, "174"}),
                         [](const auto& i) { return std::string(i.param.nombre); });

INSTANTIATE_TEST_SUITE_P(Quelvar, Extremo,
                         ::testing::Values(Hojas{"OwnSheets", false}, Hojas{"InstalledSheets", true}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace quelvar_test
