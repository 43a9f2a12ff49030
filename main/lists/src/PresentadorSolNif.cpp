/*
 * Lets the user choose an entity type from a fixed set of options and returns it as a type and
 * subtype pair. The current pair selects the starting option, and accepting writes the chosen
 * option's pair back.
 */
#include "lists/PresentadorSolNif.h"

#include "lists/ServiciosDialogo.h"
#include "platform/error.h"

// The position is the option's index on the form, so the order must match the controls. G appears
// at 2, 5 and 7, told apart by subtype.
const std::array<PresentadorSolNif::Opcion, VistaSolNif::kOpciones> PresentadorSolNif::kOpciones = {{
    {"A", ""},
    {"B", ""},
    {"G", "U"},
    {"N", ""},
    {"E", ""},
    {"G", "C"},
    {"H", ""},
    {"G", "O"},
    {"Q", ""},
    {"F", ""},
}};

// The subtype counts only for G: ("G", "C") gives 5, ("H", "X") gives 6, and ("G", "X") gives -1,
// which leaves the form without a selection.
int PresentadorSolNif::intOpcionDe(const std::string& p_strTipo, const std::string& p_strSubTipo) {
  for (int i = 0; i < VistaSolNif::kOpciones; ++i) {
    const Opcion& o = kOpciones[static_cast<std::size_t>(i)];
    if (p_strTipo != o.tipo) continue;
    if (p_strTipo != "G" || p_strSubTipo == o.subtipo) return i;
  }
  return -1;
}

void PresentadorSolNif::Cargar() {
  plat::Trap t("Form_Load");
  t.step([&] { pantalla_.Rotular(strIdioma); });
  t.step([&] { MEM_PAN(); });
  // Selecting by program clicked the option and enabled Accept: the user
  // must still choose.
  t.step([&] { vista_.HabilitarAceptar(false); });
}

void PresentadorSolNif::MEM_PAN() {
  plat::trapped("MEM -> PAN", [&] {
    const int i = intOpcionDe(strTipoEntidad, strSubTipoEntidad);
    if (i >= 0) vista_.SeleccionarOpcion(i);
  });
}

void PresentadorSolNif::PAN_MEM() {
  plat::trapped("PAN -> MEM", [&] {
    // Cleared first, so accepting with no option marked gives two empty strings.
    strTipoEntidad.clear();
    strSubTipoEntidad.clear();
    for (int i = 0; i < VistaSolNif::kOpciones; ++i) {
      if (!vista_.booOpcion(i)) continue;
      strTipoEntidad = kOpciones[static_cast<std::size_t>(i)].tipo;
      strSubTipoEntidad = kOpciones[static_cast<std::size_t>(i)].subtipo;
      return;
    }
  });
}

void PresentadorSolNif::OpcionPulsada() {
  plat::silently([&] { vista_.HabilitarAceptar(true); });
}

void PresentadorSolNif::BotonPulsado(std::int32_t p_intIndice) {
  plat::Trap t("cmd_Click");
  t.step([&] {
    // Any other index closes with the type and subtype as they were.
    if (p_intIndice == 0) PAN_MEM();
  });
  t.step([&] { vista_.Cerrar(); });
}
