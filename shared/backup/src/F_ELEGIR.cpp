#include "backup/F_ELEGIR.h"

#include "carpetas.h"
#include "forms/pictures.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"

using namespace plat::forms;

namespace {

FormSpec disenoElegir() {
  sotavo::registrarCarpetas();
  return FormSpec{"F_ELEGIR", FormKind::Dialog, "", 6705, 3795, 0, 0, 1, false, {},
                  {{"ComboBox", "Unidad", -1, 120, 120, 3135, 315, "", {{"Style", std::int16_t{2}}}},
                   {"DirListBox", "Carpeta", -1, 120, 525, 3135, 2535},
                   {"ListBox", "Archivo", -1, 3375, 120, 3210, 3060},
                   {"ComboBox", "cboExtension", -1, 120, 3300, 3135, 315, "", {{"Style", std::int16_t{2}}}},
                   {"CommandButton", "cmd", 0, 3960, 3300, 1215, 375},
                   {"CommandButton", "cmd", 1, 5370, 3300, 1215, 375}}};
}

}  // namespace

F_ELEGIR::F_ELEGIR() : Form(disenoElegir()) {
  on("Unidad", Event::Click, [this](std::int32_t) { sotavo::unidadCambiada(*this); });
  on("Carpeta", Event::Change, [this](std::int32_t) { plat::silently([&] { ListarArchivos(); }); });
  on("cboExtension", Event::Click, [this](std::int32_t) { plat::silently([&] { AplicarExtension(); }); });
  on("Archivo", Event::Click, [this](std::int32_t) {
    plat::silently([&] { control("cmd", 0)->setEnabled(controlAs<ListBox>("Archivo")->listIndex() >= 0); });
  });
  on("cmd", Event::Click, [this](std::int32_t i) { cmd_Click(i); });
}

void F_ELEGIR::AddExtension(const std::string& p_strWildCard, const std::string& p_strDes_Cas,
                            const std::string& p_StrDes_Eus) {
  plat::trapped("AddExtension", [&] { colExtensiones.push_back({p_strWildCard, p_strDes_Cas, p_StrDes_Eus}); });
}

void F_ELEGIR::loadEvent() {
  plat::Trap t("Form Load");
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
  t.step([&] { colExtensiones.push_back({"*.*", "Todos los archivos", "Artxivo Guztiak"}); });
  t.step([&] {
    auto c = controlAs<ComboBox>("cboExtension");
    for (const sotavo::Extension& e : colExtensiones)
      c->addItem((strIdioma == "E" ? e.EUS : e.CAS) + " (" + e.EXT + ")");
    auto u = controlAs<ComboBox>("Unidad");
    for (const std::string& d : sotavo::unidades()) u->addItem(d);
    if (c->listCount() > 0) c->setListIndex(0);
  });
  if (!strPathDefecto.empty()) t.step([&] { sotavo::abrirEn(*this, strPathDefecto); });
  t.step([&] { control("cmd", 0)->setEnabled(false); });
  t.step([&] {
    bool e = strIdioma == "E";
    setCaption(e ? "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia"
                 : "Seleccionar el fichero de copia de seguridad para restaurar");
    controlAs<CommandButton>("cmd", 0)->setCaption(e ? "&Onartu" : "&Aceptar");
    controlAs<CommandButton>("cmd", 1)->setCaption(e ? "&Ezeztatu" : "&Cancelar");
  });
}

void F_ELEGIR::AplicarExtension() { ListarArchivos(); }

void F_ELEGIR::ListarArchivos() {
  auto c = controlAs<ComboBox>("cboExtension");
  auto a = controlAs<ListBox>("Archivo");
  a->clear();
  if (c->listIndex() < 0) return;
  std::string carpeta = sotavo::carpetaDe(*this)->path();
  if (carpeta.empty()) return;
  for (const std::string& n : sotavo::archivosDe(carpeta, colExtensiones[static_cast<size_t>(c->listIndex())].EXT))
    a->addItem(n);
}

void F_ELEGIR::cmd_Click(std::int32_t index) {
  plat::trapped("Cmd_Click", [&] {
    booAceptar = false;
    if (index == 0) {
      auto a = controlAs<ListBox>("Archivo");
      strNombreEscogido = a->listIndex() >= 0 ? a->list(a->listIndex()) : "";
      strCarpetaEscogida = sotavo::carpetaDe(*this)->path();
      std::string aviso = strIdioma == "C"
                              ? std::string("Al restaurar la copia de seguridad perderá todos los datos ") +
                                    "que tiene en el programa en este momento , siendo sustituidos por los de la " +
                                    "copia de seguridad. ¿Desea continuar?"
                              : std::string("Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak ") +
                                    "galduko dituzu eta haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?";
      booAceptar = plat::MsgBox(aviso, plat::style::kYesNo | plat::style::kInformation, caption()) ==
                   plat::BoxAnswer::Yes;
    }
    if (!booAceptar) {
      strNombreEscogido.clear();
      strCarpetaEscogida.clear();
    }
    unload();
  });
}

std::string F_ELEGIR::strArchivoEscogido() {
  std::string r;
  plat::trapped("Nombre fichero", [&] {
    if (!booAceptar) return;
    r = strCarpetaEscogida;
    if (!r.empty() && r.back() != '/') r += '/';
    r = plat::Trim(r + strNombreEscogido);
  });
  return r;
}
