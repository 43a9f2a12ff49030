// The exporters-register screen: derived totals in currency, the date by the
// current year's total, the marks excluding each other, each changed box
// redisplayed from the stored declaration, and the validation in its order.
#include "forms/forms.h"
#include "pantallas/PresentadoresSecciones3.h"
#include "platform/text.h"
#include "secciones3_fixture.h"

namespace pan_test {
namespace {

// Checks the exporters screen from the sums behind it to what a save leaves in the database. One
// test calls the presenter's sums directly; the others open F_EXPORT over a prepared declaration
// and act inside the callback of Mostrar, while the form is up. Results are read from the
// controls, from the caller's collection and, after a save, from the declaration read back. Boxes
// 0 to 9 take the amounts, even ones for the previous year and odd ones for the current, with the
// totals in 10 and 11.
const Secciones3::Valores kCuenta = {{"CODENT", "2100"}, {"CODSUC", "0418"}, {"DIGCON", "45"}, {"NUMCTA", "0200051332"}};

// Appends without looking for duplicates, so the two lists should not share a name. The case table
// below calls this with kCuenta while statics are being initialised, so both must stay defined
// above it.
Secciones3::Valores Con(Secciones3::Valores a, const Secciones3::Valores& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

plat::Currency Importe(const plat::ColRef& d, const char* p) { return d->Item(p).cur(); }

using Exportador = Secciones3;

// No screen is opened: the declaration is created bare, and the sums write their totals into the
// same instance that d refers to.
TEST_F(Exportador, SumsFourDecimalAmountsExactly) {
  plat::ColRef datos = plat::Collection::create(), d = plat::Collection::create();
  ASSERT_TRUE(goGestorObjetos->booCrearObjeto("DECLARACION", d));
  datos->Add(plat::Variant(d), std::string("DECLARACION"));
  // The current year gives 0.1 + 0.2 + 0.0003 + 1234567.8901 - 0.0005 = 1234568.1899. The previous
  // year's total needs 18 significant digits, more than a double can hold, so a sum through
  // floating point would lose the final .0003.
  const std::pair<const char*, const char*> importes[] = {{"EXP_EJ_ACT", "0.1"},         {"OPER_EJ_ACT", "0.2"},
                                                          {"PRES_EJ_ACT", "0.0003"},     {"ENT_EJ_ACT", "1234567.8901"},
                                                          {"VOL_EJ_ACT", "-0.0005"},     {"EXP_EJ_ANT", "90000000000000.0001"},
                                                          {"VOL_EJ_ANT", "0.0002"}};
  for (const auto& [p, v] : importes)
    ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", p, plat::Variant(plat::parseCurrency(v)), d)) << p;
  PresentadorExportador::SumarImportes(datos, false);
  PresentadorExportador::SumarImportes(datos, true);
  EXPECT_EQ(plat::formatCurrency(Importe(d, "TOT_EJ_ACT")), "1234568.1899");
  EXPECT_EQ(plat::formatCurrency(Importe(d, "TOT_EJ_ANT")), "90000000000000.0003");
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

struct CasoFecha {
  const char* nombre;
  const char* actual;
  const char* anterior;
  bool habilitada;
};

class ReglaFecha : public Secciones3, public ::testing::WithParamInterface<CasoFecha> {};

// The date is stored in each case, so a closed box must also have lost its text, both on the
// screen and in the caller's declaration. This happens on loading, before anything is typed.
TEST_P(ReglaFecha, TheCurrentTotalEnablesTheDate) {
  const CasoFecha& c = GetParam();
  auto datos = Declaracion({{"LIM_A30_FECHA", "15-06-2003"}}, {{"EXP_EJ_ACT", c.actual}, {"EXP_EJ_ANT", c.anterior}});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    EXPECT_EQ(Habilitado(*f, "txt", 12), c.habilitada);
    EXPECT_EQ(Texto(*f, "txt", 12), c.habilitada ? "15-06-2003" : "");
    EXPECT_EQ(Casilla(datos, "LIM_A30_FECHA"), c.habilitada ? "15-06-2003" : "");
    // The two totals are derived from the other boxes and stay closed whatever their value.
    EXPECT_FALSE(Habilitado(*f, "txt", 10));
    EXPECT_FALSE(Habilitado(*f, "txt", 11));
  });
}

// The rule is "not zero" rather than "positive": -0.01 opens the date. In the first case the
// previous year's 5000 does not open it, since the current total alone decides.
const CasoFecha kFechas[] = {{"Cero", "0", "5000", false}, {"Negativo", "-0.01", "0", true}, {"Positivo", "0.01", "0", true}};
INSTANTIATE_TEST_SUITE_P(Total, ReglaFecha, ::testing::ValuesIn(kFechas),
                         [](const ::testing::TestParamInfo<CasoFecha>& i) { return std::string(i.param.nombre); });

// Edits several boxes in turn and then cancels, comparing the screen with the caller's instance
// along the way.
TEST_F(Exportador, LeavingAChangedBoxRedisplaysAndLeavesDatosUntilAceptar) {
  auto datos = Declaracion({}, {{"EXP_EJ_ANT", "10"}});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    EXPECT_EQ(Texto(*f, "lblPartida", 0), "49");
    EXPECT_EQ(Texto(*f, "lblPartida", 1), "50");
    // The box numbers jump: 49 and 50 for the first two labels, then 75 to 86 for labels 2 to 13.
    for (std::int32_t i = 2; i < 14; ++i) EXPECT_EQ(Texto(*f, "lblPartida", i), std::to_string(73 + i)) << i;
    EXPECT_EQ(Texto(*f, "txt", 10), "10,00");
    EXPECT_FALSE(Habilitado(*f, "txt", 12));
    Escribir(*f, 1, "100");
    Escribir(*f, 9, "50");
    // The rules run when a box loses the focus, so the focus is moved away before the results are
    // read: 100 + 50 shows as 150,00.
    Enfocar(*f, "txt", 13);
    EXPECT_EQ(Texto(*f, "txt", 11), "150,00");
    EXPECT_TRUE(Habilitado(*f, "txt", 12));
    // Five digits make no date, so the box is blanked once left, while the 1 typed next still
    // brings the total to 151,00.
    Escribir(*f, 12, "12345");
    Escribir(*f, 3, "1");
    Enfocar(*f, "txt", 13);
    EXPECT_EQ(Texto(*f, "txt", 12), "");
    EXPECT_EQ(Texto(*f, "txt", 11), "151,00");
    // The caller's instance keeps what it was given.
    EXPECT_EQ(Importe(Objeto(datos, "DECLARACION"), "EXP_EJ_ACT"), plat::Currency{});
    EXPECT_EQ(Importe(Objeto(datos, "DECLARACION"), "TOT_EJ_ACT"), plat::Currency{});
    // All three amounts go back to zero, which returns the current total to zero and closes the
    // date again.
    Escribir(*f, 1, "0");
    Escribir(*f, 3, "0");
    Escribir(*f, 9, "0");
    Enfocar(*f, "txt", 13);
    // The amounts' zero shows blank, a total's as 0.
    EXPECT_EQ(Texto(*f, "txt", 1), "");
    EXPECT_EQ(Texto(*f, "txt", 11), "0,00");
    EXPECT_FALSE(Habilitado(*f, "txt", 12));
    Pulsar(*f, "cmd", 1);
  });
  EXPECT_FALSE(Grabado(*f));
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// No key preview and no default button: Enter neither moves nor accepts.
TEST_F(Exportador, EnterDoesNothing) {
  // A removal request alone is enough to save, so an Enter that accepted would close the form.
  // Without it a refused accept would also leave the form open, and the test would prove nothing.
  auto datos = Declaracion({{"IVA_BAJA_REXP", "S"}});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    Enfocar(*f, "txt", 13);
    Intro(*f);
    EXPECT_EQ(Foco(*f), "txt(13)");
    EXPECT_TRUE(f->loaded());
  });
  EXPECT_FALSE(Grabado(*f));
}

// The date box keeps a short date as every date box does (the table of date
// texts is the text box's rules' own).
TEST_F(Exportador, AShortDateStaysInTheDateBox) {
  // A current total other than zero is needed for the date box to be open for typing.
  auto datos = Declaracion({}, {{"EXP_EJ_ACT", "10"}});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    for (const char* texto : {"5/2/03", "1/3/03", "5.2.03", "15/2/03"}) {
      SCOPED_TRACE(texto);
      Escribir(*f, 12, texto);
      Enfocar(*f, "txt", 13);
      // Only that some text remains is checked here, not the form it takes.
      EXPECT_FALSE(plat::Trim(Texto(*f, "txt", 12)).empty());
    }
    Escribir(*f, 12, "12345");
    Enfocar(*f, "txt", 13);
    EXPECT_EQ(Texto(*f, "txt", 12), "");
  });
}

// The amount is typed and accepted without an explicit move to another box, so the accept has to
// take it in and derive the total again. Both 200000 and 150000 pass the limit, so a stale total
// would be saved without any message and show up only in the final comparison.
TEST_F(Exportador, ATypedAmountThenAceptarSavesTheTotalItShows) {
  auto datos = Declaracion(Con({{"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2003"}}, kCuenta),
                           {{"EXP_EJ_ACT", "200000"}});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    Escribir(*f, 1, "150000");
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f)) << ::testing::PrintToString(Cajas());
  auto d = Releer();
  EXPECT_EQ(plat::formatCurrency(Importe(d, "EXP_EJ_ACT")), "150000");
  EXPECT_EQ(plat::formatCurrency(Importe(d, "TOT_EJ_ACT")), "150000");
}

TEST_F(Exportador, EachMarkEnablesOrDisablesTheOther) {
  auto datos = Declaracion({});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    EXPECT_TRUE(Habilitado(*f, "chk", 0));
    EXPECT_TRUE(Habilitado(*f, "chk", 1));
    Clic(*f, "chk", 0);
    EXPECT_FALSE(Habilitado(*f, "chk", 1));
    // A second click clears the mark and opens the other one again.
    Clic(*f, "chk", 0);
    EXPECT_TRUE(Habilitado(*f, "chk", 1));
    Clic(*f, "chk", 1);
    EXPECT_FALSE(Habilitado(*f, "chk", 0));
  });
  // The same rule is now checked on loading, with the request already in the declaration and no
  // click made.
  Casilla(datos, "IVA_ALTA_REXP", "N");
  Casilla(datos, "IVA_BAJA_REXP", "S");
  auto g = Abrir("F_EXPORT", datos);
  Mostrar(*g, [&] {
    EXPECT_FALSE(Habilitado(*g, "chk", 0));
    EXPECT_TRUE(Habilitado(*g, "chk", 1));
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

// Both requests stored: both marks open, so either can be taken back; once
// one is, the other request stands alone and closes it.
TEST_F(Exportador, BothRequestsStoredCanBeReducedToOne) {
  auto datos = Declaracion({{"IVA_ALTA_REXP", "S"}, {"IVA_BAJA_REXP", "S"}});
  auto f = Abrir("F_EXPORT", datos);
  Mostrar(*f, [&] {
    // If each stored request closed the other mark here, both would be disabled and neither could
    // be cleared.
    EXPECT_TRUE(Habilitado(*f, "chk", 0));
    EXPECT_TRUE(Habilitado(*f, "chk", 1));
    Clic(*f, "chk", 1);
    EXPECT_TRUE(Habilitado(*f, "chk", 0));
    EXPECT_FALSE(Habilitado(*f, "chk", 1));
  });
  EXPECT_EQ(Cajas(), std::vector<std::string>{});
}

struct CasoValidacion {
  const char* nombre;
  Secciones3::Valores textos, importes;
  const char* caja;   // "" when the screen saves
  const char* foco;   // the control in error; "" for none
};

// The rows follow the order of the checks, and a row may break later rules too: the first has no
// mark, amounts or account, yet only the mark is reported. The limit is strict, so 120202.42 is
// refused and 120202.43 goes on to the date. An entity of "0000" counts as missing, and the
// incorrect account differs from kCuenta only in DIGCON, 46 for 45. A removal needs no amounts,
// date or account.
const CasoValidacion kValidaciones[] = {
    {"NingunaMarca", {}, {}, "Debe solicitar el alta o la baja en el Registro de Exportadores", ""},
    {"ImporteActualAntesQueAnterior", {{"IVA_ALTA_REXP", "S"}}, {{"EXP_EJ_ACT", "1000000000"}, {"EXP_EJ_ANT", "1000000000"}},
     "El importe no puede ser superior a 999.999.999,99:\nExportaciones o envíos definitivos, ejercicio actual", "txt(1)"},
    {"ImporteAnterior", {{"IVA_ALTA_REXP", "S"}}, {{"OPER_EJ_ANT", "1000000000"}},
     "El importe no puede ser superior a 999.999.999,99:\nOperaciones asimiladas a exportaciones, ejercicio anterior",
     "txt(2)"},
    {"TotalesCero", Con({{"IVA_ALTA_REXP", "S"}}, kCuenta), {},
     "Los totales de operaciones del ejercicio anterior y del actual no pueden ser ambos cero", ""},
    {"LimiteExacto", Con({{"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2003"}}, kCuenta), {{"EXP_EJ_ACT", "120202.42"}},
     "La suma de los totales de los dos ejercicios debe superar 120.202,42 euros", ""},
    {"SinFecha", Con({{"IVA_ALTA_REXP", "S"}}, kCuenta), {{"EXP_EJ_ACT", "120202.43"}},
     "Falta un dato obligatorio:\nFecha de superación del límite", "txt(12)"},
    {"FechaDeOtroAnio", Con({{"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2004"}}, kCuenta),
     {{"EXP_EJ_ACT", "120202.43"}}, "La fecha debe ser del año 2003:\nFecha de superación del límite", "txt(12)"},
    {"EntidadCero", {{"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2003"}, {"CODENT", "0000"}},
     {{"EXP_EJ_ACT", "120202.43"}}, "Falta un dato obligatorio:\nCódigo de la entidad bancaria", "txt(15)"},
    {"CuentaIncorrecta",
     {{"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2003"}, {"CODENT", "2100"}, {"CODSUC", "0418"},
      {"DIGCON", "46"}, {"NUMCTA", "0200051332"}},
     {{"EXP_EJ_ACT", "120202.43"}}, "La cuenta bancaria no es correcta", ""},
    {"AltaCorrecta", Con({{"IVA_ALTA_REXP", "S"}, {"LIM_A30_FECHA", "15-06-2003"}}, kCuenta),
     {{"EXP_EJ_ACT", "120202.43"}}, "", ""},
    {"BajaSinImportes", {{"IVA_BAJA_REXP", "S"}}, {}, "", ""},
};

class Validacion : public Secciones3, public ::testing::WithParamInterface<CasoValidacion> {};

TEST_P(Validacion, AceptarShowsTheFirstErrorAndFocusesItsField) {
  const CasoValidacion& c = GetParam();
  auto datos = Declaracion(c.textos, c.importes);
  auto f = Abrir("F_EXPORT", datos);
  // Kept outside the callback because the form is closed by the time the expectations run; it
  // stays empty when the accept closed the form.
  std::string foco;
  Mostrar(*f, [&] {
    Pulsar(*f, "cmd", 0);
    if (f->loaded()) foco = Foco(*f);
  });
  if (std::string(c.caja).empty()) {
    EXPECT_TRUE(Grabado(*f));
    EXPECT_EQ(Cajas(), std::vector<std::string>{});
    return;
  }
  EXPECT_FALSE(Grabado(*f));
  // Comparing the whole list also proves that checking stops at the first error, with a single box
  // shown.
  EXPECT_EQ(Cajas(), std::vector<std::string>{std::string("Harreldun|") + c.caja});
  if (*c.foco) {
    EXPECT_EQ(foco, c.foco);
  } else {
    // An error that belongs to no single field leaves the focus on the button just pressed.
    EXPECT_EQ(foco, "cmd(0)");
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Errores, Validacion, ::testing::ValuesIn(kValidaciones),
                         [](const ::testing::TestParamInfo<CasoValidacion>& i) { return std::string(i.param.nombre); });

TEST_F(Exportador, EveryShownValueRoundTripsAndCancelSavesNothing) {
  auto datos = Declaracion(Con({{"IVA_ALTA_REXP", "S"}}, kCuenta));
  auto f = Abrir("F_EXPORT", datos);
  // By position, the previous year gets 1.5 + 3 + 5 + 7 + 9 = 25.5 and the current one 2 + 4 + 6 +
  // 8 + 130000 = 130020. Ten different values make a swapped pair of boxes visible.
  const char* importes[] = {"1.5", "2", "3", "4", "5", "6", "7", "8", "9", "130000"};
  Mostrar(*f, [&] {
    for (std::int32_t i = 0; i < 10; ++i) Escribir(*f, i, importes[i]);
    Escribir(*f, 12, "15-06-2003");
    Escribir(*f, 13, "GARCIA LOPEZ ANA");
    Escribir(*f, 14, "BANCO DE PRUEBAS");
    Pulsar(*f, "cmd", 0);
  });
  ASSERT_TRUE(Grabado(*f)) << ::testing::PrintToString(Cajas());
  auto d = Releer();
  EXPECT_EQ(plat::formatCurrency(Importe(d, "EXP_EJ_ANT")), "1.5");
  EXPECT_EQ(plat::formatCurrency(Importe(d, "VOL_EJ_ACT")), "130000");
  EXPECT_EQ(plat::formatCurrency(Importe(d, "TOT_EJ_ANT")), "25.5");
  EXPECT_EQ(plat::formatCurrency(Importe(d, "TOT_EJ_ACT")), "130020");
  EXPECT_EQ(Valor(d, "LIM_A30_FECHA"), "15-06-2003");
  EXPECT_EQ(Valor(d, "CTA_TITULAR"), "GARCIA LOPEZ ANA");
  EXPECT_EQ(Valor(d, "CTA_BANCO"), "BANCO DE PRUEBAS");
  EXPECT_EQ(Valor(d, "NUMCTA"), "0200051332");
  EXPECT_EQ(Valor(d, "IVA_ALTA_REXP"), "S");
  // The mark that was never ticked is read back as an explicit "N".
  EXPECT_EQ(Valor(d, "IVA_BAJA_REXP"), "N");

  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "Cancelar");
    auto g = Abrir("F_EXPORT", datos);
    Mostrar(*g, [&] {
      // The declaration was built without a holder, so seeing the name here shows that the earlier
      // accept also reached the caller's instance.
      EXPECT_EQ(Texto(*g, "txt", 13), "GARCIA LOPEZ ANA");
      Escribir(*g, 13, "OTRO");
      // In the second round the steps end with the form still open, and it is closed without
      // either button.
      if (!cierre) Pulsar(*g, "cmd", 1);
    });
    EXPECT_FALSE(Grabado(*g));
    EXPECT_EQ(Valor(Releer(), "CTA_TITULAR"), "GARCIA LOPEZ ANA");
  }
}

}  // namespace
}  // namespace pan_test
