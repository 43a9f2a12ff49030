// The questions put before the VAT and company-tax sections, clicked on the
// real buttons: which question comes, in which order, what the answer opens
// and the declaration saved at once when an answer changed.
#include <QTest>

#include "messages/clsGestorMensajes.h"
#include "platform/text.h"
#include "resumen_fixture.h"
#include "shell/VarGlobal.h"

namespace res_test {
namespace {

using plat::BoxAnswer;

// A box as "title|text|?" for a Yes/No question, "title|text|i" for an
// information box; the message is a "PAN" number.
struct Caja {
  std::int32_t mensaje;
  bool pregunta;
};

struct PreguntaSeccion {
  const char* nombre;
  std::int32_t indice;
  const char* nif;
  // The declarant's fiscal domicile lies outside the territory.
  bool fuera;
  std::vector<std::pair<std::string, std::string>> valores;
  std::vector<BoxAnswer> respuestas;
  std::vector<Caja> cajas;
  // PF_MIEMBRO|IVA_GRAN_EMP|IVA_OBL_QRN|IVA_RG|OBSERVACIONES as stored afterwards.
  const char* guardado;
  std::vector<std::string> abiertas;
};

// Every declaration starts an activity with the VAT obligation and regime
// answered "S"; the observations are edited in memory before the click, so
// that they reach the database only when the declaration is saved.
const std::vector<std::pair<std::string, std::string>> kMiembro = {
    {"INI_DEC", "S"}, {"MARCA_QRN", "N"}, {"PF_MIEMBRO", "_"}, {"IVA_OBL_QRN", "S"}, {"IVA_RG", "S"}};
const std::vector<std::pair<std::string, std::string>> kGranEmpresa = {
    {"INI_DEC", "S"}, {"IVA_GRAN_EMP", "_"}, {"IVA_OBL_QRN", "S"}, {"IVA_RG", "S"}};

// CTest names the row, not its bytes.
void PrintTo(const PreguntaSeccion& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.nombre; }

const PreguntaSeccion kPreguntasSeccion[] = {
    // A natural person in the territory working outside it: the membership question alone.
    {"IVA miembro si", 3, "12345678Z", false, kMiembro, {BoxAnswer::Yes}, {{28, true}, {22, false}},
     "S|_|S|S|NOTA", {}},
    {"IVA miembro no", 3, "12345678Z", false, kMiembro, {BoxAnswer::No}, {{28, true}}, "N|_|S|S|NOTA",
     {"F_IVA1", "F_IVA2"}},
    {"IVA miembro ya contestado si", 3, "12345678Z", false,
     {{"INI_DEC", "S"}, {"MARCA_QRN", "N"}, {"PF_MIEMBRO", "S"}, {"IVA_OBL_QRN", "S"}, {"IVA_RG", "S"}},
     {}, {{22, false}}, "S|_|S|S|", {}},
    // Outside the territory the large-company question comes instead.
    {"IVA gran empresa no", 3, "12345678Z", true, kGranEmpresa, {BoxAnswer::No}, {{20, true}, {22, false}},
     "_|N|N|N|NOTA", {}},
    {"IVA gran empresa si", 3, "12345678Z", true, kGranEmpresa, {BoxAnswer::Yes}, {{20, true}}, "_|S|S|S|NOTA",
     {"F_IVA1", "F_IVA2"}},
    {"IVA gran empresa ya contestada no", 3, "12345678Z", true,
     {{"INI_DEC", "S"}, {"IVA_GRAN_EMP", "N"}, {"IVA_OBL_QRN", "N"}, {"IVA_RG", "N"}}, {}, {{22, false}},
     "_|N|N|N|", {}},
    {"IVA en el territorio sin pregunta", 3, "12345678Z", false,
     {{"INI_DEC", "S"}, {"MARCA_QRN", "S"}, {"PF_MIEMBRO", "_"}, {"IVA_GRAN_EMP", "_"}, {"IVA_OBL_QRN", "S"},
      {"IVA_RG", "S"}},
     {}, {}, "_|_|S|S|", {"F_IVA1", "F_IVA2"}},
    // A company: the large-company question, with the company-tax message.
    {"sociedades gran empresa no", 4, "B95000006", true, kGranEmpresa, {BoxAnswer::No}, {{20, true}, {24, false}},
     "_|N|N|N|NOTA", {}},
    {"sociedades gran empresa si", 4, "B95000006", true, kGranEmpresa, {BoxAnswer::Yes}, {{20, true}},
     "_|S|S|S|NOTA", {"F_SOC"}},
    {"sociedades en el territorio sin pregunta", 4, "B95000006", false, kGranEmpresa, {}, {}, "_|_|S|S|",
     {"F_SOC"}},
};

class PreguntasSeccion : public Resumen,
                         public ::testing::WithParamInterface<std::tuple<PreguntaSeccion, const char*>> {
 protected:
  std::string Guardado() const {
    auto uno = [&](const std::string& sql) {
      auto f = Filas(sql);
      return f.size() == 1 ? f[0] : "<" + std::to_string(f.size()) + " filas>";
    };
    return uno("SELECT PF_MIEMBRO, IVA_GRAN_EMP, IVA_OBL_QRN FROM DATOS_DEC") + "|" +
           uno("SELECT IVA_RG FROM DATOS_DEC_BIS") + "|" + uno("SELECT OBSERVACIONES FROM DECLARACIONES");
  }
};

TEST_P(PreguntasSeccion, SeHacenEnSuOrdenYLaRespuestaSeGuardaEnseguida) {
  const auto& [p, idioma] = GetParam();
  auto datos = Guardada(p.valores, p.nif);
  if (p.fuera) Asignar(datos, "DECLARANTE", "PRO", "MADRID");
  Asignar(datos, "DECLARANTE", "RES_ESP", "S");
  auto f = Abrir(datos, idioma);
  Sql("UPDATE DATOS_GRABADOS SET GRABADOS = 'S'");
  Asignar(datos, "DECLARACION", "OBSERVACIONES", "NOTA");
  boxes().clear();
  for (BoxAnswer a : p.respuestas) boxes().answer(a);
  QWidget* boton = f->control("cmd", p.indice)->widget();
  ASSERT_TRUE(boton->isEnabled());
  QTest::mouseClick(boton, Qt::LeftButton);

  std::vector<std::string> esperadas, vistas;
  for (const Caja& c : p.cajas)
    esperadas.push_back(f->caption() + "|" + goGestorMensajes->strMensaje("PAN", c.mensaje, idioma) + "|" +
                        (c.pregunta ? "?" : "i"));
  for (const auto& b : boxes().boxes()) {
    const bool pregunta = b.buttons == plat::BoxButtons::YesNo && b.icon == plat::BoxIcon::Question;
    const bool aviso = b.buttons == plat::BoxButtons::OK && b.icon == plat::BoxIcon::Information;
    vistas.push_back(b.title.value_or("") + "|" + b.text + "|" + (pregunta ? "?" : aviso ? "i" : "otra"));
  }
  EXPECT_EQ(vistas, esperadas);
  for (const auto& b : boxes().boxes()) EXPECT_TRUE(b.icon != plat::BoxIcon::Question || b.scripted) << b.text;
  EXPECT_EQ(Guardado(), p.guardado);
  EXPECT_EQ(ejecutor->mostradas, p.abiertas);
}

INSTANTIATE_TEST_SUITE_P(Resumen, PreguntasSeccion,
                         ::testing::Combine(::testing::ValuesIn(kPreguntasSeccion), ::testing::Values("C", "E")),
                         [](const auto& i) {
                           std::string n = std::string(std::get<0>(i.param).nombre) + "_" + std::get<1>(i.param);
                           for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return n;
                         });

}  // namespace
}  // namespace res_test
