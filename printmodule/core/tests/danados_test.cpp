// A data file that is not whole prints nothing and answers with a grave
// entry; a document that cannot be written whole is no printed copy; a full
// disk is a failure, never an exit 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "comun.h"
#include "platform/files.h"
#include "platform/text.h"

namespace quelvar_test {
namespace {

struct Danado {
  const char* caso;
  // The damaged data file from the whole one, of two declarations.
  std::function<std::string(const std::string&)> danar;
  std::string codigo;
  std::string descripcion;  // "{n}" stands for the number of the file's last line
};

void PrintTo(const Danado& d, std::ostream* os) { *os << d.caso; }

// Where line n (from 1) of a file of CR LF lines begins.
size_t Inicio(const std::string& f, int n) {
  size_t p = 0;
  for (int i = 1; i < n; ++i) p = f.find("\r\n", p) + 2;
  return p;
}

class DatosDanados : public Quelvar, public ::testing::WithParamInterface<Danado> {};

TEST_P(DatosDanados, PrintNothingAndAnswerAGraveEntry) {
  Lineas lineas = arbol->declaracion("PRIMERA");
  const Lineas segunda = arbol->declaracion("SEGUNDA");
  lineas.insert(lineas.end(), segunda.begin(), segunda.end());
  const std::string ini = peticion(lineas);
  ASSERT_TRUE(plat::fs::writeFile(fdatos, GetParam().danar(fichero(lineas))));
  auto r = correr(ini);
  EXPECT_EQ(r.estado, 1) << r.error;
  const auto e = errores();
  ASSERT_EQ(codigos(e), (std::vector<std::string>{"094", GetParam().codigo})) << r.error;
  std::string texto = GetParam().descripcion;
  if (auto p = texto.find("{n}"); p != std::string::npos) texto.replace(p, 3, std::to_string(lineas.size()));
  EXPECT_EQ(e[1].tipo, "GRV");
  EXPECT_EQ(e[1].descripcion, texto);
  EXPECT_EQ(plat::fs::listFolder(tmp.file("salida")), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Casos, DatosDanados,
    ::testing::Values(
        Danado{"CutInsideTheLastRecord", [](const std::string& f) { return f.substr(0, f.size() - 20); }, "196",
               "El fichero de datos está dañado o cortado en la línea:\xA0" "{n}"},
        Danado{"LastLineWithoutItsCrLf", [](const std::string& f) { return f.substr(0, f.size() - 2); }, "196",
               "El fichero de datos está dañado o cortado en la línea:\xA0" "{n}"},
        Danado{"ARecordShort",
               [](const std::string& f) {
                 std::string d = f;
                 d.erase(Inicio(d, 3) + 5, 1);
                 return d;
               },
               "196", "El fichero de datos está dañado o cortado en la línea:\xA0" "3"},
        Danado{"ARecordLong",
               [](const std::string& f) {
                 std::string d = f;
                 d.insert(Inicio(d, 2) + 5, "X");
                 return d;
               },
               "196", "El fichero de datos está dañado o cortado en la línea:\xA0" "2"},
        Danado{"Empty", [](const std::string&) { return std::string(); }, "197",
               "El fichero de datos no contiene ninguna declaración"},
        Danado{"BlankLinesOnly", [](const std::string&) { return std::string("\r\n   \r\n"); }, "197",
               "El fichero de datos no contiene ninguna declaración"}),
    [](const ::testing::TestParamInfo<Danado>& i) { return std::string(i.param.caso); });

class Escritura : public Quelvar {
 protected:
  // The run with every file it writes limited to `bytes` (a write past it
  // fails, as on a full disk).
  Ejecucion correrLimitado(const std::string& ini, long bytes) {
    return ejecutar("/bin/sh", {"-c", "trap '' XFSZ; ulimit -f " + std::to_string(bytes / 512) + "; exec \"$0\" \"$@\"",
                                arbol->programa(), ini},
                    tmp.path(), {}, {{"XDG_STATE_HOME", plat::toUtf8(tmp.file("state"))}});
  }
};

TEST_F(Escritura, APdfTheDiskCannotHoldFailsItsCopyAndLeavesNoFile) {
  auto whole = correr(peticion(arbol->declaracion("ENTERA")));
  ASSERT_EQ(whole.estado, 0) << whole.error;
  const auto tamano = plat::fs::fileSize(tmp.file("salida/declaracion-1.pdf"));
  ASSERT_TRUE(tamano && *tamano > 4096) << "the sheets' PDF is too small to cut";
  plat::fs::removeFile(tmp.file("salida/declaracion-1.pdf"));
  plat::fs::removeFile(tmp.file("salida/declaracion-2.pdf"));

  // Room for the request's own files, not for the whole document.
  auto r = correrLimitado(peticion(arbol->declaracion("CORTADA")), static_cast<long>(*tamano * 3 / 4));
  EXPECT_EQ(r.estado, 1) << r.error;
  const auto c = codigos(errores());
  EXPECT_NE(std::find(c.begin(), c.end(), "173"), c.end()) << ::testing::PrintToString(c);
  EXPECT_EQ(std::find(c.begin(), c.end(), "098"), c.end()) << ::testing::PrintToString(c);
  EXPECT_EQ(plat::fs::listFolder(tmp.file("salida")), std::vector<std::string>{});
}

TEST_F(Escritura, APdfNameTooLongFailsItsCopy) {
  auto r = correr(peticion(arbol->declaracion("LARGA"), {{"IMPRESORA", "PDF:" + tmp.file(std::string(300, 'n') + ".pdf")}}));
  EXPECT_EQ(r.estado, 1) << r.error;
  const auto c = codigos(errores());
  EXPECT_NE(std::find(c.begin(), c.end(), "173"), c.end()) << ::testing::PrintToString(c);
  EXPECT_EQ(std::find(c.begin(), c.end(), "098"), c.end()) << ::testing::PrintToString(c);
}

}  // namespace
}  // namespace quelvar_test
