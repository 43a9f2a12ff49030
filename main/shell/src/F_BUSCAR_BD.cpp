/*
 * Asks the user where the previous version's database file is. The caller sets strAplicacion and
 * strBDE, shows the form modally and then reads booAceptado and strBDE. The name in strBDE is also
 * the name the chosen file must have; browsing merely fills the text box, and Aceptar checks it
 * and writes the path back. Cancelling leaves strBDE as it was, so booAceptado has to be consulted
 * first.
 */
#include "shell/F_BUSCAR_BD.h"

#include <QFileDialog>

#include "forms/controls.h"
#include "helpers/ZEL_FIC.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"

using plat::Variant;
using plat::forms::ControlSpec;

namespace {

plat::forms::FormSpec Diseno() {
  const plat::forms::Properties letra = {{"FontName", Variant(std::string("Small Fonts"))},
                                         {"FontSize", Variant(6.75)}};
  plat::forms::Properties negrita = letra;
  negrita.push_back({"FontBold", Variant(true)});
  plat::forms::FormSpec s;
  s.name = "F_BUSCAR_BD";
  s.width = 6510;
  s.height = 2805;
  s.startUpPosition = 1;
  s.properties = {{"BorderStyle", Variant(std::int16_t{3})},
                  {"MinButton", Variant(false)},
                  {"MaxButton", Variant(false)},
                  {"ShowInTaskbar", Variant(false)}};
  // The Cmd indexes 0, 1 and 2 are the ones Cmd_Click switches on. A trailing "Fra", 0 places a
  // control inside the frame; Aceptar and Cancelar stay outside it.
  s.controls = {
      {"Frame", "Fra", 0, 180, 225, 6180, 1995},
      {"Label", "Lbl", 0, 90, 225, 5460, 420, "", {letra.begin(), letra.end()}, "Fra", 0},
      {"Label", "Lbl", 1, 90, 720, 5460, 240, "Nota: sólo podrá ejecutar este proceso en este momento. ", negrita,
       "Fra", 0},
      {"TextBox", "Txt", 0, 135, 1350, 4335, 285, "", {}, "Fra", 0},
      {"CommandButton", "Cmd", 0, 4680, 1350, 1365, 330, "Examinar", {}, "Fra", 0},
      {"CommandButton", "Cmd", 1, 3285, 2340, 1230, 375, "&Aceptar"},
      {"CommandButton", "Cmd", 2, 5130, 2340, 1230, 375, "&Cancelar"},
  };
  for (auto& c : s.controls)
    if (c.type == "Label") c.properties.push_back({"WordWrap", Variant(true)});
  return s;
}

}  // namespace

F_BUSCAR_BD::F_BUSCAR_BD() : Form(Diseno()) {
  on("Cmd", plat::forms::Event::Click, [this](std::int32_t i) { Cmd_Click(i); });
}

void F_BUSCAR_BD::loadEvent() {
  plat::trapped("Form Load", [&] {
    // Cleared on load too, so closing the window without pressing a button counts as not accepted.
    m_booAceptado = false;
    controlAs<plat::forms::Label>("Lbl", 0)->setCaption("Indique la ubicación del archivo " +
                                                        strExtraerArchivo(strBDE) +
                                                        " si desea importar los datos que tenía grabados en la "
                                                        "versión anterior.");
    setCaption(strAplicacion + " - Recuperación de datos de la versión anterior.");
    controlAs<plat::forms::TextBox>("Txt", 0)->setText(strBDE);
  });
}

void F_BUSCAR_BD::Cmd_Click(std::int32_t index) {
  plat::trapped("Buscar Base de Datos", [&] {
    // Every click withdraws an earlier acceptance; just a completed Aceptar sets it again.
    m_booAceptado = false;
    switch (index) {
      case 0:
        Examinar();
        break;
      case 1:
        Aceptar();
        break;
      case 2:
        unload();
        break;
    }
  });
}

void F_BUSCAR_BD::Examinar() {
  auto txt = controlAs<plat::forms::TextBox>("Txt", 0);
  QFileDialog dialogo(window());
  dialogo.setObjectName("CDialog");
  // Qt's own dialog is used in place of the platform's.
  dialogo.setOption(QFileDialog::DontUseNativeDialog);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  // Windows took the extension in any case.
  dialogo.setFilter(dialogo.filter() & ~QDir::CaseSensitive);
  const QString bases = plat::toQ("Archivos de Base de Datos (*.mdb)");
  dialogo.setNameFilters({plat::toQ("Todos los archivos (*)"), bases});
  // The database filter is listed second, so it has to be selected explicitly to be the initial
  // one.
  dialogo.selectNameFilter(bases);
  const std::string inicial = plat::Trim(txt->text());
  const std::string carpeta = strExtraerRuta(inicial);
  // A folder that doesn't exist is skipped and the dialog opens in its default place, though the
  // file name is still proposed below.
  if (!carpeta.empty() && plat::fs::isDirectory(carpeta))
    dialogo.setDirectory(QFile::decodeName(QByteArray::fromStdString(plat::fs::native(carpeta).string())));
  if (!inicial.empty()) dialogo.selectFile(plat::toQ(strExtraerArchivo(inicial)));
  // Cancelling keeps whatever path the text box already had.
  if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return;
  txt->setText(plat::fromUtf8(dialogo.selectedFiles().front().toStdString()));
}

void F_BUSCAR_BD::Aceptar() {
  auto txt = controlAs<plat::forms::TextBox>("Txt", 0);
  const std::string ruta = txt->text();
  // Names are compared trimmed and in upper case, so "datos.mdb" matches "DATOS.MDB". The warning
  // consequently shows the expected name in capitals.
  const std::string esperado = plat::UCase(plat::Trim(strExtraerArchivo(strBDE)));
  std::string aviso;
  if (!booExisteFichero(ruta))
    aviso = "No existe el fichero.";
  else if (plat::UCase(plat::Trim(strExtraerArchivo(ruta))) != esperado)
    aviso = "El fichero debe llamarse '" + esperado + "'";
  // On a warning the form stays open and strBDE keeps its value, so the next attempt is still
  // checked against the original name.
  if (!aviso.empty()) {
    plat::MsgBox(aviso, plat::style::kInformation, caption());
    txt->setFocus();
    return;
  }
  strBDE = ruta;
  // Set before unload, because the caller reads it as soon as the modal form ends.
  m_booAceptado = true;
  unload();
}
