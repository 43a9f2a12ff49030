// The object model as both programs load it: OBJETOS of the reference
// database and the print module's _OBJ files.
#include <set>

#include "data_files.h"
#include "platform/testing.h"

using namespace datatest;

namespace {

class ModelTest : public plat::testing::Test {
 protected:
  Model main = mainModel();
  Model print = printModel();
  const Model& of(char program) const { return program == 'P' ? main : print; }
};

TEST_F(ModelTest, ObjectFilesAreWindowsTextWithoutTrailingLineOrComments) {
  for (const char* f : {"ZIVEDI/_OBJ/OBJ_OBJ.TXT", "ZIVEDI/_OBJ/OBJ_PRO.TXT"}) {
    auto bytes = plat::fs::readFile(programFile(f));
    ASSERT_TRUE(bytes) << f;
    ASSERT_FALSE(bytes->empty()) << f;
    EXPECT_NE(bytes->substr(0, 3), "\xEF\xBB\xBF") << f;
    EXPECT_NE(bytes->back(), '\n') << f;
    for (size_t i = 0; i < bytes->size(); ++i)
      if ((*bytes)[i] == '\n') { EXPECT_EQ((*bytes)[i - 1], '\r') << f << " byte " << i; }
    for (const auto& line : crlfLines(programFile(f))) EXPECT_FALSE(plat::Trim(line).empty()) << f;
  }
  // Every property line is one of the listed objects, with its 22 cells, in ORDEN order.
  auto objects = crlfLines(programFile("ZIVEDI/_OBJ/OBJ_OBJ.TXT"));
  std::set<std::string> listed(objects.begin(), objects.end());
  std::map<std::string, long> last;
  for (const auto& line : crlfLines(programFile("ZIVEDI/_OBJ/OBJ_PRO.TXT"))) {
    auto f = fields(line);
    ASSERT_EQ(f.size(), 22u) << line;
    EXPECT_TRUE(listed.count(f[0])) << line;
    EXPECT_GT(num(f[1]), last[f[0]]) << line;
    last[f[0]] = num(f[1]);
  }
  EXPECT_EQ(listed, (std::set<std::string>{"ACTIVIDAD", "DECLARACION", "DECLARANTE", "ENTIDAD", "OTROS",
                                           "PARTICIPE", "REPRESENTANTE", "SOCIO"}));
}

// Both models load in the object manager's terms: numeric cells hold
// numbers, box numbers are unique in each program.
TEST_F(ModelTest, CellsReadAsTheObjectManagerReadsThem) {
  for (char program : {'P', 'I'}) {
    std::map<long, std::string> boxes;
    for (const auto& r : of(program).rows) {
      std::string name = std::string(1, program) + " " + r.at("OBJETO") + "." + r.at("CAMPO");
      for (const char* c : {"NUM", "CONTADOR", "LON_EXT", "LON_SAL", "CONTADOR_ALTERNATIVO"}) {
        const std::string& v = r.at(c);
        EXPECT_TRUE(!v.empty() && v.find_first_not_of("0123456789") == std::string::npos) << name << " " << c;
      }
      EXPECT_TRUE((std::set<std::string>{"STR", "LNG", "CUR", "BOO"}.count(r.at("TIPO")))) << name;
      long box = num(r.at("PARTIDA"));
      if (box) {
        auto [it, fresh] = boxes.emplace(box, name);
        EXPECT_TRUE(fresh) << name << " repeats box " << box << " of " << it->second;
        EXPECT_EQ(r.at("OBJETO"), "DECLARACION") << name;
      }
    }
  }
}

// What the programs read from the model and in which memory type.
struct Expect {
  const char* programs;  // "P" main, "I" print module
  const char* object;
  const char* property;
  const char* tipo;
  const char* valDef;
  const char* obligatorio;
};

TEST_F(ModelTest, PropertiesHaveTheTypesDefaultsAndFlagsTheirReadersNeed) {
  const Expect table[] = {
      // keys and header
      {"PI", "DECLARANTE", "NIF", "STR", "", nullptr},
      {"P", "DECLARANTE", "NIF", nullptr, nullptr, "S"},
      {"I", "DECLARANTE", "NIF", nullptr, nullptr, "N"},  // a requested NIF arrives blank
      {"PI", "DECLARANTE", "NOM", "STR", nullptr, "S"},
      {"PI", "DECLARANTE", "CPO", "STR", nullptr, "S"},  // the fiscal address is the declaration's
      {"PI", "DECLARANTE", "TEL", "STR", nullptr, "N"},
      {"PI", "REPRESENTANTE", "NIF", "STR", nullptr, "S"},
      {"PI", "REPRESENTANTE", "CPO", "STR", nullptr, "N"},
      {"PI", "DECLARACION", "NOMBRE_DECLARACION", "STR", "", "S"},
      {"PI", "DECLARACION", "MODELO", "STR", "", "S"},
      {"PI", "DECLARACION", "EJERCICIO", "LNG", "", "S"},
      {"PI", "DECLARACION", "REF_DECL", "STR", "", "N"},
      {"PI", "DECLARACION", "ANEXO_4", "STR", "", "N"},
      {"PI", "DECLARACION", "OBSERVACIONES", "STR", "", "N"},
      {"PI", "ACTIVIDAD", "AE_EPI", "STR", "", nullptr},
      {"PI", "ENTIDAD", "ENT_NIF", "STR", "", nullptr},
      // shares and amounts
      {"PI", "SOCIO", "CUOTA_PAR", "CUR", nullptr, nullptr},
      {"PI", "PARTICIPE", "CUOTA_PAR", "CUR", nullptr, nullptr},
      {"PI", "PARTICIPE", "PFC_IRPF", "STR", "_", nullptr},
      {"PI", "DECLARACION", "IVA_PORC_PROV_DED", "CUR", nullptr, nullptr},
      // postcodes: text in both programs, so a leading zero prints
      {"P", "DECLARACION", "PFTE_CPO", "STR", nullptr, nullptr},
      {"P", "DECLARACION", "PJTE_CPO", "STR", nullptr, nullptr},
      {"I", "DECLARACION", "PFTE_CPO", "STR", nullptr, nullptr},
      {"I", "DECLARACION", "PJTE_CPO", "STR", nullptr, nullptr},
      {"I", "OTROS", "CPO", "LNG", nullptr, nullptr},
      {"I", "OTROS", "PDF_PORC_PROV", "LNG", nullptr, nullptr},
      {"I", "DECLARACION", "NUMCTA", "STR", nullptr, nullptr},
      {"I", "DECLARACION", "RG_IVA_OPC_SUJ", "STR", nullptr, nullptr},
      {"I", "OTROS", "VIA", "STR", nullptr, nullptr},
      // ticks and marks
      {"P", "DECLARACION", "IRPF_OBL_PF", "STR", "_", nullptr},
      {"P", "DECLARACION", "E_BIENES_LIM", "STR", "_", nullptr},
      {"P", "DECLARACION", "RG_IVA_OPC_SUJ", "STR", "_", nullptr},
      {"P", "DECLARANTE", "RES_ESP", "STR", "_", nullptr},
      {"P", "DECLARANTE", "REP_LEGAL", "STR", "_", nullptr},
      {"PI", "DECLARACION", "ANEXO_1", "STR", "", nullptr},
      {"PI", "DECLARACION", "ANEXO_6", "STR", "", nullptr},
      {"PI", "PARTICIPE", "EDS_OPC", "STR", "", nullptr},
      {"PI", "PARTICIPE", "RAGP_REV", "STR", "", nullptr},
      {"I", "DECLARACION", "ENT_COM_BIE", "STR", "", nullptr},
      {"I", "DECLARACION", "ENT_SOC_CIV", "STR", "", nullptr},
      {"I", "DECLARACION", "ENT_OTRAS", "STR", "", nullptr},
      // summary-screen marks: "N" where the summary tests them, empty where P00MR fills them
      {"P", "DECLARACION", "MOD_SOL_ALT_BAJ", "STR", "N", nullptr},
      {"P", "DECLARACION", "MOD_DOM_FISCAL", "STR", "N", nullptr},
      {"P", "DECLARACION", "MARCA_DOM_SOC", "STR", "N", nullptr},
      {"P", "DECLARACION", "E_BIENES_DES", "STR", "N", nullptr},
      {"P", "DECLARACION", "BIE_IM_ESP_REV", "STR", "N", nullptr},
      {"I", "DECLARACION", "MOD_SOL_ALT_BAJ", "STR", "", nullptr},  // sheet 6 prints when not blank
      {"I", "DECLARACION", "IRPF_OBL_PF", "STR", "", nullptr},
      // member states
      {"P", "DECLARACION", "G_PAIS_01", "STR", "_", nullptr},
      {"P", "DECLARACION", "G_PAIS_01_DES", "STR", "N", nullptr},
      {"P", "DECLARACION", "G_PAIS_14_REV", "STR", "N", nullptr},
      {"I", "DECLARACION", "G_PAIS_01_DES", "STR", "", nullptr},
      {"I", "DECLARACION", "G_PAIS_14_REV", "STR", "", nullptr},
      {"I", "DECLARACION", "G_PAIS_07_SI", "STR", "", nullptr},
      {"I", "DECLARACION", "G_PAIS_07_NO", "STR", "", nullptr},
      {"I", "PARTICIPE", "EJER_EFEC_SI", "STR", "", nullptr},
      {"I", "PARTICIPE", "PFC_IRPF_NO", "STR", "", nullptr},
      {"I", "DECLARACION", "IRPF_OBL_PF_SI", "STR", "", nullptr},
      // derived print values
      {"I", "DECLARACION", "FIRMA_FEC", "STR", nullptr, nullptr},
      {"I", "DECLARANTE", "DOMI", "STR", nullptr, nullptr},
      {"I", "DECLARANTE", "NIF_ENT", "STR", nullptr, nullptr},
      {"I", "DECLARANTE", "TEL", "STR", nullptr, nullptr},
      {"I", "OTROS", "PER_DAT_CENS", "STR", nullptr, nullptr},
      {"I", "OTROS", "PDF_BMP_01", "STR", nullptr, nullptr},
      {"I", "OTROS", "PDF_BMP_02", "STR", nullptr, nullptr},
      {"I", "OTROS", "EJEMPLAR", "STR", nullptr, nullptr},
      {"I", "OTROS", "NO_ETIQUETA", "STR", nullptr, nullptr},
      {"I", "OTROS", "PDF_AE_NUM", "STR", nullptr, nullptr},
      {"I", "ACTIVIDAD", "AE_NUM", "STR", nullptr, nullptr},
  };
  for (const auto& e : table)
    for (const char* p = e.programs; *p; ++p) {
      const Row* r = of(*p).find(e.object, e.property);
      std::string name = std::string(1, *p) + " " + e.object + "." + e.property;
      ASSERT_NE(r, nullptr) << name;
      if (e.tipo) { EXPECT_EQ(r->at("TIPO"), e.tipo) << name; }
      if (e.valDef) { EXPECT_EQ(r->at("VAL_DEF"), e.valDef) << name; }
      if (e.obligatorio) { EXPECT_EQ(r->at("OBLIGATORIO"), e.obligatorio) << name; }
    }
}

// Every yes/no box the print module splits into _SI/_NO has both companions,
// and a tick never sends "_" as a box record.
TEST_F(ModelTest, TickBoxesSplitIntoCompanionsInThePrintModel) {
  for (const auto* r : print.of("DECLARACION")) {
    if (plat::Trim(r->at("TAG")) != "SI_NO") continue;
    for (const char* suffix : {"_SI", "_NO"}) {
      const Row* c = print.find("DECLARACION", r->at("CAMPO") + suffix);
      ASSERT_NE(c, nullptr) << r->at("CAMPO") << suffix;
      EXPECT_EQ(c->at("VAL_DEF"), "");
      EXPECT_EQ(c->at("TIPO"), "STR");
    }
    const Row* m = main.find("DECLARACION", r->at("CAMPO"));
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m->at("TAG").find("\xBF"), std::string::npos) << r->at("CAMPO");  // "¿": "_" sends nothing
  }
}

TEST_F(ModelTest, MemberStatesCarryTheirBoxesAndCompanionsNone) {
  for (int i = 1; i <= 14; ++i) {
    char nn[3];
    snprintf(nn, sizeof nn, "%02d", i);
    std::string p = std::string("G_PAIS_") + nn;
    for (char program : {'P', 'I'}) {
      const Row* r = of(program).find("DECLARACION", p);
      ASSERT_NE(r, nullptr) << p;
      EXPECT_EQ(num(r->at("PARTIDA")), 10000 + i) << p;
      for (const char* s : {"_DES", "_REV"}) {
        const Row* c = of(program).find("DECLARACION", p + s);
        ASSERT_NE(c, nullptr) << p << s;
        EXPECT_EQ(num(c->at("PARTIDA")), 0) << p << s;
      }
    }
    for (const char* s : {"_SI", "_NO", "_DES", "_REV"}) EXPECT_NE(print.find("DECLARACION", p + s), nullptr);
  }
}

// Boxes shown above 9000 lose 9798: no box below 9000 may collide with
// what a member-state row shows, nor with the fixed 150-153 captions.
TEST_F(ModelTest, BoxNumbersDoNotCollideWithTheShownMemberStateNumbers) {
  std::set<long> shown;
  for (const auto* r : main.of("DECLARACION")) {
    long box = num(r->at("PARTIDA"));
    if (!box) continue;
    long label = box > 9000 ? box - 9798 : box;
    EXPECT_TRUE(shown.insert(label).second) << r->at("CAMPO") << " shows as " << label;
    EXPECT_FALSE(label >= 150 && label <= 153) << r->at("CAMPO");
  }
}

// Dates the print module rewrites from YYYYMMDD must not come back as a
// P00FE box in another form; the box records' types must suit their readers.
TEST_F(ModelTest, BoxesUseDataTypesTheirRecordsCanCarry) {
  for (const auto* r : main.of("DECLARACION")) {
    if (!num(r->at("PARTIDA"))) continue;
    const std::string& dato = r->at("TIPO_DATO");
    const std::string& tipo = r->at("TIPO");
    EXPECT_NE(dato, "FECHA") << r->at("CAMPO");
    if (dato == "TEXTO" || dato == "MARCA") { EXPECT_EQ(tipo, "STR") << r->at("CAMPO"); }
    if (dato == "IMPORTE" || dato == "PORCENTAJE") { EXPECT_EQ(tipo, "CUR") << r->at("CAMPO"); }
    if (dato == "PORCENTAJE") {  // P00P3 is not a box record
      EXPECT_EQ(r->at("DECIMALES"), "2") << r->at("CAMPO");
    }
  }
  EXPECT_EQ(main.find("SOCIO", "CUOTA_PAR")->at("DECIMALES"), "2");
  EXPECT_EQ(print.find("PARTICIPE", "CUOTA_PAR")->at("DECIMALES"), "2");
}

// Only what a new declaration sets may be obligatory: the print module and
// the causes check refuse an empty obligatory property.
TEST_F(ModelTest, ObligatoryDeclarationPropertiesAreTheOnesACreatedDeclarationHolds) {
  std::set<std::string> obligatory;
  for (const auto* r : main.of("DECLARACION"))
    if (r->at("OBLIGATORIO") == "S") obligatory.insert(r->at("CAMPO"));
  EXPECT_EQ(obligatory, (std::set<std::string>{"NOMBRE_DECLARACION", "MODELO", "EJERCICIO", "FECHA", "HORA"}));
}

// One source: the print module's rows equal the main program's except in
// the cells a program may override.
TEST_F(ModelTest, BothProgramsHoldTheSameModel) {
  std::set<std::string> shared;
  for (const auto& r : print.rows) {
    const Row* m = main.find(r.at("OBJETO"), r.at("CAMPO"));
    if (!m) continue;
    shared.insert(r.at("OBJETO"));
    for (const auto& c : objectColumns()) {
      if (c == "ORDEN" || c == "TIPO" || c == "OBLIGATORIO" || c == "VAL_DEF" || c == "TAG" || c == "TIPO_DATO")
        continue;
      EXPECT_EQ(r.at(c), m->at(c)) << r.at("OBJETO") << "." << r.at("CAMPO") << " " << c;
    }
  }
  // Every object the print module shares keeps every main-program property.
  for (const auto& o : shared)
    for (const auto* m : main.of(o)) EXPECT_NE(print.find(o, m->at("CAMPO")), nullptr) << o << "." << m->at("CAMPO");
  EXPECT_EQ(shared, (std::set<std::string>{"ACTIVIDAD", "DECLARACION", "DECLARANTE", "ENTIDAD", "PARTICIPE",
                                           "REPRESENTANTE", "SOCIO"}));
}

// Counters are the field numbers of every record and sheet: one value per
// counter across the objects a payload record or a sheet gathers.
TEST_F(ModelTest, CountersAreUniqueAcrossThePrintModel) {
  std::map<long, std::string> seen;
  for (const auto& r : print.rows) {
    long c = num(r.at("CONTADOR"));
    std::string name = r.at("OBJETO") + "." + r.at("CAMPO");
    EXPECT_GT(c, 0) << name;
    auto [it, fresh] = seen.emplace(c, name);
    EXPECT_TRUE(fresh) << name << " repeats counter " << c << " of " << it->second;
  }
}

// A list item's properties are the grid's columns: their order, count and
// the names the list screens read.
TEST_F(ModelTest, ListItemsHaveTheShapesTheirListsRead) {
  struct Item {
    const char* name;
    std::vector<std::string> props;
  } items[] = {
      {"LST01_ITEM", {"NIF", "NIF_VER", "NOMBRE"}},
      {"LST02_ITEM", {"NIF", "NOMBRE", "FECHA", "HORA", "NOMBRE_DECLARACION"}},
      {"LST05_ITEM", {"NIF", "NOMBRE", "NIF_DEC", "NOMBRE_DEC"}},
      {"LST06_ITEM", {"NIF", "NOMBRE", "NIF_DEC", "NOMBRE_DEC"}},
      {"LST07_ITEM", {"CODIGO", "DESCRIPCION", "NIF_DEC", "EPIGRAFE", "NOMBRE_DEC"}},
      {"LST08_ITEM", {"NIF_DEC", "NOMBRE", "NOMBRE_DEC", "NIF"}},
  };
  for (const auto& item : items) {
    std::vector<std::string> got;
    for (const auto* r : main.of(item.name)) {
      got.push_back(r->at("CAMPO"));
      EXPECT_EQ(r->at("TIPO"), "STR") << item.name;
      EXPECT_FALSE(r->at("DES_CAS").empty());
      EXPECT_FALSE(r->at("DES_EUS").empty());
    }
    EXPECT_EQ(got, item.props) << item.name;
    EXPECT_EQ(print.of(item.name).size(), 0u) << item.name;
  }
}

TEST_F(ModelTest, EveryPropertyIsDescribedInBothLanguages) {
  for (const Model* m : {&main, &print})
    for (const auto& r : m->rows) {
      EXPECT_FALSE(plat::Trim(r.at("DES_CAS")).empty()) << r.at("OBJETO") << "." << r.at("CAMPO");
      EXPECT_FALSE(plat::Trim(r.at("DES_EUS")).empty()) << r.at("OBJETO") << "." << r.at("CAMPO");
    }
}

// Names the rules, entity classes and screens read from the main program's
// instances, in the memory type they read them with.
TEST_F(ModelTest, ReadersFindTheirPropertiesInTheMemoryTypeTheyUse) {
  const struct {
    const char* object;
    const char* tipo;
    const char* properties;
  } table[] = {
      {"DECLARACION", "STR", "ANEXO_1 ANEXO_2 ANEXO_3 ANEXO_4 ANEXO_5 ANEXO_6 CESE_ACT CESE_CAUSA CESE_FECHA CODENT CODSUC DA_CPO_1 DA_CPO_2 DA_MUN_1 DA_MUN_2 DA_PRO_1 DA_PRO_2 DA_SIG_1 DA_SIG_2 DA_VIA_1 DA_VIA_2 DIGCON DN_VIA_1 DN_VIA_2 DOM_SOC_OBL EPI_COD EPI_DES INI_ADQ_BIE INI_DEC INI_FECHA IRPF_EDMS_OPC IRPF_EDMS_REV IRPF_EOBJ_EXC IRPF_EOBJ_OPC IRPF_EOBJ_REV IRPF_OBL_PF IRPF_RN_EDN IRPF_RN_EOBJ IVA_AGP IVA_ALTA_REXP IVA_BAJA_REXP IVA_FECHA_INI_ES IVA_GRAN_EMP IVA_INC_AV IVA_INC_MBG IVA_MR_27_A IVA_MR_27_C IVA_OBL_QRN IVA_OPC_PROR IVA_OP_ND IVA_REQ IVA_RG IVA_RS IVA_RSAGP_EXC IVA_RSAGP_REN IVA_RSAGP_REV IVA_RS_EXC IVA_RS_REN IVA_RS_REV LIM_A30_FECHA MARCA_DOM_SOC MARCA_QRN MOD_DATOS MOD_DET_OPER_INTRA MOD_DOM_FISCAL MOD_FECHA MOD_OTROS_DATOS MOD_PART_CUOTAS MOD_SOL_ALT_BAJ NUMCTA OI_ALCBD OI_IAE OI_IC OI_OTRO OI_PRIM_SEG PFTE_SIG PFTE_TEL PF_MIEMBRO PJEX_DOMI PJEX_PAIS PJTE_FECHA_CIERRE PJTE_SIG PJTE_TEL RIC_ACCPAR RIC_CB_RE RIC_OR_RCM RIC_RACT RIC_RAR RIC_RTI_IC SOC_ENT_EXN SOC_OBL_DEC SOC_PAG_FRAC SOC_RG_EP SOL_EXTR_NUE_TARJ SOL_MOD_RZ_FJ_DS SOL_NIF SOL_OTROS_MOT RN_EDN RN_EDS RN_EOSIM G_PAIS_01 E_BIENES_LIM E_BIENES_DES E_BIENES_REV BIE_IM_ESP_DES BIE_IM_ESP_REV RG_IVA_OPC_SUJ SUP_LIM_ECUS OBSERVACIONES REF_DECL"},
      {"DECLARACION", "CUR", "ENT_EJ_ACT ENT_EJ_ANT EXP_EJ_ACT EXP_EJ_ANT IVA_PORC_PROV_DED OPER_EJ_ACT OPER_EJ_ANT PRES_EJ_ACT PRES_EJ_ANT TOT_EJ_ACT TOT_EJ_ANT VOL_EJ_ACT VOL_EJ_ANT"},
      {"DECLARANTE", "STR", "CPO ESC LET MAN MUN NIF NUM PISO PRO REP_LEGAL RES_ESP SIG SOL_NIF_SUBTIPO SOL_NIF_TIPO TEL TIPO_ENTIDAD TIPO_G VIA"},
      {"DECLARANTE", "LNG", "COD_PRO"},
      {"REPRESENTANTE", "STR", "CPO ESC LET MAN MUN NIF NUM PISO PRO SIG TEL VIA NACION"},
      {"SOCIO", "STR", "CPO ESC LET MAN MUN NIF NUM PISO PRO SIG TEL VIA NACION"},
      {"PARTICIPE", "STR", "CPO EDS_OPC EDS_REV EJER_EFEC EO_OPC EO_REV ESC LET MAN MUN NIF NUM PFC_IRPF PISO PRO RAGP_REN RAGP_REV RS_REN RS_REV SIG TEL VIA NACION"},
      {"SOCIO", "CUR", "CUOTA_PAR"},
      {"PARTICIPE", "CUR", "CUOTA_PAR"},
      {"ACTIVIDAD", "STR", "AE_EPI AE_EPI_PAN AE_DES AE_INIACT_FECHA AE_SIG AE_PRO"},
      {"ENTIDAD", "STR", "ENT_NIF ENT_EPIGRAFE ENT_SIG ENT_PRO"},
  };
  for (const auto& t : table)
    for (const auto& p : plat::Split(t.properties, " ")) {
      const Row* r = main.find(t.object, p);
      ASSERT_NE(r, nullptr) << t.object << "." << p;
      EXPECT_EQ(r->at("TIPO"), t.tipo) << t.object << "." << p;
    }
}

}  // namespace
