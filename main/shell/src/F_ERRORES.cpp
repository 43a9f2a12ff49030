/*
 * Lists errors group by group in a list box, with each message in the language given by strIdioma.
 * Both collections must be in place before the form loads, since loadEvent starts the listing.
 * From there MostrarErrores hands each group to MostrarLinea, which writes a heading and one line
 * per error and asks strMensajeError for the text.
 */
#include "shell/F_ERRORES.h"

#include "forms/controls.h"
#include "forms/pictures.h"
#include "platform/error.h"
#include "platform/text.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "shell/VarGlobal.h"

namespace {

plat::forms::FormSpec diseno() {
  plat::forms::FormSpec s;
  s.name = "F_ERRORES";
  s.width = 7650;
  s.height = 4590;
  s.startUpPosition = 1;
  s.properties = {{"ControlBox", false}};
  s.controls = {
      {"Frame", "fra", 0, 45, 0, 7545, 4515},
      {"Image", "imgEscudo", -1, 90, 180, 315, 315, "", {{"Stretch", true}}, "fra", 0},
      {"Label", "lblTitulo", 0, 450, 180, 6945, 315, "Listado de Errores_",
       {{"ForeColor", std::int32_t{0xFFFFFF}}, {"BackColor", std::int32_t{0x800000}}, {"FontSize", 12.0}},
       "fra", 0},
      {"Label", "lblDat", 0, 120, 600, 7245, 315, "Errores_",
       {{"FontBold", true}, {"FontSize", 9.75},
        {"BackColor", std::int32_t{0xC0FFFF}}},
       "fra", 0},
      {"ListBox", "lstError", -1, 120, 960, 7215, 2985, "", {}, "fra", 0},
      {"CommandButton", "cmd", 0, 3210, 4020, 1275, 405, "&Aceptar_", {}, "fra", 0},
  };
  return s;
}

}  // namespace

F_ERRORES::F_ERRORES() : Form(diseno()) {
  // The design turns ControlBox off, so this button is the window's own way out.
  on("cmd", plat::forms::Event::Click, [this](std::int32_t i) {
    if (i == 0) unload();
  });
}

void F_ERRORES::Inicializar(const plat::ColRef& p_colErrores, const plat::ColRef& p_colMensajes) {
  colErrores = p_colErrores;
  colMensajes = p_colMensajes;
}

void F_ERRORES::loadEvent() {
  plat::silently([&] { setIcon(plat::forms::programIcon()); });
  plat::silently([&] { control("imgEscudo")->let("Picture", plat::Variant(plat::forms::picturePath("escudo.png"))); });
  // A failure while applying the screen definition is swallowed, so the errors are still listed
  // under the designed captions.
  plat::silently([&] {
    goGestorPantallas->Definiciones()->ItemAs<clsDefinicionPantalla>("F_ERRORES")->booInicializarPantalla(
        *this, strIdioma, false);
  });
  plat::silently([&] { MostrarErrores(); });
}

// Collections count from 1 and the listing starts at 2, so the first item is never shown as a
// group. Each group is fetched under its own trap: one that cannot be read is skipped and the next
// is still tried.
void F_ERRORES::MostrarErrores() {
  for (long i = 2; i <= colErrores->Count(); ++i) {
    plat::ColRef grupo;
    if (plat::trapped("Mostrar Linea", [&] { grupo = plat::asCollection(colErrores->Item(i)); })) MostrarLinea(grupo);
  }
}

// Items 1 and 2 of a group make the heading and item 3 holds its errors. A group without errors
// returns before the heading is written. A failure midway ends this group alone and keeps the
// lines already added.
bool F_ERRORES::MostrarLinea(const plat::ColRef& p_colGrupo) {
  plat::trapped("Mostrar Linea", [&] {
    const auto errores = plat::asCollection(p_colGrupo->Item(3));
    if (errores->Count() == 0) return;
    auto lista = controlAs<plat::forms::ListBox>("lstError");
    lista->addItem(" - " + plat::CStr(p_colGrupo->Item(1)) + " " + plat::CStr(p_colGrupo->Item(2)) + " - ");
    for (const auto& e : *errores) {
      const auto error = plat::asCollection(e.item);
      lista->addItem("   " + plat::CStr(error->Item("CMP1")) + " " + plat::CStr(error->Item("CMP2")) +
                     strMensajeError(plat::CStr(error->Item("COD"))));
    }
  });
  return true;
}

// Messages are keyed by "K_" plus the code, so code 12 is looked up as "K_12". Language "E" takes
// DES_EUS and any other value DES_CAS. If the lookup fails the text stays empty and the error line
// appears with its two fields alone.
std::string F_ERRORES::strMensajeError(const std::string& p_strCodigo) {
  std::string texto;
  plat::trapped("Mensaje de Error", [&] {
    const auto m = plat::asCollection(colMensajes->Item("K_" + p_strCodigo));
    texto = plat::CStr(m->Item(strIdioma == "E" ? "DES_EUS" : "DES_CAS"));
  });
  return texto;
}
