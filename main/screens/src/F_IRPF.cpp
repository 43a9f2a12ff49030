/*
 * Lays out the income tax dialog, with option, revocation and exclusion marks for two methods and
 * four yes/no questions below them. It has no presenter class of its own: the general section
 * presenter is set up with the two constant blocks. Box label numbers are given separately from
 * the check box and question numbers, because the two orders differ.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones1.h"

namespace {

// The yes/no control name here must match the one used in the layout and in the constructor.
constexpr PresentadorPantalla::Constantes kConstantes = {"F_IRPF", "Carga de Pantalla", "ctlSino", true, true};
// The relation tables are all its rules; it validates, asks "PAN" 27 and
// guards section 2.
constexpr PresentadorSeccion::ConstantesSeccion kSeccion = {2, true, true, 27, "cmd_click", nullptr};

// Writes one method as a heading, a row label and three marks. It uses lbl(titulo) and the one
// after it, and three check boxes from primera.
void Metodo(std::vector<plat::forms::ControlSpec>& c, double y, std::int32_t titulo, const char* textoTitulo,
            const char* textoFila, std::int32_t primera, const std::int32_t (&partidas)[3],
            const char* const (&tags)[3]) {
  static const char* const kMarcas[3] = {"Opción_", "Revocación_", "Exclusión_"};
  c.push_back(Control("Label", "lbl", titulo, 180, y, 6000, 255, textoTitulo, "fra", 1, {{"FontBold", true}}));
  c.push_back(Control("Label", "lbl", titulo + 1, 420, y + 300, 4140, 435, textoFila, "fra", 1, {{"WordWrap", true}}));
  for (std::int32_t j = 0; j < 3; ++j) {
    // Columns start at 4620, 6480 and 8340; the last check box ends at 8340 + 480 + 1320 = 10140,
    // inside the 10200 frame.
    const double x = 4620 + 1860.0 * j;
    c.push_back(disenos::Partida(partidas[j], tags[j], x, y + 330, "fra", 1));
    c.push_back(Control("CheckBox", "chk", primera + j, x + 480, y + 285, 1320, 285, kMarcas[j], "fra", 1));
  }
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_IRPF";
  s.caption = "IRPF_";
  s.width = 10320;
  s.height = 5250;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const double arriba = disenos::CabeceraSeccion(c, 10200) + 45;
  c.push_back(Control("Frame", "fra", 1, 60, arriba, 10200, 3645, "I.R.P.F. _", "", -1, {{"FontBold", true}}));
  // This method takes labels 4 and 5 and check boxes 0 to 2, so the next one starts at label 6 and
  // check box 3.
  Metodo(c, 300, 4, "1) Método de estimación directa_", "Estimación Directa modalidad simplificada_", 0, {0, 1, 2},
         {"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "IRPF_EDMS_EXC"});
  // The box labels are crossed here: check box 3, the option, goes with box 4, and check box 4,
  // the revocation, with box 3.
  Metodo(c, 1080, 6, "2) Método de estimación objetiva_", "Estimación objetiva por signos, índices o módulos_", 3,
         {4, 3, 5}, {"IRPF_EOBJ_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC"});
  struct Fila {
    std::int32_t sino, etiqueta, partida;
    const char* texto;
    const char* tag;
  };
  // Rows are in display order, not index order: the first question is ctlSino(3), and the other
  // three are 0, 1 and 2.
  static const Fila kFilas[] = {
      {3, 8, 6, "¿Está obligado al pago fraccionado a cuenta del IRPF en el QRN?_", "IRPF_OBL_PF"},
      {0, 9, 13, "¿Determina el rendimiento neto de la actividad por el método de estimación directa normal?_",
       "IRPF_RN_EDN"},
      {1, 10, 12, "¿Determina el rendimiento neto de la actividad por el método de estimación directa simplificada?_",
       "IRPF_RN_EDS"},
      {2, 11, 14,
       "¿Determina el rendimiento neto de la actividad por el método de estimación objetiva por signos, índices o "
       "módulos?_",
       "IRPF_RN_EOBJ"},
  };
  // The rows start at 1800, 2265, 2730 and 3195. The last label is 450 high and ends at 3645,
  // exactly the frame's height, so another row needs a taller frame.
  double y = 1800;
  for (const auto& f : kFilas) {
    c.push_back(Control("Label", "lbl", f.etiqueta, 180, y, 7680, 450, f.texto, "fra", 1, {{"WordWrap", true}}));
    c.push_back(disenos::Partida(f.partida, f.tag, 7980, y + 45, "fra", 1));
    c.push_back(Control("chkSiNo", "ctlSino", f.sino, 8520, y - 15, 1515, 315, "", "fra", 1));
    y += 465;
  }
  c.push_back(Control("CommandButton", "cmd", 0, 7380, arriba + 3705, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 8820, arriba + 3705, 1335, 405, "&Cancelar"));
  return s;
}

}  // namespace

F_IRPF::F_IRPF() : FormularioSeccion(Diseno(), "ctlSino") {
  ConectarSeccion(std::make_unique<PresentadorSeccion>(*this, *this, kConstantes, kSeccion));
}
