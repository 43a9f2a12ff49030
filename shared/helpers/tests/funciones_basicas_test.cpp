#include "helpers/FuncionesBasicas.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/testing.h"

namespace FB = FuncionesBasicas;

namespace {

// None of these procedures shows a box.
class FuncionesBasicasTest : public plat::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(boxes().count(), 0u);
    plat::testing::Test::TearDown();
  }
};

TEST_F(FuncionesBasicasTest, IniValueIsReadWholeAndMissingGivesDefault) {
  std::string f = tmp.file("Parametros.ini");
  std::string longPath = "/datos/" + std::string(400, 'x') + "/Año";
  ASSERT_NE(FB::INI_intEscribirString(f, "Parametros", "FICHERODATOS", longPath), 0);
  EXPECT_EQ(FB::INI_strLeerString(f, "parametros", "ficherodatos", ""), longPath);
  EXPECT_EQ(FB::INI_strLeerString(f, "Parametros", "Falta", "  def "), "  def ");
  EXPECT_EQ(FB::INI_strLeerString(tmp.file("no.ini"), "Parametros", "FICHERODATOS", "d"), "d");
  // A file named without a folder lives in the Windows folder.
  ASSERT_NE(FB::INI_intEscribirString("KRO.INI", "PROGRAMAS DE AYUDA", "QX02", "/opt/Qx02"), 0);
  EXPECT_TRUE(plat::fs::exists(FB::strGetWindowsDirectory() + "/KRO.INI"));
  EXPECT_EQ(FB::INI_strLeerString("kro.ini", "programas de ayuda", "qx02", ""), "/opt/Qx02");
}

TEST_F(FuncionesBasicasTest, IniWriteIntoUnwritablePlaceAnswersZero) {
  EXPECT_EQ(FB::INI_intEscribirString(tmp.file("falta/sub/x.ini"), "S", "K", "V"), 0);
}

TEST_F(FuncionesBasicasTest, IniSectionKeysUncapped) {
  std::string f = tmp.write("k.ini", "[Uno]\r\nA=1\r\nB=2\r\n[Dos]\r\nC=3\r\n");
  std::vector<std::string> keys{"old"};
  EXPECT_EQ(FB::INI_intLeerSeccion(f, "uno", keys), 2);
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(FB::INI_intLeerSeccion(f, "Tres", keys), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{""}));
  EXPECT_EQ(FB::INI_intLeerSeccion(tmp.file("no.ini"), "Uno", keys), 0);
  EXPECT_EQ(keys, (std::vector<std::string>{""}));

  // Far more names than Windows' 4096-character INI section buffer held.
  std::string big = "[Muchas]\r\n";
  for (int k = 0; k < 700; ++k) big += "CLAVE_NUMERO_" + std::to_string(k) + "=x\r\n";
  std::string g = tmp.write("big.ini", big);
  ASSERT_EQ(FB::INI_intLeerSeccion(g, "Muchas", keys), 700);
  EXPECT_EQ(keys.back(), "CLAVE_NUMERO_699");
}

TEST_F(FuncionesBasicasTest, FoldersAndNames) {
  std::string t = FB::strGetTempPath();
  ASSERT_FALSE(t.empty());
  EXPECT_EQ(t.back(), '/');
  EXPECT_EQ(FB::strGetWindowsDirectory(), plat::fs::windowsFolder());
  EXPECT_FALSE(FB::strGetComputerName().empty());
  EXPECT_TRUE(FB::strGetShortFileName("   ").isEmpty());
  EXPECT_EQ(FB::strGetShortFileName("/no/Existe.txt"), plat::Variant("/no/Existe.txt"));

  EXPECT_TRUE(FB::booExisteFile(tmp.path()));
  EXPECT_TRUE(FB::booExisteFile(tmp.write("Fichero.TXT", "x")));
  EXPECT_TRUE(FB::booExisteFile(tmp.file("fichero.txt")));
  EXPECT_FALSE(FB::booExisteFile(tmp.file("otro.txt")));
  EXPECT_FALSE(FB::booExisteFile("  "));
}

TEST_F(FuncionesBasicasTest, AddSeparatorKeepsCase) {
  struct Row { const char* in; const char* out; };
  for (const Row& r : {Row{"  /Datos/Año  ", "/Datos/Año/"}, Row{"/Datos/", "/Datos/"},
                       Row{"", "/"}, Row{"   ", "/"}, Row{"c:\\x", "c:\\x/"}}) {
    EXPECT_EQ(FB::strAddBS(r.in), r.out) << r.in;
  }
  EXPECT_TRUE(FB::booStrVacio("   "));
  EXPECT_TRUE(FB::booStrVacio(""));
  EXPECT_FALSE(FB::booStrVacio(" \t "));  // only spaces are blank
}

TEST_F(FuncionesBasicasTest, NumberAlignment) {
  struct Row { const char* num; int width; const char* fill; const char* right; const char* left; };
  const Row rows[] = {
      {"-12", 5, "0", "-0012", "-1200"},
      {"123456", 4, "0", "3456", "1234"},
      {"+7", 3, "0", "+07", "+70"},
      {"7", 0, "0", "", ""},
      {"-7", 1, "0", "-", "-"},        // a room of 0 leaves the sign alone
      {"7", 3, "", "7", "7"},          // no fill character: unpadded
      {" 6", 2, "0", " 6", " 6"},      // only + and - are signs
      {"123", -2, "0", "123", "123"},  // negative room: unchanged
      {"42", 6, "*x", "****42", "42****"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(FB::strAlinNumeroDer(r.num, static_cast<std::int16_t>(r.width), r.fill), r.right)
        << r.num << " " << r.width;
    EXPECT_EQ(FB::strAlinNumeroIzq(r.num, static_cast<std::int16_t>(r.width), r.fill), r.left)
        << r.num << " " << r.width;
  }
  EXPECT_EQ(FB::strAlinNumeroDer("5", 3), "005");
}

TEST_F(FuncionesBasicasTest, TextAlignment) {
  struct Row { const char* s; int width; const char* fill; const char* izq; const char* cen; const char* der; };
  const Row rows[] = {
      {"ab", 5, "#", "ab###", "#ab##", "###ab"},
      {"ab", 7, "#", "ab#####", "###ab##", "#####ab"},
      {"ab", 3, "#", "ab#", "#ab", "#ab"},
      {"ab", 9, "#", "ab#######", "###ab####", "#######ab"},
      {"ab", 6, "#", "ab####", "##ab##", "####ab"},
      {"abcdef", 3, "#", "abc", "abc", "def"},
      {"ab", 5, "", "ab", "ab", "ab"},
      {"ab", -1, "#", "ab", "ab", "ab"},
  };
  for (const Row& r : rows) {
    auto w = static_cast<std::int16_t>(r.width);
    EXPECT_EQ(FB::strAlinCadenaIzq(r.s, w, r.fill), r.izq) << r.s << " " << r.width;
    EXPECT_EQ(FB::strAlinCadenaCen(r.s, w, r.fill), r.cen) << r.s << " " << r.width;
    EXPECT_EQ(FB::strAlinCadenaDer(r.s, w, r.fill), r.der) << r.s << " " << r.width;
  }
  EXPECT_EQ(FB::strAlinCadenaDer("ab", 4), "  ab");
}

TEST_F(FuncionesBasicasTest, RoundingHalvesTowardZero) {
  struct Row { double x; int d; double out; };
  const Row rows[] = {
      {2.5, 0, 2},      {-2.5, 0, -2},     {2.51, 0, 3},     {-2.51, 0, -3},
      {0.125, 2, 0.12}, {-0.125, 2, -0.12}, {7, 0, 7},       {25, -1, 20},
      {26, -1, 30},     {1234.5678, 2, 1234.57}, {-7, 0, -7}, {0.5, 0, 0},
  };
  for (const Row& r : rows) {
    plat::Variant v = FB::dblRound(r.x, static_cast<std::int16_t>(r.d));
    ASSERT_EQ(v.type(), plat::VarType::Double) << r.x;
    EXPECT_DOUBLE_EQ(v.dbl(), r.out) << r.x << " " << r.d;
  }
  EXPECT_TRUE(FB::dblRound(0.5, 400).isEmpty());  // the scaling overflows
  EXPECT_TRUE(FB::dblRound(1.5e-10, 320).isEmpty());
  EXPECT_EQ(FB::dblMax(1, 2), 2);
  EXPECT_EQ(FB::dblMin(1, 2), 1);
}

TEST_F(FuncionesBasicasTest, Splitting) {
  struct Row { std::string line, sep; std::vector<std::string> pieces; int count; };
  const Row rows[] = {
      {"a,,b", ",", {"a", "", "b"}, 3},
      {",a", ",", {"", "a"}, 2},
      {"a,", ",", {"a"}, 1},
      {"x", ",", {"x"}, 1},
      {"", ",", {""}, 0},
      {"ab--cd", "--", {"ab", "cd"}, 2},
      {"a|b|c", "", {"a|b|c"}, 1},  // an empty separator: the whole line
  };
  for (const Row& r : rows) {
    std::vector<std::string> out{"previo", "x"};
    EXPECT_EQ(FB::intTrocear(r.line, r.sep, out), r.count) << r.line;
    EXPECT_EQ(out, r.pieces) << r.line;
  }
  std::vector<std::string> kept{"kept"};
  EXPECT_EQ(FB::intTrocear(std::string(32768, 'a'), ",", kept), 0);
  EXPECT_EQ(kept, (std::vector<std::string>{"kept"}));

  // The 16-bit count stops the split at 32767 pieces.
  std::vector<std::string> many;
  EXPECT_EQ(FB::intTrocear(std::string(32767, ','), ",", many), 32767);
  EXPECT_EQ(many.size(), 32767u);
}

TEST_F(FuncionesBasicasTest, Replacing) {
  struct Row { const char* t; const char* o; const char* r; bool cs; int n; const char* out; };
  const Row rows[] = {
      {"Aaa", "a", "b", true, 1, "Aba"},
      {"Aaa", "a", "b", false, 1, "baa"},
      {"Aaa", "a", "b", false, -1, "bbb"},
      {"a", "a", "ab", true, 3, "abbb"},     // a bounded count matches in place
      {"aXa", "a", "ab", true, -1, "abXab"},  // unbounded: goes on after the inserted text
      {"AxA", "a", "Ab", false, -1, "AbxAb"},
      {"aabb", "ab", "a", true, -1, "aa"},
      {"", "a", "b", true, 1, ""},
      {"abc", "", "x", true, 1, "abc"},
      {"abc", "b", "x", true, 0, "abc"},
      {"abc", "z", "x", true, -1, "abc"},
  };
  for (const Row& r : rows)
    EXPECT_EQ(FB::strSustituirString(r.t, r.o, r.r, r.cs, static_cast<std::int16_t>(r.n)), r.out)
        << r.t << " " << r.o << " " << r.r << " " << r.n;
  EXPECT_EQ(FB::strSustituirString("Aaa", "a", "b"), "Aba");
  // More replacements than a 16-bit count holds.
  EXPECT_EQ(FB::strSustituirString(std::string(40000, 'a'), "a", "b", true, -1),
            std::string(40000, 'b'));
}

TEST_F(FuncionesBasicasTest, EmptyingCollections) {
  plat::ColRef c = plat::Collection::create();
  c->Add(plat::Variant("x"), "A");
  c->Add(plat::Variant("y"));
  plat::ColRef same = c;
  EXPECT_EQ(FB::lngClearColeccion(c), 2);
  EXPECT_EQ(c->Count(), 0);
  c->Add(plat::Variant("z"));
  EXPECT_EQ(FB::lngBorrarColeccion(c), 1);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(same->Count(), 0);
  EXPECT_EQ(FB::lngBorrarColeccion(c), 0);
  EXPECT_EQ(FB::lngClearColeccion(nullptr), 0);
}

TEST_F(FuncionesBasicasTest, OemAnsiTables) {
  // ñ Ñ á é í ó ú ü ç in code page 850.
  EXPECT_EQ(FB::strAnsiToOem("ñÑáéíóúüç"), "\xA4\xA5\xA0\x82\xA1\xA2\xA3\x81\x87");
  EXPECT_EQ(FB::strOemToAnsi("\xA4\xA5\xA0\x82\xA1\xA2\xA3\x81\x87"), "ñÑáéíóúüç");
  EXPECT_EQ(FB::strAnsiToOem("€ 1"), "? 1");
  EXPECT_EQ(FB::strAnsiToOem("NIF 12345678Z"), "NIF 12345678Z");
  int both = 0;
  for (int b = 0; b < 256; ++b) {
    std::string oem(1, static_cast<char>(b));
    std::string ansi = FB::strOemToAnsi(oem);
    ASSERT_EQ(ansi.size(), 1u);
    if (ansi != "?" || b == '?') {
      ++both;
      EXPECT_EQ(FB::strAnsiToOem(ansi), oem) << "OEM byte " << b;
    }
    std::string a(1, static_cast<char>(b));
    std::string o = FB::strAnsiToOem(a);
    if (o != "?" || b == '?') {
      EXPECT_EQ(FB::strOemToAnsi(o), a) << "ANSI byte " << b;
    }
  }
  EXPECT_GT(both, 200);
}

}  // namespace
