#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/files.h"
#include "platform/testing.h"
#include "shell/B_Utilidades_Comun.h"

namespace {

class Utilidades : public plat::testing::Test {
 protected:
  plat::testing::TempDir dir;
};

TEST_F(Utilidades, IniPathFromFolderAndName) {
  const std::string win = plat::fs::windowsFolder();
  const std::string actual = plat::fs::fromNative(std::filesystem::current_path());
  struct Row {
    std::string carpeta, fichero, esperado;
  };
  const Row rows[] = {
      {"($WINDIR)", "KRO.INI", win + (win.back() == '/' ? "" : "/") + "KRO.INI"},
      {"  ($windir) ", "KRO.INI", win + (win.back() == '/' ? "" : "/") + "KRO.INI"},
      {"/datos", "A.INI", "/datos/A.INI"},
      {"/datos/", " A.INI ", "/datos/A.INI"},
      {"", "A.INI", actual + "/A.INI"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.carpeta);
    EXPECT_EQ(strRutaFicheroINI(r.carpeta, r.fichero), r.esperado);
  }
}

TEST_F(Utilidades, ReadsTheWholeValueAndReportsFailedWrites) {
  const std::string largo(1500, 'x');
  EscribirINICarpeta(dir.path(), "P.INI", "Opciones", "Largo", largo);
  EscribirINIFichero(dir.file("P.INI"), "Opciones", "Idioma", "E");
  EXPECT_EQ(LeerINI(dir.path(), "p.ini", "OPCIONES", "largo", "C"), largo);
  EXPECT_EQ(LeerINI(dir.path(), "P.INI", "Opciones", "Idioma", "C"), "E");
  EXPECT_EQ(LeerINI(dir.path(), "P.INI", "Opciones", "Falta", "C"), "C");
  EXPECT_EQ(LeerINI(dir.path(), "NO.INI", "Opciones", "Idioma", "C"), "C");
  EscribirINICarpeta("($WINDIR)", "KRO.INI", "OPCIONES IMPRESION", "Impresora", "PDF");
  EXPECT_EQ(LeerINI("($WINDIR)", "KRO.INI", "OPCIONES IMPRESION", "Impresora", ""), "PDF");
  EXPECT_TRUE(boxes().boxes().empty());

  EscribirINIFichero(dir.file("NO/HAY/A.INI"), "S", "K", "V");
  EscribirINICarpeta(dir.file("NO/HAY"), "A.INI", "S", "K", "V");
  ASSERT_EQ(boxes().boxes().size(), 2u);
  for (const auto& b : boxes().boxes()) EXPECT_EQ(b.title, "Leer INI");
}

class Lanzar : public Utilidades {
 protected:
  std::string salida = dir.file("salida.txt");
  std::string lineas() { return plat::fs::readFile(salida).value_or("<nada>"); }
};

TEST_F(Lanzar, WaitsForTheChildWithItsArgumentsIntact) {
  EXPECT_TRUE(booLanzarProceso(ORVANE_PROCESO_PRUEBA, {salida, "uno dos", " tres ", "DORMIR"}, true));
  // The child writes its file only after its sleep: it is there when the wait ends.
  EXPECT_EQ(lineas(), "uno dos\n tres \nDORMIR\n");
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(Lanzar, WithoutWaitReturnsAtOnce) {
  // The child writes only once the test opens its gate: a launch that waited
  // for it would return after the child's own bound, with the file written.
  EXPECT_TRUE(booLanzarProceso(ORVANE_PROCESO_PRUEBA, {salida, "ESPERAR"}, false));
  EXPECT_FALSE(plat::fs::exists(salida));
  ASSERT_TRUE(plat::fs::writeFile(salida + ".puerta", "S"));
  for (int i = 0; i < 600 && !plat::fs::exists(salida); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(lineas(), "ESPERAR\n");
}

TEST_F(Lanzar, FailuresAnswerFalseAfterTheBox) {
  struct Row {
    const char* nombre;
    std::string programa;
    std::vector<std::string> args;
    bool esperar;
  };
  const Row rows[] = {
      {"missing, waiting", dir.file("no existe"), {}, true},
      {"missing, not waiting", dir.file("no existe"), {}, false},
      {"killed by a signal", ORVANE_PROCESO_PRUEBA, {salida, "ABORTAR"}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.nombre);
    boxes().clear();
    EXPECT_FALSE(booLanzarProceso(r.programa, r.args, r.esperar));
    ASSERT_EQ(boxes().boxes().size(), 1u);
    EXPECT_EQ(boxes().boxes()[0].title, "booLanzarProceso");
  }
  boxes().clear();
  EXPECT_TRUE(booLanzarProceso("   ", {"x"}, true));
  EXPECT_TRUE(boxes().boxes().empty());
}

}  // namespace

#include "shell_fixture.h"

namespace {

class Tab : public shell_test::ShellTest {};

TEST_F(Tab, EnterMovesToTheNextFieldAndIsSwallowed) {
  auto f = showForm(plat::forms::FormSpec{"F_TAB", plat::forms::FormKind::Dialog, "Tab", 3000, 1500, 0, 0, 0, false, {},
                                          {{"TextBox", "txt", 0, 120, 120, 2000, 285},
                                           {"TextBox", "txt", 1, 120, 600, 2000, 285}}});
  std::vector<plat::Variant> ninguno;
  f->control("txt", 0)->invoke("SetFocus", ninguno);
  ASSERT_EQ(f->activeControl(), f->control("txt", 0));
  std::int16_t tecla = 13;
  EnviarTecla_Tab(tecla);
  EXPECT_EQ(tecla, 0);
  EXPECT_EQ(f->activeControl(), f->control("txt", 1));
  EXPECT_TRUE(boxes().boxes().empty());
}

}  // namespace
