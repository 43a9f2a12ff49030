#pragma once
// What the form, its window and its controls share inside the layer.
#include <QEventLoop>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenuBar>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <climits>
#include <map>
#include <utility>

#include "form_window.h"
#include "forms/form.h"

namespace plat::forms {

struct Form::Impl {
  FormSpec spec;
  std::string caption;
  bool keyPreview = false;
  std::string tag;
  QPointer<QWidget> window;   // the form's own top widget (inside a subwindow for a child)
  QPointer<QWidget> frame;    // what is shown: the window, or the MDI subwindow
  QPointer<QWidget> client;
  QPointer<QMenuBar> menuBar;
  QPointer<QMdiArea> mdiArea;
  QPointer<FormWindowEvents> events;
  std::vector<ControlRef> controls;
  std::map<std::pair<std::string, Event>, Handler> handlers;  // upper-cased names
  std::map<std::string, KeyHandler> keyHandlers;
  Control* focused = nullptr;
  QEventLoop* modalLoop = nullptr;
  double width = 0, height = 0, left = 0, top = 0;  // twips as set
  bool loaded = false, unloading = false, shownOnce = false;
  // The frame members; until one is set the window keeps its plain frame.
  std::int16_t borderStyle = 2;
  bool minButton = true, maxButton = true, controlBox = true, showInTaskbar = true, frameStyled = false;
  bool moveable = true;
  // Where the window system last put a window that cannot be moved: a
  // window manager that insists is not fought twice over the same place.
  QPoint refusedMove{INT_MIN, INT_MIN};
  QIcon icon;
  std::string iconPath;  // as given by name
};

namespace detail {

void registerWidget(QWidget* w, Control* c);
void unregisterWidget(QWidget* w);
// The innermost control holding w, or null.
Control* controlOf(QWidget* w);
// The loaded form whose window holds w, or null.
Form* formOf(QWidget* w);
void registerForm(QWidget* window, Form* f);
void unregisterForm(QWidget* window);

// A picture file by name, as the Picture and Icon members take it: 53 for a
// missing file, 481 for one that is no picture.
QPixmap readPicture(const std::string& path);

void dispatchEvent(Form& f, const Control& c, Event e);
void dispatchKey(Form& f, const Control& c, std::int16_t& keyAscii);
// The focus tracker and key filter, installed once on the application.
void installApplicationHooks();
// Types keyAscii into receiver in place of the key press it stands for.
void replayKey(QWidget* receiver, std::int16_t keyAscii, const QKeyEvent& original);
// Gives receiver the input method's event with commit in place of its own.
void replayInputMethod(QWidget* receiver, const QString& commit, const QInputMethodEvent& original);

}  // namespace detail
}  // namespace plat::forms
