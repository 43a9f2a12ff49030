// The numbers and dates the print options dialog reads: the copy counts,
// today's date and the typed signing date. They run again under the users'
// Spanish and Basque locales (locale_tests), where the C library would read
// and write numbers with a decimal comma.
#include <QDate>
#include <ostream>

#include "forms/forms.h"
#include "platform/pageprinter.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "print/F_IMPRESORA.h"

namespace imp_lecturas {
namespace {

using plat::Variant;

// The count is the run of digits at the start, after an optional blank or plus sign: "2A" gives 2,
// and "1,5" and "1.5" both give 1 under any locale. Text that does not begin this way gives 0, and
// so does "-5".
TEST(LecturasImpresora, LasCuentasSonLasCifrasDelPrincipio) {
  const std::pair<const char*, int> casos[] = {{"", 0},   {"0", 0},  {"12", 12}, {"2A", 2}, {" 3", 3},
                                               {"-5", 0}, {"+5", 5}, {"A2", 0},  {"99", 99}, {"1,5", 1},
                                               {"1.5", 1}, {"07", 7}};
  for (const auto& [texto, n] : casos) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(PresentadorImpresora::lngCopias(texto), n);
  }
}

// Pads a single digit with a zero: 5 gives "05", 12 stays "12".
std::string dosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEST(LecturasImpresora, HoyEsDiaMesYAnoConBarras) {
  const QDate hoy = QDate::currentDate();
  EXPECT_EQ(PresentadorImpresora::strHoy(),
            dosCifras(hoy.day()) + "/" + dosCifras(hoy.month()) + "/" + std::to_string(hoy.year()));
}

struct Lectura {
  const char* nombre;
  const char* interesado;
  const char* administracion;
  const char* fecha;
  // What Aceptar keeps; an empty date: refused.
  const char* leidoInteresado;
  const char* leidoAdministracion;
  // Day and month are kept with two digits and the year with four, so "5/3/2003", "05-03-03" and
  // "050303" all end as "05/03/2003".
  const char* leidaFecha;
};

// CTest names the row, not its bytes.
void PrintTo(const Lectura& p_Fila, std::ostream* p_Salida) { *p_Salida << p_Fila.nombre; }

const Lectura kLecturas[] = {
    {"dia y mes de una cifra", "2", "1", "5/3/2003", "2", "1", "05/03/2003"},
    {"guiones y ano de dos cifras", "1", "0", "05-03-03", "1", "0", "05/03/2003"},
    {"seis cifras", "0", "3", "050303", "0", "3", "05/03/2003"},
    {"cifras y letra", "2A", "0", "05/03/2003", "2", "0", "05/03/2003"},
    {"blanco delante", " 3", "0", "05/03/2003", "3", "0", "05/03/2003"},
    {"sin signo", "-5", "1", "05/03/2003", "0", "1", "05/03/2003"},
    {"coma", "1,", "0", "05/03/2003", "1", "0", "05/03/2003"},
    {"31 de abril", "1", "1", "31/04/2003", "1", "1", ""},
};

class Lecturas : public plat::testing::Test, public ::testing::WithParamInterface<Lectura> {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    plat::pageRecorder().setPrinters({"Oficina"}, "Oficina");
  }
  void TearDown() override {
    // The tests leave their dialog loaded, so it is unloaded here, before the base class tears
    // down; the printer list is then emptied so that the next test does not inherit it.
    for (auto& f : plat::forms::Forms()) f->unload();
    plat::pageRecorder().setPrinters({}, "");
    plat::testing::Test::TearDown();
  }
};

TEST_P(Lecturas, AceptarGuardaLoQueSeLee) {
  const Lectura& l = GetParam();
  auto d = plat::forms::Form::make<F_IMPRESORA>();
  d->load();
  const std::pair<int, const char*> cajas[] = {
      {0, "ARREKA"}, {4, "TITULAR"}, {1, l.interesado}, {2, l.administracion}, {3, l.fecha}};
  for (const auto& [i, t] : cajas) d->control("txt", i)->let("Text", Variant(std::string(t)));
  d->Presentador().Aceptar();
  EXPECT_EQ(d->Presentador().strValorParametro("INT"), l.leidoInteresado);
  EXPECT_EQ(d->Presentador().strValorParametro("ADM"), l.leidoAdministracion);
  // The counts above are checked for refused dates too: with 31/04/2003, a day April does not
  // have, both counts still read 1 and only the acceptance is withheld.
  if (*l.leidaFecha) {
    EXPECT_TRUE(d->Presentador().booAceptarPulsado);
    EXPECT_EQ(d->Presentador().strValorParametro("FEC"), l.leidaFecha);
    EXPECT_TRUE(boxes().boxes().empty()) << boxes().boxes().front().text;
  } else {
    EXPECT_FALSE(d->Presentador().booAceptarPulsado);
    // Stops the test when there is no box, since the next line reads the last one.
    ASSERT_EQ(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().text, "Fecha incorrecta");
  }
}

INSTANTIATE_TEST_SUITE_P(Impresora, Lecturas, ::testing::ValuesIn(kLecturas), [](const auto& i) {
  std::string n = i.param.nombre;
  // GoogleTest takes only letters, digits and underscores in these names, so "31 de abril" becomes
  // "31_de_abril". The cast is needed because isalnum is undefined for negative char values.
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
});

}  // namespace
}  // namespace imp_lecturas
