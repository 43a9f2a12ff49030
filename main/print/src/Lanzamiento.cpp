#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "print/clsGeneradorImpresion.h"

bool clsGeneradorImpresion::booLanzarProceso(const std::string& p_strPrograma, const std::string& p_strArgumento,
                                             int* p_intEstado) {
  if (p_intEstado) *p_intEstado = -1;
  const std::string programa = plat::Trim(p_strPrograma);
  // The windows take no input while the print module runs: what the user
  // types or clicks meanwhile reaches them disabled and is dropped.
  std::vector<QPointer<QWidget>> cerradas;
  if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isEnabled()) {
        w->setEnabled(false);
        cerradas.emplace_back(w);
      }
    }
  }
  int estado = -1;
  bool ok = plat::trapped("booLanzarProceso", [&] {
    if (!plat::fs::isFile(programa)) plat::raise(plat::err::kFileNotFound, "No se encuentra el programa: '" + programa + "'");
    estado = plat::sys::runAndWait(programa, {p_strArgumento});
    if (estado == -1)
      plat::raise(plat::err::kFileNotFound, "No se pudo ejecutar o no terminó normalmente: '" + programa + "'");
  });
  if (!cerradas.empty()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    for (auto& w : cerradas) {
      if (w) w->setEnabled(true);
    }
  }
  if (p_intEstado) *p_intEstado = estado;
  return ok;
}
