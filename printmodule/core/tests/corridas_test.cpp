// Runs of the program as a process: the entries of the errors file and their
// order for the data files the main program writes, and for broken ones.
#include <gtest/gtest.h>

#include <functional>

#include "comun.h"
#include "platform/files.h"
#include "platform/text.h"

namespace quelvar_test {
namespace {

// A descripcion only has to contain the text, while a referencia or a correlativo must equal it;
// an empty contiene therefore says something only for the last two.
struct Detalle {
  size_t entrada;  // position in the errors file, from 0
  std::string campo;  // "descripcion", "referencia" or "correlativo"
  std::string contiene;
};

struct Corrida {
  std::string nombre;
  // A function and not ready lines, because gtest builds the table before any fixture is set up
  // and the records need the tree's formats.
  std::function<Lineas(const Arbol&)> datos;
  // The full list of codes in file order; one entry more or less fails the case.
  std::vector<std::string> codigos;
  int estado;
  std::vector<Detalle> detalles = {};
  // Changes the installed files first.
  std::function<void(const Arbol&)> preparar = nullptr;
};

class Corridas : public Quelvar, public ::testing::WithParamInterface<Corrida> {};

TEST_P(Corridas, EntriesInOrder) {
  const auto& c = GetParam();
  // Must come before the run, as the program reads the installed files when it starts. The data
  // lines are built after it but with the formats loaded earlier, so they keep their normal shape.
  if (c.preparar) c.preparar(*arbol);
  auto r = correr(peticion(c.datos(*arbol)));
  EXPECT_EQ(r.estado, c.estado) << r.error;
  const auto e = errores();
  // Fatal, because what follows takes entries by position. Each case expects at least 094, so
  // front() has an entry to return.
  ASSERT_EQ(codigos(e), c.codigos) << r.error;
  EXPECT_EQ(e.front().codigo, "094");
  for (const auto& d : c.detalles) {
    SCOPED_TRACE(d.campo + " of entry " + std::to_string(d.entrada));
    // Stops a wrong position in the table from reading past the entries.
    ASSERT_LT(d.entrada, e.size());
    const auto& x = e[d.entrada];
    const std::string& valor = d.campo == "referencia" ? x.referencia
                               : d.campo == "correlativo" ? x.correlativo
                                                          : x.descripcion;
    if (d.campo == "descripcion") {
      EXPECT_NE(valor.find(d.contiene), std::string::npos) << valor;
    } else {
      EXPECT_EQ(valor, d.contiene);
    }
  }
}

// Takes the first list by value and returns it extended, so calls can be nested to join three
// pieces.
Lineas con(Lineas a, const Lineas& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The one-byte non-breaking space that these messages put before a value; a search with an
// ordinary blank would not find them. It is kept apart and joined with + because digits written
// straight after \xA0 in a literal would be read as part of the escape.
const std::string kEspacio = "\xA0";

// Each run opens with 094. A declaration that prints adds 098 and the run ends with 0; a failing
// run ends with 1 and has no 098. A failed declaration leaves its own codes followed by 099, but
// the unrecognised line ends at 050 and the empty file at 197. With a blank reference the number
// takes its place, as in REF0000002 for the second declaration.
INSTANTIATE_TEST_SUITE_P(
    Quelvar, Corridas,
    ::testing::Values(
        Corrida{"TwoDeclarationsNumberedWithTheirReferences",
                [](const Arbol& a) { return con(a.declaracion("PRIMERA"), a.declaracion("SEGUNDA")); },
                {"094", "098", "098"},
                0,
                {{0, "referencia", "----------"}, {1, "correlativo", "00001"}, {1, "referencia", "PRIMERA"},
                 {2, "correlativo", "00002"}, {2, "referencia", "SEGUNDA"}}},
        Corrida{"BlankReferenceKeepsTheNumber",
                [](const Arbol& a) { return con(a.declaracion(""), a.declaracion("")); },
                {"094", "098", "098"},
                0,
                {{1, "referencia", "REF0000001"}, {2, "referencia", "REF0000002"}}},
        Corrida{"BlankLinesSkipped",
                [](const Arbol& a) {
                  auto d = a.declaracion("X");
                  // Put in before the line at the front, so that position 2 still falls between
                  // R04 and R05. One blank line then lies inside the declaration and the other
                  // ahead of its R01, and neither may count as an unrecognised record.
                  d.insert(d.begin() + 2, "   ");
                  d.insert(d.begin(), "");
                  return d;
                },
                {"094", "098"},
                0},
        // No declaration at all is no printed declaration.
        Corrida{"EmptyFile", [](const Arbol&) { return Lineas{}; }, {"094", "197"}, 1},
        Corrida{"UnrecognisedLineStopsTheRun",
                [](const Arbol& a) { return con(con(a.declaracion("A"), {"XYZ no es un registro"}), a.declaracion("B")); },
                {"094", "050"},
                1,
                {{1, "descripcion", " - El registro no pertenece a ninguno de los formatos posibles."},
                 {1, "referencia", ""}}},
        Corrida{"LinesBeforeTheFirstR01",
                [](const Arbol& a) { return con({a.registro("R06")}, a.declaracion("B")); },
                {"094", "050", "050", "099"},
                1,
                {{1, "descripcion", "Error en el fichero de datos:" + kEspacio}}},
        Corrida{"NoR05",
                [](const Arbol& a) {
                  auto d = a.declaracion("A");
                  // Element 2 is the R05. The reference comes from R04, which stays, so the error
                  // entry can still carry A.
                  d.erase(d.begin() + 2);
                  return d;
                },
                {"094", "050", "099"},
                1,
                {{1, "referencia", "A"}}},
        Corrida{"TwoR05",
                [](const Arbol& a) {
                  auto d = a.declaracion("A");
                  // The second R05 lands after R06; a repeat is refused even when it is identical
                  // and not next to the first.
                  d.push_back(d[2]);
                  return d;
                },
                {"094", "050", "099"},
                1},
        Corrida{"BoxNotInTheModel",
                [](const Arbol& a) {
                  // The number goes in with four digits and the message shows 09999, so it is the
                  // five-digit form that gets reported.
                  return con(a.declaracion("A"), {a.registro("P00MR", {{"PARTIDA", "9999"}, {"VALOR", "X"}})});
                },
                {"094", "159", "099"},
                1,
                {{1, "descripcion", kEspacio + "09999"}}},
        Corrida{"OperationBoxNotInTheModel",
                [](const Arbol& a) {
                  // Country 99 stands for box 10000 + 99, the 10099 of the message. Here an
                  // ordinary blank comes before the number, not kEspacio.
                  return con(a.declaracion("A"), {a.registro("R18", {{"PAIS", "99"}, {"SUP_LIM_SI", "S"},
                                                                      {"SUP_LIM_NO", "N"}, {"DESTINO", "N"},
                                                                      {"REVOCACION", "N"}})});
                },
                {"094", "159", "099"},
                1,
                {{1, "descripcion", " 10099"}}},
        Corrida{"GroupsOperationsAndObservationsLoad",
                [](const Arbol& a) {
                  // Has several records of one group, single ones of others and an R07 after the
                  // observations, so records need not come in the order of their numbers. The R18
                  // uses country 03, whose box 10003 the model has.
                  return con(a.declaracion("A"),
                             {a.registro("R12", {{"NIF", "00000000T"}, {"NOM", "SOCIO"}}),
                              a.registro("R12", {{"NIF", "00000001R"}, {"NOM", "OTRO SOCIO"}}),
                              a.registro("R13", {{"NIF", "00000002W"}, {"NOM", "PARTICIPE"}}),
                              a.registro("R14", {{"AE_EPI", "165600"}}), a.registro("R15", {{"ENT_NIF", "B00000000"}}),
                              a.registro("R18", {{"PAIS", "03"}, {"SUP_LIM_SI", "N"}, {"SUP_LIM_NO", "S"},
                                                 {"DESTINO", "N"}, {"REVOCACION", "N"}}),
                              a.registro("R19", {{"OBSERVACION", "Primera linea"}}),
                              a.registro("R19", {{"OBSERVACION", "Segunda linea"}}), a.registro("R07", {{"PFTE_VIA", "MAYOR"}})});
                },
                {"094", "098"},
                0},
        Corrida{"InvalidNif", [](const Arbol& a) { return a.declaracion("A", {{"NIF", "12345678A"}}); },
                {"094", "010", "099"}, 1, {{1, "descripcion", kEspacio + "12345678A"}}},
        Corrida{"InvalidNifAndShortActivity",
                [](const Arbol& a) { return a.declaracion("A", {{"NIF", "12345678A"}}, {}, {{"EPI_PAN", "1234"}}); },
                {"094", "010", "028", "099"}, 1},
        Corrida{"ActivityOfAnotherSection", [](const Arbol& a) { return a.declaracion("A", {}, {}, {{"EPI_PAN", "612345"}}); },
                {"094", "132", "099"}, 1, {{1, "descripcion", kEspacio + "6"}}},
        Corrida{"MandatoryNameMissing", [](const Arbol& a) { return a.declaracion("A", {{"NOM", ""}}); },
                {"094", "095", "099"}, 1},
        Corrida{"ExerciseOutOfRange",
                [](const Arbol& a) { return a.declaracion("A", {}, {{"EJERCICIO", "2002"}}); },
                {"094", "004", "099"}, 1},
        Corrida{"AnotherModelIsNotPrinted",
                [](const Arbol& a) { return a.declaracion("A", {}, {{"MODELO", "037"}}); },
                {"094", "199", "099"}, 1, {{1, "descripcion", kEspacio + "037"}}},
        Corrida{"ObjectsCannotBeCreated", [](const Arbol& a) { return a.declaracion("A"); }, {"094", "193", "099"}, 1,
                {{1, "referencia", "A"}},
                [](const Arbol& a) {
                  // A model without the object OTROS.
                  for (const char* f : {"_OBJ/OBJ_OBJ.TXT", "_OBJ/OBJ_PRO.TXT"}) {
                    // Both files lose their OTROS lines, so no property is left belonging to an
                    // object that is gone. The comparison takes the bare name or the name with its
                    // bar at the start of the line, and leaves alone a longer name that merely
                    // begins the same way.
                    const std::string ruta = plat::fs::join(a.carpeta(), f);
                    std::string s;
                    for (const auto& l : plat::fs::readLines(ruta).value_or(std::vector<std::string>{}))
                      if (l != "OTROS" && l.rfind("OTROS|", 0) != 0) s += l + "\r\n";
                    plat::fs::writeFile(ruta, s);
                  }
                }},
        Corrida{"ObservationWithSeveralFields",
                [](const Arbol& a) { return con(a.declaracion("A"), {a.registro("R19", {{"OBSERVACION", "Una linea"}})}); }, {"094", "194", "099"}, 1,
                {{1, "referencia", "A"}},
                [](const Arbol& a) {
                  const std::string f = a.prn("F_ENT.TXT");
                  // Read whole and not by lines, since the text looked for crosses a line end.
                  std::string s = plat::fs::readFile(f).value_or("");
                  const std::string tipo = "S|||\r\nR19|-|OBSERVACION";
                  // The match begins on the line before OBSERVACION, and only its first four
                  // characters, S|||, are replaced. That field now leads to a property as well,
                  // which gives the observation record more than one. If the text were not found,
                  // replace would throw out_of_range, so a changed format cannot go unnoticed.
                  s.replace(s.find(tipo), 4, "S|DECLARACION|NOMBRE_DECLARACION|");
                  plat::fs::writeFile(f, s);
                }},
        Corrida{"NegativeAmountWhereNoneIsAllowed",
                [](const Arbol& a) {
                  // The minus travels in SIGNO, apart from the digits; the same record with a plus
                  // is how an ordinary amount is written.
                  return con(a.declaracion("A"),
                             {a.registro("P00IM", {{"PARTIDA", "00075"}, {"SIGNO", "-"}, {"IMPORTE", "150"}})});
                },
                {"094", "136", "099"}, 1},
        Corrida{"GroupRecordMappingAnotherObject",
                [](const Arbol& a) { return con(a.declaracion("A"), {a.registro("R12", {{"NIF", "00000000T"}})}); },
                {"094", "185", "099"}, 1, {},
                [](const Arbol& a) {
                  const std::string f = a.prn("F_ENT.TXT");
                  std::string s = plat::fs::readFile(f).value_or("");
                  const std::string campo = "|SOCIO|NIF|";
                  // Changes only the first match in the file. The partner's NIF then leads to
                  // DECLARANTE, and the group record is refused with 185 although its data are
                  // unchanged.
                  s.replace(s.find(campo), campo.size(), "|DECLARANTE|NIF|");
                  plat::fs::writeFile(f, s);
                }},
        Corrida{"MandatoryDeclarationDataMissing",
                [](const Arbol& a) { return a.declaracion("A", {}, {{"HORA", ""}}); }, {"094", "095", "099"}, 1,
                {{1, "descripcion", "Hora"}}},
        Corrida{"PlainRecordFieldOfNoProperty",
                [](const Arbol& a) { return a.declaracion("A"); }, {"094", "184", "099"}, 1,
                {{1, "descripcion", "DECLARANTE - NO_EXISTE"}},
                [](const Arbol& a) {
                  const std::string f = a.prn("F_ENT.TXT");
                  std::string s = plat::fs::readFile(f).value_or("");
                  const std::string campo = "|DECLARANTE|TEL|";
                  // The declaration gives no TEL, so the refusal comes from the mapping alone and
                  // needs no value in the field. The message names the object and the missing
                  // property.
                  s.replace(s.find(campo), campo.size(), "|DECLARANTE|NO_EXISTE|");
                  plat::fs::writeFile(f, s);
                }},
        Corrida{"FailedDeclarationStopsTheRun",
                [](const Arbol& a) {
                  // B would print if it were alone. The absence of a 098 for it shows that nothing
                  // after the first failed declaration is processed.
                  return con(a.declaracion("A", {}, {{"EJERCICIO", "2002"}}), a.declaracion("B"));
                },
                {"094", "004", "099"}, 1}),
    [](const auto& i) { return i.param.nombre; });

}  // namespace
}  // namespace quelvar_test
