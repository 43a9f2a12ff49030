// The window checks: each window built headless as it loads, laid out with
// its rows of the screen tables in both languages. Every caption and
// binding row finds its control of the kind its TIPOCONTROL says, no design
// caption is left, and each caption fits its control at design size.
// A window joins with one row of kWindows, or a library's windows through
// a file of their own (window_checks.h).
#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include <set>

#include "window_checks.h"
#include "shell/F_ERRORES.h"

using namespace datatest;

namespace {

const Window kWindows[] = {
    {"F_ERRORES",
     [](const std::string& idioma) {
       plat::fs::setProgramFolder(programDir());  // its pictures
       auto f = plat::forms::Form::make<F_ERRORES>();
       f->strIdioma = idioma;
       f->Inicializar(plat::Collection::create(), plat::Collection::create());
       f->load();
       return std::static_pointer_cast<plat::forms::Form>(f);
     },
     // Only its button closes it.
     [](plat::forms::Form& f) { f.controlAs<plat::forms::CommandButton>("cmd", 0)->click(); }},
};

}  // namespace

TEST_P(WindowChecks, RowsFindTheirControlsAndCaptionsFit) {
  const Window& w = GetParam();
  std::vector<const Row*> rows;
  auto captions = screenRows("DEFINICIONES_PAN");
  auto bindings = screenRows("INTERFACES_PAN");
  for (const auto& r : captions)
    if (r.at("PANTALLA") == w.screen) rows.push_back(&r);
  ASSERT_FALSE(rows.empty());
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto form = w.open(idioma);
    EXPECT_EQ(plat::testing::boxLines(), std::vector<std::string>{});
    auto lookup = [&](const Row& r) -> plat::ObjectRef {
      if (r.at("TIPOCONTROL") == "FORM") return form;
      return form->control(r.at("CONTROL"), static_cast<std::int32_t>(num(r.at("INDICE"))));
    };
    for (const auto* r : rows) {
      std::string where = r->at("CONTROL") + "(" + r->at("INDICE") + ")";
      std::string want = plat::Replace(r->at(std::string(idioma) == "E" ? "DES_EUS" : "DES_CAS"), "&", "");
      if (r->at("TIPOCONTROL") == "FORM") {
        EXPECT_EQ(form->caption(), want);
        continue;
      }
      plat::ObjectRef c;
      ASSERT_NO_THROW(c = lookup(*r)) << where;
      EXPECT_EQ(plat::forms::TypeName(c), kindOf(r->at("TIPOCONTROL"))) << where;
      EXPECT_EQ(plat::Replace(captionOf(c), "&", ""), want) << where;
      // At design size, in the font the control was given.
      auto ctl = std::dynamic_pointer_cast<plat::forms::Control>(c);
      ASSERT_TRUE(ctl) << where;
      EXPECT_EQ(captionCut(ctl->widget(), form->client()), "") << where << ": " << plat::toUtf8(want);
    }
    for (const auto& b : bindings)
      if (b.at("PANTALLA") == w.screen) {
        plat::ObjectRef c;
        ASSERT_NO_THROW(c = lookup(b)) << b.at("CONTROL");
        EXPECT_EQ(plat::forms::TypeName(c), kindOf(b.at("TIPOCONTROL"))) << b.at("CONTROL");
      }
    // Nothing keeps its design text.
    for (const auto& c : form->controls()) {
      std::string t = captionOf(c);
      EXPECT_FALSE(!t.empty() && (t.back() == '_' || t.find('#') != std::string::npos)) << t;
    }
    EXPECT_FALSE(form->caption().empty());
    // The emblem the program folder ships, wherever the window has its place.
    for (const auto& c : form->controls()) {
      if (plat::UCase(c->name()) != "IMGESCUDO") continue;
      EXPECT_EQ(plat::CStr(c->get("Picture")), programFile("_img/escudo.png"));
    }
    closeWindow(w, *form);
    EXPECT_FALSE(form->loaded());  // a later window finds only what it opens
  }
}

TEST_P(CaptionsUncovered, NoControlRunsUnderOrOverACaption) {
  const Window& w = GetParam();
  auto captions = screenRows("DEFINICIONES_PAN");
  for (const char* idioma : {"C", "E"}) {
    SCOPED_TRACE(idioma);
    auto form = w.open(idioma);
    for (const auto& r : captions)
      if (r.at("PANTALLA") == w.screen && r.at("TIPOCONTROL") != "FORM" && r.at("TIPOCONTROL") != "MENU") {
        auto c = form->control(r.at("CONTROL"), static_cast<std::int32_t>(num(r.at("INDICE"))));
        EXPECT_EQ(captionCovered(c->widget(), form->client()), "")
            << r.at("CONTROL") << "(" << r.at("INDICE") << "): " << plat::toUtf8(captionOf(c));
      }
    closeWindow(w, *form);
    EXPECT_FALSE(form->loaded());  // a later window finds only what it opens
  }
}

namespace {

INSTANTIATE_TEST_SUITE_P(Windows, WindowChecks, ::testing::ValuesIn(kWindows), WindowName);
INSTANTIATE_TEST_SUITE_P(Windows, CaptionsUncovered, ::testing::ValuesIn(kWindows), WindowName);

// The intra-community screen's rows "n. - State" name each member state as
// the country list spells it in the window's language.
TEST(MemberStateRows, NameTheStatesAsTheCountryList) {
  std::set<std::string> cas, eus;
  for (const auto& r : screenRows("LISTA_PAISES")) {
    cas.insert(r.at("TXT_CAS"));
    eus.insert(r.at("TXT_EUS"));
  }
  long filas = 0;
  for (const auto& r : screenRows("DEFINICIONES_PAN")) {
    if (r.at("PANTALLA") != "F_OP_INTR" || r.at("TIPOCONTROL") != "LABEL") continue;
    const std::string& c = r.at("DES_CAS");
    const size_t guion = c.find(". - ");
    if (guion == std::string::npos || c.find_first_not_of("0123456789") != guion) continue;
    ++filas;
    auto estado = [](const std::string& t) { return plat::UCase(t.substr(t.find(". - ") + 4)); };
    EXPECT_TRUE(cas.count(estado(c))) << plat::toUtf8(c);
    EXPECT_TRUE(eus.count(estado(r.at("DES_EUS")))) << plat::toUtf8(r.at("DES_EUS"));
  }
  EXPECT_GT(filas, 0);
}

// Every caption closes the brackets it opens, in both languages (a ")"
// with none open numbers a point: "1)", "art. 20.Uno.27.a)").
TEST(CaptionRows, CloseTheBracketsTheyOpen) {
  for (const auto& r : screenRows("DEFINICIONES_PAN"))
    for (const char* col : {"DES_CAS", "DES_EUS"}) {
      long abiertos = 0;
      for (char ch : r.at(col)) {
        if (ch == '(') ++abiertos;
        if (ch == ')' && abiertos > 0) --abiertos;
      }
      EXPECT_EQ(abiertos, 0) << r.at("PANTALLA") << " " << r.at("CONTROL") << "(" << r.at("INDICE") << "): "
                             << plat::toUtf8(r.at(col));
    }
}

// The caption check itself, on a window of one or two controls: the control
// "c" shows its caption whole, or is cut the way the row says.
struct Corte {
  const char* nombre;
  std::vector<plat::forms::ControlSpec> controles;
  const char* motivo;  // part of what the checks answer; "" when whole
};

const plat::forms::Properties kEnvuelta = {{"WordWrap", true}};

const Corte kCortes[] = {
    {"WrappedLabelFits", {{"Label", "c", -1, 120, 120, 1800, 480, "Nombre y apellidos del titular", kEnvuelta}}, ""},
    {"WordWiderThanWrappedLabel",
     {{"Label", "c", -1, 120, 120, 600, 900, "Identificación", kEnvuelta}},
     "wrapped text wider"},
    {"WrappedTextTallerThanLabel",
     {{"Label", "c", -1, 120, 120, 1500, 255, "Nombre y apellidos o razón social del titular", kEnvuelta}},
     "wrapped text taller"},
    {"LabelShorterThanItsLine", {{"Label", "c", -1, 120, 120, 1500, 120, "Nombre"}}, "text taller"},
    {"OneLineLabelWider", {{"Label", "c", -1, 120, 120, 900, 255, "Apellidos y nombre"}}, "text wider"},
    {"ButtonFits", {{"CommandButton", "c", -1, 120, 120, 1155, 435, "&Aceptar"}}, ""},
    {"ButtonCaptionWider", {{"CommandButton", "c", -1, 120, 120, 600, 405, "&Declaraciones"}}, "button caption wider"},
    {"FrameFits", {{"Frame", "c", -1, 120, 120, 3000, 900, "Domicilio"}}, ""},
    {"FrameCaptionWider", {{"Frame", "c", -1, 120, 120, 900, 900, "Datos del representante"}}, "frame caption wider"},
    {"TickCaptionFits", {{"CheckBox", "c", -1, 120, 120, 1800, 255, "Residente"}}, ""},
    {"TickCaptionWiderThanTheMarkLeaves",
     {{"CheckBox", "c", -1, 120, 120, 1300, 255, "Persona jurídica extranjera"}},
     "caption beside the mark wider"},
    {"OptionCaptionWiderThanTheMarkLeaves",
     {{"OptionButton", "c", -1, 120, 120, 900, 255, "Estimación directa"}},
     "caption beside the mark wider"},
    {"LabelRunsOutOfItsFrame",
     {{"Frame", "fra", -1, 120, 120, 1500, 900, ""},
      {"Label", "c", -1, 600, 300, 1800, 255, "Domicilio fiscal", {}, "fra"}},
     "runs out of fra"},
    {"LabelRunsOutOfTheWindow", {{"Label", "c", -1, 5000, 120, 1800, 255, "Domicilio fiscal"}}, "runs out of"},
    {"LabelTextUnderATextBox",
     {{"Label", "c", -1, 120, 120, 2400, 255, "Apellidos y nombre"}, {"TextBox", "txt", -1, 1000, 90, 2000, 315, ""}},
     "covered by txt"},
    {"LabelBesideATextBox",
     {{"Label", "c", -1, 120, 120, 2400, 255, "NIF"}, {"TextBox", "txt", -1, 1000, 90, 2000, 315, ""}},
     ""},
    {"TwoLabelsTextsMeet",
     {{"Label", "c", -1, 120, 120, 2400, 255, "Apellidos y nombre"}, {"Label", "d", -1, 1000, 120, 900, 255, "NIF"}},
     "covered by d"},
    {"FrameCaptionUnderWhatItHolds",
     {{"Frame", "c", -1, 120, 120, 3000, 900, "Domicilio fiscal"},
      {"TextBox", "txt", -1, 60, 0, 2000, 315, "", {}, "c"}},
     "covered by txt"},
    {"FrameCaptionAboveWhatItHolds",
     {{"Frame", "c", -1, 120, 120, 3000, 900, "Domicilio fiscal"},
      {"TextBox", "txt", -1, 60, 300, 2000, 315, "", {}, "c"}},
     ""},
    {"HiddenTextBoxHidesNothing",
     {{"Label", "c", -1, 120, 120, 2400, 255, "Apellidos y nombre"},
      {"TextBox", "txt", -1, 1000, 90, 2000, 315, "", {{"Visible", false}}}},
     ""},
};

class CaptionCheck : public plat::testing::Test, public ::testing::WithParamInterface<Corte> {};

TEST_P(CaptionCheck, FindsEveryWayACaptionIsCut) {
  const Corte& k = GetParam();
  auto f = plat::forms::Form::make<plat::forms::Form>(
      plat::forms::FormSpec{"F_CORTE", plat::forms::FormKind::Dialog, "Corte", 6000, 1500, 0, 0, 0, false, {},
                            k.controles});
  f->load();
  const QWidget* c = f->control("c")->widget();
  std::string motivo = captionCut(c, f->client());
  if (motivo.empty() && !captionCovered(c, f->client()).empty()) motivo = "covered by " + captionCovered(c, f->client());
  if (std::string(k.motivo).empty()) {
    EXPECT_EQ(motivo, "");
  } else {
    EXPECT_NE(motivo.find(k.motivo), std::string::npos) << motivo;
  }
  f->unload();
}

INSTANTIATE_TEST_SUITE_P(Cortes, CaptionCheck, ::testing::ValuesIn(kCortes),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace

#endif
