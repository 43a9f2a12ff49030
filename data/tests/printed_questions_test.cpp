// What a sheet prints beside a user's answer is the question the screen asked.
// printed_questions.tsv pairs each printed property a screen sets with the
// caption that asks for it and names the subject both share, in each
// language; the subject must appear in the screen's caption, in the model's
// description (the validation messages name the field by it) and in every
// caption a sheet prints for the property. BLOQUE rows hold the sheet's
// heading over the field's block to the screen's heading instead. The rows
// were read against the screens once; a description or caption that drifts
// to another subject fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "data_files.h"
#include "datagen.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "platform/text.h"

namespace {

std::vector<datatest::Row> filas(const std::string& tabla) {
  auto db = datatest::openDb("Orvane_BDL.MDB");
  auto rs = db->query("SELECT * FROM [" + tabla + "]");
  std::vector<datatest::Row> out;
  for (; !rs.eof(); rs.moveNext()) {
    datatest::Row r;
    for (long c = 0; c < rs.columnCount(); ++c) r[rs.columnName(c)] = rs.text(c);
    out.push_back(r);
  }
  return out;
}

// What a sheet writes beside or above a field's frame; a tick's caption is
// its ROTULO.
bool rotulado(const datagen::SheetElement& e) {
  return e.kind == "ROTULO" || ((e.kind == "CASILLA" || e.kind == "MIEMBRO") && e.caption != '-');
}

// Letter case and accents aside; Ñ and Ç are letters of their own.
std::string plano(const std::string& s) {
  static const char kPlanas[] = "AAAAAA--EEEEIIII--OOOOO--UUUUY--AAAAAA--EEEEIIII--OOOOO--UUUUY-Y";
  std::string u = plat::UCase(s);
  for (char& c : u) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0xC0 && kPlanas[b - 0xC0] != '-') c = kPlanas[b - 0xC0];
  }
  return u;
}

bool esLetraODigito(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || b >= 0xC0;
}

// The subject as words of the text: it starts where a word starts.
bool nombra(const std::string& texto, const std::string& tema) {
  const std::string t = plano(texto), m = plano(tema);
  for (auto i = t.find(m); i != std::string::npos; i = t.find(m, i + 1))
    if (i == 0 || !esLetraODigito(t[i - 1])) return true;
  return false;
}

class PrintedQuestions : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    const std::string source = plat::fromUtf8(ORVANE_DATA_SOURCE_DIR);
    tabla = datagen::readTable(plat::fs::join(source, "tests/printed_questions.tsv"));
    datagen::Model main, print;
    datagen::readModel(plat::fs::join(source, "model/OBJETOS.tsv"), main, print);
    hojas = datagen::readSheets(plat::fs::join(source, "sheets"), print);
    modelo = datatest::mainModel();
    for (const auto& r : filas("DEFINICIONES_PAN"))
      rotulos[{r.at("PANTALLA"), r.at("CONTROL") + "(" + r.at("INDICE") + ")"}] = r;
  }

  // Every caption the sheets print for the property, as "sheet: text".
  std::vector<std::pair<std::string, std::string>> Impresos(const std::string& o, const std::string& p,
                                                            bool euskera) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& h : hojas)
      for (const auto& e : h.elements)
        if (rotulado(e) && e.object == o && e.property == p)
          out.emplace_back(e.where, euskera ? e.desEus : e.desCas);
    return out;
  }

  // The heading the sheet prints above each frame of the property.
  std::vector<std::pair<std::string, std::string>> Encabezados(const std::string& o, const std::string& p,
                                                               bool euskera) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& h : hojas)
      for (const auto& e : h.elements) {
        if ((e.kind != "CASILLA" && e.kind != "MIEMBRO") || e.object != o || e.property != p) continue;
        const datagen::SheetElement* encima = nullptr;
        for (const auto& t : h.elements)
          if (t.kind == "TEXTO" && t.r.y < e.r.y && (!encima || t.r.y > encima->r.y)) encima = &t;
        out.emplace_back(e.where, encima ? (euskera ? encima->desEus : encima->desCas) : std::string());
      }
    return out;
  }

  datagen::Table tabla;
  std::vector<datagen::Sheet> hojas;
  datatest::Model modelo;
  std::map<std::pair<std::string, std::string>, datatest::Row> rotulos;
};

TEST_F(PrintedQuestions, EachPrintedAnswerIsCaptionedWithTheQuestionItsScreenAsked) {
  ASSERT_FALSE(tabla.rows.empty());
  for (size_t i = 0; i < tabla.rows.size(); ++i) {
    const std::string o = tabla.cell(i, "OBJETO"), p = tabla.cell(i, "PROPIEDAD");
    const std::string control = tabla.cell(i, "CONTROL") + "(" + tabla.cell(i, "INDICE") + ")";
    SCOPED_TRACE(plat::toUtf8(tabla.file + ":" + std::to_string(tabla.lines[i]) + " " + o + "." + p + " " +
                              tabla.cell(i, "PANTALLA") + " " + control));
    auto rotulo = rotulos.find({tabla.cell(i, "PANTALLA"), control});
    ASSERT_NE(rotulo, rotulos.end()) << "no caption of the screen";
    const bool bloque = tabla.cell(i, "ROTULO") == "BLOQUE";
    ASSERT_TRUE(bloque || tabla.cell(i, "ROTULO") == "CAMPO");
    const datatest::Row* propiedad = modelo.find(o, p);
    ASSERT_NE(propiedad, nullptr);
    for (const bool euskera : {false, true}) {
      const std::string tema = tabla.cell(i, euskera ? "TEMA_EUS" : "TEMA_CAS");
      const char* columna = euskera ? "DES_EUS" : "DES_CAS";
      ASSERT_FALSE(plat::Trim(tema).empty());
      auto ver = [&](const std::string& donde, const std::string& texto) {
        EXPECT_TRUE(nombra(texto, tema)) << donde << " '" << plat::toUtf8(texto) << "' does not name '"
                                         << plat::toUtf8(tema) << "'";
      };
      ver("the screen", rotulo->second.at(columna));
      const auto impresos = bloque ? Encabezados(o, p, euskera) : Impresos(o, p, euskera);
      EXPECT_FALSE(impresos.empty()) << "printed on no sheet";
      for (const auto& [donde, texto] : impresos) ver(plat::toUtf8(donde), texto);
      if (!bloque) ver("the model", propiedad->at(columna));
    }
  }
}

// Every property a screen sets and a sheet captions has its row: a new box
// or a new binding is paired when it is added.
TEST_F(PrintedQuestions, EveryPrintedPropertyAScreenSetsIsPaired) {
  std::set<std::pair<std::string, std::string>> pares;
  for (size_t i = 0; i < tabla.rows.size(); ++i)
    if (tabla.cell(i, "ROTULO") == "CAMPO") pares.insert({tabla.cell(i, "OBJETO"), tabla.cell(i, "PROPIEDAD")});
  std::set<std::pair<std::string, std::string>> fijados;
  for (const auto& b : filas("INTERFACES_PAN"))
    if (b.at("TIPOCONTROL") != "LABEL") fijados.insert({b.at("OBJETO"), b.at("PROPIEDAD")});
  for (const auto& h : hojas)
    for (const auto& e : h.elements) {
      if (!rotulado(e)) continue;
      if (!fijados.count({e.object, e.property})) continue;
      EXPECT_TRUE(pares.count({e.object, e.property})) << plat::toUtf8(e.where + " " + e.object + "." + e.property);
    }
}

}  // namespace
