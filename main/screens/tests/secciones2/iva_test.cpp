// The two VAT pages: the first page's rules and its "&Siguiente_", which
// saves nothing; the second page's rules, its "Anterior_" over the same
// instances and its accept, which validates both pages and saves them.
#include <gtest/gtest.h>

#include "platform/qt.h"
#include "secciones2.h"

namespace sec2_test {
namespace {

class Iva : public Secciones {
 protected:
  FormularioPantalla& Pagina() { return dynamic_cast<FormularioPantalla&>(*pantalla); }
  void Marcar(plat::forms::Form& f, const char* c, std::int32_t i, const char* valor) {
    f.control(c, i)->let("Text", Variant(std::string(valor)));
    QCoreApplication::processEvents();
  }
};

struct Regla {
  const char* nombre;
  Valores declarante, declaracion;
  const char* control;
  std::int32_t indice;
  const char* propiedad;
  bool habilitado;
  const char* valor;
};

// An entity in the territory by its NIF, with further declarant values.
Valores Entidad(const char* p_strNif, const Valores& p_Mas) {
  Valores v = Sociedad();
  v.front().second = p_strNif;
  v.insert(v.end(), p_Mas.begin(), p_Mas.end());
  return v;
}

// The first page's rules, each row on the page as it loads.
TEST_F(Iva, FirstPageRulesOnLoad) {
  const Regla reglas[] = {
      {"large company of a person starting in the territory: disabled, kept", PersonaFisica(),
       {{"INI_DEC", "S"}, {"IVA_GRAN_EMP", "N"}}, "ctlSino", 2, "IVA_GRAN_EMP", false, "N"},
      {"large company of a company starting in the territory: open", Sociedad(),
       {{"INI_DEC", "S"}, {"IVA_GRAN_EMP", "N"}}, "ctlSino", 2, "IVA_GRAN_EMP", true, "N"},
      {"large company outside the territory: forced Yes", PersonaFisica("MADRID"),
       {{"INI_DEC", "S"}, {"IVA_GRAN_EMP", "N"}}, "ctlSino", 2, "IVA_GRAN_EMP", true, "S"},
      {"large company without a start: untouched", PersonaFisica(), {{"IVA_GRAN_EMP", "N"}}, "ctlSino", 2,
       "IVA_GRAN_EMP", true, "N"},
      {"both register requests: joining wins", PersonaFisica(), {{"IVA_ALTA_REXP", "S"}, {"IVA_BAJA_REXP", "S"}},
       "ctlSino", 5, "IVA_BAJA_REXP", false, "N"},
      {"both register requests: joining kept", PersonaFisica(), {{"IVA_ALTA_REXP", "S"}, {"IVA_BAJA_REXP", "S"}},
       "ctlSino", 4, "IVA_ALTA_REXP", true, "S"},
      {"regimes of a company: disabled, kept, no tables", Sociedad(),
       {{"INI_DEC", "S"}, {"IVA_RS_REN", "S"}, {"IVA_RS_REV", "S"}}, "chk", 1, "IVA_RS_REV", false, "S"},
      {"regimes of a person: the tables apply", PersonaFisica(),
       {{"INI_DEC", "S"}, {"IVA_RS_REN", "S"}, {"IVA_RS_REV", "S"}}, "chk", 1, "IVA_RS_REV", false, "N"},
      {"regimes of a community of property asking its NIF: the tables apply", Entidad("SOLI00002", {{"SOL_NIF_TIPO", "E"}}),
       {{"INI_DEC", "S"}, {"IVA_RS_REN", "S"}, {"IVA_RS_REV", "S"}}, "chk", 1, "IVA_RS_REV", false, "N"},
      {"regimes of a civil company: the tables apply", Entidad("G12345674", {{"TIPO_G", "C"}}),
       {{"INI_DEC", "S"}, {"IVA_RS_REN", "S"}, {"IVA_RS_REV", "S"}}, "chk", 1, "IVA_RS_REV", false, "N"},
      {"regimes of a joint venture: disabled, kept, no tables", Entidad("G12345674", {{"TIPO_G", "U"}}),
       {{"INI_DEC", "S"}, {"IVA_RS_REN", "S"}, {"IVA_RS_REV", "S"}}, "chk", 1, "IVA_RS_REV", false, "S"},
      {"no acquisition before the start: percentage closed", PersonaFisica(), {}, "txt", 0, "IVA_PORC_PROV_DED",
       false, "0"},
      {"acquisition before the start: date open", PersonaFisica(), {{"INI_ADQ_BIE", "S"}}, "txt", 1,
       "IVA_FECHA_INI_ES", true, ""},
      {"recovered materials of a scrap trader: open", PersonaFisica(), {{"EPI_COD", "162100"}, {"IVA_MR_27_A", "S"}},
       "ctlSino", 0, "IVA_MR_27_A", true, "S"},
      {"recovered materials of a landlord: closed and No", PersonaFisica(),
       {{"EPI_COD", "186110"}, {"IVA_MR_27_A", "S"}}, "ctlSino", 0, "IVA_MR_27_A", false, "N"},
  };
  for (const auto& r : reglas) {
    SCOPED_TRACE(r.nombre);
    boxes().clear();
    Declaracion(r.declarante, r.declaracion);
    Abrir("F_IVA1", [&](plat::forms::Form& f) {
      EXPECT_EQ(Propiedad(f, r.control, r.indice, "Enabled"), r.habilitado);
      EXPECT_EQ(Dec(r.propiedad), r.valor);
    });
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
    Sql("DELETE FROM DECLARANTES");
  }
}

TEST_F(Iva, FirstPageCaptionsBoxNumbersAndValuesInBothLanguages) {
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    Declaracion(PersonaFisica(), {{"IVA_OBL_QRN", "S"}, {"IVA_RS_REN", "S"}});
    Abrir(
        "F_IVA1",
        [&](plat::forms::Form& f) {
          const bool e = std::string(idioma) == "E";
          EXPECT_EQ(f.caption(), e ? "BEZ" : "IVA");
          EXPECT_EQ(Texto(f, "cmd", 0), e ? "&Hurrengoa" : "&Siguiente");
          EXPECT_EQ(Texto(f, "lblPartida", 0), std::to_string(goGestorObjetos->lngPartida("DECLARACION", "IVA_RS_REN")));
          EXPECT_EQ(Texto(f, "lblDat", 1), "GARCIA LOPEZ ANA");
          EXPECT_EQ(Texto(f, "ctlSino", 3), "S");
          EXPECT_TRUE(Propiedad(f, "chk", 0, "Value"));
          for (const auto& c : f.controls()) {
            std::string t;
            plat::silently([&] { t = plat::CStr(c->get("Caption")); });
            EXPECT_FALSE(!t.empty() && (t.back() == '_' || t == "#")) << c->name() << "(" << c->index() << ")";
          }
        },
        idioma);
    Sql("DELETE FROM DECLARANTES");
  }
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

TEST_F(Iva, DateBoxHeldToSixCharactersWhenEitherBoxIsLeft) {
  struct Caso {
    const char* tecleado;
    const char* queda;
  };
  for (const Caso& c : {Caso{"1234", ""}, Caso{"12/05/", ""}, Caso{"120503", "12-05-2003"},
                        Caso{"12/05/2003", "12-05-2003"}, Caso{"5/2/03", "05-02-2003"},
                        Caso{"1.3.03", "01-03-2003"}}) {
    SCOPED_TRACE(c.tecleado);
    Declaracion(PersonaFisica(), {{"INI_ADQ_BIE", "S"}});
    Abrir("F_IVA1", [&](plat::forms::Form&) {
      Escribir(Pagina(), 1, c.tecleado);
      Enfocar(Pagina(), "txt", 0);
      EXPECT_EQ(Texto(*pantalla, "txt", 1), c.queda);
      EXPECT_EQ(Dec("IVA_FECHA_INI_ES"), c.queda);
    });
    Sql("DELETE FROM DECLARANTES");
  }
}

TEST_F(Iva, NextCopiesThePageAndSavesNothing) {
  Declaracion(PersonaFisica());
  EXPECT_TRUE(Abrir("F_IVA1", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 3, "S");
    Pulsar(f, "cmd", 0);
    EXPECT_FALSE(f.loaded());
  }));
  EXPECT_EQ(Dec("IVA_OBL_QRN"), "S");
  EXPECT_EQ(Grabada()->Item("IVA_OBL_QRN").str(), "_");
}

TEST_F(Iva, FirstPageClosedByItsCloseBoxLeavesTheStoredDeclaration) {
  Declaracion(PersonaFisica());
  EXPECT_FALSE(Abrir("F_IVA1", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 3, "S");
    EXPECT_EQ(Dec("IVA_OBL_QRN"), "S");
    f.window()->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.loaded());
  }));
  EXPECT_EQ(Dec("IVA_OBL_QRN"), "_");
}

// An error on a box of the first page: shown, and no control of this page
// takes the focus (the screen manager finds no binding for it here).
TEST_F(Iva, FirstPageErrorOnAcceptIsShownWithoutAFocusHere) {
  Declaracion(PersonaFisica(), {{"EPI_COD", "186110"}, {"INI_ADQ_BIE", "S"}, {"IVA_OBL_QRN", "S"}});
  EXPECT_FALSE(Abrir("F_IVA2", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 0, "S");
    for (std::int32_t i = 1; i < 7; ++i) Marcar(f, "ctlSino", i, "N");
    Enfocar(Pagina(), "ctlSino", 6);
    auto antes = pantalla->activeControl();
    Pulsar(f, "cmd", 0);
    EXPECT_TRUE(f.loaded());
    EXPECT_EQ(pantalla->activeControl(), antes);
  }));
  ASSERT_FALSE(Cajas().empty());
  EXPECT_EQ(Cajas().front().substr(0, 10), "Harreldun|");
  EXPECT_EQ(Grabada()->Item("IVA_RG").str(), "_");
}

TEST_F(Iva, SecondPageClosesTheThreeRegimesOutsideTheGroup) {
  Declaracion(Sociedad(), {{"EPI_COD", "164210"}, {"IVA_REQ", "S"}, {"IVA_AGP", "S"}, {"IVA_RS", "S"}});
  Abrir("F_IVA2", [&](plat::forms::Form& f) {
    for (std::int32_t i : {1, 2, 3}) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(Propiedad(f, "ctlSino", i, "Enabled"));
      EXPECT_EQ(Texto(f, "ctlSino", i), "N");
    }
    EXPECT_TRUE(Propiedad(f, "ctlSino", 0, "Enabled"));
  });
  Declaracion(PersonaFisica(), {{"EPI_COD", "164210"}});
  Abrir("F_IVA2", [&](plat::forms::Form& f) {
    // A simplified-regime heading opens its box to a natural person.
    EXPECT_TRUE(Propiedad(f, "ctlSino", 3, "Enabled"));
  });
  // A heading of none of the three closes them for a natural person too.
  Sql("DELETE FROM DECLARANTES");
  Declaracion(PersonaFisica(), {{"EPI_COD", "186110"}, {"IVA_RS", "S"}});
  Abrir("F_IVA2", [&](plat::forms::Form& f) {
    for (std::int32_t i : {1, 2, 3}) {
      SCOPED_TRACE(i);
      EXPECT_FALSE(Propiedad(f, "ctlSino", i, "Enabled"));
    }
    EXPECT_EQ(Dec("IVA_RS"), "N");
  });
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// Counts the windows asked of it and makes them as the program does.
class Fabrica : public FabricaPantallas {
 public:
  std::shared_ptr<plat::forms::Form> Crear(const std::string& p_strFormulario) override {
    pedidas.push_back(p_strFormulario);
    return FabricaPantallas::Crear(p_strFormulario);
  }
  std::vector<std::string> pedidas;
};

TEST_F(Iva, PreviousOpensANewFirstPageOverTheSameInstancesAndShowsMemoryUnrecomputed) {
  auto fabrica = std::make_shared<Fabrica>();
  plat::registerClass("F_IVA2", [fabrica] { return plat::forms::Form::make<F_IVA2>(fabrica); });
  Declaracion(Sociedad());
  Abrir("F_IVA2", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 0, "S");
    // The first page changes a box of this page in memory (as its tables may).
    Modal([&](plat::forms::Form& p) {
      EXPECT_EQ(Texto(p, "ctlSino", 3), "_");
      Marcar(p, "ctlSino", 3, "S");
      Objeto(Datos, "DECLARACION")->Remove("IVA_REQ");
      Objeto(Datos, "DECLARACION")->Add(Variant(std::string("S")), std::string("IVA_REQ"));
      Pulsar(p, "cmd", 0);
    });
    Pulsar(f, "cmd", 2);
    EXPECT_EQ(fabrica->pedidas, std::vector<std::string>{"F_IVA1"});
    EXPECT_EQ(Texto(f, "ctlSino", 0), "S");
    // Shown as memory holds it, its enabled state as it was.
    EXPECT_EQ(Texto(f, "ctlSino", 1), "S");
    EXPECT_FALSE(Propiedad(f, "ctlSino", 1, "Enabled"));
    EXPECT_EQ(Dec("IVA_OBL_QRN"), "S");
    // Closed by its close box, the first page changes nothing here.
    Modal([&](plat::forms::Form&) {
      Objeto(Datos, "DECLARACION")->Remove("IVA_RG");
      Objeto(Datos, "DECLARACION")->Add(Variant(std::string("N")), std::string("IVA_RG"));
    });
    Pulsar(f, "cmd", 2);
    EXPECT_EQ(Texto(f, "ctlSino", 0), "S");
    EXPECT_TRUE(f.loaded());
  });
  EXPECT_EQ(fabrica->pedidas.size(), 2u);
}

// The declaration's tables, in the order a save writes them.
const char* const kTablas[] = {"DECLARACIONES", "DATOS_DEC", "DATOS_DEC_BIS", "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM"};

TEST_F(Iva, AcceptValidatesBothPagesAndSavesThemTogether) {
  Declaracion(PersonaFisica(), {{"EPI_COD", "186110"}});
  // Every row the database writes into the declaration's tables from here on.
  Sql("CREATE TABLE ESCRITURAS (TABLA TEXT, CLASE TEXT)");
  for (const char* t : kTablas)
    for (const char* clase : {"INSERT", "UPDATE", "DELETE"})
      Sql(std::string("CREATE TRIGGER E_") + t + "_" + clase + " AFTER " + clase + " ON " + t +
          " BEGIN INSERT INTO ESCRITURAS VALUES ('" + t + "', '" + clase + "'); END");
  const auto escrituras = [&] { return Filas("SELECT TABLA, CLASE FROM ESCRITURAS ORDER BY rowid"); };
  EXPECT_TRUE(Abrir("F_IVA1", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 3, "S");
    Pulsar(f, "cmd", 0);
  }));
  EXPECT_TRUE(escrituras().empty()) << escrituras().front();
  EXPECT_TRUE(Abrir("F_IVA2", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 0, "S");
    for (std::int32_t i = 1; i < 7; ++i) Marcar(f, "ctlSino", i, "N");
    // Back to the first page and on again: still nothing written.
    Modal([&](plat::forms::Form& p) {
      Marcar(p, "ctlSino", 6, "S");
      Pulsar(p, "cmd", 0);
    });
    Pulsar(f, "cmd", 2);
    EXPECT_TRUE(escrituras().empty()) << escrituras().front();
    Pulsar(f, "cmd", 0);
    EXPECT_FALSE(f.loaded());
  }));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  // One save: each table's row updated once, nothing added or taken away.
  std::vector<std::string> una;
  for (const char* t : kTablas) una.push_back(std::string(t) + "|UPDATE");
  EXPECT_EQ(escrituras(), una);
  auto grabada = Grabada();
  EXPECT_EQ(grabada->Item("IVA_OBL_QRN").str(), "S");
  EXPECT_EQ(grabada->Item("IVA_OPC_PROR").str(), "S");
  EXPECT_EQ(grabada->Item("IVA_RG").str(), "S");
  EXPECT_EQ(grabada->Item("IVA_OP_ND").str(), "N");
}

TEST_F(Iva, RefusedAcceptKeepsThePageOpenAndCancelDropsTheChanges) {
  Declaracion(PersonaFisica(), {{"EPI_COD", "186110"}});
  EXPECT_FALSE(Abrir("F_IVA2", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 0, "S");
    Pulsar(f, "cmd", 0);
    EXPECT_TRUE(f.loaded());
    ASSERT_FALSE(Cajas().empty());
    EXPECT_EQ(Cajas().front().substr(0, 10), "Harreldun|");
    Pulsar(f, "cmd", 1);
    EXPECT_FALSE(f.loaded());
  }));
  EXPECT_EQ(Dec("IVA_RG"), "_");
}

// A window runner that only notes what it was asked to show.
class Ejecutor : public EjecutorModal {
 public:
  void Mostrar(plat::forms::Form& p_Formulario) override { mostradas.push_back(p_Formulario.name()); }
  std::vector<std::string> mostradas;
};

// Enter on the VAT pages goes where Tab goes, through both halves of a tick
// box, past disabled boxes and halves, and from a button to the next control
// without pressing it: the pages never close, save or go back on Enter. The
// button clicked afterwards does close the page.
TEST_F(Iva, EnterMovesToTheNextControlAndNeverAccepts) {
  struct Recorrido {
    const char* pagina;
    const char* control;
    std::int32_t indice;
    std::vector<std::string> pasos;  // the focus after each Enter
  };
  const Recorrido recorridos[] = {
      {"F_IVA1", "chk", 5, {"ctlSino(2)/Chk(0)"}},
      {"F_IVA1", "ctlSino", 6, {"ctlSino(6)/Chk(1)", "txt(0)", "txt(1)", "cmd(0)", "chk(0)"}},
      // "No" of the ticked "Sí" is disabled.
      {"F_IVA2", "ctlSino", 6, {"cmd(2)", "cmd(0)", "cmd(1)", "ctlSino(0)/Chk(0)"}},
  };
  auto ejecutor = std::make_shared<Ejecutor>();
  plat::registerClass("F_IVA2", [ejecutor] { return plat::forms::Form::make<F_IVA2>(nullptr, ejecutor); });
  for (const auto& r : recorridos) {
    SCOPED_TRACE(std::string(r.pagina) + " from " + r.control + "(" + std::to_string(r.indice) + ")");
    Sql("DELETE FROM DECLARANTES");
    // A natural person acquiring goods before the start: the boxes of the
    // regimes and both text boxes open, the heading closes the others; the
    // second page's answers are those an accept saves.
    Declaracion(PersonaFisica(), {{"INI_ADQ_BIE", "S"},
                                  {"EPI_COD", "186110"},
                                  {"IVA_OBL_QRN", "S"},
                                  {"IVA_PORC_PROV_DED", "50"},
                                  {"IVA_FECHA_INI_ES", "01/06/2003"},
                                  {"IVA_RG", "S"},
                                  {"IVA_INC_MBG", "N"},
                                  {"IVA_INC_AV", "N"},
                                  {"IVA_OP_ND", "S"}});
    const bool cerrada = Abrir(r.pagina, [&](plat::forms::Form& f) {
      Enfocar(Pagina(), r.control, r.indice);
      for (const auto& paso : r.pasos) {
        Intro(Pagina());
        ASSERT_TRUE(f.loaded()) << paso;
        std::string donde = Foco(Pagina());
        // A tick box's two halves: "Chk(0)" and "Chk(1)".
        const std::string mitad = plat::fromQ(QApplication::focusWidget()->objectName());
        if (mitad.rfind("Chk", 0) == 0) donde += "/" + mitad;
        EXPECT_EQ(donde, paso);
      }
      EXPECT_TRUE(f.get("DatosGrabados").isEmpty());
      EXPECT_TRUE(ejecutor->mostradas.empty()) << ejecutor->mostradas.front();
      EXPECT_EQ(Grabada()->Item("IVA_RG").str(), "S");
      EXPECT_EQ(Grabada()->Item("IVA_REQ").str(), "_");
      Pulsar(f, "cmd", 0);
      EXPECT_FALSE(f.loaded());
    });
    EXPECT_TRUE(cerrada);
    EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  }
}

}  // namespace
}  // namespace sec2_test
