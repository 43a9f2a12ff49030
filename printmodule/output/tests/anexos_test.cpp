// The annex sheets: pagination and offsets for each layout, sheet 7 with
// both groups, sheet 9 over several pages, and broken definitions.
#include <gtest/gtest.h>

#include "output/GruposAnexos.h"
#include "output/clsGrupos.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/text.h"
#include "salida.h"

namespace salida_test {
namespace {

using Doc = plat::RecordingPagePrinter::Document;
using Page = plat::RecordingPagePrinter::Page;

// Prints one annex sheet from the fixture's data and reads back what the page recorder received.
// The tests compare relative positions, so they depend on the layout's step and not on the
// absolute Y of the definitions.
class Anexos : public Salida {
 protected:
  bool imprimir(const std::string& hoja) {
    clsGrupos g;
    g.strPagina = hoja;
    g.strFicheroDefImp = plat::fs::join(carpeta, "_PRN/DEF_IMP.TXT");
    g.colDatos = datos;
    g.clsGestorImpresion = impresora.get();
    g.clsGestorObjetos = objetos.get();
    g.informe = informe();
    g.strEjemplar = "Ejemplar 1";
    const bool ok = g.Imprimir_Anexos();
    // The document is ended whatever the result, so a failed sheet does not leave it open for the
    // next call.
    impresora->FinalizarDocumento();
    return ok;
  }
  // Joins the pages of all recorded documents in order. Tests with several cases have to clear the
  // recorder before each one, or earlier pages would be counted too.
  std::vector<Page> paginas() const {
    std::vector<Page> out;
    for (const auto& d : plat::pageRecorder().documents())
      for (const auto& p : d.pages) out.push_back(p);
    return out;
  }
  // The texts of a page with their Y, backgrounds left out.
  static std::vector<std::pair<long, std::string>> textos(const Page& p) {
    std::vector<std::pair<long, std::string>> out;
    for (const auto& i : p.items)
      if (!i.picture) out.push_back({i.y, plat::Trim(i.text)});
    return out;
  }
  // The Ys of the texts that begin with a prefix, relative to the first.
  static std::vector<long> pasos(const Page& p, const std::string& prefijo) {
    // Keeps the order of printing and does not sort, so texts printed out of order show up as
    // wrong offsets. Without a match the result is empty.
    std::vector<long> out;
    long base = 0;
    for (const auto& [y, t] : textos(p))
      if (t.rfind(prefijo, 0) == 0) {
        if (out.empty()) base = y;
        out.push_back(y - base);
      }
    return out;
  }
  static std::string numero(int i) {
    std::string s = std::to_string(i);
    // Pads to three digits, 7 to "007", and takes numbers up to 999. The fixed width keeps the
    // prefix "OBS 001" from matching any other line, as "OBS 1" would match "OBS 10".
    return std::string(3 - s.size(), '0') + s;
  }
  void socios(int n) {
    for (int i = 1; i <= n; ++i) {
      auto s = miembro("COLECCION_SOCIOS", "SOCIO");
      // NIFs start at S101 and names at "SOCIO 1", so the prefix "SOCIO" finds the names and not
      // the NIFs.
      poner(s, "SOCIO", "NIF", plat::Variant("S" + std::to_string(100 + i)));
      poner(s, "SOCIO", "NOM", plat::Variant("SOCIO " + std::to_string(i)));
    }
  }
};

TEST_F(Anexos, PartnersAndParticipantsPaginate) {
  // Six partners or three participants fill a page, so 13 partners give 6, 6 and 1. A group that
  // is absent and one that is empty both print nothing and still succeed.
  const struct {
    const char* nombre;
    const char* hoja;
    int miembros;  // -1: no group
    std::vector<size_t> porPagina;
  } casos[] = {{"NoPartners", "04", -1, {}},     {"EmptyGroup", "04", 0, {}},         {"SixPartners", "04", 6, {6}},
               {"SevenPartners", "04", 7, {6, 1}}, {"Thirteen", "04", 13, {6, 6, 1}}, {"ThreeParticipants", "05", 3, {3}},
               {"FourParticipants", "05", 4, {3, 1}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    // Both groups go, so members of the previous case cannot reach this one.
    for (const char* g : {"COLECCION_SOCIOS", "COLECCION_PARTICIPES"})
      if (datos->Exists(g)) datos->Remove(g);
    const bool participes = std::string(c.hoja) == "05";
    const char* grupo = participes ? "COLECCION_PARTICIPES" : "COLECCION_SOCIOS";
    const char* objeto = participes ? "PARTICIPE" : "SOCIO";
    if (c.miembros >= 0) datos->Add(plat::Variant(plat::Collection::create()), grupo);
    for (int i = 1; i <= c.miembros; ++i)
      poner(miembro(grupo, objeto), objeto, "NIF", plat::Variant("M" + std::to_string(100 + i)));
    EXPECT_TRUE(imprimir(c.hoja));
    const auto p = paginas();
    ASSERT_EQ(p.size(), c.porPagina.size());
    const long paso = participes ? anexos::kParticipes.paso : anexos::kSocios.paso;
    // Number of the first member expected on the page. With 13 partners it runs 1, 7, 13, so the
    // pages must hold M101, M107 and M113.
    int siguiente = 1;
    for (size_t k = 0; k < p.size(); ++k) {
      std::vector<long> esperados;
      for (size_t i = 0; i < c.porPagina[k]; ++i) esperados.push_back(static_cast<long>(i) * paso);
      EXPECT_EQ(pasos(p[k], "M"), esperados) << "page " << k + 1;
      // The first member of each page at the definition's Y, the fixed NIF once a page.
      const auto t = textos(p[k]);
      EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const auto& x) { return x.second == "12345678Z"; }), 1);
      EXPECT_EQ(pasos(p[k], "M" + std::to_string(100 + siguiente)), std::vector<long>{0});
      siguiente += static_cast<int>(c.porPagina[k]);
    }
    // No key with the object's name may remain in the data once the sheet is printed.
    EXPECT_FALSE(datos->Exists(objeto));
  }
  // The report is not cleared between cases, so this one check covers them all.
  EXPECT_TRUE(codigos().empty());
}

TEST_F(Anexos, RepeatedFieldsOfAPartnerAndTheLineWithoutKind) {
  socios(2);
  ASSERT_TRUE(imprimir("04"));
  const auto p = paginas();
  ASSERT_EQ(p.size(), 1u);
  const auto t = textos(p[0]);
  // NIF and name of both partners, the fixed NIF; the line without annex kind never.
  EXPECT_EQ(t.size(), 5u);
  // The second name must lie exactly one partner step below the first.
  EXPECT_EQ(pasos(p[0], "SOCIO"), (std::vector<long>{0, anexos::kSocios.paso}));
}

TEST_F(Anexos, Sheet7MixesActivitiesAndEntities) {
  // A page takes four activities and two entities, and the group that needs more pages decides how
  // many there are. Five activities need two and one entity needs one, so two pages come out, the
  // second without entities.
  const struct {
    const char* nombre;
    int actividades, entidades;  // -1: no group
    std::vector<std::pair<size_t, size_t>> porPagina;
  } casos[] = {{"FiveAndOne", 5, 1, {{4, 1}, {1, 0}}},
               {"ActivitiesOnly", 9, -1, {{4, 0}, {4, 0}, {1, 0}}},
               {"EntitiesOnly", -1, 3, {{0, 2}, {0, 1}}},
               {"Neither", -1, -1, {}},
               {"EmptyGroups", 0, 0, {}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    // Removed and then added again only for counts from 0, which keeps "no group" distinct from
    // "empty group".
    for (const char* g : {"COLECCION_ACTIVIDADES", "COLECCION_ENTIDADES"})
      if (datos->Exists(g)) datos->Remove(g);
    if (c.actividades >= 0) datos->Add(plat::Variant(plat::Collection::create()), "COLECCION_ACTIVIDADES");
    if (c.entidades >= 0) datos->Add(plat::Variant(plat::Collection::create()), "COLECCION_ENTIDADES");
    for (int i = 1; i <= c.actividades; ++i)
      poner(miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD"), "ACTIVIDAD", "AE_EPI", plat::Variant("A" + std::to_string(i)));
    for (int i = 1; i <= c.entidades; ++i)
      poner(miembro("COLECCION_ENTIDADES", "ENTIDAD"), "ENTIDAD", "ENT_NIF", plat::Variant("E" + std::to_string(i)));
    EXPECT_TRUE(imprimir("07"));
    const auto p = paginas();
    ASSERT_EQ(p.size(), c.porPagina.size());
    for (size_t k = 0; k < p.size(); ++k) {
      std::vector<long> a, e;
      for (size_t i = 0; i < c.porPagina[k].first; ++i) a.push_back(static_cast<long>(i) * anexos::kActividades.paso);
      for (size_t i = 0; i < c.porPagina[k].second; ++i) e.push_back(static_cast<long>(i) * anexos::kEntidades.paso);
      // Each group is measured from its own first text with its own step. A group that has run out
      // on this page must give an empty list.
      EXPECT_EQ(pasos(p[k], "A"), a) << "page " << k + 1;
      EXPECT_EQ(pasos(p[k], "E"), e) << "page " << k + 1;
    }
  }
  EXPECT_TRUE(codigos().empty());
}

TEST_F(Anexos, ObservationsContinueOnFurtherPages) {
  // Thirty lines fill a page, so 65 give 30, 30 and 5, and 200 give six full pages and one of 20.
  // A second address alone is enough for a page, which then holds no observation.
  const struct {
    const char* nombre;
    const char *via1, *via2;
    int lineas;
    std::vector<size_t> porPagina;
  } casos[] = {{"Nothing", "", "", 0, {}},          {"SecondAddressOnly", "", "CALLE", 0, {0}},
               {"OnePage", "", "", 30, {30}},        {"ThreePages", "VIA", "", 65, {30, 30, 5}},
               {"BeyondThe16BitOffset", "", "", 200, {30, 30, 30, 30, 30, 30, 20}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    if (datos->Exists("COLECCION_OBSERVACIONES")) datos->Remove("COLECCION_OBSERVACIONES");
    // Both addresses are written in every case, also when empty, so that one from an earlier case
    // does not bring a page of its own.
    poner("DECLARACION", "DA_VIA_1", plat::Variant(c.via1));
    poner("DECLARACION", "DA_VIA_2", plat::Variant(c.via2));
    // With no lines the group removed above stays absent, so the first two cases run without any
    // observations.
    for (int i = 1; i <= c.lineas; ++i) observacion("OBS " + numero(i));
    EXPECT_TRUE(imprimir("09"));
    const auto p = paginas();
    ASSERT_EQ(p.size(), c.porPagina.size());
    int siguiente = 1;
    for (size_t k = 0; k < p.size(); ++k) {
      std::vector<long> esperados;
      for (size_t i = 0; i < c.porPagina[k]; ++i) esperados.push_back(static_cast<long>(i) * anexos::kObservaciones.paso);
      EXPECT_EQ(pasos(p[k], "OBS"), esperados) << "page " << k + 1;
      // A page printed just for the address has no first line to look for.
      if (c.porPagina[k] > 0) { EXPECT_EQ(pasos(p[k], "OBS " + numero(siguiente)), std::vector<long>{0}); }
      const auto t = textos(p[k]);
      EXPECT_EQ(std::count_if(t.begin(), t.end(), [](const auto& x) { return x.second == "12345678Z"; }), 1);
      siguiente += static_cast<int>(c.porPagina[k]);
    }
  }
  EXPECT_TRUE(codigos().empty());
}

// Sound behaviour: a sheet that cannot print whole is reported.
TEST_F(Anexos, ABrokenDefinitionFailsTheSheetWithItsEntry) {
  const std::string bien = defImp();
  // Works on a copy, so each case breaks the intact definitions in a single place. The check on i
  // shows at once if the text to replace is no longer in them.
  auto cambiar = [&](const std::string& de, const std::string& a) {
    std::string s = bien;
    const size_t i = s.find(de);
    EXPECT_NE(i, std::string::npos) << de;
    s.replace(i, de.size(), a);
    return s;
  };
  const std::string otraLinea = "C@3609@2200@600@@0@@30@T@I@X@@@75@Otra@N\r\n";
  const struct {
    const char* nombre;
    std::string definiciones;
    const char* hoja;
    bool fichero;  // the definitions file is there
  } casos[] = {
      {"TwoObservationLines", bien + otraLinea, "09", true},
      {"NoLinesPerPage", defImp(-1), "09", true},
      {"ZeroLinesPerPage", defImp(0), "09", true},
      {"YNotWhole", cambiar("C@3604@1000@600@", "C@3604@10x0@600@"), "04", true},
      {"NoFile", bien, "04", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    plat::pageRecorder().clear();
    // Entries and boxes are emptied for each case, since the checks below expect exactly one entry
    // and look at the first box.
    entradas->Clear();
    boxes().clear();
    // Both sheets need something to print: with no data they would succeed without any page and
    // the broken definition would go unnoticed.
    if (!datos->Exists("COLECCION_OBSERVACIONES")) observacion("UNA LINEA");
    if (!datos->Exists("COLECCION_SOCIOS")) socios(1);
    plat::fs::writeFile(plat::fs::join(carpeta, "_PRN/DEF_IMP.TXT"), c.definiciones);
    // Written first and removed afterwards, so no definitions from the previous case are left to
    // be found.
    if (!c.fichero) plat::fs::removeFile(plat::fs::join(carpeta, "_PRN/DEF_IMP.TXT"));
    EXPECT_FALSE(imprimir(c.hoja));
    // No page may come out, not even a partial one, though there is data to print.
    EXPECT_TRUE(paginas().empty());
    ASSERT_EQ(codigos(), std::vector<std::string>{"173"});
    EXPECT_NE(descripciones()[0].find(std::string("Ejemplar 1, hoja ") + c.hoja), std::string::npos)
        << descripciones()[0];
    if (!c.fichero) {
      // A missing file is also announced in a message box, besides the entry in the report.
      ASSERT_FALSE(boxes().boxes().empty());
      EXPECT_EQ(boxes().boxes()[0].title, "Cargar datos");
    }
  }
}

// Sound behaviour: a member whose texts fail leaves no key behind. The
// texts fail on a model whose partner has two properties of one counter.
TEST_F(Anexos, AFailedMemberLeavesNoKey) {
  socios(2);
  std::string pro = plat::fs::readFile(plat::fs::join(instalado(), "_OBJ/OBJ_PRO.TXT")).value_or("");
  const size_t i = pro.find("|60||387|");
  ASSERT_NE(i, std::string::npos);
  // Replaces the nine characters found with nine others, giving counter 386 in place of 387. The
  // changed model goes to the temporary folder and the installed one stays intact.
  pro.replace(i, 9, "|60||386|");
  plat::fs::writeFile(tmp.file("OBJ_PRO.TXT"), pro);
  auto almacen = std::make_shared<clsInterfazAlmac>();
  almacen->strFicheroObjetos(plat::fs::join(instalado(), "_OBJ/OBJ_OBJ.TXT"));
  almacen->strFicheroPropiedades(tmp.file("OBJ_PRO.TXT"));
  auto doble = std::make_shared<clsgestorObjetos>();
  ASSERT_TRUE(doble->booCargarGestorObjetos(almacen));
  // imprimir takes the manager from objetos, so the swap makes it use the faulty model. The second
  // swap brings the good one back for the last print.
  std::swap(objetos, doble);
  EXPECT_FALSE(imprimir("04"));
  std::swap(objetos, doble);
  EXPECT_FALSE(datos->Exists("SOCIO"));
  EXPECT_EQ(codigos(), std::vector<std::string>{"173"});
  EXPECT_TRUE(paginas().empty());
  // The next copy's sheet meets no key left behind.
  entradas->Clear();
  EXPECT_TRUE(imprimir("04"));
  EXPECT_EQ(paginas().size(), 1u);
}

TEST_F(Anexos, APrinterFailureFailsTheSheet) {
  socios(1);
  plat::pageRecorder().setFailing(true);
  EXPECT_FALSE(imprimir("04"));
  // Turned off before the checks, because a failing ASSERT leaves the test at once and would leave
  // the shared recorder failing.
  plat::pageRecorder().setFailing(false);
  ASSERT_EQ(codigos(), std::vector<std::string>{"173"});
  // The entry must go on for more than 40 characters after copy and sheet, so a bare prefix
  // without a reason does not pass.
  EXPECT_GT(descripciones()[0].size(), std::string("Ejemplar 1, hoja 04: ").size() + 40);
}

}  // namespace
}  // namespace salida_test
