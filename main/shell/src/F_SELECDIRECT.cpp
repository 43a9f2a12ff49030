/*
 * Lets the user choose a folder by walking a tree in a list box, with a combo for the mounted
 * volumes. MostrarCarpeta does the central work: it reads a folder, rebuilds the list and updates
 * m_strCarpeta and m_Carpetas. Volume changes, folder clicks and the initial load all go through
 * it, and each then copies m_strCarpeta to the path label. The select button returns that label's
 * text in strPath and sets booAceptado. While m_booRellenando is true the click handlers return at
 * once, so filling a list from code does not start another navigation.
 */
#include "shell/F_SELECDIRECT.h"

#include <QDir>
#include <QStorageInfo>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "forms/controls.h"
#include "forms/pictures.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"

using plat::Variant;
using plat::forms::ControlSpec;

namespace {

plat::forms::FormSpec Diseno() {
  const plat::forms::Properties negrita = {
      {"FontName", Variant("MS Sans Serif")}, {"FontSize", Variant(8.25)}, {"FontBold", Variant(true)}};
  plat::forms::Properties envuelta = negrita;
  envuelta.push_back({"WordWrap", Variant(true)});
  plat::forms::FormSpec s;
  s.name = "F_SELECDIRECT";
  s.width = 4380;
  s.height = 4305;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", Variant(std::int16_t{1})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)},
                  {"Moveable", Variant(false)}};
  s.controls = {
      {"Frame", "Frm", -1, 30, 0, 3075, 4230},
      {"Label", "Lbl", 0, 60, 210, 2955, 270, "Unidad o carpeta destino:", envuelta, "Frm"},
      {"Label", "Lbl", 1, 60, 510, 0, 0, "/",
       {{"FontName", Variant("Small Fonts")}, {"FontSize", Variant(6.75)}, {"AutoSize", Variant(true)}}, "Frm"},
      {"ListBox", "Dir", -1, 60, 705, 2910, 2790, "", {}, "Frm"},
      // A little taller than designed: the toolkit's bold font needs 13 pixels.
      {"Label", "Lbl", 2, 60, 3600, 2445, 195, "Unidades", negrita, "Frm"},
      {"ComboBox", "DriveListBox", -1, 75, 3840, 2910, 315, "", {{"Style", Variant(std::int16_t{2})}}, "Frm"},
      {"CommandButton", "Cmd", 0, 3195, 105, 1110, 420, "Seleccionar"},
      {"CommandButton", "Cmd", 1, 3195, 570, 1110, 420, "Cancelar"},
  };
  return s;
}

// The mounted volumes that are folders, by their root.
std::vector<std::string> Volumenes() {
  std::vector<std::string> v;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes())
    if (s.isValid() && s.isReady() && QFileInfo(s.rootPath()).isDir()) v.push_back(plat::fromQ(s.rootPath()));
  // unique removes neighbouring duplicates only, so the sort has to come first. A root reported by
  // two mounts is then listed once.
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

// The runtime's error for a folder that cannot be read.
[[noreturn]] void FalloCarpeta(const std::error_code& ec) {
  switch (ec.value()) {
    case EACCES:
    case EPERM: plat::raise(plat::err::kPermissionDenied);
    case ENOENT:
    case ENOTDIR: plat::raise(plat::err::kPathNotFound);
    default: plat::raise(plat::err::kPathFileAccess);
  }
}

// The folder and every folder above it, from the root down.
std::vector<std::string> Rama(const std::string& carpeta) {
  std::vector<std::string> r;
  // For "/srv/datos" this collects "/srv/datos", "/srv" and "/", then reverses them. The last test
  // stops at a path that is its own parent, which would otherwise loop for ever.
  for (std::string c = carpeta;; c = plat::fs::parentOf(c)) {
    if (c.empty()) break;
    r.push_back(c);
    if (c == "/") break;
    if (plat::fs::parentOf(c) == c) break;
  }
  std::reverse(r.begin(), r.end());
  return r;
}

// The character after the volume must be a slash: "/mnt/a" contains "/mnt/a/x" but not "/mnt/ab".
// The root needs its own case because it already ends in the slash that the general test looks
// for.
bool Contiene(const std::string& volumen, const std::string& carpeta) {
  if (volumen == "/") return !carpeta.empty() && carpeta.front() == '/';
  return carpeta == volumen || (carpeta.size() > volumen.size() && carpeta.compare(0, volumen.size(), volumen) == 0 &&
                                carpeta[volumen.size()] == '/');
}

}  // namespace

F_SELECDIRECT::F_SELECDIRECT() : Form(Diseno()) {
  // Read once here, so the combo rows and the indexes into Unidades keep matching while the form
  // lives.
  plat::silently([&] { Unidades = Volumenes(); });
  on("DriveListBox", plat::forms::Event::Click, [this](std::int32_t) { CambioUnidad(); });
  on("Dir", plat::forms::Event::Click, [this](std::int32_t) { ClickCarpeta(); });
  on("Cmd", plat::forms::Event::Click, [this](std::int32_t i) {
    plat::trapped("Click Boton", [&] {
      if (i == 0) {
        booAceptado = true;
        strPath = controlAs<plat::forms::Label>("Lbl", 1)->caption();
      }
      unload();
    });
  });
}

void F_SELECDIRECT::loadEvent() {
  plat::trapped("Form Load", [&] {
    // Only "C", in either case, gives Castilian; other values give the Basque captions.
    const bool castellano = plat::UCase(strIdioma) == "C";
    setCaption(castellano ? "Seleccionar directorio" : "Aukeratu Direktorioa");
    controlAs<plat::forms::Label>("Lbl", 0)
        ->setCaption(castellano ? "Unidad o carpeta destino:" : "Destinoko unitatea edo karpeta:");
    controlAs<plat::forms::Label>("Lbl", 2)->setCaption(castellano ? "Unidades" : "Unitateak");
    controlAs<plat::forms::CommandButton>("Cmd", 0)->setCaption(castellano ? "Seleccionar" : "Aukeratu");
    controlAs<plat::forms::CommandButton>("Cmd", 1)->setCaption(castellano ? "Cancelar" : "Utzi");
    setIcon(plat::forms::programIcon());
    auto unidades = controlAs<plat::forms::ComboBox>("DriveListBox");
    m_booRellenando = true;
    for (const auto& u : Unidades) unidades->addItem(u);
    m_booRellenando = false;
  });
  // A starting place that cannot be shown leaves the lists empty.
  plat::silently([&] {
    std::string inicio = plat::Trim(strArchivoDefecto);
    if (inicio.empty()) inicio = plat::fromQ(QDir::currentPath());
    std::int32_t unidad = -1;
    // The longest volume that holds the folder wins. With "/" and "/media/usb" mounted,
    // "/media/usb/fotos" belongs to the second. If none holds it, unidad stays at -1.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(Unidades.size()); ++i)
      if (Contiene(Unidades[i], inicio) && (unidad < 0 || Unidades[i].size() > Unidades[unidad].size())) unidad = i;
    // This raises when the folder cannot be read, and the steps after it are then skipped, so no
    // volume is selected for a folder that is not shown.
    MostrarCarpeta(inicio);
    m_intUnidad = unidad;
    m_booRellenando = true;
    plat::silently([&] { controlAs<plat::forms::ComboBox>("DriveListBox")->setListIndex(unidad); });
    m_booRellenando = false;
  });
  plat::trapped("Form Load", [&] { controlAs<plat::forms::Label>("Lbl", 1)->setCaption(m_strCarpeta); });
}

// Everything that can fail on disk is done before the list or the members change, so an unreadable
// folder leaves the former view complete.
void F_SELECDIRECT::MostrarCarpeta(const std::string& p_strRuta) {
  // The copy is needed for more than trimming: ClickCarpeta passes m_strCarpeta itself, which is
  // assigned further down.
  std::string p_strCarpeta = p_strRuta;
  while (p_strCarpeta.size() > 1 && p_strCarpeta.back() == '/') p_strCarpeta.pop_back();
  std::vector<std::string> hijas;
  std::error_code ec;
  // The same ec receives errors from opening and from advancing, and either one ends the loop and
  // is raised below.
  for (std::filesystem::directory_iterator it(plat::fs::native(p_strCarpeta), ec), fin; !ec && it != fin;
       it.increment(ec)) {
    std::error_code e2;
    const std::string nombre = plat::fs::fromNative(it->path().filename());
    // Names starting with a dot are left out. The separate e2 means an entry that cannot be
    // examined is skipped without failing the whole folder.
    if (!nombre.empty() && nombre.front() != '.' && it->is_directory(e2)) hijas.push_back(nombre);
  }
  if (ec) FalloCarpeta(ec);
  std::stable_sort(hijas.begin(), hijas.end(),
                   [](const std::string& a, const std::string& b) { return plat::UCase(a) < plat::UCase(b); });
  std::vector<std::string> carpetas = Rama(p_strCarpeta);
  // The depth of the folder, itself included. "/srv/datos" gives 3: its branch takes rows 0 to 2
  // with indents of 0, 2 and 4 spaces, its children follow with 6, and row nivel - 1 = 2 is
  // selected.
  const size_t nivel = carpetas.size();
  std::vector<std::string> textos;
  for (size_t i = 0; i < carpetas.size(); ++i)
    textos.push_back(std::string(2 * i, ' ') + (i == 0 ? carpetas[i] : plat::fs::nameOf(carpetas[i])));
  for (const auto& h : hijas) {
    // carpetas and textos grow together, because ClickCarpeta uses a list row as the index into
    // m_Carpetas.
    carpetas.push_back(plat::fs::join(p_strCarpeta, h));
    textos.push_back(std::string(2 * nivel, ' ') + h);
  }
  auto lista = controlAs<plat::forms::ListBox>("Dir");
  m_booRellenando = true;
  plat::Trap t({}, true);
  t.step([&] {
    lista->clear();
    for (const auto& s : textos) lista->addItem(s);
    lista->setListIndex(static_cast<std::int32_t>(nivel) - 1);
  });
  m_booRellenando = false;
  m_strCarpeta = p_strCarpeta;
  m_Carpetas = std::move(carpetas);
}

// m_intUnidad changes only after the new volume has been shown, so after a failure it still holds
// the row to go back to.
void F_SELECDIRECT::CambioUnidad() {
  if (m_booRellenando) return;
  auto unidades = controlAs<plat::forms::ComboBox>("DriveListBox");
  const std::int32_t i = unidades->listIndex();
  if (i < 0 || i >= static_cast<std::int32_t>(Unidades.size())) return;
  const bool ok = plat::trapped("Drive Change ", [&] { MostrarCarpeta(Unidades[i]); });
  if (ok) {
    m_intUnidad = i;
  } else {
    // The list goes back to the volume the folder list still shows.
    m_booRellenando = true;
    plat::silently([&] { unidades->setListIndex(m_intUnidad); });
    m_booRellenando = false;
  }
  plat::trapped("Drive Change ", [&] { controlAs<plat::forms::Label>("Lbl", 1)->setCaption(m_strCarpeta); });
}

void F_SELECDIRECT::ClickCarpeta() {
  if (m_booRellenando) return;
  plat::trapped("Dir List Box", [&] {
    const std::int32_t i = controlAs<plat::forms::ListBox>("Dir")->listIndex();
    if (i < 0 || i >= static_cast<std::int32_t>(m_Carpetas.size())) return;
    // Copied out, because MostrarCarpeta replaces m_Carpetas.
    const std::string carpeta = m_Carpetas[i];
    if (carpeta != m_strCarpeta) {
      // If the clicked folder cannot be opened, the former one is shown again, which also moves
      // the selection back to its row. A click on the current folder reloads nothing.
      if (!plat::trapped("Dir List Box", [&] { MostrarCarpeta(carpeta); })) MostrarCarpeta(m_strCarpeta);
    }
    controlAs<plat::forms::Label>("Lbl", 1)->setCaption(m_strCarpeta);
  });
}
