// Command button, frame, check box, option button.
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "form_impl.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "platform/error.h"
#include "platform/qt.h"

namespace plat::forms {
namespace {

class ButtonWidget : public QPushButton {
 public:
  explicit ButtonWidget(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
  }

 protected:
  // The press gave this button the focus, and the field left ran its
  // LostFocus first. When that showed a box, the release went to the box:
  // the click still belongs to this button.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
      e->accept();
      click();
      return;
    }
    QPushButton::mousePressEvent(e);
  }
};

// The user ticks and clears; only a program sets the grey state.
class CheckWidget : public QCheckBox {
 public:
  explicit CheckWidget(QWidget* parent) : QCheckBox(parent) { setTristate(true); }

 protected:
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

}  // namespace

CommandButton::CommandButton(const Init& init) : StyledControl(init), button_(new ButtonWidget(init.parent)) {
  setWidget(button_);
  QObject::connect(button_, &QPushButton::clicked, button_, [this] { raiseEvent(Event::Click); });
  exposeStyled();
  exposeProperty("Caption", [this] { return Variant(caption()); },
                 [this](const Variant& v) { setCaption(CStr(v)); });
  exposeProperty("Default", [this] { return Variant(default_); }, [this](const Variant& v) {
    default_ = CBool(v);
    button_->setDefault(default_);
  });
  exposeProperty("Cancel", [this] { return Variant(cancel_); }, [this](const Variant& v) { cancel_ = CBool(v); });
  exposeProperty("Value", [] { return Variant(false); }, [this](const Variant& v) {
    if (CBool(v)) click();
  });
  exposeProperty("Picture", [this] { return Variant(picture()); },
                 [this](const Variant& v) { setPicture(CStr(v)); });
}

void CommandButton::setPicture(const std::string& path) {
  QPixmap pm = path.empty() ? QPixmap() : detail::readPicture(path);
  button_->setIcon(QIcon(pm));
  if (!pm.isNull()) button_->setIconSize(pm.size());
  picture_ = path;
}

std::string CommandButton::caption() const { return caption_; }

void CommandButton::setCaption(const std::string& s) {
  caption_ = s;
  button_->setText(toQ(s));
}

void CommandButton::click() { button_->click(); }

Frame::Frame(const Init& init) : StyledControl(init), box_(new QGroupBox(init.parent)) {
  setWidget(box_);
  exposeStyled();
  exposeProperty("Caption", [this] { return Variant(caption_); }, [this](const Variant& v) {
    caption_ = CStr(v);
    box_->setTitle(toQ(caption_));
  });
}

QWidget* Frame::container() const { return box_; }

CheckBox::CheckBox(const Init& init) : StyledControl(init), box_(new CheckWidget(init.parent)) {
  setWidget(box_);
  QObject::connect(box_, &QCheckBox::stateChanged, box_, [this] { raiseEvent(Event::Click); });
  exposeStyled();
  exposeProperty("Caption", [this] { return Variant(caption_); }, [this](const Variant& v) {
    caption_ = CStr(v);
    box_->setText(toQ(caption_));
  });
  exposeProperty("Value", [this] { return Variant(value()); }, [this](const Variant& v) { setValue(CInt(v)); });
  exposeProperty("Alignment", [this] { return Variant(alignment_); }, [this](const Variant& v) {
    std::int16_t a = CInt(v);
    if (a != 0 && a != 1) raise(err::kInvalidPropertyValue);
    alignment_ = a;
    box_->setLayoutDirection(a == 1 ? Qt::RightToLeft : Qt::LeftToRight);
  });
}

std::int16_t CheckBox::value() const {
  switch (box_->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
  }
}

void CheckBox::setValue(std::int16_t v) {
  if (v < 0 || v > 2) raise(err::kInvalidPropertyValue);
  box_->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(const Init& init) : StyledControl(init), button_(new QRadioButton(init.parent)) {
  setWidget(button_);
  QObject::connect(button_, &QRadioButton::toggled, button_, [this](bool on) {
    if (on) raiseEvent(Event::Click);
  });
  exposeStyled();
  exposeProperty("Caption", [this] { return Variant(caption_); }, [this](const Variant& v) {
    caption_ = CStr(v);
    button_->setText(toQ(caption_));
  });
  exposeProperty("Value", [this] { return Variant(value()); }, [this](const Variant& v) { setValue(CBool(v)); });
}

bool OptionButton::value() const { return button_->isChecked(); }

void OptionButton::setValue(bool on) {
  if (on) {
    button_->setChecked(true);
    return;
  }
  // Qt's exclusive buttons cannot be cleared; Windows' option buttons could.
  button_->setAutoExclusive(false);
  button_->setChecked(false);
  button_->setAutoExclusive(true);
}

}  // namespace plat::forms
