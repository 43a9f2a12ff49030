#include "shell/chkSiNo.h"

#include <QCheckBox>

#include "forms/looks.h"
#include "platform/error.h"
#include "platform/qt.h"
#include "platform/text.h"

using plat::Variant;
using plat::forms::pixelsFromTwips;

chkSiNo::chkSiNo(const Init& init) : Control(init) {
  auto* marco = new QWidget(init.parent);
  for (int i = 0; i < 2; ++i) {
    auto* c = new QCheckBox(marco);
    c->setObjectName(QStringLiteral("Chk(%1)").arg(i));
    // The box to the right of its caption.
    c->setLayoutDirection(Qt::RightToLeft);
    c->setFont(plat::windowsFont("MS Sans Serif", 8.25));
    c->setGeometry(pixelsFromTwips(i * 630), 0, pixelsFromTwips(615), pixelsFromTwips(315));
    // Only the user's clicks: the rule's own ticking raises nothing.
    QObject::connect(c, &QCheckBox::clicked, c, [this] { ActualizarCasillas(true); });
    chk_[i] = c;
  }
  marco->setFocusProxy(chk_[0]);
  setWidget(marco);
  // A new instance shows the Spanish captions, not the designed "Sí_" and "No_".
  PonerTitulos();
  exponerMiembros();
}

QCheckBox* chkSiNo::Chk(int index) const { return index == 0 || index == 1 ? chk_[index].data() : nullptr; }

std::string chkSiNo::Text() const {
  if (chk_[1] && chk_[1]->isChecked()) return "N";
  if (chk_[0] && chk_[0]->isChecked()) return "S";
  return "_";
}

void chkSiNo::Text(const std::string& valor) {
  const std::string v = plat::UCase(plat::Trim(valor));
  plat::silently([&] {
    chk_[0]->setChecked(v == "S");
    chk_[1]->setChecked(v == "N");
  });
  ActualizarCasillas(true);
}

void chkSiNo::strIdioma(const std::string& idioma) {
  idioma_ = plat::UCase(plat::Trim(idioma)) == "E" ? "E" : "C";
  PonerTitulos();
}

void chkSiNo::PonerTitulos() {
  const bool euskera = idioma_ == "E";
  plat::silently([&] {
    chk_[0]->setText(plat::toQ(euskera ? "Bai" : "Sí"));
    chk_[1]->setText(plat::toQ(euskera ? "Ez" : "No"));
  });
}

void chkSiNo::ActualizarCasillas(bool conEvento) {
  plat::silently([&] {
    const bool si = chk_[0]->isChecked(), no = !si && chk_[1]->isChecked();
    if (si) chk_[1]->setChecked(false);
    else chk_[0]->setChecked(false);
    // A disabled control keeps both boxes disabled.
    if (enabled()) {
      chk_[0]->setEnabled(!no);
      chk_[1]->setEnabled(!si);
    }
    // Focusing the control lands on a box that can take it.
    widget()->setFocusProxy(no ? chk_[1] : chk_[0]);
  });
  if (conEvento) raiseEvent(plat::forms::Event::Click);
}

void chkSiNo::setEnabled(bool on) {
  plat::silently([&] { Control::setEnabled(on); });
  if (on) return ActualizarCasillas(false);
  plat::silently([&] {
    chk_[0]->setEnabled(false);
    chk_[1]->setEnabled(false);
  });
}

void chkSiNo::setTabStop(bool on) {
  Control::setTabStop(on);
  plat::silently([&] { chk_[1]->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus); });
}

void chkSiNo::setToolTip(const std::string& texto) {
  plat::silently([&] {
    for (auto& c : chk_) c->setToolTip(plat::toQ(texto));
  });
}

std::string chkSiNo::toolTip() const { return chk_[0] ? plat::fromQ(chk_[0]->toolTip()) : std::string(); }

// Each member ignores its own failures; a value that does not convert to the
// member's type fails in the caller.
void chkSiNo::exponerMiembros() {
  exposeCommon();
  exposeProperty("Enabled", [this] { return Variant(enabled()); },
                 [this](const Variant& v) { setEnabled(plat::CBool(v)); });
  exposeProperty("strIdioma", nullptr, [this](const Variant& v) { strIdioma(plat::CStr(v)); });
  exposeProperty("Text", [this] { return Variant(Text()); }, [this](const Variant& v) { Text(plat::CStr(v)); });
  exposeProperty("strToolTipText", nullptr, [this](const Variant& v) { setToolTip(plat::CStr(v)); });
}
