// The activity-code table, its look-up and the flags of a declaration's code.
#include <functional>

#include "modelo036.h"
#include "validation/clsEpigrafes.h"

namespace {

std::vector<std::string> claves(const plat::ColRef& c) {
  std::vector<std::string> r;
  for (const auto& e : *c) r.push_back(e.key.value_or("?"));
  return r;
}

}  // namespace

TEST_F(Kestrin036, TablaDeEpigrafesPorSecciones) {
  const plat::ColRef tabla = v.colTablas()->ItemAs<plat::Collection>("EPIGRAFES");
  EXPECT_EQ(claves(tabla), (std::vector<std::string>{"SEC_1", "SEC_2", "SEC_3", "SEC_4"}));
  const plat::ColRef s1 = tabla->ItemAs<plat::Collection>(1L);
  EXPECT_EQ(claves(s1), (std::vector<std::string>{"NUM", "DESC", "DESE", "LISTA"}));
  EXPECT_EQ(s1->Item("NUM").str(), "1");
  EXPECT_EQ(s1->Item("DESC").str(), "largo 100000");
  EXPECT_EQ(s1->Item("DESE").str(), "luze 100000");
  const plat::ColRef lista = s1->ItemAs<plat::Collection>("LISTA");
  EXPECT_EQ(claves(lista), (std::vector<std::string>{"101000", "120000", "150000", "160000", "170000", "186100",
                                                     "187000"}));
  const plat::ColRef e = lista->ItemAs<plat::Collection>("150000");
  EXPECT_EQ(claves(e), (std::vector<std::string>{"NUM", "NUM_PAN", "CDES_LARGA", "CDES_CORTA", "EDES_LARGA",
                                                 "EDES_CORTA", "IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN",
                                                 "PROPIO", "EXENTO_IVA"}));
  std::vector<std::string> valores;
  for (const auto& x : *e) valores.push_back(x.item.str());
  EXPECT_EQ(valores, (std::vector<std::string>{"150000", "1.5", "largo 150000", "corto 150000", "luze 150000",
                                               "labur 150000", "X", "", "X", "", "", ""}));
  // Without a screen form the code stands for itself; a "Verdadero" flag counts.
  const plat::ColRef f = lista->ItemAs<plat::Collection>("187000");
  EXPECT_EQ(f->Item("NUM_PAN").str(), "187000");
  EXPECT_EQ(f->Item("IVA_SIM").str(), "X");
  EXPECT_EQ(f->Item("EXENTO_IVA").str(), "X");
  EXPECT_EQ(tabla->ItemAs<plat::Collection>(4L)->ItemAs<plat::Collection>("LISTA")->Count(), 2);
}

TEST_F(Kestrin036, AlmacenarEpigrafesRepetidosYCodigoSinSeccion) {
  clsGestorValidar036 otro;
  otro.booInicializar(gestor, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  auto filas = plat::Collection::create();
  filas->Add(filaEpigrafe("101000", "", "000000"));  // before any section
  filas->Add(filaEpigrafe("100000", "", "000000"));
  filas->Add(filaEpigrafe("101000", "", "000000"));
  filas->Add(filaEpigrafe("101000", "", "100000"));  // repeated: not added
  filas->Add(filaEpigrafe("100000", "", "000000"));  // repeated section
  filas->Add(filaEpigrafe("102000", "", "000000"));
  EXPECT_FALSE(otro.booAlmacenarEpigrafes(filas));
  EXPECT_EQ(cajas(), (std::vector<std::string>{"Almacenar epígrafes | " + plat::errorDescription(5),
                                               "Almacenar epígrafes | " + plat::errorDescription(457),
                                               "Almacenar epígrafes | " + plat::errorDescription(457)}));
  const plat::ColRef tabla = otro.colTablas()->ItemAs<plat::Collection>("EPIGRAFES");
  ASSERT_EQ(tabla->Count(), 1);
  const plat::ColRef lista = tabla->ItemAs<plat::Collection>(1L)->ItemAs<plat::Collection>("LISTA");
  EXPECT_EQ(claves(lista), std::vector<std::string>{"101000"});
  EXPECT_EQ(lista->ItemAs<plat::Collection>("101000")->Item("IVA_SIM").str(), "");
}

TEST_F(Kestrin036, AlmacenarEpigrafesSinFilas) {
  clsGestorValidar036 otro;
  EXPECT_TRUE(otro.booAlmacenarEpigrafes(plat::Collection::create()));
  EXPECT_EQ(otro.colTablas()->ItemAs<plat::Collection>("EPIGRAFES")->Count(), 0);
  std::string des = "antes";
  EXPECT_FALSE(otro.booValidarEpigrafe("101000", des));
  EXPECT_EQ(des, "antes");
}

TEST_F(Kestrin036, PropiedadesEpigrafe) {
  clsEpigrafes e;
  EXPECT_EQ(e.strIdioma(), "C");
  EXPECT_FALSE(e.booPropiedadesEpigrafe(150000));  // no table given yet
  e.colEpigrafes(v.colTablas()->ItemAs<plat::Collection>("EPIGRAFES"));
  struct Caso {
    std::int32_t codigo;
    bool hallado;
  };
  const Caso casos[] = {{150000, true}, {0, false},      {-5, false},     {510000, false},
                        {210000, true}, {101001, false}, {100000, false}, {490000, true}};
  for (const auto& c : casos) EXPECT_EQ(clsEpigrafes().booPropiedadesEpigrafe(c.codigo), false) << c.codigo;
  for (const auto& c : casos) EXPECT_EQ(e.booPropiedadesEpigrafe(c.codigo), c.hallado) << c.codigo;

  e.strIdioma("E");
  ASSERT_TRUE(e.booPropiedadesEpigrafe(150000));
  EXPECT_EQ(e.strDescripcion(), "labur 150000");
  EXPECT_EQ(e.strEpiPan(), "1.5");
  EXPECT_TRUE(e.booIvaSimplificado());
  EXPECT_FALSE(e.booIvaAgricultura());
  EXPECT_TRUE(e.booRentaModulos());
  EXPECT_FALSE(e.booIvaComercioMinorista());
  EXPECT_FALSE(e.booExentoIva());
  // A failed look-up keeps the last one's values.
  EXPECT_FALSE(e.booPropiedadesEpigrafe(999999));
  EXPECT_EQ(e.strDescripcion(), "labur 150000");
  EXPECT_TRUE(e.booRentaModulos());
  ASSERT_TRUE(e.booPropiedadesEpigrafe(101000));
  EXPECT_FALSE(e.booIvaSimplificado() || e.booIvaAgricultura() || e.booRentaModulos() ||
               e.booIvaComercioMinorista() || e.booExentoIva());
}

TEST_F(Kestrin036, ValidarEpigrafe) {
  struct Caso {
    std::string codigo;
    bool hallado;
    std::string descripcion;
  };
  const Caso casos[] = {{"150000", true, "corto 150000"}, {" 310000 ", true, "corto 310000"},
                        {"  ", false, "antes"},            {"999999", false, "antes"}};
  for (const auto& c : casos) {
    std::string des = "antes";
    EXPECT_EQ(v.booValidarEpigrafe(c.codigo, des), c.hallado) << c.codigo;
    EXPECT_EQ(des, c.descripcion) << c.codigo;
  }
  std::string des = "antes";
  EXPECT_FALSE(v.booValidarEpigrafe("12a", des));
  EXPECT_EQ(des, "antes");
  EXPECT_EQ(cajas(), std::vector<std::string>{"booValidarEpigrafe | " + plat::errorDescription(13)});
}

TEST_F(Kestrin036, DefinirTipoCopiaLasMarcas) {
  struct Caso {
    std::int32_t codigo;
    bool sim, agr, mod, com, exento;
  };
  // Not in the table: the arguments as the caller set them (all true here).
  const Caso casos[] = {{150000, true, false, true, false, false}, {120000, false, true, false, false, false},
                        {160000, true, false, false, true, false}, {187000, true, false, true, false, true},
                        {999999, true, true, true, true, true},    {0, true, true, true, true, true}};
  for (const auto& c : casos) {
    dcl("EPI_COD", c.codigo);
    bool sim = true, agr = true, mod = true, com = true, exento = true;
    EXPECT_TRUE(v.booDefinirTipo(declaracion, sim, agr, mod, com, exento));
    EXPECT_EQ((std::vector<bool>{sim, agr, mod, com, exento}),
              (std::vector<bool>{c.sim, c.agr, c.mod, c.com, c.exento}))
        << c.codigo;
  }
}

TEST_F(Kestrin036, DefinirTipoSinTablaFalla) {
  clsGestorValidar036 otro;
  otro.booInicializar(gestor, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  bool sim = false, agr = false, mod = false, com = false, exento = false;
  EXPECT_FALSE(otro.booDefinirTipo(declaracion, sim, agr, mod, com, exento));
  EXPECT_EQ(cajas(), std::vector<std::string>{"Tipo de epígrafe | " + plat::errorDescription(5)});
}

// The reference model holds the code as its digits: read by its memory type,
// it gives the same flags and no box.
TEST_F(Kestrin036, EpigrafeGuardadoComoTexto) {
  auto m = modelo036();
  for (auto& p : m)
    if (p.campo == "EPI_COD") p.tipo = "STR";
  Almacen036 almacen(m);
  auto g = std::make_shared<clsgestorObjetos>();
  ASSERT_TRUE(g->booCargarGestorObjetos(almacen));
  clsGestorValidar036 otro;
  otro.booInicializar(g, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  otro.booAlmacenarEpigrafes(listaEpigrafes());
  ValoresObjeto x = plat::Collection::create();
  g->booCrearObjeto("DECLARACION", x);
  struct Caso {
    std::string codigo;
    bool sim, mod;
  };
  for (const Caso& c : {Caso{"150000", true, true}, Caso{" 160000 ", true, false}, Caso{"", false, false}}) {
    ASSERT_TRUE(g->AsignarValor("DECLARACION", "EPI_COD", c.codigo, x));
    bool sim = false, agr = false, mod = false, com = false, exento = false;
    EXPECT_TRUE(otro.booDefinirTipo(x, sim, agr, mod, com, exento)) << c.codigo;
    EXPECT_EQ(sim, c.sim) << c.codigo;
    EXPECT_EQ(mod, c.mod) << c.codigo;
  }
  ASSERT_TRUE(g->AsignarValor("DECLARACION", "EPI_COD", std::string("15A"), x));
  bool sim = false, agr = false, mod = false, com = false, exento = false;
  EXPECT_FALSE(otro.booDefinirTipo(x, sim, agr, mod, com, exento));
  EXPECT_EQ(cajas(), std::vector<std::string>{"Tipo de epígrafe | " + plat::errorDescription(13)});
}

namespace {

// Every heading of a table as "section/code field=value …", in order.
std::vector<std::string> volcado(const plat::ColRef& tabla) {
  std::vector<std::string> r;
  for (const auto& s : *tabla) {
    const plat::ColRef sec = plat::asCollection(s.item);
    for (const auto& e : *sec->ItemAs<plat::Collection>("LISTA")) {
      std::string linea = s.key.value_or("?") + "/" + e.key.value_or("?");
      for (const auto& x : *plat::asCollection(e.item)) linea += " " + x.key.value_or("?") + "=" + x.item.str();
      r.push_back(linea);
    }
  }
  return r;
}

}  // namespace

// A table given by its reader is read once, at the first member that needs
// it, and answers as the table built at once (v); storing rows first leaves
// the reader unread, so no second table is added under the same key.
TEST_F(Kestrin036, EpigrafesLeidosAlPrimerUso) {
  struct Uso {
    const char* nombre;
    std::function<void(clsGestorValidar036&, const ValoresObjeto&)> usar;
    int lecturas;
  };
  const Uso usos[] = {
      {"booValidarEpigrafe",
       [](clsGestorValidar036& o, const ValoresObjeto&) {
         std::string d;
         o.booValidarEpigrafe("150000", d);
       },
       1},
      {"booDefinirTipo",
       [](clsGestorValidar036& o, const ValoresObjeto& x) {
         bool a = false, b = false, c = false, d = false, e = false;
         o.booDefinirTipo(x, a, b, c, d, e);
       },
       1},
      {"colTablas", [](clsGestorValidar036& o, const ValoresObjeto&) { o.colTablas(); }, 1},
      {"booAlmacenarEpigrafes",
       [](clsGestorValidar036& o, const ValoresObjeto&) { o.booAlmacenarEpigrafes(listaEpigrafes()); }, 0},
  };
  dcl("EPI_COD", 160000);
  for (const Uso& u : usos) {
    SCOPED_TRACE(u.nombre);
    clsGestorValidar036 otro;
    otro.booInicializar(gestor, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
    int lecturas = 0;
    otro.EpigrafesAlUsar([&] {
      ++lecturas;
      return listaEpigrafes();
    });
    EXPECT_EQ(lecturas, 0);
    u.usar(otro, declaracion);
    EXPECT_EQ(lecturas, u.lecturas);

    std::string des, esperada;
    EXPECT_TRUE(otro.booValidarEpigrafe("150000", des));
    EXPECT_TRUE(v.booValidarEpigrafe("150000", esperada));
    EXPECT_EQ(des, esperada);
    bool f[5] = {}, g[5] = {};
    EXPECT_TRUE(otro.booDefinirTipo(declaracion, f[0], f[1], f[2], f[3], f[4]));
    EXPECT_TRUE(v.booDefinirTipo(declaracion, g[0], g[1], g[2], g[3], g[4]));
    EXPECT_EQ(std::vector<bool>(f, f + 5), std::vector<bool>(g, g + 5));
    EXPECT_EQ(volcado(otro.colTablas()->ItemAs<plat::Collection>("EPIGRAFES")),
              volcado(v.colTablas()->ItemAs<plat::Collection>("EPIGRAFES")));
    EXPECT_EQ(lecturas, u.lecturas);
    EXPECT_EQ(cajas(), std::vector<std::string>{});
  }
}

// A reader that fails leaves an empty table, told by no box of its own, and
// is not tried again at the next look-up.
TEST_F(Kestrin036, EpigrafesConLectorFallidoQuedanVacios) {
  clsGestorValidar036 otro;
  otro.booInicializar(gestor, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  int lecturas = 0;
  otro.EpigrafesAlUsar([&]() -> plat::ColRef {
    ++lecturas;
    plat::raise(plat::err::kInvalidCall);
  });
  std::string des = "antes";
  EXPECT_FALSE(otro.booValidarEpigrafe("150000", des));
  EXPECT_FALSE(otro.booValidarEpigrafe("150000", des));
  EXPECT_EQ(des, "antes");
  EXPECT_EQ(lecturas, 1);
  EXPECT_EQ(otro.colTablas()->ItemAs<plat::Collection>("EPIGRAFES")->Count(), 0);
}
