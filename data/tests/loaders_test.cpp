// The generated tree loaded by the system's own loaders: the object manager
// (for the print module through its text storage), the record-format
// processor, the database interface, the mapping library and the print
// module's messages and parameters, each without a box, and records and
// statements made from it.
#if defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_FENDRA) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_PIRTEL) && defined(ORVANE_HAVE_CASTREL)

#include <set>

#include "data_files.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "mapping/clsGestorConexSQL.h"
#include "objects/clsgestorObjetos.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/ini.h"
#include "platform/testing.h"
#include "records/procesador.h"

using namespace datatest;

namespace {

const char* const kPrintObjects[] = {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS",
                                     "SOCIO", "PARTICIPE", "ACTIVIDAD", "ENTIDAD"};

class LoadersTest : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    ASSERT_TRUE(bdl.booConectar(programFile("Orvane_BDL.MDB"), false, true));
    ASSERT_TRUE(main.booCargarGestorObjetos(bdl));
    clsInterfazAlmac files;
    files.strFicheroObjetos(programFile("ZIVEDI/_OBJ/OBJ_OBJ.TXT"));
    files.strFicheroPropiedades(programFile("ZIVEDI/_OBJ/OBJ_PRO.TXT"));
    ASSERT_TRUE(print.booCargarGestorObjetos(files));
    ASSERT_TRUE(conexiones.booCargarConexiones(bdl));
    ASSERT_TRUE(ent.booFormatos_Cargar(programFile("ZIVEDI/_PRN/F_ENT.TXT")));
    ASSERT_TRUE(pdf.booFormatos_Cargar(programFile("ZIVEDI/_PRN/F_PDF_036.TXT")));
    ASSERT_TRUE(log.booFormatos_Cargar(programFile("ZIVEDI/_PRN/F_LOG.TXT")));
    ASSERT_EQ(boxes().count(), 0u) << boxLines().front();
  }
  void TearDown() override {
    bdl.CerrarBD();
    plat::testing::Test::TearDown();
  }
  static std::string boxLinesText() {
    std::string s;
    for (const auto& l : plat::testing::boxLines()) s += l + "\n";
    return s;
  }
  static std::vector<std::string> boxLines() {
    auto l = plat::testing::boxLines();
    if (l.empty()) l.push_back("");
    return l;
  }
  ValoresObjeto instance(clsgestorObjetos& m, const std::string& object) {
    auto v = plat::Collection::create();
    EXPECT_TRUE(m.booCrearObjeto(object, v)) << object;
    return v;
  }
  plat::ColRef mac(clsgestorObjetos& m, const std::vector<std::pair<std::string, ValoresObjeto>>& objects) {
    auto c = plat::Collection::create();
    for (const auto& [name, v] : objects) EXPECT_TRUE(m.booObtenerMAC_FIC(v, name, c)) << name;
    return c;
  }

  Model mainRows = mainModel();
  Model printRows = printModel();
  clsInterfazAlmacDAO36 bdl;
  clsgestorObjetos main, print;
  clsGestorConexSQL conexiones;
  clsProcesadorFicheros ent, pdf, log;
};

TEST_F(LoadersTest, EveryObjectIsCreatedWithItsDefaults) {
  std::set<std::string> objects;
  for (const auto& r : mainRows.rows) objects.insert(r.at("OBJETO"));
  for (const auto& o : objects) instance(main, o);
  for (const char* o : kPrintObjects) instance(print, o);
  auto d = instance(main, "DECLARACION");
  EXPECT_EQ(d->Item("G_PAIS_01_DES").str(), "N");
  EXPECT_EQ(d->Item("IRPF_OBL_PF").str(), "_");
  EXPECT_EQ(d->Item("EJERCICIO").type(), plat::VarType::Long);
  auto p = instance(print, "DECLARACION");
  EXPECT_EQ(p->Item("G_PAIS_01_DES").str(), "");
  EXPECT_EQ(p->Item("PFTE_CPO").type(), plat::VarType::String);
  EXPECT_EQ(instance(print, "SOCIO")->Item("CUOTA_PAR").type(), plat::VarType::Currency);
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// Every record the main program builds from an object's file view comes out
// whole and passes the print module's check of the data file.
TEST_F(LoadersTest, DataFileRecordsBuildFromTheObjectsAndPassTheCheck) {
  const std::pair<const char*, const char*> records[] = {
      {"R01", "DECLARACION"}, {"R03", "DECLARACION"}, {"R04", "DECLARACION"}, {"R05", "DECLARANTE"},
      {"R06", "DECLARACION"}, {"R07", "DECLARACION"}, {"R08", "DECLARACION"}, {"R09", "DECLARACION"},
      {"R10", "DECLARACION"}, {"R11", "REPRESENTANTE"}, {"R12", "SOCIO"}, {"R13", "PARTICIPE"},
      {"R14", "ACTIVIDAD"}, {"R15", "ENTIDAD"}, {"R16", "DECLARACION"}, {"R17", "DECLARACION"}};
  for (const auto& [record, object] : records) {
    auto v = instance(main, object);
    // The longest values the screens accept.
    for (const auto* r : mainRows.of(object))
      if (r->at("TIPO") == "STR" && r->at("TIPO_DATO") == "TEXTO" && num(r->at("NUM")) > 0)
        main.AsignarValor(object, r->at("CAMPO"), plat::Variant(std::string(num(r->at("NUM")), 'W')), v);
    std::string line = ent.strGenerarRegistro(record, mac(main, {{object, v}}));
    EXPECT_FALSE(line.empty()) << record;
    auto errors = plat::Collection::create();
    EXPECT_TRUE(ent.booFTO_Validar(line, errors)) << record;
    std::string format;
    EXPECT_EQ(plat::Trim(ent.strFTO_ExtraerCampo(line, "TIPO_REG", "", 0, format)), record);
  }
  // The lines the declaration class composes itself.
  for (const char* line : {"R1801SNNS", "R1814NNNS", "R19", "R19ABC"}) {
    auto errors = plat::Collection::create();
    EXPECT_TRUE(ent.booFTO_Validar(line, errors)) << line;
    std::string format;
    EXPECT_EQ(plat::Trim(ent.strFTO_ExtraerCampo(line, "TIPO_REG", "", 0, format)), std::string(line).substr(0, 3));
  }
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// A box record of every numbered box: built positionally, checked, and found
// again through the print module's box index.
TEST_F(LoadersTest, EveryBoxRecordBuildsAndFindsItsProperty) {
  for (const auto* r : mainRows.of("DECLARACION")) {
    long box = num(r->at("PARTIDA"));
    if (box <= 0 || box > 9000) continue;
    const std::string& dato = r->at("TIPO_DATO");
    auto values = plat::Collection::create();
    std::string type;
    if (dato == "MARCA") {
      type = "P00MR";
      for (const char* v : {"P00MR", "", "X"}) values->Add(plat::Variant(v));
    } else if (dato == "IMPORTE") {
      type = "P00IM";
      for (const char* v : {"P00IM", "", "+", "123456789012345"}) values->Add(plat::Variant(v));
    } else if (dato == "PORCENTAJE") {
      type = "P00P2";
      for (const char* v : {"P00P2", "", "100", ".", "00"}) values->Add(plat::Variant(v));
    } else {
      ADD_FAILURE() << r->at("CAMPO") << " is a box of type " << dato;
      continue;
    }
    values->Set(2, plat::Variant(std::to_string(box)));
    std::string line = ent.strCOL_FTO(type, values);
    ASSERT_FALSE(line.empty()) << r->at("CAMPO");
    auto errors = plat::Collection::create();
    EXPECT_TRUE(ent.booFTO_Validar(line, errors)) << r->at("CAMPO");
    std::string o, p;
    EXPECT_TRUE(print.booObtenerObjetoyPropiedadPorPartida(static_cast<std::int32_t>(box), o, p));
    EXPECT_EQ(o + "." + p, "DECLARACION." + r->at("CAMPO"));
  }
  for (int i = 1; i <= 14; ++i) {
    std::string o, p;
    EXPECT_TRUE(print.booObtenerObjetoyPropiedadPorPartida(10000 + i, o, p)) << i;
  }
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

TEST_F(LoadersTest, ErrorRecordsCarryTypeAndDescription) {
  auto values = plat::Collection::create();
  for (const char* v : {"3", "", "REF0000003", "", "094", "", "GRV", "", "Texto del error"})
    values->Add(plat::Variant(v));
  std::string line = log.strCOL_FTO("ERROR", values);
  ASSERT_FALSE(line.empty());
  std::string format;
  EXPECT_EQ(plat::Trim(log.strFTO_ExtraerCampo(line, "TIPO_ERROR", "", 0, format)), "GRV");
  EXPECT_EQ(plat::Trim(log.strFTO_ExtraerCampo(line, "DESCRIPCION_ERROR", "", 0, format)), "Texto del error");
  EXPECT_EQ(log.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"), 80);
  // Any line is an ERROR record: the format has no identifying field.
  auto errors = plat::Collection::create();
  EXPECT_TRUE(log.booFTO_Validar("00000 cualquier cosa", errors));
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// The payload of a declaration whose every box is filled: each record is
// built whole from the objects the print module feeds into it.
TEST_F(LoadersTest, PayloadRecordsBuildWithEveryBoxFilled) {
  std::map<std::string, ValoresObjeto> v;
  for (const char* o : kPrintObjects) v[o] = instance(print, o);
  for (const auto* r : printRows.of("DECLARACION")) {
    if (!num(r->at("PARTIDA"))) continue;
    if (r->at("TIPO") == "STR") print.AsignarValor("DECLARACION", r->at("CAMPO"), plat::Variant("X"), v["DECLARACION"]);
    if (r->at("TIPO") == "CUR")
      print.AsignarValor("DECLARACION", r->at("CAMPO"), plat::Variant(plat::Currency::fromUnits(99999999999)),
                         v["DECLARACION"]);
  }
  auto boxTable = [&](bool text) {
    auto t = plat::Collection::create();
    EXPECT_TRUE(print.booObtenerTablaPartidas(v["DECLARACION"], "DECLARACION", t, text));
    auto kept = plat::Collection::create();
    for (const auto& e : *t) {
      auto row = plat::asCollection(e.item);
      long box = std::stol(row->Item("PARTIDA").str());
      std::string o, p;
      print.booObtenerObjetoyPropiedadPorPartida(static_cast<std::int32_t>(box), o, p);
      std::string tipo = print.strTipoMemoria(o, p);
      if (box <= 9000 && (!text || tipo == "STR" || tipo == "BOO")) kept->Add(e.item);
    }
    return kept;
  };
  auto ops = plat::Collection::create();
  for (int i = 0; i < 14; ++i) {
    auto row = plat::Collection::create();
    row->Add(plat::Variant("S"), std::string("OPE_SLIM"));
    row->Add(plat::Variant("D"), std::string("OPE_DESTINO"));
    row->Add(plat::Variant("V"), std::string("OPE_REVOCACION"));
    ops->Add(plat::Variant(row));
  }
  struct Rec {
    const char* name;
    std::vector<std::string> objects;
    const char* table;
  } records[] = {
      {"R000", {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"}, nullptr},
      {"R001", {"DECLARACION", "DECLARANTE", "OTROS"}, "TABLA_PARTIDAS_STR"},
      {"R002", {"DECLARACION", "DECLARANTE", "OTROS"}, "TABLA_PARTIDAS_NUM"},
      {"R003", {"DECLARACION", "DECLARANTE", "PARTICIPE", "OTROS"}, nullptr},
      {"R004", {"DECLARACION", "DECLARANTE", "SOCIO", "OTROS"}, nullptr},
      {"R005", {"DECLARACION", "DECLARANTE", "ACTIVIDAD", "OTROS"}, nullptr},
      {"R006", {"DECLARACION", "DECLARANTE", "ENTIDAD", "OTROS"}, nullptr},
      {"R007", {"DECLARACION", "DECLARANTE", "OTROS"}, "TABLA_PARTIDAS_OPE"},
      {"R008", {"DECLARACION"}, nullptr},
      {"R009", {"DECLARACION", "OTROS"}, nullptr}};
  for (const auto& r : records) {
    std::vector<std::pair<std::string, ValoresObjeto>> fed;
    for (const auto& o : r.objects) fed.emplace_back(o, v[o]);
    auto m = mac(print, fed);
    if (r.table) {
      std::string t = r.table;
      auto rows = t == "TABLA_PARTIDAS_OPE" ? ops : boxTable(t == "TABLA_PARTIDAS_STR");
      EXPECT_GT(rows->Count(), 0) << t;
      EXPECT_LE(rows->Count(), pdf.lngNumFilasTabla(r.name, t)) << t;
      m->Add(plat::Variant(rows), t);
    }
    EXPECT_FALSE(pdf.strMAC_FTO(r.name, m).empty()) << r.name;
  }
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// The mapping library's design list passes the database interface's
// start-up check on the generated user database.
TEST_F(LoadersTest, DesignListOfTheMappingsPassesTheStartUpCheck) {
  auto list = plat::Collection::create();
  conexiones.DisenoBaseDatos(list);
  EXPECT_GT(list->Count(), 20);
  clsInterfazAlmacDAO36 bde;
  ASSERT_TRUE(bde.booConectar(programFile("Orvane_BDE.MDB"), false, true));
  plat::Variant ok = bde.booValidarDisenoBaseDatos(list);
  EXPECT_TRUE(ok.type() == plat::VarType::Boolean && ok.boo());
  bde.CerrarBD();
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// A declaration saved, read back and deleted with the statements the mapping
// library writes, in the entity classes' order, on a copy of the user database.
TEST_F(LoadersTest, EntityStatementsRunOnTheUserDatabase) {
  std::string path = tmp.file("Orvane_BDE.MDB");
  ASSERT_TRUE(plat::fs::copyFile(programFile("Orvane_BDE.MDB"), path));
  clsInterfazAlmacDAO36 bde;
  ASSERT_TRUE(bde.booConectar(path, false, false));
  // The cascades need foreign keys on, which the connection does not yet do itself.
  ASSERT_TRUE(bde.booEjecutarSQL("PRAGMA foreign_keys = ON", true, true));
  auto datos = plat::Collection::create();
  const std::pair<const char*, const char*> keys[] = {
      {"DECLARANTE", "12345678Z"}, {"DECLARACION", "Alta 2003"}, {"REPRESENTANTE", "87654321X"},
      {"SOCIO", "B95000001"}, {"PARTICIPE", "B95000002"}, {"ENTIDAD", "E95000003"}, {"ACTIVIDAD", "651230"}};
  for (const auto& [o, key] : keys) {
    auto v = instance(main, o);
    std::string prop = std::string(o) == "DECLARACION" ? "NOMBRE_DECLARACION"
                       : std::string(o) == "ENTIDAD"   ? "ENT_NIF"
                       : std::string(o) == "ACTIVIDAD" ? "AE_EPI"
                                                       : "NIF";
    EXPECT_TRUE(main.AsignarValor(o, prop, plat::Variant(key), v));
    datos->Add(plat::Variant(v), std::string(o));
  }
  main.AsignarValor("DECLARACION", "EJERCICIO", plat::Variant(std::int32_t{2003}), datos->ItemAs<plat::Collection>("DECLARACION"));
  main.AsignarValor("SOCIO", "CUOTA_PAR", plat::Variant(plat::parseCurrency("33.33")), datos->ItemAs<plat::Collection>("SOCIO"));
  main.AsignarValor("ACTIVIDAD", "AE_INIACT_FECHA", plat::Variant("01-02-2003"), datos->ItemAs<plat::Collection>("ACTIVIDAD"));
  main.AsignarValor("DECLARACION", "CODENT", plat::Variant("0049"), datos->ItemAs<plat::Collection>("DECLARACION"));
  main.AsignarValor("DECLARACION", "PFTE_CPO", plat::Variant("01001"), datos->ItemAs<plat::Collection>("DECLARACION"));
  main.AsignarValor("DECLARACION", "EXP_EJ_ACT", plat::Variant(plat::parseCurrency("120202.43")),
                    datos->ItemAs<plat::Collection>("DECLARACION"));
  const char* order[] = {"DEC_DATOS_PERSONA", "DEC_DATOS_DECLARANTE", "CABECERA", "DATOS_DEC", "DATOS_DEC_BIS",
                         "OTR_DAT_CEN", "OPER_INTRA", "CAMBIOS_DOM", "DEC_DATOS_REPPER", "DEC_DATOS_REPRESENTANTE",
                         "DEC_DATOS_SOCPER", "DEC_DATOS_SOCIO", "DEC_DATOS_PARPER", "DEC_DATOS_PARTICIPE",
                         "DEC_DATOS_ENTPER", "DEC_DATOS_ENT", "DEC_DATOS_ACT"};
  for (const char* con : order) {
    auto sql = plat::Collection::create();
    ASSERT_TRUE(conexiones.booGenerarINSERT(con, datos, main, sql)) << con;
    ASSERT_EQ(sql->Count(), 1) << con;
    EXPECT_TRUE(bde.booEjecutarSQL(sql->Item(1).str(), true, true)) << sql->Item(1).str();
  }
  // Each row comes back into fresh instances with the values saved.
  long compared = 0;
  for (const char* con : order) {
    auto sql = plat::Collection::create();
    ASSERT_TRUE(conexiones.booGenerarSELECT(con, datos, main, sql)) << con;
    auto rows = plat::Collection::create();
    ASSERT_TRUE(bde.booRecuperarDatosSQL(sql->Item(1).str(), rows)) << con;
    ASSERT_EQ(rows->Count(), 1) << sql->Item(1).str();
    auto back = plat::Collection::create();
    for (const auto& e : *datos) back->Add(plat::Variant(instance(main, *e.key)), *e.key);
    auto row = plat::asCollection(rows->Item(1));
    plat::Variant ok = conexiones.booBAS_MEM(con, row, back, main);
    EXPECT_TRUE(ok.type() == plat::VarType::Boolean && ok.boo()) << con;
    // What a row maps comes back as it was saved: codes keep their zeros,
    // dates their day and month, amounts their cents.
    for (const auto& e : *datos) {
      auto saved = plat::asCollection(e.item);
      auto loaded = back->ItemAs<plat::Collection>(*e.key);
      for (const char* p : {"CODENT", "PFTE_CPO", "EXP_EJ_ACT", "EJERCICIO", "CUOTA_PAR", "AE_INIACT_FECHA", "NIF",
                            "ENT_NIF", "AE_EPI"})
        if (saved->Exists(p) && !conexiones.strNombreCampoBas(con, *e.key, p).empty() && ++compared) {
          EXPECT_EQ(plat::CStr(loaded->Item(p)), plat::CStr(saved->Item(p))) << con << " " << *e.key << "." << p;
        }
    }
  }
  EXPECT_GE(compared, 20);
  // The lists find what was saved.
  const std::pair<const char*, long> lists[] = {{"LISTA_DECLARANTES", 1}, {"LISTA_DECLARACIONES", 1},
                                                {"LISTA_SOCIOS", 1},      {"LISTA_PARTICIPES", 1},
                                                {"LISTA_ACTIVIDADES", 1}, {"LISTA_ENTIDADES", 1}};
  for (const auto& [con, want] : lists) {
    auto values = plat::Collection::create();
    auto order2 = plat::Collection::create();
    auto where = plat::Collection::create();
    std::string sql;
    ASSERT_TRUE(conexiones.booGenerarCONSULTA(con, values, order2, where, main, sql)) << con;
    auto rows = plat::Collection::create();
    ASSERT_TRUE(bde.booRecuperarDatosSQL(sql, rows)) << sql;
    EXPECT_EQ(rows->Count(), want) << con;
  }
  // Deleting the header takes the declaration's other rows with it.
  auto del = plat::Collection::create();
  ASSERT_TRUE(conexiones.booGenerarDELETE("CABECERA", datos, main, del));
  EXPECT_TRUE(bde.booEjecutarSQL(del->Item(1).str(), true, true));
  for (const char* con : {"DATOS_DEC", "DEC_DATOS_SOCIO", "DEC_DATOS_ACT"}) {
    auto d = plat::Collection::create();
    ASSERT_TRUE(conexiones.booGenerarDELETE(con, datos, main, d));
    EXPECT_TRUE(bde.booEjecutarSQL(d->Item(1).str(), true, true)) << con;  // nothing left: not a failure
  }
  auto rows = plat::Collection::create();
  ASSERT_TRUE(bde.booRecuperarDatosSQL("SELECT COUNT(*) FROM [SOCIOS]", rows));
  EXPECT_EQ(plat::asCollection(rows->Item(1))->Item(1).str(), "0");
  bde.CerrarBD();
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// The print module's messages as it loads them at start-up.
TEST_F(LoadersTest, PrintMessagesLoadWhole) {
  castrel::clsGestorMensajes mensajes;
  mensajes.strFicheroMensajes(programFile("ZIVEDI/_PRN/MENSAJES.TXT"));
  ASSERT_TRUE(mensajes.booCargarTabla());
  for (const char* idioma : {"C", "E"}) {
    EXPECT_FALSE(mensajes.strMensaje("094", "MEN", idioma).empty()) << idioma;
    EXPECT_FALSE(mensajes.strMensaje("050", "GRV", idioma).empty()) << idioma;
  }
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

// The parameters file the main program writes passes the print module's
// definitions and checks; without one the data file is missing.
TEST_F(LoadersTest, PrintParametersReadWhatTheMainProgramWrites) {
  clsGestorParametros parametros;
  ASSERT_TRUE(parametros.booCargar_FicConfiguracion(programFile("ZIVEDI/_PRN/PAR_ENTRADA.TXT")));
  std::string ini = tmp.file("KROPAR.TXT");
  const std::pair<const char*, const char*> escritos[] = {
      {"FICHERODATOS", "/tmp/KRO1.TMP"}, {"FICHEROERRORES", "/tmp/KRO2.TMP"}, {"COPIASINTERESADO", "1"},
      {"COPIASADMINISTRACION", "0"},     {"IMPRESORA", "Laser"},             {"ProgramaAyuda", "S"},
      {"IDIOMA", "E"}};
  for (const auto& [clave, valor] : escritos) ASSERT_TRUE(plat::ini::write("Parametros", clave, valor, ini));
  bool aceptado = false;
  ASSERT_TRUE(parametros.booCargar_FicParametros(ini, aceptado));
  EXPECT_TRUE(aceptado);
  std::string error;
  EXPECT_TRUE(parametros.booValidarParametros(error)) << error;
  const std::pair<const char*, const char*> leidos[] = {
      {"F_DATOS", "/tmp/KRO1.TMP"}, {"F_ERRORES", "/tmp/KRO2.TMP"}, {"COP_INT", "1"}, {"COP_ADM", "0"},
      {"IMPRESORA", "Laser"},       {"IDIOMA", "E"},                {"TIPO_CARACTERES", "ANSI"}};
  for (const auto& [nombre, valor] : leidos) EXPECT_EQ(parametros.strParametro(nombre), valor) << nombre;

  ASSERT_TRUE(parametros.booCargar_FicParametros(tmp.file("no_existe.ini"), aceptado));
  EXPECT_FALSE(parametros.booValidarParametros(error));
  EXPECT_EQ(error, "Error en Fichero de Parámetros. Se espera un valor en la entrada 'FICHERODATOS' de la "
                   "sección 'Parametros'");
  EXPECT_EQ(boxes().count(), 0u) << boxLinesText();
}

}  // namespace

#endif
