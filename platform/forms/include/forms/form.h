#pragma once
// A form: a dialog, the MDI main form or an MDI child, built from a table of
// controls, with the Windows toolkit's events and its list of loaded forms.
#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/control.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/variant.h"

class QMenuBar;

namespace plat::forms {

namespace err {
constexpr long kInvalidPropertyValue = 380;
constexpr long kInvalidPropertyIndex = 381;   // a list position out of range
constexpr long kNoSuchArrayElement = 340;     // an array asked with a missing index
constexpr long kNotAnArray = 343;             // a single control asked with an index
constexpr long kControlNotFound = 730;        // no such name, or an array asked by name alone
}  // namespace err

enum class FormKind { Dialog, MDIForm, MDIChild };

// Why a form unloads, as the Windows toolkit's Unload mode gave it.
namespace unload_mode {
constexpr std::int16_t kFormControlMenu = 0;  // the close box or the system menu
constexpr std::int16_t kFormCode = 1;         // the program's own unload()
constexpr std::int16_t kFormMDIForm = 4;      // its MDI form is unloading
}  // namespace unload_mode

// Properties given by name, applied in order through the control's members.
using Properties = std::vector<std::pair<std::string, Variant>>;

// One row of a form's design.
struct ControlSpec {
  std::string type{};        // "TextBox", "Label", … or a registered custom kind
  std::string name{};
  std::int32_t index = -1;   // -1 (any negative): not an array element
  double left = 0, top = 0, width = 0, height = 0;  // twips, in the container
  std::string caption{};     // applied as Caption when not empty
  Properties properties{};   // e.g. {"MultiLine", true}, {"TabStop", false}
  std::string container{};   // frame, picture box or parent menu; empty: the form
  std::int32_t containerIndex = -1;
};

struct FormSpec {
  std::string name{};        // the form's design name, "F_SOCIO"
  FormKind kind = FormKind::Dialog;
  std::string caption{};
  double width = 0, height = 0;  // the client area, twips
  double left = 0, top = 0;      // twips, with StartUpPosition 0
  std::int16_t startUpPosition = 0;  // 0 manual, 1 centre on owner, 2 centre on screen
  bool keyPreview = false;
  Properties properties{};   // form members by name (BackColor, …)
  std::vector<ControlSpec> controls{};  // in creation (and Tab) order
};

using Handler = std::function<void(std::int32_t index)>;
using KeyHandler = std::function<void(std::int32_t index, std::int16_t& keyAscii)>;

class Form : public plat::Object, public plat::Dispatch, public std::enable_shared_from_this<Form> {
 public:
  // Makes a form object; Initialize runs now, Terminate when the last
  // reference goes (a loaded form is held by Forms() until it unloads).
  template <class T = Form, class... A>
  static std::shared_ptr<T> make(A&&... args) {
    std::shared_ptr<T> f(new T(std::forward<A>(args)...), [](T* p) {
      static_cast<Form*>(p)->terminate();
      delete p;
    });
    static_cast<Form*>(f.get())->initializeEvent();
    return f;
  }

  explicit Form(FormSpec spec);
  ~Form() override;
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const;
  FormKind kind() const;
  bool isMDIChild() const { return kind() == FormKind::MDIChild; }

  // Load: builds the window and its controls, joins Forms(), runs Load.
  // Showing loads first when needed.
  void load();
  bool loaded() const;
  void show();
  // Shows the form modally and returns once it has unloaded.
  void showModal(Form* owner = nullptr);
  void hide();
  // Runs Unload (the close box does too); answers false when the handler
  // cancelled. The window and its controls go; the object stays until
  // released.
  bool unload();

  // Controls in creation order; looked up by name, or name and index, in any
  // case. Raises 730 for a missing name or an array asked by name alone, 343
  // for a single control asked with an index, 340 for a missing index.
  // A negative index means no index.
  const std::vector<ControlRef>& controls() const;
  ControlRef control(const std::string& name, std::int32_t index = -1) const;
  template <class T>
  std::shared_ptr<T> controlAs(const std::string& name, std::int32_t index = -1) const {
    auto c = std::dynamic_pointer_cast<T>(control(name, index));
    if (!c) plat::raise(plat::err::kTypeMismatch);
    return c;
  }
  // The elements of an array, by index (730 when there is none, 343 for a
  // single control).
  std::vector<ControlRef> array(const std::string& name) const;
  // Adds a control to the loaded form (the table's rows go through here).
  ControlRef addControl(const ControlSpec& spec);
  // The control holding the focus, null when none.
  ControlRef activeControl() const;

  // One handler per event and control name serves every element of an array
  // (it gets the index, -1 outside arrays). Set them before or after load.
  void on(const std::string& controlName, Event e, Handler h);
  void onKey(const std::string& controlName, KeyHandler h);

  // The client area in twips, read back as set.
  double width() const;
  double height() const;
  void resize(double width, double height);
  double left() const;
  double top() const;
  void moveTo(double left, double top);
  std::string caption() const;
  void setCaption(const std::string& s);
  bool keyPreview() const;
  void setKeyPreview(bool on);

  // The window's frame, as the Windows toolkit's design members (also by name:
  // BorderStyle, MinButton, MaxButton, ControlBox, ShowInTaskbar). BorderStyle
  // 0 none, 1 fixed single, 2 sizable (the default), 3 fixed dialog (never a
  // minimise or maximise button), 4 fixed tool window, 5 sizable tool window;
  // a fixed one keeps the size the program gives it. ControlBox false: no
  // close box and no system menu, and so no minimise or maximise button
  // either; a close the window system still sends (Alt+F4) comes to Unload
  // as the close box's. Nothing set: the window keeps the layer's plain
  // dialog frame.
  std::int16_t borderStyle() const;
  void setBorderStyle(std::int16_t style);  // raises 380 outside 0-5
  bool minButton() const;
  void setMinButton(bool on);
  bool maxButton() const;
  void setMaxButton(bool on);
  bool controlBox() const;
  void setControlBox(bool on);
  bool showInTaskbar() const;
  void setShowInTaskbar(bool on);
  // Moveable false: the window stays where it was placed; a move by the
  // window system (the user dragging its title) is undone. The program
  // still moves it (moveTo, Left, Top).
  bool moveable() const;
  void setMoveable(bool on);
  // The window's icon; by name "Icon" takes a picture file (empty clears,
  // 53 for a missing file, 481 for one that is no picture) and reads it back.
  QIcon icon() const;
  void setIcon(const QIcon& icon);

  // The top-level window (a QMdiSubWindow's widget for an MDI child) and
  // the client area that holds the controls; null while not loaded.
  QWidget* window() const;
  QWidget* client() const;

 protected:
  // The form's events, for the forms that derive from Form.
  virtual void initializeEvent() {}
  virtual void loadEvent() {}
  virtual void resizeEvent() {}
  virtual void unloadEvent(std::int16_t& cancel) {}
  // With why it unloads (unload_mode); the default runs unloadEvent(cancel).
  virtual void unloadEvent(std::int16_t& cancel, std::int16_t unloadMode) { unloadEvent(cancel); }
  virtual void terminateEvent() {}
  // With key preview, every typed character first (its Windows-1252 code;
  // set 0 to cancel it, another code to type that instead); without it,
  // only while no control has the focus.
  virtual void keyPressEvent(std::int16_t& keyAscii) {}

 private:
  friend class Control;
  friend class FormWindowEvents;
  void terminate();
  void exposeFormMembers();
  void buildWindow();
  QMenuBar* menuBar();
  void layoutClient();
  void place(Form* owner);
  bool unloadAs(std::int16_t unloadMode);
  void applyFrameStyle();

  struct Impl;
  std::unique_ptr<Impl> d_;
};

using FormRef = std::shared_ptr<Form>;

// The loaded forms in load order.
std::vector<FormRef> Forms();

// Runs fn once, inside the next modal form's loop, after that form is shown:
// how tests drive a modal form.
void whenModalShown(std::function<void(Form&)> fn);

// Drops the whenModalShown answers no modal form has taken, and says how many:
// a test's end checks that the window it answered came.
std::size_t discardModalHooks();

}  // namespace plat::forms
