#pragma once
// The drive and folder lists of the two dialogs: the mounted volumes and a
// tree of folders only.
#include <QTreeView>
#include <string>
#include <vector>

#include "forms/forms.h"

class QFileSystemModel;

namespace sotavo {

// Registers the kind "DirListBox" with the forms layer (once).
void registrarCarpetas();

// Path: the chosen folder (Change when it changes).
class DirListBox : public plat::forms::Control {
 public:
  explicit DirListBox(const Init& init);
  std::string typeName() const override { return "DirListBox"; }
  std::string defaultMember() const override { return "Path"; }
  std::string path() const { return path_; }
  void setPath(const std::string& path);

 private:
  QTreeView* tree_;
  QFileSystemModel* model_;
  std::string path_;
  bool seguir_ = false;  // the chosen folder is kept in view
};

// Root folders of the mounted volumes, sorted.
std::vector<std::string> unidades();
// The mounted volume's root holding a path.
std::string unidadDe(const std::string& path);
// Files (not folders) of a folder whose name matches the pattern without
// regard to case; "*.*" lists every file, with a dot or not.
std::vector<std::string> archivosDe(const std::string& carpeta, const std::string& patron);
// The folder list of a form, by name.
std::shared_ptr<DirListBox> carpetaDe(const plat::forms::Form& f);
// The drive list's change: the folder list goes to the chosen volume.
void unidadCambiada(plat::forms::Form& f);
// Opens the drive and folder lists on a folder.
void abrirEn(plat::forms::Form& f, const std::string& carpeta);

}  // namespace sotavo
