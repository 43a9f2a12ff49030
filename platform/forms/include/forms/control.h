#pragma once
// One control of a form: a widget with a design name, an index when it is an
// element of a control array, and members reachable by name.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/registry.h"
#include "platform/variant.h"

namespace plat::forms {

class Form;
class FormWindowEvents;

// Events a form's handlers receive from its controls. KeyPress has its own
// handler type (Form::onKey).
enum class Event { Click, DblClick, Change, GotFocus, LostFocus };

class Control : public plat::Object, public plat::Dispatch {
 public:
  // What a control is made with: its form, design name, index (-1 outside an
  // array) and the widget that holds it (the form's client, a frame, a
  // picture box; null for menu items).
  struct Init {
    Form* form = nullptr;
    std::string name;
    std::int32_t index = -1;
    QWidget* parent = nullptr;
  };

  explicit Control(const Init& init);
  ~Control() override;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  // -1 outside an array; the by-name member Index fails there (error 343).
  std::int32_t index() const { return index_; }
  bool isArrayElement() const { return index_ >= 0; }
  Form& form() const { return *form_; }
  // The toolkit's type name, as the Windows toolkit's TypeName gave it ("TextBox",
  // "Label", "CommandButton", … "ctlTextBox").
  virtual std::string typeName() const = 0;
  // The member a control gives when read as a value ("Text" of a text box);
  // empty when it has none.
  virtual std::string defaultMember() const { return {}; }

  // The control's outer widget; null for menu items and once its form has
  // unloaded.
  QWidget* widget() const { return widget_; }
  // False once the form that made it has unloaded.
  bool alive() const { return alive_; }

  // Geometry in twips relative to its container, read back exactly as set
  // while the widget stays where it was put.
  double left() const;
  double top() const;
  double width() const;
  double height() const;
  virtual void move(double left, double top, double width, double height);

  // The control's own settings (a control inside a disabled frame still
  // reads Enabled true).
  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool on);
  bool visible() const { return visible_; }
  virtual void setVisible(bool on);
  bool tabStop() const { return tabStop_; }
  virtual void setTabStop(bool on);
  // Raises 5 when the control cannot take the focus (disabled, hidden, its
  // form not shown). GotFocus and LostFocus run before it returns.
  virtual void setFocus();

 protected:
  // Sets the outer widget: object name "name" or "name(index)", geometry,
  // focus tracking. Custom controls give their container a focus proxy so
  // the control takes the focus as a whole.
  void setWidget(QWidget* w);
  // Runs the form's handler for this control's event (index passed); an
  // event of a control whose form unloaded is dropped.
  void raiseEvent(Event e);
  // Runs the form's KeyPress handler for this control; answers the code the
  // handler left (0: the key is cancelled).
  std::int16_t raiseKeyPress(std::int16_t keyAscii);
  // Name, Index, Tag, Enabled, Visible, TabStop, Left, Top, Width, Height,
  // ToolTipText, SetFocus. Every widget kind exposes them from its
  // constructor; a custom control re-exposes any it handles itself.
  void exposeCommon();
  // Name, Index, Tag only (menu items).
  void exposeIdentity();
  // The tooltip of the widget, or of the custom control's inner widget.
  virtual void setToolTip(const std::string& text);
  virtual std::string toolTip() const;
  // The control's own focus steps, run by the form's focus tracker just
  // before the form's GotFocus and LostFocus handlers of this control (and
  // only when those would run: not for a focus taken by a box or another
  // window). A failure shows its box and the form's handler still runs.
  virtual void gotFocusEvent() {}
  virtual void lostFocusEvent() {}

 private:
  friend class Form;
  friend class FormWindowEvents;
  void formUnloaded();

  Form* form_;
  std::string name_;
  std::int32_t index_;
  QPointer<QWidget> widget_;
  std::string tag_;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool enabled_ = true, visible_ = true, tabStop_ = true, alive_ = true;
};

using ControlRef = std::shared_ptr<Control>;

// Answers the control type name of a control, the form's name for a form,
// "Object" for anything else, "Nothing" for no object.
std::string TypeName(const ObjectRef& object);

}  // namespace plat::forms
