#include "shell/ctlTextBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPalette>

#include "forms/form.h"
#include "forms/keys.h"
#include "forms/looks.h"
#include "platform/error.h"
#include "platform/qt.h"
#include "platform/text.h"

using plat::Variant;

namespace {

constexpr std::int32_t kBlanco = 0xFFFFFF, kNegro = 0, kAzul = 0xFF0000;

// The container: the inner box fills it, one pixel above its top as designed.
class MarcoTextBox : public QWidget {
 public:
  explicit MarcoTextBox(QWidget* parent) : QWidget(parent) {}
  QPointer<QWidget> interior;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QWidget::resizeEvent(e);
    if (interior) interior->setGeometry(0, -plat::forms::pixelsFromTwips(15), width(), height());
  }
};

// The system's bytes of a Qt text; characters outside the code page are
// refused as their keys are, so they are left out here.
std::string bytesDe(const QString& texto) {
  std::string s;
  for (char32_t cp : texto.toUcs4())
    if (int b = plat::unicodeToCp1252(cp); b >= 0) s += static_cast<char>(b);
  return s;
}

}  // namespace

// Qt names no action of the standard menu: its paste is the one whose text
// ends with the paste shortcut, in every language.
bool esPegar(const QAction& a) {
  return a.text().endsWith(QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText));
}

// The inner box: every way text gets in passes the owner's rules.
class CampoTextBox : public QLineEdit {
 public:
  CampoTextBox(ctlTextBox* owner, QWidget* parent) : QLineEdit(parent), owner(owner) {}
  ctlTextBox* owner;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (!owner) return QLineEdit::keyPressEvent(e);
    if (e->matches(QKeySequence::Paste)) {
      owner->insertarFiltrado(QGuiApplication::clipboard()->text());
      e->accept();
      return;
    }
    // Copy, cut, undo, select all, deletion and cursor keys type nothing.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool orden = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
    const std::int16_t codigo = plat::forms::keyAsciiOf(*e);
    if (orden || codigo == 0 || codigo == 8 || codigo == 9 || e->key() == Qt::Key_Delete)
      return QLineEdit::keyPressEvent(e);
    const int c = intFiltrarTecla(owner->reglas_, owner->estado(), codigo);
    if (c < 0) return e->accept();
    if (c == codigo) return QLineEdit::keyPressEvent(e);
    QKeyEvent cambiada(e->type(), e->key(), e->modifiers(), plat::toQ(std::string(1, static_cast<char>(c))),
                       e->isAutoRepeat(), e->count());
    QLineEdit::keyPressEvent(&cambiada);
    e->setAccepted(cambiada.isAccepted());
  }

  void inputMethodEvent(QInputMethodEvent* e) override {
    if (!owner || e->commitString().isEmpty()) return QLineEdit::inputMethodEvent(e);
    QInputMethodEvent filtrado(e->preeditString(), e->attributes());
    filtrado.setCommitString(
        plat::toQ(strFiltrarInsercion(owner->reglas_, owner->estado(), bytesDe(e->commitString()))),
        e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&filtrado);
    e->setAccepted(filtrado.isAccepted());
  }

  void dropEvent(QDropEvent* e) override {
    if (!owner || !e->mimeData()->hasText()) return QLineEdit::dropEvent(e);
    const QString texto =
        plat::toQ(owner->filtrarDrop(e->mimeData()->text(), cursorPositionAt(e->position().toPoint())));
    if (texto.isEmpty()) return e->ignore();
    QMimeData datos;
    datos.setText(texto);
    QDropEvent filtrado(e->position(), e->possibleActions(), &datos, e->buttons(), e->modifiers());
    filtrado.setDropAction(e->dropAction());
    QLineEdit::dropEvent(&filtrado);
    e->setDropAction(filtrado.dropAction());
    e->setAccepted(filtrado.isAccepted());
  }

  // The X11 selection pasted with the middle button.
  void mouseReleaseEvent(QMouseEvent* e) override {
    QClipboard* cb = QGuiApplication::clipboard();
    if (!owner || e->button() != Qt::MiddleButton || !cb->supportsSelection())
      return QLineEdit::mouseReleaseEvent(e);
    deselect();
    owner->insertarFiltrado(cb->text(QClipboard::Selection));
    e->accept();
  }

  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
      if (!esPegar(*a)) continue;
      QObject::disconnect(a, nullptr, this, nullptr);
      QObject::connect(a, &QAction::triggered, this, [this] {
        if (owner) owner->insertarFiltrado(QGuiApplication::clipboard()->text());
      });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
  }

  // A box, a menu or another program taking the window is no focus change
  // of the field: Windows' text box kept its colours then. So the field's focus
  // is its own state, and coming back to the window gains nothing.
  void focusInEvent(QFocusEvent* e) override {
    QLineEdit::focusInEvent(e);
    if (owner && !owner->conFoco_) owner->alGanarFoco();
  }
  void focusOutEvent(QFocusEvent* e) override {
    QLineEdit::focusOutEvent(e);
    if (owner && owner->conFoco_ && e->reason() != Qt::ActiveWindowFocusReason &&
        e->reason() != Qt::PopupFocusReason)
      owner->alPerderFoco();
  }
};

ctlTextBox::ctlTextBox(const Init& init) : Control(init) {
  auto* marco = new MarcoTextBox(init.parent);
  marco->setAutoFillBackground(true);
  txt_ = new CampoTextBox(this, marco);
  txt_->setObjectName(QStringLiteral("txt"));
  txt_->setFrame(false);
  txt_->setMaxLength(32767);
  txt_->setFont(plat::windowsFont("MS Sans Serif", 8.25));
  marco->interior = txt_;
  marco->setFocusProxy(txt_);
  setWidget(marco);
  colores(kBlanco, kNegro);
  cambio_ = QObject::connect(txt_, &QLineEdit::textChanged, txt_, [this] { raiseEvent(plat::forms::Event::Change); });
  // The focus can move on inside a window that is not active (a program's
  // SetFocus while a box is up): the field learns it when the window is back.
  foco_ = QObject::connect(qApp, &QApplication::focusChanged, txt_, [this](QWidget*, QWidget* now) {
    if (conFoco_ && now && now != txt_ && now->window() == txt_->window()) alPerderFoco();
  });
  exponerMiembros();
  exponerReglas();
}

ctlTextBox::~ctlTextBox() {
  QObject::disconnect(cambio_);
  QObject::disconnect(foco_);
  if (txt_) txt_->owner = nullptr;
}

QLineEdit* ctlTextBox::txt() const { return txt_; }

std::string ctlTextBox::Text() const { return txt_ ? plat::Trim(plat::fromQ(txt_->text())) : std::string(); }

void ctlTextBox::Text(const std::string& valor) {
  if (txt_) txt_->setText(plat::toQ(plat::Trim(valor)));
}

// The limit is kept here, not in the line edit, which would cut a longer
// text set by the program.
void ctlTextBox::lngMaxLength(std::int32_t n) {
  if (n < 0) plat::raise(plat::forms::err::kInvalidPropertyValue);
  maxLength_ = n;
}

void ctlTextBox::lngBackColor(std::int32_t bgr) { colores(bgr, fore_); }

void ctlTextBox::strCodigo(const std::string& valor) { codigo_ = plat::UCase(plat::Trim(valor)); }

void ctlTextBox::intAlineacion(std::int16_t codigo) {
  static const Qt::Alignment kAlineaciones[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
  if (codigo < 0 || codigo > 2) plat::raise(plat::forms::err::kInvalidPropertyValue);
  if (txt_) txt_->setAlignment(kAlineaciones[codigo] | Qt::AlignVCenter);
}

void ctlTextBox::setEnabled(bool on) {
  plat::silently([&] { Control::setEnabled(on); });
  plat::silently([&] {
    if (txt_) txt_->setEnabled(on);
  });
  colores(kBlanco, fore_);
}

void ctlTextBox::setToolTip(const std::string& texto) {
  if (txt_) txt_->setToolTip(plat::toQ(texto));
}

std::string ctlTextBox::toolTip() const { return txt_ ? plat::fromQ(txt_->toolTip()) : std::string(); }

// The same colour in every group, so a disabled field shows the pale yellow
// the screen manager gives it; disabled text stays grey.
void ctlTextBox::colores(std::int32_t fondo, std::int32_t texto) {
  back_ = fondo;
  fore_ = texto;
  if (!txt_) return;
  QPalette p = txt_->palette();
  for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    p.setColor(g, QPalette::Base, plat::forms::toQColor(fondo));
  for (auto g : {QPalette::Active, QPalette::Inactive})
    p.setColor(g, QPalette::Text, plat::forms::toQColor(texto));
  txt_->setPalette(p);
}

EstadoCampo ctlTextBox::estado() const {
  EstadoCampo e;
  e.texto = plat::fromQ(txt_->text());
  e.selInicio = static_cast<std::size_t>(txt_->hasSelectedText() ? txt_->selectionStart() : txt_->cursorPosition());
  e.selLongitud = static_cast<std::size_t>(txt_->selectedText().size());
  e.maxLength = maxLength_;
  return e;
}

void ctlTextBox::insertarFiltrado(const QString& texto) {
  if (!txt_) return;
  const std::string aceptado = strFiltrarInsercion(reglas_, estado(), bytesDe(texto));
  // Nothing taken leaves the selection, as a refused key does.
  if (!aceptado.empty()) txt_->insert(plat::toQ(aceptado));
}

// A drop inserts at the point of the drop, selecting nothing.
std::string ctlTextBox::filtrarDrop(const QString& texto, int posicion) const {
  EstadoCampo e = estado();
  e.selInicio = static_cast<std::size_t>(posicion);
  e.selLongitud = 0;
  return strFiltrarInsercion(reglas_, e, bytesDe(texto));
}

void ctlTextBox::alGanarFoco() {
  conFoco_ = true;
  plat::silently([&] {
    strValorGotFocus = plat::fromQ(txt_->text());
    txt_->setSelection(0, static_cast<int>(txt_->text().size()));
  });
  colores(kAzul, kBlanco);
}

void ctlTextBox::alPerderFoco() {
  conFoco_ = false;
  plat::silently([&] { txt_->setCursorPosition(0); });
  colores(kBlanco, kNegro);
  plat::silently([&] {
    if (auto nuevo = strTextoAlSalir(reglas_, plat::fromQ(txt_->text()))) txt_->setText(plat::toQ(*nuevo));
  });
}

void ctlTextBox::Enfocar() {
  plat::silently([&] { setFocus(); });
  if (txt_) alGanarFoco();
  plat::forms::DoEvents();
}

// Each member ignores its own failures, as the Windows control's did; a value that
// does not convert to the member's type fails in the caller, before the
// member runs.
void ctlTextBox::exponerMiembros() {
  exposeCommon();
  auto callado = [](auto&& f) { plat::silently(f); };
  exposeProperty("booTabStop", [this] { return Variant(tabStop()); }, [this, callado](const Variant& v) {
    const bool on = plat::CBool(v);
    callado([&] { setTabStop(on); });
  });
  exposeProperty("strCaracteresAceptados", [this] { return Variant(reglas_.strCaracteresAceptados()); }, nullptr);
  expose("Enfocar", [this](std::vector<Variant>&) {
    Enfocar();
    return Variant();
  });
  exposeProperty("strCodigo", [this] { return Variant(codigo_); },
                 [this](const Variant& v) { strCodigo(plat::CStr(v)); });
  exposeProperty("lngCodigo", [this] { return Variant(lngCodigo()); }, nullptr);
  exposeProperty("Text", [this] { return Variant(Text()); }, [this, callado](const Variant& v) {
    const std::string s = plat::CStr(v);
    callado([&] { Text(s); });
  });
  exposeProperty("lngMaxLength", nullptr, [this, callado](const Variant& v) {
    const std::int32_t n = plat::CLng(v);
    callado([&] { lngMaxLength(n); });
  });
  exposeProperty("strToolTipText", nullptr, [this, callado](const Variant& v) {
    const std::string s = plat::CStr(v);
    callado([&] { setToolTip(s); });
  });
  exposeProperty("intAlineacion", nullptr,
                 [this, callado](const Variant& v) { callado([&] { intAlineacion(plat::CInt(v)); }); });
  exposeProperty("Enabled", [this] { return Variant(enabled()); },
                 [this](const Variant& v) { setEnabled(plat::CBool(v)); });
  exposeProperty("lngBackColor", [this] { return Variant(back_); },
                 [this](const Variant& v) { lngBackColor(plat::CLng(v)); });
  exposeProperty("booSigno", nullptr, [this](const Variant& v) { reglas_.booSigno = plat::CBool(v); });
  exposeProperty("strFormato", nullptr, [this](const Variant& v) { reglas_.Formato(plat::CStr(v)); });
  exposeProperty("booMayusculas", nullptr, [this](const Variant& v) { reglas_.booMayusculas = plat::CBool(v); });
}

void ctlTextBox::exponerReglas() {
  exposeProperty("strValorGotFocus", [this] { return Variant(strValorGotFocus); },
                 [this](const Variant& v) { strValorGotFocus = plat::CStr(v); });
  auto numero = [this](const char* nombre, std::int32_t ReglasTextBox::*campo) {
    exposeProperty(nombre, [this, campo] { return Variant(reglas_.*campo); },
                   [this, campo](const Variant& v) { reglas_.*campo = plat::CLng(v); });
  };
  auto marca = [this](const char* nombre, bool ReglasTextBox::*campo) {
    exposeProperty(nombre, [this, campo] { return Variant(reglas_.*campo); },
                   [this, campo](const Variant& v) { reglas_.*campo = plat::CBool(v); });
  };
  auto texto = [this](const char* nombre, std::string ReglasTextBox::*campo) {
    exposeProperty(nombre, [this, campo] { return Variant(reglas_.*campo); },
                   [this, campo](const Variant& v) { reglas_.*campo = plat::CStr(v); });
  };
  numero("lngNumeroMaximoDigitos", &ReglasTextBox::lngNumeroMaximoDigitos);
  numero("lngDecimales", &ReglasTextBox::lngDecimales);
  marca("booCualquierCaracter", &ReglasTextBox::booCualquierCaracter);
  marca("booAlfabeticos", &ReglasTextBox::booAlfabeticos);
  marca("booDigitos", &ReglasTextBox::booDigitos);
  marca("booEspacios", &ReglasTextBox::booEspacios);
  texto("strOtrosCaracteres", &ReglasTextBox::strOtrosCaracteres);
  texto("strProhibidos", &ReglasTextBox::strProhibidos);
}
