/*
 * Lays out the dialog for the exporters' register, with its amounts for the previous and the
 * current year and a bank account block. Registro generates the amount rows from a table, Banco
 * adds a fixed block, and Diseno joins them under the shared header. The control indices are what
 * ties the parts together: Banco continues the lbl and txt numbering where Registro stops, so
 * adding a row shifts the numbers used after it. The presenter is connected once the base form has
 * been built from this layout.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones3.h"
#include "pantallas/PresentadoresSecciones3.h"

namespace {

// A row of amounts: its text and the tags of its box labels for the previous and the current year.
struct Fila {
  const char* texto;
  const char* anterior;
  const char* actual;
};

constexpr Fila kFilas[] = {
    {"Exportaciones o envíos definitivos a Canarias, Ceuta y Melilla (art. 21 de la NF del IVA)_", "EXP_EJ_ANT",
     "EXP_EJ_ACT"},
    {"Operaciones asimiladas a las exportaciones (art. 22 de la NF del IVA)_", "OPER_EJ_ANT", "OPER_EJ_ACT"},
    {"Prestaciones de servicios relacionados con las importaciones (art. 64 de la NF del IVA)_", "PRES_EJ_ANT",
     "PRES_EJ_ACT"},
    {"Entregas intracomunitarias (art. 25 y 68, apartado cuarto, de la NF del IVA)_", "ENT_EJ_ANT", "ENT_EJ_ACT"},
    {"Volumen operaciones de los otros operadores económicos (art. 30 del Reg. de IVA)_", "VOL_EJ_ANT", "VOL_EJ_ACT"},
    {"Total  (EUROS)_", "TOT_EJ_ANT", "TOT_EJ_ACT"},
};

constexpr double kAncho = 11280;

void Registro(std::vector<plat::forms::ControlSpec>& c) {
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 0, 60, 990, kAncho, 4260));
  // Box labels 0 and 1 go with the two check boxes, which is why the amount rows start theirs at
  // 2.
  c.push_back(disenos::Partida(0, "IVA_ALTA_REXP", 120, 255, f, 0));
  c.push_back(Control("CheckBox", "chk", 0, 720, 210, 10440, 315,
                      "Solicitud de alta en el Registro de exportadores y otros operadores económicos_", f, 0));
  c.push_back(disenos::Partida(1, "IVA_BAJA_REXP", 120, 585, f, 0));
  c.push_back(Control("CheckBox", "chk", 1, 720, 540, 10440, 315,
                      "Solicitud de baja en el Registro de exportadores y otros operadores económicos_", f, 0));
  c.push_back(Control("Label", "lbl", 3, 7080, 930, 1920, 255, "Ejercicio anterior_", f, 0, {{"Alignment", std::int16_t{2}}}));
  c.push_back(Control("Label", "lbl", 4, 9240, 930, 1920, 255, "Ejercicio actual_", f, 0, {{"Alignment", std::int16_t{2}}}));
  double y = 1230;
  // The count must equal the number of entries in kFilas, and the fixed indices after the loop
  // depend on it too.
  for (std::int32_t i = 0; i < 6; ++i) {
    const Fila& r = kFilas[i];
    c.push_back(Control("Label", "lbl", 5 + i, 120, y, 6840, 400, r.texto, f, 0, {{"WordWrap", true}}));
    // Each row uses two box labels and two text boxes, even offsets for the previous year and odd
    // for the current one. Row 5, the total, gets box labels 12 and 13 and txt 10 and 11.
    c.push_back(disenos::Partida(2 + 2 * i, r.anterior, 7080, y + 45, f, 0));
    c.push_back(Control("ctlTextBox", "txt", 2 * i, 7620, y, 1380, 315, "", f, 0));
    c.push_back(disenos::Partida(3 + 2 * i, r.actual, 9240, y + 45, f, 0));
    c.push_back(Control("ctlTextBox", "txt", 2 * i + 1, 9780, y, 1380, 315, "", f, 0));
    y += 420;
  }
  // After six rows of 420 the top is 1230 + 2520 = 3750, and the next free indices are lbl 11 and
  // txt 12.
  c.push_back(Control("Label", "lbl", 11, 120, y, 9480, 400,
                      "Fecha en la que supera el límite del artículo 30 del Reglamento de IVA en el ejercicio actual_",
                      f, 0, {{"WordWrap", true}}));
  c.push_back(Control("ctlTextBox", "txt", 12, 9780, y, 1380, 315, "", f, 0));
}

void Banco(std::vector<plat::forms::ControlSpec>& c) {
  const char* f = "fra";
  // The register frame ends at 990 + 4260 = 5250, so this one starts 30 below it.
  c.push_back(Control("Frame", "fra", 1, 60, 5280, kAncho, 1440, "Domiciliación bancaria_"));
  c.push_back(Control("Label", "lbl", 12, 120, 300, 2280, 255, "Titular de la cuenta_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 13, 2460, 270, 8640, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 13, 120, 660, 2280, 255, "Nombre del banco_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 14, 2460, 630, 5760, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 14, 120, 1020, 900, 255, "Entidad_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 15, 1080, 990, 615, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 15, 1860, 1020, 1020, 255, "Sucursal_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 16, 2940, 990, 615, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 16, 3720, 1020, 480, 255, "DC_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 17, 4260, 990, 375, 315, "", f, 1));
  c.push_back(Control("Label", "lbl", 17, 4800, 1020, 2040, 255, "Número de cuenta_", f, 1));
  c.push_back(Control("ctlTextBox", "txt", 18, 6900, 990, 1455, 315, "", f, 1));
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_EXPORT";
  s.caption = "Registro de exportadores y otros operadores económicos_";
  s.width = 11400;
  s.height = 7260;
  s.startUpPosition = 2;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  // The header is fra(2) on this form: fra(0) holds the register.
  const std::size_t cabecera = c.size();
  disenos::CabeceraSeccion(c, kAncho);
  // This must run before Registro and Banco add their frames, which also have no container and
  // would otherwise be renumbered. A header control without a container is taken to be the frame
  // itself and gets the new index; the others are children and have their container's index
  // changed, so that they stay inside it.
  for (std::size_t i = cabecera; i < c.size(); ++i) {
    if (c[i].container.empty()) c[i].index = 2;
    else c[i].containerIndex = 2;
  }
  Registro(c);
  Banco(c);
  c.push_back(Control("CommandButton", "cmd", 0, 8460, 6810, 1335, 375, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 9900, 6810, 1335, 375, "&Cancelar"));
  return s;
}

}  // namespace

F_EXPORT::F_EXPORT() : FormularioSeccion(Diseno(), nullptr) {
  ConectarSeccion(std::make_unique<PresentadorExportador>(*this, *this));
}
