// The declarant screen driven as the user drives it, over the real managers,
// entities and user database of a started program.
#include <gtest/gtest.h>

#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadorDeclarante.h"
#include "pantallas_fixture.h"
#include "platform/text.h"
#include "shell/B_Degub.h"
#include "shell/VarGlobal.h"

namespace pan_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

class Declarante : public Pantallas {
 protected:
  PresentadorDeclarante& P(FormularioPantalla& f) { return static_cast<PresentadorDeclarante&>(f.presentador()); }
  // The fields of a valid new declarant, typed.
  void Rellenar(FormularioPantalla& f, const std::string& nif, const std::string& provincia = "madrid") {
    Escribir(f, 0, nif);
    Escribir(f, 1, "GARCIA LOPEZ ANA");
    Escribir(f, 3, "MAYOR");
    Escribir(f, 9, provincia);
    Escribir(f, 10, "VITORIA");
    Escribir(f, 11, "01001");
    Enfocar(f, "txt", 12);
    f.control("ctlSiNo", 0)->let("Text", Variant("S"));
  }
  std::vector<std::string> Declarantes() {
    return Filas("SELECT D.NIF, P.NOMBRE, D.COD_PRO, D.TIPO_G, D.SOL_NIF_TIPO, D.SOL_NIF_SUBTIPO, D.TIPO_ENTIDAD "
                 "FROM DECLARANTES D JOIN PERSONAS P ON P.NIF = D.NIF ORDER BY 1");
  }
};

TEST_F(Declarante, NewOnEmptyDataSavedAndReadBack) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    EXPECT_TRUE(Habilitado(*f, "txt", 0));
    EXPECT_TRUE(P(*f).booAlta);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(plat::CBool(f->control("OPT", i)->get("Visible")));
    Rellenar(*f, "12345678Z");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  ASSERT_TRUE(P(*f).DatosGrabados);
  EXPECT_EQ(Valor(Objeto(P(*f).DatosGrabados, "DECLARANTE"), "NIF"), "12345678Z");
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ ANA|28||||"});
  ColRef leido = Collection::create();
  ASSERT_TRUE(clsDeclarante().booBAS_MEM(leido, "12345678Z"));
  EXPECT_EQ(Valor(leido, "PRO"), "MADRID");
  EXPECT_EQ(Valor(leido, "RES_ESP"), "S");
  EXPECT_EQ(Valor(leido, "REP_LEGAL"), "_");
}

TEST_F(Declarante, ExistingHasItsNifFixedAndItsRepresentantShown) {
  ColRef rep = Nuevo("REPRESENTANTE", {{"NIF", "87654321X"}, {"NOM", "PEREZ JUAN"}});
  auto valores = DeclaranteValido("12345678Z");
  valores.emplace_back("REP_LEGAL", "S");
  ColRef declarante = GrabarDeclarante(valores, rep);
  auto f = Crear("F_DECLARANTE");
  P(*f).Datos->Add(Variant(declarante), std::string("DECLARANTE"));
  Mostrar(*f, [&] {
    EXPECT_FALSE(Habilitado(*f, "txt", 0));
    EXPECT_FALSE(P(*f).booAlta);
    EXPECT_EQ(Texto(*f, "txt", 0), "12345678Z");
    EXPECT_EQ(Texto(*f, "lbl", 16), "PEREZ JUAN");
  });
  EXPECT_FALSE(P(*f).DatosGrabados);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// A stored property no control shows keeps its value through a save.
TEST_F(Declarante, SaveKeepsWhatNoControlShows) {
  auto valores = DeclaranteValido("12345678Z");
  ColRef declarante = GrabarDeclarante(valores);
  Sql("UPDATE DECLARANTES SET TIPO_ENTIDAD = 'F' WHERE NIF = '12345678Z'");
  ASSERT_TRUE(clsDeclarante().booBAS_MEM(declarante, "12345678Z"));
  auto f = Crear("F_DECLARANTE");
  P(*f).Datos->Add(Variant(declarante), std::string("DECLARANTE"));
  Mostrar(*f, [&] {
    Escribir(*f, 1, "GARCIA LOPEZ ANA MARIA");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ ANA MARIA|1||||F"});
}

// An association's NIF shows the subtype options; the choice is TIPO_G.
TEST_F(Declarante, AssociationSubtypeChosenAndSaved) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "12345678Z");
    EXPECT_FALSE(plat::CBool(f->control("OPT", 1)->get("Visible")));
    Escribir(*f, 0, "G12345674");
    Enfocar(*f, "txt", 1);
    EXPECT_TRUE(plat::CBool(f->control("OPT", 1)->get("Visible")));
    Clic(*f, "OPT", 1);
    Pulsar(*f, "cmd", 0);
  });
  // An association needs its representative: refused, then saved through
  // the representative button, which leaves that rule out.
  ASSERT_FALSE(Cajas().empty());
  EXPECT_EQ(Cajas().front().rfind("Harreldun|", 0), 0u);
  EXPECT_TRUE(Declarantes().empty());
  boxes().clear();
  auto g = Crear("F_DECLARANTE");
  Mostrar(*g, [&] {
    Rellenar(*g, "G12345674");
    Clic(*g, "OPT", 1);
    Modal([](plat::forms::Form& r) { EXPECT_EQ(r.name(), "F_REPRESENTANTE"); });
    Pulsar(*g, "cmdL", 2);
  });
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"G12345674|GARCIA LOPEZ ANA|28|U|||"});
}

// A subtype chosen for an association's NIF goes when the NIF becomes a
// natural person's, on the screen and at the save of a stored one.
TEST_F(Declarante, SubtypeClearedForANifWithoutSubtypes) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "G12345674");
    Clic(*f, "OPT", 1);
    Escribir(*f, 0, "12345678Z");
    Enfocar(*f, "txt", 1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(plat::CBool(f->control("OPT", i)->get("Value"))) << i;
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ ANA|28||||"});
  auto valores = DeclaranteValido("00000014Z");
  valores.emplace_back("TIPO_G", "U");
  ColRef declarante = GrabarDeclarante(valores);
  auto g = Crear("F_DECLARANTE");
  P(*g).Datos->Add(Variant(declarante), std::string("DECLARANTE"));
  Mostrar(*g, [&] { Pulsar(*g, "cmd", 0); });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT TIPO_G FROM DECLARANTES WHERE NIF = '00000014Z'"), std::vector<std::string>{""});
}

// Typed accented capitals keep their letter as its plain capital, and a
// province typed without its accent is the list's own, with its code.
TEST_F(Declarante, AccentedNameAndProvinceTypedAreKept) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "12345678Z", "alava");
    Escribir(*f, 1, "MUÑOZ ÁLVAREZ ÍÑIGO");
    Enfocar(*f, "txt", 2);
    EXPECT_EQ(Texto(*f, "txt", 9), "ÁLAVA");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"12345678Z|MUÑOZ ALVAREZ IÑIGO|1||||"});
}

// The province's code follows the name chosen from the list.
TEST_F(Declarante, ProvinceFromItsListGivesItsCode) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "12345678Z");
    Modal([](plat::forms::Form& l) { Clic(l, "cmd", 1); });
    Pulsar(*f, "cmdL", 1);
    EXPECT_EQ(Texto(*f, "txt", 9), "MADRID");
    Modal([](plat::forms::Form& l) { Clic(l, "cmd", 0); });
    Pulsar(*f, "cmdL", 1);
    EXPECT_EQ(Texto(*f, "txt", 9), "ÁLAVA");
    EXPECT_EQ(Foco(*f), "txt(9)");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_EQ(Declarantes(), std::vector<std::string>{"12345678Z|GARCIA LOPEZ ANA|1||||"});
}

// A declarant without NIF: the dialog once, the first free placeholder, and
// the same placeholder again after a refused validation.
TEST_F(Declarante, PlaceholderTakenOnceAndReused) {
  for (const char* n : {"SOLIC0001", "SOLIC0003"})
    GrabarDeclarante({{"NIF", n}, {"NOM", "OTRA"}, {"VIA", "V"}, {"MUN", "M"}, {"PRO", "MADRID"}, {"CPO", "28001"}});
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "", "arreka");
    Escribir(*f, 10, "");
    Enfocar(*f, "txt", 11);
    Solicitud([&](plat::forms::Form& d) {
      EXPECT_FALSE(plat::CBool(d.control("cmd", 0)->get("Enabled")));
      Clic(d, "opt", 5);
      Clic(d, "cmd", 0);
    });
    Pulsar(*f, "cmd", 0);
    EXPECT_EQ(Foco(*f), "txt(10)");
    EXPECT_TRUE(f->loaded());
    EXPECT_EQ(P(*f).Solicitud().nif, "SOLIC0002");
    Escribir(*f, 10, "VITORIA");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_EQ(solicitudesMostradas, 1);
  ASSERT_EQ(Cajas().size(), 1u) << Cajas()[1];
  EXPECT_EQ(Cajas()[0].rfind("Harreldun|", 0), 0u);
  EXPECT_EQ(Filas("SELECT NIF, SOL_NIF_TIPO, SOL_NIF_SUBTIPO FROM DECLARANTES ORDER BY 1"),
            (std::vector<std::string>{"SOLIC0001||", "SOLIC0002|G|C", "SOLIC0003||"}));
  ASSERT_TRUE(P(*f).DatosGrabados);
  EXPECT_EQ(Valor(Objeto(P(*f).DatosGrabados, "DECLARANTE"), "NIF"), "SOLIC0002");
}

// Another workstation stores the pending placeholder between a refused
// accept and the next: that accept takes the next free number and saves.
TEST_F(Declarante, PlaceholderTakenMeanwhileGivesWayToTheNextFree) {
  GrabarDeclarante({{"NIF", "SOLIC0001"}, {"NOM", "OTRA"}, {"VIA", "V"}, {"MUN", "M"}, {"PRO", "MADRID"}, {"CPO", "28001"}});
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "", "arreka");
    Escribir(*f, 10, "");
    Enfocar(*f, "txt", 11);
    Solicitud([&](plat::forms::Form& d) {
      Clic(d, "opt", 5);
      Clic(d, "cmd", 0);
    });
    Pulsar(*f, "cmd", 0);
    EXPECT_EQ(P(*f).Solicitud().nif, "SOLIC0002");
    // Through a connection of its own, as another workstation.
    Sql("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('SOLIC0002', 'DE OTRO PUESTO')");
    Sql("INSERT INTO DECLARANTES (NIF, REP_LEGAL) VALUES ('SOLIC0002', 'N')");
    Escribir(*f, 10, "VITORIA");
    Pulsar(*f, "cmd", 0);
    EXPECT_FALSE(f->loaded());
  });
  EXPECT_EQ(solicitudesMostradas, 1);
  for (const auto& l : plat::testing::boxLines()) EXPECT_EQ(l.find("Ya existe"), std::string::npos) << l;
  EXPECT_EQ(P(*f).Solicitud().nif, "SOLIC0003");
  ASSERT_TRUE(P(*f).DatosGrabados);
  EXPECT_EQ(Valor(Objeto(P(*f).DatosGrabados, "DECLARANTE"), "NIF"), "SOLIC0003");
  EXPECT_EQ(Filas("SELECT D.NIF, P.NOMBRE, D.SOL_NIF_TIPO, D.SOL_NIF_SUBTIPO FROM DECLARANTES D JOIN PERSONAS P "
                  "ON P.NIF = D.NIF ORDER BY 1"),
            (std::vector<std::string>{"SOLIC0001|OTRA||", "SOLIC0002|DE OTRO PUESTO||",
                                      "SOLIC0003|GARCIA LOPEZ ANA|G|C"}));
}

// Closed without a kind, the request is not made: nothing is written and the
// next accept asks again.
TEST_F(Declarante, RequestDialogClosedStopsThatSave) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "", "arreka");
    Solicitud([](plat::forms::Form&) {});
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    EXPECT_FALSE(P(*f).Solicitud().pendiente);
    Solicitud([](plat::forms::Form& d) {
      Clic(d, "opt", 4);
      Clic(d, "cmd", 0);
    });
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_EQ(solicitudesMostradas, 2);
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT NIF, SOL_NIF_TIPO FROM DECLARANTES"), std::vector<std::string>{"SOLIC0001|E"});
}

// A free-number query that fails ends the search: one box, no placeholder.
TEST_F(Declarante, FailingNumberQueryChoosesNothing) {
  Sql("ALTER TABLE DECLARANTES RENAME TO DECLARANTES_FUERA");
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "", "arreka");
    Solicitud([](plat::forms::Form& d) {
      Clic(d, "opt", 0);
      Clic(d, "cmd", 0);
    });
    Pulsar(*f, "cmd", 0);
    EXPECT_FALSE(P(*f).Solicitud().pendiente);
  });
  int consultas = 0;
  for (const auto& c : Cajas()) consultas += c.rfind("Consulta SQL|", 0) == 0;
  EXPECT_EQ(consultas, 1);
  EXPECT_FALSE(P(*f).DatosGrabados);
}

// A new declarant's NIF of a known person fills the fields once; leaving the
// box again with the same NIF keeps what was typed since.
TEST_F(Declarante, LookUpRunsOnlyForANewNif) {
  Sql("INSERT INTO PERSONAS (NIF, NOMBRE, VIA, MUNICIPIO, PROVINCIA, COD_POSTAL) "
      "VALUES ('12345678Z', 'PERSONA GUARDADA', 'ANTIGUA', 'BILBAO', 'MADRID', '48001')");
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Escribir(*f, 1, "LO ESCRITO");
    Escribir(*f, 0, "12345678Z");
    Enfocar(*f, "txt", 1);
    EXPECT_EQ(Texto(*f, "txt", 1), "PERSONA GUARDADA");
    EXPECT_FALSE(P(*f).booAltaPersona);
    Escribir(*f, 1, "PERSONA CORREGIDA");
    Enfocar(*f, "txt", 0);
    Enfocar(*f, "txt", 3);
    EXPECT_EQ(Texto(*f, "txt", 1), "PERSONA CORREGIDA");
    f->control("ctlSiNo", 0)->let("Text", Variant("S"));
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT NIF, NOMBRE, VIA FROM PERSONAS"), std::vector<std::string>{"12345678Z|PERSONA CORREGIDA|ANTIGUA"});
}

// The representative button saves first and fixes the NIF; a later failed
// accept keeps that save as the outcome; the representative screen
// cancelled changes nothing, accepted it replaces the data.
TEST_F(Declarante, RepresentativeButtonSavesThenOpensTheRepresentative) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Rellenar(*f, "B95000006");
    Modal([](plat::forms::Form& r) { EXPECT_EQ(r.name(), "F_REPRESENTANTE"); });
    Pulsar(*f, "cmdL", 2);
    ASSERT_TRUE(P(*f).DatosGrabados);
    EXPECT_FALSE(Habilitado(*f, "txt", 0));
    EXPECT_EQ(Texto(*f, "lbl", 16), "");
    // A company needs its representative: refused, the earlier save stays.
    Pulsar(*f, "cmd", 0);
    EXPECT_TRUE(f->loaded());
    EXPECT_TRUE(P(*f).DatosGrabados);
    boxes().clear();
    Modal([](plat::forms::Form& r) {
      auto& rep = static_cast<FormularioPantalla&>(r);
      Escribir(rep, 0, "87654321X");
      Escribir(rep, 1, "PEREZ JUAN");
      Enfocar(rep, "txt", 3);
      Clic(rep, "cmd", 0);
    });
    Pulsar(*f, "cmdL", 2);
    EXPECT_EQ(Texto(*f, "lbl", 16), "PEREZ JUAN");
    Pulsar(*f, "cmd", 0);
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  EXPECT_EQ(Filas("SELECT NIF, REP_LEGAL FROM DECLARANTES"), std::vector<std::string>{"B95000006|S"});
  EXPECT_EQ(Filas("SELECT NIF_DEC, NIF FROM REPRESENTANTES"), std::vector<std::string>{"B95000006|87654321X"});
}

TEST_F(Declarante, CancelAndCloseBoxSaveNothing) {
  for (bool cierre : {false, true}) {
    SCOPED_TRACE(cierre ? "close box" : "cancel");
    auto f = Crear("F_DECLARANTE");
    Mostrar(*f, [&] {
      Rellenar(*f, "12345678Z");
      if (!cierre) Pulsar(*f, "cmd", 1);
    });
    EXPECT_FALSE(P(*f).DatosGrabados);
  }
  EXPECT_TRUE(Declarantes().empty());
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Declarante, EnterMovesToTheNextControl) {
  auto f = Crear("F_DECLARANTE");
  Mostrar(*f, [&] {
    Escribir(*f, 0, "1234567L");
    Intro(*f);
    EXPECT_EQ(Foco(*f), "txt(1)");
    EXPECT_EQ(Texto(*f, "txt", 0), "01234567L");
  });
}

}  // namespace
}  // namespace pan_test
