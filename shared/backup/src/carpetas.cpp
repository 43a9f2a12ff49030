#include "carpetas.h"

#include <QDir>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStorageInfo>
#include <algorithm>

#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"

namespace sotavo {

void registrarCarpetas() {
  static const bool hecho = [] {
    plat::forms::registerKind("DirListBox", [](const plat::forms::Control::Init& i) -> plat::forms::ControlRef {
      return std::make_shared<DirListBox>(i);
    });
    return true;
  }();
  (void)hecho;
}

DirListBox::DirListBox(const Init& init) : Control(init), tree_(new QTreeView(init.parent)) {
  model_ = new QFileSystemModel(tree_);
  model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  model_->setRootPath(QStringLiteral("/"));
  tree_->setModel(model_);
  tree_->setHeaderHidden(true);
  for (int c = 1; c < model_->columnCount(); ++c) tree_->hideColumn(c);
  setWidget(tree_);
  QObject::connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, tree_,
                   [this](const QModelIndex& i) {
                     std::string p = plat::fs::fromNative(model_->filePath(i).toStdString());
                     if (p == path_) return;
                     path_ = p;
                     raiseEvent(plat::forms::Event::Change);
                   });
  // The folders around the chosen one are read after it is chosen and push it
  // out of view: it is brought back until the user scrolls the list.
  auto mostrar = [this] {
    if (seguir_ && tree_->currentIndex().isValid()) tree_->scrollTo(tree_->currentIndex());
  };
  QObject::connect(model_, &QFileSystemModel::directoryLoaded, tree_, mostrar);
  QObject::connect(model_, &QAbstractItemModel::layoutChanged, tree_, mostrar);
  QObject::connect(tree_->verticalScrollBar(), &QAbstractSlider::actionTriggered, tree_, [this] { seguir_ = false; });
  exposeCommon();
  exposeProperty("Path", [this] { return plat::Variant(path_); },
                 [this](const plat::Variant& v) { setPath(plat::CStr(v)); });
}

void DirListBox::setPath(const std::string& path) {
  QModelIndex i = model_->index(QString::fromStdString(plat::fs::native(path).string()));
  if (!i.isValid()) plat::raise(76);
  tree_->setCurrentIndex(i);
  seguir_ = true;
  tree_->scrollTo(i);
  tree_->expand(i);
}

std::vector<std::string> unidades() {
  std::vector<std::string> r;
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
    if (v.isValid() && v.isReady()) r.push_back(plat::fs::fromNative(v.rootPath().toStdString()));
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  return r;
}

std::string unidadDe(const std::string& path) {
  return plat::fs::fromNative(QStorageInfo(QString::fromStdString(plat::fs::native(path).string())).rootPath().toStdString());
}

std::vector<std::string> archivosDe(const std::string& carpeta, const std::string& patron) {
  QRegularExpression re(QRegularExpression::wildcardToRegularExpression(plat::toQ(patron)),
                        QRegularExpression::CaseInsensitiveOption);
  std::vector<std::string> r;
  for (const std::string& n : plat::fs::listFolder(carpeta))
    if (plat::fs::isFile(plat::fs::join(carpeta, n)) && (patron == "*.*" || re.match(plat::toQ(n)).hasMatch()))
      r.push_back(n);
  return r;
}

std::shared_ptr<DirListBox> carpetaDe(const plat::forms::Form& f) { return f.controlAs<DirListBox>("Carpeta"); }

void unidadCambiada(plat::forms::Form& f) {
  plat::silently([&] {
    auto u = f.controlAs<plat::forms::ComboBox>("Unidad");
    if (u->listIndex() >= 0) carpetaDe(f)->setPath(u->list(u->listIndex()));
  });
}

void abrirEn(plat::forms::Form& f, const std::string& carpeta) {
  auto u = f.controlAs<plat::forms::ComboBox>("Unidad");
  std::string raiz = unidadDe(carpeta);
  for (std::int32_t i = 0; i < u->listCount(); ++i)
    if (u->list(i) == raiz) u->setListIndex(i);
  carpetaDe(f)->setPath(carpeta);
}

}  // namespace sotavo
