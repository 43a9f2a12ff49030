/*
 * Runs the tick boxes that state the causes of a declaration, together with the dates that belong
 * to them. ClickMarca opens or empties the boxes that depend on a mark and then has the rules
 * between marks applied; ReglasEntreMarcas gathers the causes this declarant may not use and
 * disables them in one call. The answer about the registered address is kept in domicilioSocial_,
 * outside the boxes, until DespuesDeLeer writes it to the declaration.
 */
#include "pantallas/PresentadorCausas.h"

#include <vector>

#include "platform/text.h"
#include "platform/variant.h"
#include "shell/ReglasTextBox.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace {

constexpr PresentadorPantalla::Constantes kConstantes = {"F_CAUSA", "Carga de Pantalla", nullptr, true, true};
// Marks run the rules; it validates, asks "PAN" 23 and guards section 0.
constexpr PresentadorSeccion::ConstantesSeccion kSeccion = {0, true, true, 23, "cmd_Click", "chk_click"};

// Marks 2 to 7 share one date and are handled as a range, so their numbers must stay consecutive.
constexpr std::int32_t kInicio = 0, kModificacionDatos = 2, kDomicilioFiscal = 5, kUltimaModificacion = 7,
                       kCese = 8, kDomicilioSocial = 11;

}  // namespace

PresentadorCausas::PresentadorCausas(VistaPantalla& p_Vista, VistaSeccion& p_Servicios)
    : PresentadorSeccion(p_Vista, p_Servicios, kConstantes, kSeccion) {}

void PresentadorCausas::Preparar() {
  // These boxes start closed; each opens when the mark it depends on is ticked.
  for (const char* p : {"INI_FECHA", "MOD_FECHA", "CESE_FECHA", "CESE_CAUSA"}) vista_.DesHabilitar("DECLARACION", p);
}

void PresentadorCausas::TrasMostrar() {
  // An answer given while loading wins over the stored mark.
  if (!respondidoEnCarga_ && goGestorValidar->booCasillaAfirmativa("MARCA_DOM_SOC", Declaracion()))
    domicilioSocial_ = DomicilioSocial::Si;
  PresentadorSeccion::TrasMostrar();
}

void PresentadorCausas::DespuesDeLeer(const DatosDeclaracion&) {
  // While the question is untouched MARCA_DOM_SOC is left as it is; after that it becomes "S" or
  // "N".
  if (domicilioSocial_ != DomicilioSocial::SinTocar)
    Casilla("MARCA_DOM_SOC", domicilioSocial_ == DomicilioSocial::Si ? "S" : "N");
  goGestorValidar->booEstablecerTablas("KTI_036", "KTO_036");
}

bool PresentadorCausas::Marcada(std::int32_t p_intIndice) const { return vista_.Valor("chk", p_intIndice); }

// A mark without dependent boxes, such as 1 or 9, still runs the rules at the end.
void PresentadorCausas::ClickMarca(std::int32_t p_intIndice) {
  if (p_intIndice == kInicio) Fecha(Marcada(kInicio), 1, "INI_FECHA");
  else if (p_intIndice >= kModificacionDatos && p_intIndice <= kUltimaModificacion) Modificacion(p_intIndice);
  else if (p_intIndice == kCese) Cese();
  else if (p_intIndice == kDomicilioSocial) PreguntarDomicilioSocial();
  ControlesEntreMarcas();
}

void PresentadorCausas::Fecha(bool p_booMarcada, std::int32_t p_intTexto, const char* p_strPropiedad) {
  if (p_booMarcada) {
    vista_.Habilitar("DECLARACION", p_strPropiedad);
    vista_.Enfocar("DECLARACION", p_strPropiedad);
    return;
  }
  // The text is emptied before the box closes, so no date is left where the user cannot reach it.
  Texto(p_intTexto, "");
  vista_.DesHabilitar("DECLARACION", p_strPropiedad);
}

void PresentadorCausas::Modificacion(std::int32_t p_intIndice) {
  // The question is asked when the user ticks mark 5, not while stored marks are being loaded. A
  // yes ticks mark 2 as well.
  if (p_intIndice == kDomicilioFiscal && !booCargando && Marcada(kDomicilioFiscal) &&
      booSi(21, "Traslado de domicilio"))
    Servicios().Marcar("chk", kModificacionDatos, true);  // runs its own click first
  if (Marcada(p_intIndice)) {
    Fecha(true, 2, "MOD_FECHA");
    return;
  }
  // One date for the six marks: it stays while another is ticked.
  for (std::int32_t i = kModificacionDatos; i <= kUltimaModificacion; ++i)
    if (Marcada(i)) return;
  // Reached when none of marks 2 to 7 is ticked. With 3 and 6 ticked, unticking 3 stops at 6
  // above; unticking 6 afterwards gets here and clears the date.
  Fecha(false, 2, "MOD_FECHA");
}

void PresentadorCausas::Cese() {
  if (Marcada(kCese)) {
    vista_.Habilitar("DECLARACION", "CESE_CAUSA");
    Fecha(true, 3, "CESE_FECHA");
    return;
  }
  Fecha(false, 3, "CESE_FECHA");
  Texto(4, "");
  vista_.DesHabilitar("DECLARACION", "CESE_CAUSA");
}

void PresentadorCausas::PreguntarDomicilioSocial() {
  if (!Marcada(kDomicilioSocial)) {
    domicilioSocial_ = DomicilioSocial::No;
    return;
  }
  // The answer decides what is stored, not the tick: a ticked mark answered with no gives "N".
  domicilioSocial_ = booPreguntar(42) ? DomicilioSocial::Si : DomicilioSocial::No;
  if (booCargando) respondidoEnCarga_ = true;
}

void PresentadorCausas::ReglasEntreMarcas(plat::Trap& t) {
  // A name can enter more than once: SOL_NIF has three separate reasons to be disabled.
  std::vector<std::string> lista;
  bool solicitado = false;
  t.step([&] {
    // A NIF starting with "SOLI" is the placeholder of a NIF request, so SOL_NIF is answered "S"
    // here and the rule further down does not close it.
    if (plat::Left(strValor(Declarante(), "NIF"), 4) != "SOLI") return;
    solicitado = true;
    Casilla("SOL_NIF", "S");
    if (goGestorValidar->booDeclaranteSocMercantil(Datos) || goGestorValidar->booDeclaranteUTE(Datos))
      Casilla("RIC_RACT", "S");
  });
  t.step([&] { Tablas(); });
  t.step([&] {
    if (!goGestorValidar->booDomFiscalArreka(Declarante()))
      lista.insert(lista.end(), {"INI_ADQ_BIE", "SOL_NIF", "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT"});
  });
  t.step([&] {
    if (goGestorValidar->booDeclarantePF(Datos))
      lista.insert(lista.end(), {"SOL_NIF", "SOL_EXTR_NUE_TARJ", "SOL_MOD_RZ_FJ_DS", "SOL_OTROS_MOT"});
  });
  if (!solicitado) lista.emplace_back("SOL_NIF");
  t.step([&] {
    // MOD_PART_CUOTAS stays open for these three kinds of declarant and is closed for the rest.
    if (!goGestorValidar->booDeclaranteComBienes(Datos) && !goGestorValidar->booDeclaranteSocCivil(Datos) &&
        !goGestorValidar->booDeclaranteUTE(Datos))
      lista.emplace_back("MOD_PART_CUOTAS");
  });
  t.step([&] { Servicios().HabilitarControl(lista, false, Declaracion()); });
}

void PresentadorCausas::Aceptar() {
  // Lowered first, so that an earlier acceptance cannot stand for this attempt.
  booAceptado = false;
  PresentadorSeccion::Aceptar();
}

void PresentadorCausas::SalirTexto(std::int32_t p_intIndice) {
  plat::silently([&] {
    if (!booCambiado) return;
    // The three dates: a stub of a date is no date.
    if (p_intIndice >= 1 && p_intIndice <= 3) {
      const std::string fecha = Texto(p_intIndice);
      // An inadmissible date is blanked before PAN_MEM reads the boxes, so the record gets an
      // empty text in its place.
      if (!booFechaAdmisible(fecha)) Texto(p_intIndice, "");
    }
    PAN_MEM(Datos);
    MEM_PAN(Datos);
  });
}
