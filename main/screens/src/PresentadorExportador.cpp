/*
 * Totals two columns of five amounts each and keeps a date box in step with the result. MEM_PAN
 * recomputes both totals into the data it is given, applies the date rule to the fresh current
 * total, and only then lets the section presenter show the values. Leaving a text box goes through
 * Refrescar, so totals and date rule follow what was typed.
 */
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadoresSecciones3.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/ReglasTextBox.h"
#include "shell/VarGlobal.h"

namespace {

const PresentadorPantalla::Constantes kPantalla = {"F_EXPORT", "Carga de Pantalla", nullptr, true, false};
const PresentadorSeccion::ConstantesSeccion kSeccion = {-1, false, true, 0, "cmd_click", "chk_Click"};

constexpr std::int32_t kFecha = 12;
constexpr std::int32_t kTotalAnterior = 10, kTotalActual = 11;

// The Variant starts as a zero Currency, so an amount that RecuperarValor leaves unset counts as 0
// in the sum.
plat::Currency curImporte(const std::string& p_strPropiedad, const ValoresObjeto& p_Declaracion) {
  plat::Variant v{plat::Currency{}};
  goGestorObjetos->RecuperarValor("DECLARACION", p_strPropiedad, v, p_Declaracion);
  return v.cur();
}

}  // namespace

PresentadorExportador::PresentadorExportador(VistaPantalla& p_Vista, VistaSeccion& p_Servicios)
    : PresentadorSeccion(p_Vista, p_Servicios, kPantalla, kSeccion) {}

// The suffix picks the column: with p_booAnterior true, EXP_EJ_ANT to VOL_EJ_ANT are added and
// stored in TOT_EJ_ANT.
void PresentadorExportador::SumarImportes(const DatosDeclaracion& p_Datos, bool p_booAnterior) {
  plat::trapped("Sumar Importes", [&] {
    const std::string sufijo = p_booAnterior ? "_EJ_ANT" : "_EJ_ACT";
    const ValoresObjeto declaracion = Instancia(p_Datos, "DECLARACION");
    plat::Currency total{};
    for (const char* fila : {"EXP", "OPER", "PRES", "ENT", "VOL"}) total = total + curImporte(fila + sufijo, declaracion);
    Asignar("DECLARACION", "TOT" + sufijo, plat::Variant(total), declaracion);
  });
}

bool PresentadorExportador::booFechaAdmisible(const std::string& p_strFecha) {
  return ::booFechaAdmisible(p_strFecha);
}

void PresentadorExportador::MEM_PAN(const DatosDeclaracion& p_Datos) {
  SumarImportes(p_Datos, true);
  SumarImportes(p_Datos, false);
  plat::trapped("MEM->PAN", [&] { ReglaFecha(p_Datos); });
  PresentadorSeccion::MEM_PAN(p_Datos);
  // The amount format leaves a zero blank; a total says 0.
  plat::trapped("MEM->PAN", [&] {
    // Filling the boxes can raise their change event, so booCambiado is cleared last; otherwise
    // these zeros would pass for an edit by the user.
    booCargando = true;
    for (std::int32_t i : {kTotalAnterior, kTotalActual})
      if (plat::Trim(vista_.Texto("txt", i)).empty()) vista_.Texto("txt", i, "0,00");
    booCargando = false;
    booCambiado = false;
  });
}

// Needs TOT_EJ_ACT already summed. A zero total blanks the stored date as well as closing its box,
// so no stale date remains.
void PresentadorExportador::ReglaFecha(const DatosDeclaracion& p_Datos) {
  const ValoresObjeto declaracion = Instancia(p_Datos, "DECLARACION");
  if (curImporte("TOT_EJ_ACT", declaracion) == plat::Currency{}) {
    Asignar("DECLARACION", "LIM_A30_FECHA", plat::Variant(std::string()), declaracion);
    vista_.DesHabilitar("DECLARACION", "LIM_A30_FECHA");
  } else {
    vista_.Habilitar("DECLARACION", "LIM_A30_FECHA");
  }
}

void PresentadorExportador::PAN_MEM(const DatosDeclaracion& p_Datos) {
  plat::trapped("PAN->MEM", [&] {
    // Only an empty collection, such as the draft made by Refrescar, is filled from storage; the
    // screen values are then laid over it.
    if (p_Datos->Count() != 0) return;
    const std::string nombre = Casilla("NOMBRE_DECLARACION");
    DatosDeclaracion destino = p_Datos;
    ValoresObjeto declarante = Declarante();
    declaracion_.booBAS_MEM(destino, declarante, nombre);
  });
  LeerEnlaces(p_Datos);
}

void PresentadorExportador::TrasMostrar() {
  // The totals are derived: never typed, for the screen's whole life.
  plat::trapped(c_.tituloCarga, [&] {
    vista_.DesHabilitar("DECLARACION", "TOT_EJ_ANT");
    vista_.DesHabilitar("DECLARACION", "TOT_EJ_ACT");
  });
  PresentadorSeccion::TrasMostrar();
}

// With mark 0 set and mark 1 clear, mark 1 is closed and mark 0 stays open; with both set or both
// clear, both stay open.
void PresentadorExportador::ClickMarca(std::int32_t p_intIndice) {
  if (p_intIndice != 0 && p_intIndice != 1) return;
  // A mark is closed only while the other request stands and it does not, so
  // two stored requests can still be reduced to one.
  for (std::int32_t i = 0; i < 2; ++i)
    Servicios().Habilitado("chk", i, !(vista_.Valor("chk", 1 - i) && !vista_.Valor("chk", i)));
}

void PresentadorExportador::SalirTexto(std::int32_t) {
  plat::silently([&] {
    if (!booCambiado) return;
    // The date is blanked before Refrescar, so the draft never picks up the rejected text.
    if (!booFechaAdmisible(vista_.Texto("txt", kFecha))) vista_.Texto("txt", kFecha, "");
    Refrescar();
  });
}
