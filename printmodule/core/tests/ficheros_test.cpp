// What the program run as a process reads and leaves: its arguments, the
// errors file replaced by rename, the copies and dumps in the per-user
// folder, a data file that is no regular file, the PDF documents.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "comun.h"
#include "platform/files.h"
#include "platform/text.h"

namespace quelvar_test {
namespace {

class Ficheros : public Quelvar {};

struct Argumentos {
  std::string nombre;
  std::function<std::vector<std::string>(const std::string&)> de;  // from the parameters file's path
};

class Argumento : public Quelvar, public ::testing::WithParamInterface<Argumentos> {};

TEST_P(Argumento, NamesTheParametersFile) {
  // A folder with blanks, as Windows users' folders have.
  fini = tmp.file("con blancos  dobles/KRO0002.TMP");
  plat::fs::makeDirectories(plat::fs::parentOf(fini));
  auto r = correr(GetParam().de(peticion(arbol->declaracion("A"))));
  EXPECT_EQ(r.estado, 0) << r.error;
  EXPECT_EQ(codigos(errores()), (std::vector<std::string>{"094", "098"})) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Quelvar, Argumento,
    ::testing::Values(Argumentos{"OneArgument", [](const std::string& p) { return std::vector<std::string>{p}; }},
                      Argumentos{"Quoted", [](const std::string& p) { return std::vector<std::string>{"\"" + p + "\""}; }},
                      Argumentos{"QuotedWithBlanksAround",
                                 [](const std::string& p) { return std::vector<std::string>{"  \"" + p + "\" "}; }},
                      Argumentos{"SplitAtTheBlanks",
                                 [](const std::string& p) {
                                   // The main program does not quote: the path arrives cut at its
                                   // blanks, the double blank as a blank ending one piece.
                                   const size_t i = p.find("con blancos");
                                   return std::vector<std::string>{p.substr(0, i + 3), "blancos ",
                                                                   p.substr(i + std::string("con blancos  ").size())};
                                 }}),
    [](const auto& i) { return i.param.nombre; });

TEST_F(Ficheros, UnattendedWithoutArgumentEndsAtOnceWritingNothing) {
  peticion(arbol->declaracion("A"));
  const auto t0 = std::chrono::steady_clock::now();
  auto r = correr(std::vector<std::string>{});
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(20));
  EXPECT_EQ(r.estado, 2);
  EXPECT_NE(r.error.find("desatendida"), std::string::npos) << r.error;
  EXPECT_TRUE(r.cajas.empty());
  EXPECT_EQ(plat::fs::readFile(ferrores), std::optional<std::string>(""));
  EXPECT_FALSE(plat::fs::exists(estado()));
}

TEST_F(Ficheros, ErrorsFileReplacedByRenameOwnerOnly) {
  peticion(arbol->declaracion("A"));
  ::chmod(plat::toUtf8(ferrores).c_str(), 0644);
  struct stat antes {};
  ::stat(plat::toUtf8(ferrores).c_str(), &antes);
  auto r = correr(fini);
  ASSERT_EQ(r.estado, 0) << r.error;
  struct stat despues {};
  ::stat(plat::toUtf8(ferrores).c_str(), &despues);
  EXPECT_NE(antes.st_ino, despues.st_ino) << "a new file renamed over the old one";
  EXPECT_EQ(modo(ferrores), 0600u);
  // Nothing of the run's own is left beside it.
  EXPECT_EQ(plat::fs::listFolder(tmp.file("peticion")),
            (std::vector<std::string>{"KRO0001.TMP", "KRO0002.TMP", "KRO0003.TMP"}));
}

TEST_F(Ficheros, CopiesAndDumpsOwnerOnlyInThePerUserFolder) {
  // A declaration with three partners leaves its dumps; the next has one.
  auto tres = arbol->declaracion("A");
  for (const char* nif : {"00000000T", "00000001R", "00000002W"})
    tres.push_back(arbol->registro("R12", {{"NIF", nif}, {"NOM", "SOCIO"}}));
  ASSERT_EQ(correr(peticion(tres)).estado, 0);
  const std::string dumps = plat::fs::join(estado(), "_TMP");
  EXPECT_TRUE(plat::fs::exists(plat::fs::join(dumps, "KRO_SOCIO_3.TXT")));
  auto uno = arbol->declaracion("B");
  uno.push_back(arbol->registro("R12", {{"NIF", "00000003A"}, {"NOM", "OTRO"}}));
  auto r = correr(peticion(uno));
  ASSERT_EQ(r.estado, 0) << r.error;
  EXPECT_EQ(plat::fs::listFolder(dumps),
            (std::vector<std::string>{"KRO_DECLARACION.TXT", "KRO_DECLARANTE.TXT", "KRO_OTROS.TXT",
                                      "KRO_SOCIO_1.TXT"}));
  EXPECT_NE(plat::fs::readFile(plat::fs::join(dumps, "KRO_SOCIO_1.TXT")).value_or("").find("00000003A"),
            std::string::npos);
  EXPECT_EQ(modo(estado()), 0700u);
  EXPECT_EQ(modo(dumps), 0700u);
  for (const auto& f : plat::fs::listFolder(dumps)) EXPECT_EQ(modo(plat::fs::join(dumps, f)), 0600u) << f;
  for (const char* f : {"KROPAR.TXT", "KRODAT.TXT", "KROERR.TXT"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(modo(plat::fs::join(estado(), f)), 0600u);
  }
  EXPECT_EQ(plat::fs::readFile(plat::fs::join(estado(), "KRODAT.TXT")), plat::fs::readFile(fdatos));
  EXPECT_EQ(plat::fs::readFile(plat::fs::join(estado(), "KROPAR.TXT")), plat::fs::readFile(fini));
  EXPECT_EQ(plat::fs::readFile(plat::fs::join(estado(), "KROERR.TXT")), plat::fs::readFile(ferrores));
}

TEST_F(Ficheros, ReadOnlyProgramFolderIsNeverWritten) {
  peticion(arbol->declaracion("A"));
  const auto antes = plat::fs::listFolder(arbol->carpeta());
  ASSERT_EQ(::chmod(plat::toUtf8(arbol->carpeta()).c_str(), 0555), 0);
  auto r = correr(fini);
  ::chmod(plat::toUtf8(arbol->carpeta()).c_str(), 0755);
  EXPECT_EQ(r.estado, 0) << r.error;
  EXPECT_EQ(codigos(errores()), (std::vector<std::string>{"094", "098"}));
  EXPECT_EQ(plat::fs::listFolder(arbol->carpeta()), antes);
}

TEST_F(Ficheros, FifoAsDataFileRefusedWithoutWaiting) {
  peticion({});
  plat::fs::removeFile(fdatos);
  ASSERT_EQ(::mkfifo(plat::toUtf8(fdatos).c_str(), 0600), 0);
  const auto t0 = std::chrono::steady_clock::now();
  auto r = correr(fini);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(30));
  EXPECT_EQ(r.estado, 1) << r.error;
  auto e = errores();
  ASSERT_EQ(codigos(e), (std::vector<std::string>{"094", "191"}));
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_NE(e[1].descripcion.find("KRO0001.TMP"), std::string::npos) << e[1].descripcion;
  EXPECT_FALSE(plat::fs::exists(plat::fs::join(estado(), "KRODAT.TXT")));
}

TEST_F(Ficheros, DirectoryAsDataFileRefused) {
  peticion({});
  plat::fs::removeFile(fdatos);
  plat::fs::makeDirectories(fdatos);
  auto r = correr(fini);
  EXPECT_EQ(r.estado, 1);
  EXPECT_EQ(codigos(errores()), (std::vector<std::string>{"094", "191"}));
}

TEST_F(Ficheros, DefinitionFilesFoundWithoutRegardToCase) {
  const std::string c = arbol->carpeta();
  ASSERT_TRUE(plat::fs::renameFile(arbol->prn("DEF_IMP.TXT"), plat::fs::join(c, "_PRN/def_imp.txt")));
  ASSERT_TRUE(plat::fs::renameFile(plat::fs::join(c, "_PRN"), plat::fs::join(c, "_prn")));
  ASSERT_TRUE(plat::fs::renameFile(plat::fs::join(c, "_WMF"), plat::fs::join(c, "_wmf")));
  auto r = correr(peticion(arbol->declaracion("A")));
  EXPECT_EQ(r.estado, 0) << r.error;
  EXPECT_TRUE(r.cajas.empty()) << r.error;
  EXPECT_EQ(codigos(errores()), (std::vector<std::string>{"094", "098"}));
}

TEST_F(Ficheros, OemDataConvertedWhenAsked) {
  struct Caso {
    std::string tipo, nombre;
  };
  // "PEÑA" in the OEM code page (Ñ is 0xA5 there, 0xD1 in Windows-1252).
  for (const auto& c : {Caso{" ascii ", "PE\xD1" "A"}, Caso{"ANSI", "PE\xA5" "A"}, Caso{"", "PE\xA5" "A"}}) {
    SCOPED_TRACE(c.tipo);
    auto r = correr(peticion(arbol->declaracion("A", {{"NOM", "PE\xA5" "A"}}), {{"TIPOCARACTERES", c.tipo}}));
    ASSERT_EQ(r.estado, 0) << r.error;
    const auto dump = plat::fs::readFile(plat::fs::join(estado(), "_TMP/KRO_DECLARANTE.TXT")).value_or("");
    EXPECT_NE(dump.find("=" + c.nombre), std::string::npos) << dump;
  }
}

TEST_F(Ficheros, PdfDocumentsReadBack) {
  auto r = correr(peticion(
      [&] {
        auto d = arbol->declaracion("A");
        auto b = arbol->declaracion("B", {{"NIF", "87654321X"}});
        d.insert(d.end(), b.begin(), b.end());
        return d;
      }()));
  ASSERT_EQ(r.estado, 0) << r.error;
  // Each declaration: the administration's copy, then the interested party's.
  const std::vector<std::pair<int, std::string>> documentos{
      {1, "12345678Z"}, {2, "12345678Z"}, {3, "87654321X"}, {4, "87654321X"}};
  for (const auto& [n, nif] : documentos) {
    SCOPED_TRACE(n);
    const std::string f = plat::toUtf8(tmp.file("salida/declaracion-" + std::to_string(n) + ".pdf"));
    ASSERT_TRUE(plat::fs::isFile(plat::fromUtf8(f)));
    const std::string info = plat::testing::runCommand("pdfinfo '" + f + "' 2>&1");
    const size_t p = info.find("Pages:");
    ASSERT_NE(p, std::string::npos) << info;
    EXPECT_EQ(plat::Trim(info.substr(p + 6, info.find('\n', p) - p - 6)), "4") << info;
    EXPECT_NE(info.find(n % 2 ? "Mod.036 - Administraci" : "Mod.036 - Interesado"), std::string::npos) << info;
    EXPECT_NE(plat::testing::runCommand("pdftotext '" + f + "' -").find(nif), std::string::npos);
  }
  EXPECT_FALSE(plat::fs::exists(tmp.file("salida/declaracion-5.pdf")));
}

}  // namespace
}  // namespace quelvar_test
