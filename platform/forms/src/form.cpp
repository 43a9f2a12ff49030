#include "forms/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "form_impl.h"
#include "form_window.h"
#include "forms/controls.h"
#include "forms/kinds.h"
#include "forms/looks.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/qt.h"
#include "platform/text.h"

namespace plat::forms {
namespace {

std::vector<FormRef>& loadedForms() {
  static std::vector<FormRef> forms;
  return forms;
}

std::vector<std::function<void(Form&)>>& modalHooks() {
  static std::vector<std::function<void(Form&)>> hooks;
  return hooks;
}

std::string describe(const std::string& name, std::int32_t index) {
  return index < 0 ? name : name + "(" + std::to_string(index) + ")";
}

}  // namespace

std::vector<FormRef> Forms() { return loadedForms(); }

void whenModalShown(std::function<void(Form&)> fn) { modalHooks().push_back(std::move(fn)); }

std::size_t discardModalHooks() {
  std::size_t n = modalHooks().size();
  modalHooks().clear();
  return n;
}

Form::Form(FormSpec spec) : d_(std::make_unique<Impl>()) {
  d_->spec = std::move(spec);
  d_->caption = d_->spec.caption;
  d_->keyPreview = d_->spec.keyPreview;
  d_->width = d_->spec.width;
  d_->height = d_->spec.height;
  d_->left = d_->spec.left;
  d_->top = d_->spec.top;
  exposeFormMembers();
}

Form::~Form() {
  for (auto& c : d_->controls) c->formUnloaded();
  if (d_->window) detail::unregisterForm(d_->window);
  if (QCoreApplication::instance()) {
    delete d_->frame.data();
    delete d_->events.data();
  }
}

void Form::terminate() { plat::trapped(applicationTitle(), [&] { terminateEvent(); }); }

const std::string& Form::name() const { return d_->spec.name; }
FormKind Form::kind() const { return d_->spec.kind; }
bool Form::loaded() const { return d_->loaded; }
QWidget* Form::window() const { return d_->window; }
QWidget* Form::client() const { return d_->client; }
const std::vector<ControlRef>& Form::controls() const { return d_->controls; }
bool Form::keyPreview() const { return d_->keyPreview; }
void Form::setKeyPreview(bool on) { d_->keyPreview = on; }
std::string Form::caption() const { return d_->caption; }

void Form::setCaption(const std::string& s) {
  d_->caption = s;
  if (d_->window) d_->window->setWindowTitle(toQ(s));
}

void Form::buildWindow() {
  d_->events = new FormWindowEvents(*this);
  if (kind() == FormKind::MDIForm) {
    auto* main = new QMainWindow;
    d_->mdiArea = new QMdiArea(main);
    main->setCentralWidget(d_->mdiArea);
    d_->window = main;
    d_->frame = main;
    d_->client = d_->mdiArea;
  } else {
    d_->window = new QWidget(nullptr, Qt::Window | Qt::Dialog);
    d_->client = new QWidget(d_->window);
    d_->frame = d_->window;
    if (kind() == FormKind::MDIChild) {
      Form* main = nullptr;
      for (auto& f : loadedForms())
        if (f->kind() == FormKind::MDIForm) main = f.get();
      if (!main) raise(plat::err::kInvalidCall, "No hay formulario MDI cargado");
      d_->frame = main->d_->mdiArea->addSubWindow(d_->window);
    }
  }
  d_->client->setObjectName(toQ(name()));
  d_->client->setAutoFillBackground(true);
  d_->window->setAttribute(Qt::WA_DeleteOnClose, false);
  d_->frame->installEventFilter(d_->events);
  d_->window->installEventFilter(d_->events);
  d_->client->installEventFilter(d_->events);
  detail::registerForm(d_->window, this);
  applyFrameStyle();
  if (!d_->icon.isNull()) d_->window->setWindowIcon(d_->icon);
}

std::int16_t Form::borderStyle() const { return d_->borderStyle; }
bool Form::minButton() const { return d_->minButton; }
bool Form::maxButton() const { return d_->maxButton; }
bool Form::controlBox() const { return d_->controlBox; }
bool Form::showInTaskbar() const { return d_->showInTaskbar; }
bool Form::moveable() const { return d_->moveable; }
void Form::setMoveable(bool on) { d_->moveable = on; }
QIcon Form::icon() const { return d_->icon; }

void Form::setBorderStyle(std::int16_t style) {
  if (style < 0 || style > 5) raise(err::kInvalidPropertyValue);
  d_->borderStyle = style;
  d_->frameStyled = true;
  applyFrameStyle();
}

void Form::setMinButton(bool on) {
  d_->minButton = on;
  d_->frameStyled = true;
  applyFrameStyle();
}

void Form::setMaxButton(bool on) {
  d_->maxButton = on;
  d_->frameStyled = true;
  applyFrameStyle();
}

void Form::setControlBox(bool on) {
  d_->controlBox = on;
  d_->frameStyled = true;
  applyFrameStyle();
}

void Form::setShowInTaskbar(bool on) {
  d_->showInTaskbar = on;
  d_->frameStyled = true;
  applyFrameStyle();
}

void Form::setIcon(const QIcon& icon) {
  d_->icon = icon;
  d_->iconPath.clear();
  if (d_->window) d_->window->setWindowIcon(icon);
}

// A window off the task bar is a tool window, as on Windows.
void Form::applyFrameStyle() {
  if (!d_->frameStyled || !d_->frame) return;
  const std::int16_t b = d_->borderStyle;
  Qt::WindowFlags flags;
  if (kind() == FormKind::MDIChild) flags = Qt::SubWindow;
  else if (b >= 4 || !d_->showInTaskbar) flags = Qt::Tool;
  else flags = kind() == FormKind::MDIForm ? Qt::Window : Qt::Dialog;
  flags |= Qt::CustomizeWindowHint;
  if (b == 0) {
    flags |= Qt::FramelessWindowHint;
  } else if (!d_->controlBox) {
    flags |= Qt::WindowTitleHint;
  } else {
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (b == 1 || b == 2) {
      if (d_->minButton) flags |= Qt::WindowMinimizeButtonHint;
      if (d_->maxButton) flags |= Qt::WindowMaximizeButtonHint;
    }
  }
  QWidget* w = d_->frame;
  if (w->windowFlags() != flags) {
    bool shown = w->isVisible();
    w->setWindowFlags(flags);
    if (shown) w->show();
  }
  // A child's title bar still offers its system menu, with Close, on a
  // right click: without the control box it has none.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w); sub && !d_->controlBox) sub->setSystemMenu(nullptr);
  resize(d_->width, d_->height);
}


QMenuBar* Form::menuBar() {
  if (d_->menuBar) return d_->menuBar;
  if (auto* main = qobject_cast<QMainWindow*>(d_->window.data())) {
    d_->menuBar = main->menuBar();
  } else {
    d_->menuBar = new QMenuBar(d_->window);
    d_->menuBar->show();
    layoutClient();
    resize(d_->width, d_->height);
  }
  return d_->menuBar;
}

void Form::layoutClient() {
  if (!d_->window || qobject_cast<QMainWindow*>(d_->window.data())) return;
  int bar = d_->menuBar ? d_->menuBar->sizeHint().height() : 0;
  QSize s = d_->window->size();
  if (d_->menuBar) d_->menuBar->setGeometry(0, 0, s.width(), bar);
  d_->client->setGeometry(0, bar, s.width(), std::max(0, s.height() - bar));
}

void Form::load() {
  if (d_->loaded) return;
  FormRef self = shared_from_this();
  detail::installApplicationHooks();
  buildWindow();
  d_->loaded = true;
  loadedForms().push_back(self);
  setCaption(d_->caption);
  resize(d_->width, d_->height);
  for (auto& [member, value] : d_->spec.properties) let(member, value);
  for (auto& spec : d_->spec.controls) addControl(spec);
  loadEvent();
}

ControlRef Form::addControl(const ControlSpec& spec) {
  if (!d_->loaded) raise(plat::err::kInvalidCall);
  for (auto& c : d_->controls)
    if (UCase(c->name()) == UCase(spec.name) &&
        (c->index() < 0 || spec.index < 0 || c->index() == spec.index))
      raise(plat::err::kInvalidCall, "Control duplicado: '" + describe(spec.name, spec.index) + "'");
  QWidget* parent = d_->client;
  Menu* parentMenu = nullptr;
  if (!spec.container.empty()) {
    ControlRef holder = control(spec.container, spec.containerIndex);
    if (auto* m = dynamic_cast<Menu*>(holder.get())) parentMenu = m;
    else if (auto* fr = dynamic_cast<Frame*>(holder.get())) parent = fr->container();
    else if (auto* p = dynamic_cast<PictureBox*>(holder.get())) parent = p->container();
    else raise(plat::err::kInvalidCall, "'" + spec.container + "' no puede contener controles");
  }
  bool isMenu = UCase(spec.type) == "MENU";
  ControlRef c = createControl(spec.type, Control::Init{this, spec.name, spec.index, isMenu ? nullptr : parent});
  d_->controls.push_back(c);
  if (auto* m = dynamic_cast<Menu*>(c.get())) {
    if (parentMenu) parentMenu->submenu()->addAction(m->action());
    else {
      menuBar()->addAction(m->action());
      resize(d_->width, d_->height);  // the bar's height depends on its items
    }
  } else {
    c->move(spec.left, spec.top, spec.width, spec.height);
    if (c->widget()) c->widget()->show();
  }
  if (!spec.caption.empty()) c->let("Caption", Variant(spec.caption));
  for (auto& [member, value] : spec.properties) c->let(member, value);
  return c;
}

ControlRef Form::control(const std::string& name, std::int32_t index) const {
  std::string key = UCase(name);
  bool found = false, array = false;
  for (auto& c : d_->controls) {
    if (UCase(c->name()) != key) continue;
    found = true;
    array = c->isArrayElement();
    if (!array) {
      if (index >= 0) raise(err::kNotAnArray, "El objeto no es una matriz: '" + name + "'");
      return c;
    }
    if (index >= 0 && c->index() == index) return c;
  }
  if (found && array && index >= 0)
    raise(err::kNoSuchArrayElement,
          "El elemento de la matriz de controles '" + describe(name, index) + "' no existe");
  raise(err::kControlNotFound, "No se encuentra el control '" + name + "'");
}

std::vector<ControlRef> Form::array(const std::string& name) const {
  std::vector<ControlRef> out;
  for (auto& c : d_->controls)
    if (UCase(c->name()) == UCase(name)) {
      if (!c->isArrayElement()) raise(err::kNotAnArray, "El objeto no es una matriz: '" + name + "'");
      out.push_back(c);
    }
  if (out.empty()) raise(err::kControlNotFound, "No se encuentra el control '" + name + "'");
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a->index() < b->index(); });
  return out;
}

ControlRef Form::activeControl() const {
  for (auto& c : d_->controls)
    if (c.get() == d_->focused) return c;
  return nullptr;
}

void Form::on(const std::string& controlName, Event e, Handler h) {
  d_->handlers[{UCase(controlName), e}] = std::move(h);
}

void Form::onKey(const std::string& controlName, KeyHandler h) {
  d_->keyHandlers[UCase(controlName)] = std::move(h);
}

double Form::width() const {
  if (d_->client && d_->client->width() != pixelsFromTwips(d_->width))
    return twipsFromPixels(d_->client->width());
  return d_->width;
}

double Form::height() const {
  if (d_->client && d_->client->height() != pixelsFromTwips(d_->height))
    return twipsFromPixels(d_->client->height());
  return d_->height;
}

void Form::resize(double width, double height) {
  if (width < 0 || height < 0) raise(err::kInvalidPropertyValue);
  d_->width = width;
  d_->height = height;
  if (!d_->window) return;
  // A fixed border keeps the size the program gives, and only that.
  const bool fixed = d_->frameStyled && d_->borderStyle != 2 && d_->borderStyle != 5;
  if (d_->frameStyled)
    for (QWidget* x : {d_->frame.data(), d_->window.data()}) {
      x->setMinimumSize(0, 0);
      x->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
  auto fix = [&] {
    if (fixed) d_->frame->setFixedSize(d_->frame->size());
  };
  int w = pixelsFromTwips(width), h = pixelsFromTwips(height);
  if (auto* main = qobject_cast<QMainWindow*>(d_->window.data())) {
    QSize outer = main->size() - d_->client->size();
    main->resize(w + outer.width(), h + outer.height());
    if (main->layout()) main->layout()->activate();
    fix();
    return;
  }
  int bar = d_->menuBar ? d_->menuBar->sizeHint().height() : 0;
  if (d_->frame != d_->window) {
    QSize outer = d_->frame->size() - d_->window->size();
    if (!d_->frame->isVisible()) {
      int fw = d_->frame->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, d_->frame);
      int tb = d_->frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, d_->frame);
      outer = QSize(2 * fw, tb + fw);
    }
    d_->frame->resize(w + outer.width(), h + bar + outer.height());
  }
  d_->window->resize(w, h + bar);
  layoutClient();
  fix();
}

double Form::left() const {
  if (d_->frame && d_->frame->x() != pixelsFromTwips(d_->left)) return twipsFromPixels(d_->frame->x());
  return d_->left;
}

double Form::top() const {
  if (d_->frame && d_->frame->y() != pixelsFromTwips(d_->top)) return twipsFromPixels(d_->frame->y());
  return d_->top;
}

void Form::moveTo(double left, double top) {
  d_->left = left;
  d_->top = top;
  if (d_->frame) d_->frame->move(pixelsFromTwips(left), pixelsFromTwips(top));
}

void Form::place(Form* owner) {
  if (kind() == FormKind::MDIChild || d_->spec.startUpPosition == 0) {
    moveTo(d_->left, d_->top);
    return;
  }
  QRect area;
  if (d_->spec.startUpPosition == 1 && owner && owner->d_->frame)
    area = owner->d_->frame->window()->frameGeometry();
  else if (QScreen* s = QGuiApplication::primaryScreen())
    area = s->availableGeometry();
  QRect r = d_->frame->frameGeometry();
  r.moveCenter(area.center());
  // The place is known before the move, which a fixed window keeps.
  d_->left = twipsFromPixels(r.x());
  d_->top = twipsFromPixels(r.y());
  d_->frame->move(r.topLeft());
}

void Form::show() {
  load();
  if (!d_->loaded) return;
  // A window its load maximised keeps the design size as its restored one;
  // the resize below would otherwise leave it at that size, still flagged
  // maximised, so that asking again changes nothing.
  const bool maximised = d_->frame->windowState() & Qt::WindowMaximized;
  if (!d_->shownOnce) {
    resize(d_->width, d_->height);
    place(nullptr);
  }
  const bool first = !d_->shownOnce;
  d_->shownOnce = true;
  d_->frame->show();
  d_->window->show();
  if (first && maximised) {
    d_->frame->setWindowState(d_->frame->windowState() & ~Qt::WindowMaximized);
    d_->frame->setWindowState(d_->frame->windowState() | Qt::WindowMaximized);
  }
  // Centred again now that the window manager's frame is there.
  if (first && !maximised && d_->spec.startUpPosition != 0) place(nullptr);
  d_->frame->raise();
  d_->frame->activateWindow();
}

void Form::showModal(Form* owner) {
  if (kind() != FormKind::Dialog) raise(plat::err::kInvalidCall);
  FormRef self = shared_from_this();
  load();
  if (!d_->loaded) return;
  if (owner && owner->d_->frame) {
    d_->window->setParent(owner->d_->frame->window(), d_->window->windowFlags());
  }
  d_->window->setWindowModality(Qt::ApplicationModal);
  if (!d_->shownOnce) {
    resize(d_->width, d_->height);
    place(owner);
  }
  const bool first = !d_->shownOnce;
  d_->shownOnce = true;
  QEventLoop loop;
  d_->modalLoop = &loop;
  d_->window->show();
  if (first && d_->spec.startUpPosition != 0) place(owner);
  d_->window->raise();
  d_->window->activateWindow();
  QApplication::setActiveWindow(d_->window);
  auto hooks = std::move(modalHooks());
  modalHooks().clear();
  if (!hooks.empty())
    QTimer::singleShot(0, &loop, [this, hooks] {
      for (auto& h : hooks) plat::trapped(applicationTitle(), [&] { h(*this); });
    });
  if (d_->loaded) loop.exec();
  d_->modalLoop = nullptr;
}

void Form::hide() {
  if (d_->frame) d_->frame->hide();
}

bool Form::unload() { return unloadAs(unload_mode::kFormCode); }

bool Form::unloadAs(std::int16_t unloadMode) {
  if (!d_->loaded || d_->unloading) return true;
  FormRef self = shared_from_this();
  if (kind() == FormKind::MDIForm)
    for (auto& f : Forms())
      if (f->kind() == FormKind::MDIChild && !f->unloadAs(unload_mode::kFormMDIForm)) return false;
  std::int16_t cancel = 0;
  unloadEvent(cancel, unloadMode);
  if (cancel != 0) return false;
  d_->unloading = true;
  d_->focused = nullptr;
  for (auto& c : d_->controls) c->formUnloaded();
  auto& forms = loadedForms();
  forms.erase(std::remove(forms.begin(), forms.end(), self), forms.end());
  detail::unregisterForm(d_->window);
  d_->loaded = false;
  QPointer<QWidget> frame = d_->frame;
  frame->hide();
  // The window goes once the handler that unloaded it has returned; the
  // controls outlive their widgets, which may still signal as they go.
  QMetaObject::invokeMethod(
      qApp, [frame, keep = std::move(d_->controls)] { delete frame.data(); }, Qt::QueuedConnection);
  d_->controls.clear();
  d_->events->deleteLater();
  d_->window = nullptr;
  d_->frame = nullptr;
  d_->client = nullptr;
  d_->menuBar = nullptr;
  d_->mdiArea = nullptr;
  d_->shownOnce = false;
  if (d_->modalLoop) d_->modalLoop->quit();
  d_->unloading = false;
  return true;
}

}  // namespace plat::forms
