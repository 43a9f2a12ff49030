// Loading the object model through a storage object, and the definition getters.
#include <functional>

#include "modelo.h"
#include "platform/files.h"
#include "platform/text.h"

using Lineas = std::vector<std::string>;

TEST_F(GestorTest, ANewManagerAsksForTheTwentyTwoColumnsOfOBJETOS) {
  EXPECT_EQ(textos(g.Campos()),
            (Lineas{"OBJETO", "ORDEN", "CAMPO", "DES_CAS", "DES_EUS", "TIPO", "OBLIGATORIO",
                    "VAL_DEF", "NUM", "TAG", "CONTADOR", "PARTIDA", "SUBPARTIDA", "TIPO_DATO",
                    "DECIMALES", "TIPO_EXT", "LON_EXT", "TIPO_SAL", "LON_SAL", "ADMITE_NEG",
                    "CONTADOR_ALTERNATIVO", "MODALIDAD"}));
  EXPECT_EQ(textos(g.Campos_Origen()), Lineas{"OBJETOS"});
  EXPECT_EQ(textos(g.Campos_Orden()), (Lineas{"OBJETO", "ORDEN"}));
  EXPECT_EQ(g.Objetos()->Count(), 0);
}

TEST_F(GestorTest, LoadsObjectsAndPropertiesInStorageOrder) {
  ASSERT_TRUE(cargar(modeloBasico()));
  EXPECT_TRUE(boxes().boxes().empty());

  // Objects in the order of the first answer; properties by OBJETO, ORDEN.
  EXPECT_EQ(claves(g.Objetos()), (Lineas{"DECLARACION", "DECLARANTE"}));
  auto def = g.Objetos()->ItemAs<clsDefinicionObjeto>("DECLARANTE");
  EXPECT_EQ(def->strNombre(), "DECLARANTE");
  EXPECT_EQ(claves(def->Propiedades()), (Lineas{"NIF", "NOMBRE", "IMPORTE", "NUMERO", "MARCADO"}));
  // A property row is the storage's own row, 22 cells by position.
  auto fila = def->Propiedades()->ItemAs<plat::Collection>("IMPORTE");
  ASSERT_EQ(fila->Count(), 22);
  EXPECT_EQ(plat::CStr(fila->Item(8L)), "0.5");

  // The first call asks for the first field only, ordering by the very same list.
  ASSERT_EQ(almacen->llamadas.size(), 2u);
  EXPECT_EQ(almacen->llamadas[0].campos, almacen->llamadas[0].orden);
  EXPECT_EQ(textos(almacen->llamadas[0].campos), Lineas{"OBJETO"});
  EXPECT_EQ(textos(almacen->llamadas[0].tablas), Lineas{"OBJETOS"});
  EXPECT_EQ(almacen->llamadas[0].opciones->Count(), 0);
  EXPECT_EQ(almacen->llamadas[1].campos, g.Campos());
  EXPECT_EQ(almacen->llamadas[1].orden, g.Campos_Orden());

  // Every box number other than 0 is indexed, across objects.
  std::string objeto = "x", prop = "y";
  EXPECT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(15, objeto, prop));
  EXPECT_EQ(objeto, "DECLARANTE");
  EXPECT_EQ(prop, "IMPORTE");
  EXPECT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(20, objeto, prop));
  EXPECT_EQ(objeto, "DECLARACION");
  EXPECT_TRUE(g.booExisteNumeroPartida(1));
  EXPECT_FALSE(g.booExisteNumeroPartida(0));
  EXPECT_FALSE(g.booObtenerObjetoyPropiedadPorPartida(99, objeto, prop));
  EXPECT_EQ(objeto, "");
  EXPECT_EQ(prop, "");
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(GestorTest, ADuplicateBoxNumberStopsTheLoadAndKeepsTheFirstEntry) {
  auto filas = modeloBasico();
  auto otra = propiedad("DECLARANTE", 6, "OTRA", "CUR", "IMPORTE");
  otra.partida = "15";
  auto despues = propiedad("DECLARANTE", 7, "DESPUES", "STR", "TEXTO");
  filas.push_back(otra);
  filas.push_back(despues);
  EXPECT_FALSE(cargar(filas));
  EXPECT_EQ(cajas(), Lineas{"Agregar Indice | Hay dos propiedades con el mismo número de partida '15'"});
  EXPECT_EQ(boxes().last().icon, plat::BoxIcon::Information);
  std::string objeto, prop;
  ASSERT_TRUE(g.booObtenerObjetoyPropiedadPorPartida(15, objeto, prop));
  EXPECT_EQ(prop, "IMPORTE");
  // Rows loaded before stay; later rows are not read.
  auto def = g.Objetos()->ItemAs<clsDefinicionObjeto>("DECLARANTE");
  EXPECT_TRUE(def->Propiedades()->Exists("OTRA"));
  EXPECT_FALSE(def->Propiedades()->Exists("DESPUES"));
}

TEST_F(GestorTest, ARepeatedPropertyNameFailsTheLoad) {
  auto filas = modeloBasico();
  auto repetida = propiedad("DECLARANTE", 9, "nif", "STR", "TEXTO");
  filas.push_back(repetida);
  EXPECT_FALSE(cargar(filas));
  EXPECT_EQ(cajas(), Lineas{"Cargar Propiedad | " + desc(457)});
}

// A storage whose object list misses an object its property rows name.
class AlmacenIncompleto : public AlmacenMemoria {
 public:
  using AlmacenMemoria::AlmacenMemoria;
  bool booRecuperarDatos(plat::ColRef& c, plat::ColRef& t, plat::ColRef& o, plat::ColRef& ord,
                         plat::ColRef& d) override {
    bool r = AlmacenMemoria::booRecuperarDatos(c, t, o, ord, d);
    if (llamadas.size() == 1) d->Remove(1L);
    return r;
  }
};

TEST_F(GestorTest, ARowOfAnUndefinedObjectFailsTheLoadWithTwoBoxes) {
  auto a = std::make_shared<AlmacenIncompleto>(modeloBasico());
  EXPECT_FALSE(g.booCargarGestorObjetos(a));
  EXPECT_EQ(cajas(), (Lineas{"Cargar Gestor Objetos | " + desc(5), "Cargar Gestor Objetos | " + desc(91)}));
  EXPECT_EQ(claves(g.Objetos()), Lineas{"DECLARANTE"});
  EXPECT_EQ(g.Objetos()->ItemAs<clsDefinicionObjeto>("DECLARANTE")->Propiedades()->Count(), 0);
}

TEST_F(GestorTest, StorageFailures) {
  struct Caso {
    const char* nombre;
    bool responder;
    long fallarEn;
    Lineas cajas;
    long objetos;
  };
  const std::vector<Caso> casos = {
      {"false on the object names", false, 0, {}, 0},
      {"raises on the object names", true, 1, {"Cargar Gestor Objetos | Fallo de lectura"}, 0},
      {"raises on the property rows", true, 2, {"Cargar Gestor Objetos | Fallo de lectura"}, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    boxes().clear();
    clsgestorObjetos gestor;
    auto a = std::make_shared<AlmacenMemoria>(modeloBasico());
    a->responder = c.responder;
    a->fallarEnLlamada = c.fallarEn;
    EXPECT_FALSE(gestor.booCargarGestorObjetos(a));
    EXPECT_EQ(cajas(), c.cajas);
    EXPECT_EQ(gestor.Objetos()->Count(), c.objetos);
  }
  boxes().clear();
  EXPECT_FALSE(g.booCargarGestorObjetos(std::shared_ptr<InterfazAlmacenamiento>()));
  EXPECT_EQ(cajas(), Lineas{"Cargar Gestor Objetos | " + desc(91)});
}

TEST_F(GestorTest, AnEmptyStorageLoadsAnEmptyModel) {
  EXPECT_TRUE(cargar({}));
  EXPECT_EQ(g.Objetos()->Count(), 0);
  EXPECT_TRUE(boxes().boxes().empty());
}

TEST_F(GestorTest, LoadingTwiceFailsAndKeepsTheModel) {
  ASSERT_TRUE(cargar(modeloBasico()));
  EXPECT_FALSE(g.booCargarGestorObjetos(almacen));
  EXPECT_EQ(cajas(), (Lineas{"Crear Definicion Objeto | " + desc(457), "Crear Definicion Objeto | " + desc(457),
                             "Cargar Propiedad | " + desc(457)}));
  EXPECT_EQ(g.Objetos()->Count(), 2);
  EXPECT_EQ(g.Objetos()->ItemAs<clsDefinicionObjeto>("DECLARANTE")->Propiedades()->Count(), 5);
}

TEST_F(GestorTest, ABoxNumberThatIsNoNumberShowsItsBoxAndIndexesNothing) {
  auto filas = modeloBasico();
  filas[2].partida = "abc";  // NIF
  EXPECT_TRUE(cargar(filas));
  EXPECT_EQ(cajas(), Lineas{"Partida | " + desc(13)});
  EXPECT_FALSE(g.booExisteNumeroPartida(1));
}

TEST_F(GestorTest, NamesAreFoundWithoutRegardToCaseButBlanksCount) {
  ASSERT_TRUE(cargar(modeloBasico()));
  EXPECT_EQ(g.strTipoMemoria("declarante", "importe"), "CUR");
  EXPECT_TRUE(boxes().boxes().empty());
  EXPECT_EQ(g.strTipoMemoria("DECLARANTE ", "IMPORTE"), "");
  EXPECT_EQ(cajas(), (Lineas{"Tipo | " + desc(5), "Tipo | " + desc(91)}));
  boxes().clear();
  EXPECT_EQ(g.strTipoMemoria("DECLARANTE", " IMPORTE"), "");
  EXPECT_EQ(cajas(), Lineas{"Tipo Memoria | " + desc(5)});
}

// Each getter: its value for a defined property, then the boxes for an
// undefined object (the manager's title, one or two boxes) and for an
// undefined property (one box under the definition's title).
TEST_F(GestorTest, DefinitionGetters) {
  ASSERT_TRUE(cargar(modeloBasico()));
  using Pregunta = std::function<std::string(clsgestorObjetos&, const std::string&, const std::string&)>;
  auto s = [](auto f) -> Pregunta {
    return [f](clsgestorObjetos& g, const std::string& o, const std::string& p) {
      return plat::CStr(plat::Variant(f(g, o, p)));
    };
  };
  struct Caso {
    const char* getter;
    Pregunta pregunta;
    const char* propiedad;
    std::string valor;
    std::string vacio;
    const char* titulo;
    int cajas;
    const char* tituloDefinicion;
  };
  // clang-format off
  const std::vector<Caso> casos = {
    {"strTipoMemoria", s([](auto& g, auto& o, auto& p) { return g.strTipoMemoria(o, p); }), "NOMBRE", "STR", "", "Tipo", 2, "Tipo Memoria"},
    {"strTipoExterno", s([](auto& g, auto& o, auto& p) { return g.strTipoExterno(o, p); }), "NIF", "TXT", "", "Tipo externo", 2, "Tipo Externo"},
    {"strTipoSalida", s([](auto& g, auto& o, auto& p) { return g.strTipoSalida(o, p); }), "NIF", "A", "", "Tipo salida", 2, "Tipo Salida"},
    {"strModalidad", s([](auto& g, auto& o, auto& p) { return g.strModalidad(o, p); }), "NIF", "M1", "", "Modalidad", 2, "Modalidad"},
    {"strTag", s([](auto& g, auto& o, auto& p) { return g.strTag(o, p); }), "NIF", "TG", "", "TAG", 1, "Tag"},
    {"booSubPartida x", s([](auto& g, auto& o, auto& p) { return g.booSubPartida(o, p); }), "NUMERO", "Verdadero", "Falso", "SubPartida", 1, "SubPartida"},
    {"lngContador", s([](auto& g, auto& o, auto& p) { return g.lngContador(o, p); }), "IMPORTE", "3", "0", "Contador", 1, "Contador"},
    {"lngPartida", s([](auto& g, auto& o, auto& p) { return g.lngPartida(o, p); }), "IMPORTE", "15", "0", "Partida", 1, "Partida"},
    {"intDecimales", s([](auto& g, auto& o, auto& p) { return g.intDecimales(o, p); }), "IMPORTE", "2", "0", "Partida", 2, "Decimales"},
    {"strTipoDato", s([](auto& g, auto& o, auto& p) { return g.strTipoDato(o, p); }), "IMPORTE", "IMPORTE", "", "Partida", 1, "Tipo Dato"},
    {"lngNumero", s([](auto& g, auto& o, auto& p) { return g.lngNumero(o, p); }), "NIF", "9", "0", "Numero", 1, "Longitud del campo"},
    {"lngLongitudExterna", s([](auto& g, auto& o, auto& p) { return g.lngLongitudExterna(o, p); }), "NIF", "12", "0", "Longitud externa", 1, "Longitud externa del campo"},
    {"lngLongitudSalida", s([](auto& g, auto& o, auto& p) { return g.lngLongitudSalida(o, p); }), "NIF", "20", "0", "Longitud salida", 1, "Longitud salida del campo"},
    {"strDescripcion", s([](auto& g, auto& o, auto& p) { return g.strDescripcion(o, p, "C"); }), "NIF", "Descripción de NIF", "", "Obtener Descripción", 1, "Descripcion"},
    {"booAdmiteNegativo", s([](auto& g, auto& o, auto& p) { return g.booAdmiteNegativo(o, p); }), "IMPORTE", "Verdadero", "Falso", "Comprobar Admite Negativos", 2, "Admite Negativo"},
    {"lngContadorAlternativo", s([](auto& g, auto& o, auto& p) { return g.lngContadorAlternativo(o, p); }), "IMPORTE", "33", "0", "Comprobar Admite Negativos", 2, "Contador"},
    {"varValorDefecto", s([](auto& g, auto& o, auto& p) { return g.varValorDefecto(o, p); }), "NOMBRE", "abc", "", "Valor Por defecto de una Propiedad", 2, "Valor por defecto"},
  };
  // clang-format on
  for (const auto& c : casos) {
    SCOPED_TRACE(c.getter);
    boxes().clear();
    EXPECT_EQ(c.pregunta(g, "DECLARANTE", c.propiedad), c.valor);
    EXPECT_TRUE(boxes().boxes().empty());

    EXPECT_EQ(c.pregunta(g, "NINGUNO", c.propiedad), c.vacio);
    Lineas esperadas{std::string(c.titulo) + " | " + desc(5)};
    if (c.cajas == 2) esperadas.push_back(std::string(c.titulo) + " | " + desc(91));
    EXPECT_EQ(cajas(), esperadas);
    for (const auto& b : boxes().boxes()) EXPECT_EQ(b.icon, plat::BoxIcon::Information);

    boxes().clear();
    EXPECT_EQ(c.pregunta(g, "DECLARANTE", "NINGUNA"), c.vacio);
    if (std::string(c.getter) == "varValorDefecto") {  // the default reads two cells
      EXPECT_EQ(cajas(), (Lineas{"Valor por defecto | " + desc(5), "Tipo Memoria | " + desc(5)}));
    } else {
      EXPECT_EQ(cajas(), Lineas{std::string(c.tituloDefinicion) + " | " + desc(5)});
    }
  }
}

TEST_F(GestorTest, CellReadings) {
  auto filas = modeloBasico();
  filas[2].num = "";           // NIF
  filas[2].subpartida = "S";
  filas[2].decimales = " ";
  filas[2].contador = "x";
  filas[5].partida = "0";      // NOMBRE
  filas[1].decimales = "2.5";  // IMPORTE: halves to even
  ASSERT_TRUE(cargar(filas));

  EXPECT_EQ(g.lngNumero("DECLARANTE", "NIF"), 0);
  EXPECT_EQ(cajas(), Lineas{"Longitud del campo | " + desc(13)});
  boxes().clear();
  EXPECT_EQ(g.lngContador("DECLARANTE", "NIF"), 0);
  EXPECT_EQ(cajas(), Lineas{"Contador | " + desc(13)});
  boxes().clear();
  EXPECT_FALSE(g.booSubPartida("DECLARANTE", "NIF"));
  EXPECT_EQ(g.intDecimales("DECLARANTE", "NIF"), 0);
  EXPECT_EQ(g.intDecimales("DECLARANTE", "IMPORTE"), 2);
  EXPECT_EQ(g.lngPartida("DECLARANTE", "NOMBRE"), 0);
  EXPECT_EQ(g.lngPartida("DECLARANTE", "MARCADO"), 0);
  EXPECT_TRUE(boxes().boxes().empty());
  EXPECT_FALSE(g.booExisteNumeroPartida(0));

  struct Idioma {
    const char* idioma;
    const char* descripcion;
  };
  for (const auto& i : std::vector<Idioma>{{"e", "NIF deskribapena"}, {" E ", "NIF deskribapena"},
                                           {"C", "Descripción de NIF"}, {"", "Descripción de NIF"},
                                           {"EU", "Descripción de NIF"}}) {
    SCOPED_TRACE(i.idioma);
    EXPECT_EQ(g.strDescripcion("DECLARANTE", "NIF", i.idioma), i.descripcion);
    EXPECT_EQ(g.Objetos()->ItemAs<clsDefinicionObjeto>("DECLARANTE")->strDescripcion("NIF", i.idioma),
              i.descripcion);
  }
}

TEST_F(GestorTest, ALengthAndAKindAskedAgainFollowTheirRowWhenItChanges) {
  ASSERT_TRUE(cargar(modeloBasico()));
  auto def = g.Objetos()->ItemAs<clsDefinicionObjeto>("DECLARANTE");
  ASSERT_EQ(g.lngNumero("DECLARANTE", "NIF"), 9);
  ASSERT_EQ(g.strTipoMemoria("DECLARANTE", "NOMBRE"), "STR");
  // A cell of the row replaced.
  def->Propiedades()->ItemAs<plat::Collection>("NIF")->Set(clsDefinicionObjeto::kNum, plat::Variant(std::string("11")));
  def->Propiedades()->ItemAs<plat::Collection>("NOMBRE")->Set(clsDefinicionObjeto::kTipo, plat::Variant(std::string("lng")));
  EXPECT_EQ(g.lngNumero("DECLARANTE", "NIF"), 11);
  EXPECT_EQ(g.strTipoMemoria("DECLARANTE", "NOMBRE"), "LNG");
  // The row itself replaced, then the whole list of rows.
  auto fila = plat::Collection::create();
  for (const auto& e : *def->Propiedades()->ItemAs<plat::Collection>("NIF")) fila->Add(e.item);
  fila->Set(clsDefinicionObjeto::kNum, plat::Variant(std::string("7")));
  def->Propiedades()->Set("NIF", plat::Variant(fila));
  EXPECT_EQ(g.lngNumero("DECLARANTE", "NIF"), 7);
  def->Propiedades(plat::Collection::create());
  EXPECT_EQ(g.lngNumero("DECLARANTE", "NIF"), 0);
  EXPECT_EQ(g.strTipoMemoria("DECLARANTE", "NOMBRE"), "");
  EXPECT_EQ(cajas(), (Lineas{"Longitud del campo | " + desc(5), "Tipo Memoria | " + desc(5)}));
}

TEST_F(GestorTest, ARowWithFewerCellsFailsOnlyTheMissingColumns) {
  almacen = std::make_shared<AlmacenMemoria>();
  almacen->agregarCeldas({"CORTO", "1", "A", "a", "b", "STR", "", "x"});
  ASSERT_TRUE(g.booCargarGestorObjetos(almacen));
  EXPECT_EQ(cajas(), Lineas{"Partida | " + desc(9)});  // the box number while indexing
  boxes().clear();
  EXPECT_EQ(g.strTipoMemoria("CORTO", "A"), "STR");
  EXPECT_TRUE(boxes().boxes().empty());
  EXPECT_EQ(g.lngNumero("CORTO", "A"), 0);
  EXPECT_EQ(cajas(), Lineas{"Longitud del campo | " + desc(9)});
}

TEST_F(GestorTest, BeforeLoadingEveryObjectIsUndefined) {
  EXPECT_EQ(g.lngPartida("DECLARANTE", "NIF"), 0);
  ValoresObjeto v = plat::Collection::create();
  EXPECT_FALSE(g.booCrearObjeto("DECLARANTE", v));
  EXPECT_EQ(cajas(), (Lineas{"Partida | " + desc(5), "Crear Objeto | " + desc(5)}));
}

TEST_F(GestorTest, VersionAndLibraryFolder) {
  EXPECT_GT(g.VersionMajor(), 0);
  EXPECT_GE(g.VersionMinor(), 0);
  const std::string carpeta = g.VersionPath();
  ASSERT_FALSE(carpeta.empty());
  EXPECT_TRUE(plat::fs::isDirectory(carpeta));
  bool hay = false;
  for (const auto& n : plat::fs::listFolder(carpeta)) hay = hay || plat::InStr(n, "marlox") > 0;
  EXPECT_TRUE(hay);
}

TEST_F(GestorTest, ReplacedListsDriveTheLoad) {
  // Ordering by name instead of ORDEN reorders every definition.
  plat::ColRef orden = plat::Collection::create();
  orden->Add("OBJETO");
  orden->Add("CAMPO");
  g.Campos_Orden(orden);
  ASSERT_TRUE(cargar(modeloBasico()));
  EXPECT_EQ(almacen->llamadas[1].orden, orden);
  plat::ColRef lista = plat::Collection::create();
  g.ObtenerListaPropiedades("DECLARANTE", lista);
  EXPECT_EQ(textos(lista), (Lineas{"IMPORTE", "MARCADO", "NIF", "NOMBRE", "NUMERO"}));

  // Replacing the definitions replaces the whole model.
  g.Objetos(plat::Collection::create());
  EXPECT_EQ(g.lngPartida("DECLARANTE", "IMPORTE"), 0);
  EXPECT_EQ(cajas(), Lineas{"Partida | " + desc(5)});
}
