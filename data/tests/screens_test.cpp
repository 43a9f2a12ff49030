// The screen tables (formats, bindings, captions) loaded by the screen
// manager, and held to the rules that keep the screen engine from a fault:
// every check is run on the generated rows and, in a table of its own, shown
// refusing the row it exists for.
#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include <algorithm>
#include <map>
#include <set>

#include "data_files.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "objects/clsgestorObjetos.h"
#include "platform/testing.h"
#include "screen_rules.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "shell/controles.h"

using namespace datatest;

namespace {

// Each test works on two readings of the same tables: the managers loaded from the database in
// SetUp, and the plain rows read by screenRows and mainModel when the fixture is constructed,
// before SetUp runs. Comparing the two shows what the loaders kept. The tests either count and
// match entries, pass rows to the rule functions, or drive a form through the loaded bindings.
class ScreenTables : public plat::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::Test::SetUp();
    // The connection is made before the first assertion, so TearDown, which the test framework
    // runs even after SetUp stops at a failed assertion, finds bdl set and not null.
    bdl = std::make_shared<clsInterfazAlmacDAO36>();
    ASSERT_TRUE(bdl->booConectar(programFile("Orvane_BDL.MDB"), false, true));
    ASSERT_TRUE(objetos.booCargarGestorObjetos(bdl));
    ASSERT_TRUE(pantallas.booCargarGestorPantallas(bdl));
    // A loader may return true and still have put up a message, so the recorded box lines must be
    // empty as well. A fatal failure here keeps the test body from running on half-loaded tables.
    ASSERT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
  }
  void TearDown() override {
    // The database is closed first and the base class torn down last, the reverse of SetUp.
    bdl->CerrarBD();
    plat::testing::Test::TearDown();
  }
  std::shared_ptr<clsInterfazAlmacDAO36> bdl;
  clsgestorObjetos objetos;
  clsGestorPantallas pantallas;
  Model model = mainModel();
  std::vector<Row> bindings = screenRows("INTERFACES_PAN");
  std::vector<Row> captions = screenRows("DEFINICIONES_PAN");
  std::vector<Row> formats = screenRows("INTERFACES_PAN_FORMATOS");
};

TEST_F(ScreenTables, LoadGroupedByScreenWithEveryFormatDefined) {
  std::set<std::string> bound, captioned;
  // Screen plus the manager's own key for object and property. The key comes from
  // strClaveCampoInterfaz so that two rows count as duplicates exactly when the manager would give
  // them one key.
  std::set<std::pair<std::string, std::string>> keys;
  for (const auto& b : bindings) {
    bound.insert(b.at("PANTALLA"));
    EXPECT_TRUE(pantallas.booExisteFormato(b.at("FORMATO"))) << b.at("PANTALLA") << " " << b.at("FORMATO");
    // emplace reports false in second when the pair is already there, so the second of two equal
    // bindings fails here with its screen and property named.
    EXPECT_TRUE(keys.emplace(b.at("PANTALLA"), pantallas.strClaveCampoInterfaz(b.at("OBJETO"), b.at("PROPIEDAD")))
                    .second)
        << b.at("PANTALLA") << " " << b.at("PROPIEDAD");
  }
  for (const auto& c : captions) captioned.insert(c.at("PANTALLA"));
  // The sets hold each screen once, however many rows it has: three rows of one screen and two of
  // another must give a Count of 2. Formats are compared row by row instead, one entry for each.
  EXPECT_EQ(pantallas.Interfaces()->Count(), static_cast<std::int32_t>(bound.size()));
  EXPECT_EQ(pantallas.Definiciones()->Count(), static_cast<std::int32_t>(captioned.size()));
  EXPECT_EQ(pantallas.Formatos()->Count(), static_cast<std::int32_t>(formats.size()));
  std::int32_t rows = 0;
  // The counts above would not notice a binding lost within a screen. Adding up the controls of
  // every screen and comparing with the number of rows does.
  for (const auto& s : bound) {
    // Stops the test before ItemAs asks for an entry that is not there.
    ASSERT_TRUE(pantallas.Interfaces()->Exists(s)) << s;
    rows += pantallas.Interfaces()->ItemAs<clsInterfazPantalla>(s)->Controles->Count();
  }
  EXPECT_EQ(rows, static_cast<std::int32_t>(bindings.size()));
}

// The screens this wave reads from the tables; each must find its entry.
TEST_F(ScreenTables, EveryWindowListedHasItsEntries) {
  // The two lists differ on purpose: a window with captions need not have bindings, and the LST
  // items have bindings but are not looked for among the captions.
  for (const char* s : {"MDI", "F_ERRORES", "F_DECLARANTE_LISTA", "F_DECLARACION_LISTA", "F_NEW_DEC",
                        "F_SOCIOS_LISTA", "F_PARTICIPES_LISTA", "F_ACT_FUERA_LISTA", "F_SOL_NIF", "F_OBS"})
    EXPECT_TRUE(pantallas.Definiciones()->Exists(s)) << s;
  for (const char* s : {"F_NEW_DEC", "F_OBS", "F_ACT_FUERA_LISTA", "LST01_ITEM", "LST02_ITEM", "LST05_ITEM",
                        "LST06_ITEM", "LST07_ITEM", "LST08_ITEM"})
    EXPECT_TRUE(pantallas.Interfaces()->Exists(s)) << s;
  // The main window: a title naming both forms and its twelve menu entries.
  int menus = 0;
  for (const auto& c : captions) {
    if (c.at("PANTALLA") != "MDI") continue;
    if (c.at("TIPOCONTROL") == "MENU") ++menus;
    if (c.at("TIPOCONTROL") == "FORM")
      for (const char* f : {"036", "037"}) {
        // Both language texts must hold "036" and "037", so a title changed in one language alone
        // fails.
        EXPECT_NE(c.at("DES_CAS").find(f), std::string::npos) << f;
        EXPECT_NE(c.at("DES_EUS").find(f), std::string::npos) << f;
      }
  }
  EXPECT_EQ(menus, 12);
}

// ADD_FAILURE does not stop the loops, so one run lists each broken rule of each row with the
// row's name. A rule function that finds nothing wrong returns an empty list and its inner loop
// does not run.
TEST_F(ScreenTables, GeneratedRowsBreakNoRule) {
  // Bindings are judged against the formats as the manager loaded them, while formatFaults looks
  // at the raw rows.
  auto fmt = loadedFormats(pantallas);
  for (const auto& f : formats)
    for (const auto& fault : formatFaults(f)) ADD_FAILURE() << f.at("FORMATO") << ": " << fault;
  for (const auto& b : bindings)
    for (const auto& fault : bindingFaults(b, fmt, model))
      ADD_FAILURE() << b.at("PANTALLA") << " " << b.at("OBJETO") << "." << b.at("PROPIEDAD") << ": " << fault;
  for (const auto& fault : captionFaults(captions))
    ADD_FAILURE() << fault;
}

// Each rule refuses the row that would make the screen engine misbehave.
TEST_F(ScreenTables, RulesRefuseRowsThatWouldFault) {
  auto fmt = loadedFormats(pantallas);
  // Works on a copy of the loaded formats, so a format made for one case is not seen by the
  // others.
  auto withFormat = [&](const Row& f) {
    auto m = fmt;
    m[f.at("FORMATO")] = loadFormat(f);
    return m;
  };
  Row miles = formatRow("ENTERO_MILES", "NUMERO", {{"SEPARADORES_MILES", "S"}});
  Row ceros = formatRow("CEROS", "CODIGO", {{"CEROS_IZQUIERDA", "S"}, {"CEROS_DERECHA", "S"}});
  // A length of 80 goes with the NIF binding below, whose property is shorter; the rule compares
  // the two lengths, so the format alone breaks nothing in that case.
  Row corto = formatRow("CORTO", "CODIGO", {{"LONGITUD", "80"}});
  Row fecha = formatRow("FECHA_X", "FECHA", {});
  struct Case {
    // Names the case in the trace when it fails; it takes no part in the check.
    const char* name;
    Row binding;
    std::map<std::string, std::shared_ptr<clsFormato>> formats;
    const char* fault;  // words of the expected fault
  } cases[] = {
      {"button", bindingRow("F_OBS", "DECLARACION", "NOMBRE_DECLARACION", "cmd", "0", "BOTON", ""), fmt,
       "sin valor"},
      {"form", bindingRow("F_OBS", "DECLARACION", "NOMBRE_DECLARACION", "F_OBS", "-1", "FORM", ""), fmt,
       "sin valor"},
      {"frame", bindingRow("F_OBS", "DECLARACION", "NOMBRE_DECLARACION", "fra", "0", "FRAME", ""), fmt,
       "sin valor"},
      {"menu", bindingRow("MDI", "DECLARACION", "NOMBRE_DECLARACION", "MnuDec", "1", "MENU", ""), fmt,
       "sin valor"},
      {"label read back through a date", bindingRow("F_OBS", "DECLARANTE", "NIF", "lblDat", "0", "LABEL", "FECHA_X"),
       withFormat(fecha), "etiqueta"},
      {"thousands on a long", bindingRow("F_X", "DECLARACION", "EJERCICIO", "txt", "0", "CUSTOM_TEXTBOX", "ENTERO_MILES"),
       withFormat(miles), "miles"},
      {"both zero fills", bindingRow("F_X", "DECLARACION", "EPI_PAN", "txt", "0", "CUSTOM_TEXTBOX", "CEROS"),
       withFormat(ceros), "ceros"},
      {"longer than the property", bindingRow("F_X", "DECLARANTE", "NIF", "txt", "0", "CUSTOM_TEXTBOX", "CORTO"),
       withFormat(corto), "longitud"},
      {"memo without its limit", bindingRow("F_OBS", "DECLARACION", "OBSERVACIONES", "txt", "0", "TEXTBOX", "TEXTO"),
       fmt, "longitud"},
      {"tick in a text box", bindingRow("F_X", "DECLARACION", "RN_EDN", "txt", "0", "CUSTOM_TEXTBOX", "ENTERO"), fmt,
       "tipo"},
      {"text in a tick box", bindingRow("F_X", "DECLARANTE", "NOM", "ctlSino", "0", "CUSTOM_SINO", "TEXTO"), fmt,
       "tipo"},
      {"amount as a whole number", bindingRow("F_X", "SOCIO", "CUOTA_PAR", "txt", "0", "CUSTOM_TEXTBOX", "ENTERO"), fmt,
       "decimales"},
      {"missing property", bindingRow("F_X", "DECLARANTE", "NO_EXISTE", "txt", "0", "TEXTBOX", "TEXTO"), fmt,
       "no existe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto faults = bindingFaults(c.binding, c.formats, model);
    // A row may break more than one rule, so it is enough that one of the faults contains the
    // expected words. A row refused for some other reason alone still fails the case.
    bool found = std::any_of(faults.begin(), faults.end(),
                             [&](const std::string& f) { return f.find(c.fault) != std::string::npos; });
    // On failure shows the first fault that did come back, or "(none)" when the row was accepted.
    EXPECT_TRUE(found) << (faults.empty() ? std::string("(none)") : faults.front());
  }
  // Format rows against the field-format rules.
  struct FormatCase {
    const char* name;
    Row row;
    const char* fault;
  } formatCases[] = {
      {"unknown kind", formatRow("X", "MONEDA", {}), "genérico"},
      {"empty flag", formatRow("X", "TEXTO", {{"CUALQUIER_CARACTER", ""}}), "S o N"},
      {"any character with a class", formatRow("X", "TEXTO", {{"CUALQUIER_CARACTER", "S"}, {"DIGITOS", "S"}}),
       "clase"},
      {"text with a length", formatRow("X", "TEXTO", {{"CUALQUIER_CARACTER", "S"}, {"LONGITUD", "9"}}), "LONGITUD"},
      {"both zero fills", ceros, "ceros"},
  };
  for (const auto& c : formatCases) {
    SCOPED_TRACE(c.name);
    // These rows go to formatFaults without a binding, so a rule that depends only on the format
    // is shown to refuse by itself. The row with both zero fills is used in both tables because
    // both functions must refuse it.
    auto faults = formatFaults(c.row);
    bool found = std::any_of(faults.begin(), faults.end(),
                             [&](const std::string& f) { return f.find(c.fault) != std::string::npos; });
    EXPECT_TRUE(found) << (faults.empty() ? std::string("(none)") : faults.front());
  }
  // Captions: both texts, and an accelerator used twice in one window.
  std::vector<Row> twice = {captionRow("F_X", "cmd", "0", "&Nueva", "&Berria", "BOTON"),
                            captionRow("F_X", "cmd", "1", "&Nueva", "&Aldatu", "BOTON"),
                            captionRow("F_X", "lbl", "0", "Texto", "", "LABEL")};
  // The first two captions share N in one language but have B and A in the other, so the clash
  // must be found within a single language. The third has an empty second text. One call must
  // report both faults.
  auto faults = captionFaults(twice);
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) { return f.find("&N") != std::string::npos; }));
  EXPECT_TRUE(std::any_of(faults.begin(), faults.end(), [](const std::string& f) { return f.find("texto") != std::string::npos; }));
}

// List items: the binding order the loader gives (by CONTROL, then INDICE)
// is the order of the item's properties, which is the order of its
// connection's fields.
TEST_F(ScreenTables, ListItemColumnsFollowThePropertyOrder) {
  // Three lists are built for each item and must be equal element by element: the model's
  // properties, the loaded bindings, and the properties mapped to the connection's columns.
  // Comparing whole vectors catches a changed order as well as an absent name.
  auto maps = screenRows("INTERFACES_BAS");
  for (const char* item : {"LST01_ITEM", "LST02_ITEM", "LST05_ITEM", "LST06_ITEM", "LST07_ITEM", "LST08_ITEM"}) {
    SCOPED_TRACE(item);
    std::vector<std::string> props, bound, fields;
    for (const auto* r : model.of(item)) props.push_back(r->at("CAMPO"));
    auto entry = pantallas.Interfaces()->ItemAs<clsInterfazPantalla>(item);
    for (const auto& e : *entry->Controles) {
      // Each loaded binding is itself a collection; its third item is compared with the property
      // name.
      auto row = e.item.as<plat::Collection>();
      bound.push_back(plat::CStr(row->Item(3)));
    }
    std::vector<std::pair<std::string, std::string>> f;
    for (const auto& m : maps)
      if (m.at("OBJETO") == item) f.emplace_back(m.at("CAMPO"), m.at("PROPIEDAD"));
    // The pairs sort by column name first. With columns C2 for B and C1 for A, the sorted
    // properties are A, B, and the model must list them in that order.
    std::sort(f.begin(), f.end());  // the mapping library orders a connection's columns by name
    for (const auto& [c, p] : f) fields.push_back(p);
    EXPECT_EQ(bound, props);
    EXPECT_EQ(fields, props);
  }
}

// A headless form with a control of each binding's kind: what MEM_PAN shows
// in a label, PAN_MEM reads back unchanged, so accepting a screen never
// rewrites its header values (keys of its save among them).
TEST_F(ScreenTables, LabelsGiveTheirValuesBackUnchanged) {
  // The input controls are registered before the first form is made, since the forms below hold
  // controls of the bindings' own kinds.
  RegistrarControlesEntrada();
  // Holds pointers into bindings, which is not changed while the test runs. List items are left
  // out because they are not screens with a form of their own.
  std::map<std::string, std::vector<const Row*>> byScreen;
  for (const auto& b : bindings)
    if (!isListItem(b)) byScreen[b.at("PANTALLA")].push_back(&b);
  for (const auto& [screen, rows] : byScreen) {
    SCOPED_TRACE(screen);
    auto form = plat::forms::Form::make(bindingForm(screen, rows));
    form->load();
    DatosDeclaracion datos = plat::Collection::create();
    std::map<std::string, std::string> samples;
    for (const auto* b : rows) {
      const std::string& o = b->at("OBJETO");
      // Several bindings of a screen can name the same object. The instance is created at the
      // first and reused after, so all their values sit together.
      if (!datos->Exists(o)) {
        auto v = plat::Collection::create();
        ASSERT_TRUE(objetos.booCrearObjeto(o, v)) << o;
        datos->Add(plat::Variant(v), o);
      }
      const Row* p = model.find(o, b->at("PROPIEDAD"));
      ASSERT_NE(p, nullptr);
      // Labels show texts; an amount or number of a screen keeps its default.
      if (p->at("TIPO") != "STR") continue;
      std::string s = sampleText(*p);
      // The sample is kept apart from datos because booPAN_MEM writes into the same instances that
      // booMEM_PAN read from; without this copy there would be nothing to compare with.
      samples[o + "." + b->at("PROPIEDAD")] = s;
      ASSERT_TRUE(objetos.AsignarValor(o, b->at("PROPIEDAD"), plat::Variant(s), datos->ItemAs<plat::Collection>(o)));
    }
    // The order is fixed: the form is loaded and initialised, then filled from memory, then read
    // back. Reading first would overwrite the samples with whatever the empty controls hold.
    pantallas.InicializarInterfaz(*form, objetos, screen, "C");
    auto entry = pantallas.Interfaces()->ItemAs<clsInterfazPantalla>(screen);
    EXPECT_TRUE(entry->booMEM_PAN(*form, datos, objetos, "C"));
    EXPECT_TRUE(entry->booPAN_MEM(*form, datos, objetos, "C"));
    for (const auto* b : rows) {
      if (b->at("TIPOCONTROL") != "LABEL") continue;
      std::string key = b->at("OBJETO") + "." + b->at("PROPIEDAD");
      // A label bound to a property skipped above has no sample, and samples[key] then gives an
      // empty string. The check therefore expects labels to be bound to text properties.
      EXPECT_EQ(plat::CStr(datos->ItemAs<plat::Collection>(b->at("OBJETO"))->Item(b->at("PROPIEDAD"))), samples[key])
          << key;
    }
    // Each form is unloaded before the next screen's is made, so no two are open together.
    form->unload();
  }
  EXPECT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
}

}  // namespace

#endif
