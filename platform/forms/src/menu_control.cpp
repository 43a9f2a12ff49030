#include <QMenu>

#include "forms/controls.h"
#include "forms/form.h"
#include "platform/qt.h"

namespace plat::forms {

Menu::Menu(const Init& init) : Control(init) {
  QWidget* owner = init.form ? init.form->window() : nullptr;
  action_ = new QAction(owner);
  action_->setObjectName(toQ(init.index < 0 ? init.name : init.name + "(" + std::to_string(init.index) + ")"));
  QObject::connect(action_, &QAction::triggered, action_, [this] { raiseEvent(Event::Click); });
  exposeIdentity();
  exposeProperty("Caption", [this] { return Variant(caption_); },
                 [this](const Variant& v) { setCaption(CStr(v)); });
  exposeProperty("Enabled", [this] { return Variant(enabled()); },
                 [this](const Variant& v) { setEnabled(CBool(v)); });
  exposeProperty("Visible", [this] { return Variant(visible()); },
                 [this](const Variant& v) { setVisible(CBool(v)); });
  exposeProperty("Checked", [this] { return Variant(action_ && action_->isChecked()); },
                 [this](const Variant& v) {
                   action_->setCheckable(true);
                   action_->setChecked(CBool(v));
                 });
}

Menu::~Menu() = default;

void Menu::setCaption(const std::string& s) {
  caption_ = s;
  if (!action_) return;
  action_->setSeparator(s == "-");
  // The style would print a separator's text beside its line.
  action_->setText(s == "-" ? QString() : toQ(s));
}

void Menu::setEnabled(bool on) {
  Control::setEnabled(on);
  if (action_) action_->setEnabled(on);
}

void Menu::setVisible(bool on) {
  Control::setVisible(on);
  if (action_) action_->setVisible(on);
}

QMenu* Menu::submenu() {
  if (!submenu_ && action_) {
    submenu_ = new QMenu(form().window());
    action_->setMenu(submenu_);
  }
  return submenu_;
}

void Menu::choose() {
  if (action_ && action_->isEnabled() && !action_->isSeparator()) action_->trigger();
}

}  // namespace plat::forms
