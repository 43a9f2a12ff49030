// The window checks: each window built headless as it loads, laid out with
// its rows of the screen tables in both languages. Every caption and
// binding row finds its control of the kind its TIPOCONTROL says, no design
// caption is left, and each caption fits its control at design size.
// A window joins with one row of kWindows, or a library's windows through
// a file of their own (window_checks.h).
#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include <QStyle>

#include "window_checks.h"
#include "shell/F_ERRORES.h"

using namespace datatest;

namespace {

const Window kWindows[] = {
    {"F_ERRORES",
     [](const std::string& idioma) {
       auto f = plat::forms::Form::make<F_ERRORES>();
       f->strIdioma = idioma;
       f->Inicializar(plat::Collection::create(), plat::Collection::create());
       f->load();
       return std::static_pointer_cast<plat::forms::Form>(f);
     }},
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
      QFontMetrics fm(ctl->widget()->font());
      int width = static_cast<int>(ctl->width() / 15), height = static_cast<int>(ctl->height() / 15);
      QRect text = fm.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, plat::toQ(want));
      // A tick box or option gives its text what its mark leaves.
      if (r->at("TIPOCONTROL") == "CHECK" || r->at("TIPOCONTROL") == "OPTION") {
        const QStyle* st = ctl->widget()->style();
        const bool check = r->at("TIPOCONTROL") == "CHECK";
        width -= st->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
                 st->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
      }
      if (r->at("TIPOCONTROL") == "LABEL")
        EXPECT_LE(text.height(), std::max(height, fm.height())) << where << ": " << plat::toUtf8(want);
      else
        EXPECT_LE(fm.horizontalAdvance(plat::toQ(want)), width) << where << ": " << plat::toUtf8(want);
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
    form->unload();
  }
}

namespace {

INSTANTIATE_TEST_SUITE_P(Windows, WindowChecks, ::testing::ValuesIn(kWindows), WindowName);

}  // namespace

#endif
