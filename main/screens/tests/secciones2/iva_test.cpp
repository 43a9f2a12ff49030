// The two VAT pages: the first page's rules and its "&Siguiente_", which
// saves nothing; the second page's rules, its "Anterior_" over the same
// instances and its accept, which validates both pages and saves them.
#include <gtest/gtest.h>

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
                        Caso{"12/05/2003", "12-05-2003"}}) {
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

TEST_F(Iva, AcceptValidatesBothPagesAndSavesThemTogether) {
  Declaracion(PersonaFisica(), {{"EPI_COD", "186110"}});
  EXPECT_TRUE(Abrir("F_IVA1", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 3, "S");
    Pulsar(f, "cmd", 0);
  }));
  EXPECT_TRUE(Abrir("F_IVA2", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 0, "S");
    for (std::int32_t i = 1; i < 7; ++i) Marcar(f, "ctlSino", i, "N");
    Pulsar(f, "cmd", 0);
    EXPECT_FALSE(f.loaded());
  }));
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
  auto grabada = Grabada();
  EXPECT_EQ(grabada->Item("IVA_OBL_QRN").str(), "S");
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

TEST_F(Iva, SaveOfADeclarationDeletedMeanwhileKeepsThePageOpen) {
  Declaracion(PersonaFisica(), {{"EPI_COD", "186110"}});
  EXPECT_FALSE(Abrir("F_IVA2", [&](plat::forms::Form& f) {
    Marcar(f, "ctlSino", 0, "S");
    for (std::int32_t i = 1; i < 7; ++i) Marcar(f, "ctlSino", i, "N");
    Sql("DELETE FROM DECLARACIONES");
    Pulsar(f, "cmd", 0);
    EXPECT_TRUE(f.loaded());
    EXPECT_TRUE(f.get("DatosGrabados").isEmpty());
  }));
}

}  // namespace
}  // namespace sec2_test
