/*
 * Runs an external program with one argument and waits for it to end. When the program has
 * windows, an Ocupado object lives for the length of the wait, and events are pumped so that
 * painting goes on while its filter drops user input. Without a QApplication it simply waits.
 */
#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "print/clsGeneradorImpresion.h"

namespace {

// While the print module runs, the windows go on painting, but what the user
// types or clicks is dropped and no window is closed.
class SinEntrada : public QObject {
 protected:
  // Installed on the application object, it sees an event before its receiver does; returning true
  // ends the event there.
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::ContextMenu:
      case QEvent::InputMethod:
      case QEvent::TouchBegin:
      case QEvent::TouchUpdate:
      case QEvent::TouchEnd:
      case QEvent::TabletPress:
      case QEvent::TabletRelease:
      case QEvent::DragEnter:
      case QEvent::Drop:
        return true;
      case QEvent::Close:
        // Only a close asked for by the window system is refused; one made by the program's own
        // code passes.
        if (e->spontaneous() && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
          e->ignore();
          return true;
        }
        return false;
      default:
        return false;
    }
  }
};

// The filter and the busy cursor for as long as it lives.
class Ocupado {
 public:
  Ocupado() {
    qApp->installEventFilter(&filtro_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Ocupado() {
    QApplication::restoreOverrideCursor();
    qApp->removeEventFilter(&filtro_);
  }
  Ocupado(const Ocupado&) = delete;
  Ocupado& operator=(const Ocupado&) = delete;

 private:
  SinEntrada filtro_;
};

}  // namespace

bool clsGeneradorImpresion::booLanzarProceso(const std::string& p_strPrograma, const std::string& p_strArgumento,
                                             int* p_intEstado) {
  // Gives the caller a defined value before anything can fail.
  if (p_intEstado) *p_intEstado = -1;
  const std::string programa = plat::Trim(p_strPrograma);
  const bool ventanas = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  int estado = -1;
  bool ok = plat::trapped("booLanzarProceso", [&] {
    if (!plat::fs::isFile(programa)) plat::raise(plat::err::kFileNotFound, "No se encuentra el programa: '" + programa + "'");
    if (ventanas) {
      // The inner block ends the busy state as soon as the wait is over, also when runAndWait
      // throws.
      Ocupado ocupado;
      estado = plat::sys::runAndWait(programa, {p_strArgumento},
                                     [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 15); });
    } else {
      estado = plat::sys::runAndWait(programa, {p_strArgumento});
    }
    // Only -1 is a failure here. A program that ends with status 3 still returns true, and the
    // caller must look at p_intEstado.
    if (estado == -1)
      plat::raise(plat::err::kFileNotFound, "No se pudo ejecutar o no terminó normalmente: '" + programa + "'");
  });
  if (p_intEstado) *p_intEstado = estado;
  return ok;
}
