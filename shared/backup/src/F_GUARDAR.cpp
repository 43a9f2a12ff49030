#include "backup/F_GUARDAR.h"

#include "carpetas.h"
#include "forms/pictures.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

using namespace plat::forms;

namespace {

FormSpec disenoGuardar() {
  sotavo::registrarCarpetas();
  return FormSpec{"F_GUARDAR", FormKind::Dialog, "", 5565, 3720, 0, 0, 1, false, {},
                  {{"ComboBox", "Unidad", -1, 120, 120, 3855, 315, "", {{"Style", std::int16_t{2}}}},
                   {"DirListBox", "Carpeta", -1, 120, 525, 3855, 2535},
                   {"TextBox", "txtArchivo", -1, 120, 3240, 3855, 315},
                   {"CommandButton", "cmd", 0, 4140, 120, 1305, 375},
                   {"CommandButton", "cmd", 1, 4140, 600, 1305, 375}}};
}

}  // namespace

F_GUARDAR::F_GUARDAR() : Form(disenoGuardar()) {
  on("Unidad", Event::Click, [this](std::int32_t) { sotavo::unidadCambiada(*this); });
  on("txtArchivo", Event::Change, [this](std::int32_t) {
    plat::silently([&] {
      control("cmd", 0)->setEnabled(!plat::Trim(controlAs<TextBox>("txtArchivo")->text()).empty());
    });
  });
  on("cmd", Event::Click, [this](std::int32_t i) { cmd_Click(i); });
}

void F_GUARDAR::loadEvent() {
  plat::Trap t("Form Load");
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
  t.step([&] {
    auto u = controlAs<ComboBox>("Unidad");
    for (const std::string& d : sotavo::unidades()) u->addItem(d);
  });
  if (!strPathDefecto.empty()) t.step([&] { sotavo::abrirEn(*this, strPathDefecto); });
  if (!strArchivoDefecto.empty()) t.step([&] { controlAs<TextBox>("txtArchivo")->setText(strArchivoDefecto); });
  t.step([&] {
    bool e = strIdioma == "E";
    setCaption(e ? "Adierazi segurtasun kopia gordeko den fitxategiaren izena"
                 : "Indicar el nombre del fichero donde crear la copia de seguridad");
    controlAs<CommandButton>("cmd", 0)->setCaption(e ? "&Onartu" : "&Aceptar");
    controlAs<CommandButton>("cmd", 1)->setCaption(e ? "&Ezeztatu" : "&Cancelar");
  });
}

void F_GUARDAR::cmd_Click(std::int32_t index) {
  plat::trapped("cmd_click", [&] {
    if (index == 0) {
      const bool e = strIdioma == "E";
      std::string nombre = plat::Trim(controlAs<TextBox>("txtArchivo")->text());
      // A name is one file of the chosen folder, never hidden: the user
      // stays in the dialog with the name as typed.
      if (!nombre.empty() && (nombre.front() == '.' || nombre.find('/') != std::string::npos)) {
        plat::MsgBox(e ? "Fitxategiaren izena ezin da \".\" batez hasi, eta ezin du \"/\" izan."
                       : "El nombre del fichero no puede empezar por \".\" ni contener \"/\".",
                     plat::style::kInformation, caption());
        return;
      }
      strNombreEscogido = nombre;
      strCarpetaEscogida = sotavo::carpetaDe(*this)->path();
      const std::string destino = strArchivoEscogido();
      if (!nombre.empty() && plat::fs::exists(destino) &&
          plat::MsgBox(e ? destino + " fitxategia badago lehendik. Ordeztu nahi duzu?"
                         : "Ya existe el fichero " + destino + ". ¿Desea reemplazarlo?",
                       plat::style::kYesNo | plat::style::kQuestion | plat::style::kDefaultButton2,
                       caption()) != plat::BoxAnswer::Yes) {
        strNombreEscogido.clear();
        strCarpetaEscogida.clear();
        return;
      }
      booAceptar = true;
    } else {
      strNombreEscogido.clear();
      strCarpetaEscogida.clear();
      booAceptar = false;
    }
    unload();
  });
}

std::string F_GUARDAR::strArchivoEscogido() {
  std::string r;
  plat::trapped("Nombre fichero", [&] {
    r = strCarpetaEscogida;
    if (!r.empty() && r.back() != '/') r += '/';
    if (strNombreEscogido.empty()) return;
    size_t punto = strNombreEscogido.find('.');
    r += (punto == std::string::npos ? strNombreEscogido : strNombreEscogido.substr(0, punto)) + ".KRO";
  });
  return r;
}
