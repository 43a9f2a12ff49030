/*
 * Handles the forms for a partner, a participant or an entity in an annex, with one presenter
 * driven by a table of settings and a clsParteAnexo object that creates, validates and saves the
 * record. Leaving the NIF box can look up another person and replace the record on screen; leaving
 * the other boxes checks their text and refreshes. The participant's presenter adds marks copied
 * from the declaration and a rule that may close one of its answers.
 */
#include "pantallas/PresentadorParteAnexo.h"

#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

// The order is that of the list buttons, since the base ClickLista picks by position.
const std::vector<ListaCodigos> ListasPersona(const char* objeto) {
  return {{"SIGLAS", "Siglas", "Siglak", objeto, "SIG", true},
          {"PROVINCIAS", "Provincias", "Probintziak", objeto, "PRO", false},
          {"PAISES", "Países", "Herrialdeak", objeto, "NACION", false}};
}

const PresentadorParteAnexo::Parte kSocio{{"F_SOCIO", "Carga de Pantalla", nullptr, false, true},
                                          "SOCIO", "NIF", 2, 9, 13, -1, false, &booRecuperarPersonaSocio,
                                          ListasPersona("SOCIO")};
const PresentadorParteAnexo::Parte kParticipe{{"F_PARTICIPE", "Carga de Pantalla", "ctlSino", false, true},
                                              "PARTICIPE", "NIF", 2, 9, 13, -1, false,
                                              &booRecuperarPersonaParticipe, ListasPersona("PARTICIPE")};
// A -1 means the form has no such box, so SalirTexto never matches it. The entity has two lists
// here because its third button is served by ClickLista below.
const PresentadorParteAnexo::Parte kEntidad{
    {"F_ATR_REN", "Carga de Pantalla", nullptr, false, false},
    "ENTIDAD", "ENT_NIF", 3, 10, -1, 2, true, &booRecuperarPersonaEntidad,
    {{"SIGLAS", "Siglas", "Siglak", "ENTIDAD", "ENT_SIG", true},
     {"PROVINCIAS", "Provincias", "Probintziak", "ENTIDAD", "ENT_PRO", false}}};

// The participant's regime boxes, each marked after the declaration's.
const char* const kMarcas[][2] = {{"IRPF_EDMS_OPC", "EDS_OPC"}, {"IRPF_EDMS_REV", "EDS_REV"},
                                   {"IRPF_EOBJ_OPC", "EO_OPC"},  {"IRPF_EOBJ_REV", "EO_REV"},
                                   {"IVA_RS_REN", "RS_REN"},     {"IVA_RS_REV", "RS_REV"},
                                   {"IVA_RSAGP_REN", "RAGP_REN"}, {"IVA_RSAGP_REV", "RAGP_REV"}};

}  // namespace

PresentadorParteAnexo::PresentadorParteAnexo(VistaPantalla& p_Vista, const Parte& p_Parte,
                                             std::unique_ptr<clsParteAnexo> p_Clase)
    : PresentadorRegistro(p_Vista, p_Parte.pantalla, p_Parte.objeto, p_Parte.clave),
      parte_(p_Parte),
      clase_(std::move(p_Clase)) {}

std::unique_ptr<PresentadorParteAnexo> PresentadorSocio(VistaPantalla& p_Vista) {
  return std::make_unique<PresentadorParteAnexo>(p_Vista, kSocio, std::make_unique<clsSocio>());
}

std::unique_ptr<PresentadorParteAnexo> PresentadorEntidad(VistaPantalla& p_Vista) {
  return std::make_unique<PresentadorParteAnexo>(p_Vista, kEntidad, std::make_unique<clsEntidad>());
}

bool PresentadorParteAnexo::booNuevo(ValoresObjeto& p_Registro) { return clase_->booNUEVO(p_Registro); }

bool PresentadorParteAnexo::booValidar(DatosDeclaracion& p_Datos, std::string& p_strPropiedad) {
  return clase_->booValidar(p_Datos, p_strPropiedad, strIdioma);
}

// booAltaPersona, set by BuscarPersona, tells the save whether the person was found or is new.
bool PresentadorParteAnexo::booGrabar(DatosDeclaracion& p_Datos, const std::string* p_strClaveCargada) {
  return clase_->booMEM_BAS(p_Datos, booAlta, booAltaPersona, strIdioma, p_strClaveCargada);
}

void PresentadorParteAnexo::Preparar() {
  PresentadorRegistro::Preparar();
  // Remembers the NIF the form opens with, so that leaving its box without a real change starts no
  // search.
  plat::silently([&] { nifConsultado_ = plat::UCase(plat::Trim(strValor(registro_, clave_))); });
}

// Changes made while values are being shown do not count as edits. Box 0 holds the NIF and has a
// flag of its own, because the general one is also set by the other boxes.
void PresentadorParteAnexo::CambioTexto(std::int32_t p_intIndice) {
  if (booCargando) return;
  booCambiado = true;
  if (p_intIndice == 0) booNIFCambiado = true;
}

// The check comes before Refrescar so that cleared or respelled text reaches the draft. Being
// separate steps, the refresh still runs if the check fails.
void PresentadorParteAnexo::SalirTexto(std::int32_t p_intIndice) {
  plat::Trap t("txt_LostFocus");
  if (p_intIndice == 0) t.step([&] { SalirNIF(); });
  else if (p_intIndice == parte_.siglas) t.step([&] { ComprobarSiglas(p_intIndice); });
  else if (p_intIndice == parte_.provincia) t.step([&] { ComprobarProvincia(p_intIndice); });
  else if (p_intIndice == parte_.pais) t.step([&] { ComprobarPais(p_intIndice); });
  else if (p_intIndice == parte_.epigrafe) t.step([&] { ComprobarEpigrafe(p_intIndice); });
  t.step([&] { Refrescar(); });
}

void PresentadorParteAnexo::SalirNIF() {
  if (parte_.nifSoloTrasCambio && !booCambiado) return;
  ComprobarNIF(0);
  // Read again because ComprobarNIF may have padded or cleared the box. The comparison ignores
  // case: with "12345678Z" on screen, typing "12345678z" brings no search.
  const std::string nif = plat::Trim(Texto(0));
  // Only a NIF other than the one shown brings another person's data.
  if (booNIFCambiado && !nif.empty() && plat::UCase(nif) != nifConsultado_) BuscarPersona(nif);
  // Cleared last, since the padding or clearing above also writes to the box and can set the flag
  // again.
  booNIFCambiado = false;
}

// When the person is found, the result is completed with its context, shown, and its record
// becomes registro_. When not, the typed data and the current record stay and only the person is
// marked as new.
void PresentadorParteAnexo::BuscarPersona(const std::string& p_strNIF) {
  DatosDeclaracion encontrado = plat::Collection::create();
  if (parte_.buscar(p_strNIF, encontrado)) {
    AnadirContexto(encontrado);
    MEM_PAN(encontrado);
    registro_ = Instancia(encontrado, objeto_);
    booAltaPersona = false;
  } else {
    // A stored record keeps its row: its save moves it to the new NIF.
    booAltaPersona = true;
  }
  // Updated on both outcomes, so the same NIF is not looked up twice in a row.
  nifConsultado_ = plat::UCase(p_strNIF);
}

void PresentadorParteAnexo::ComprobarEpigrafe(std::int32_t p_intIndice) {
  std::string descripcion;
  // Only the verdict matters here; the description the validator returns is dropped.
  if (!goGestorValidar->booValidarEpigrafe(Texto(p_intIndice), descripcion)) Texto(p_intIndice, "");
}

void PresentadorParteAnexo::ClickLista(std::int32_t p_intIndice) {
  // Only a form with a heading box treats button 2 specially; other clicks use the table of lists.
  if (parte_.epigrafe < 0 || p_intIndice != 2) {
    PresentadorRegistro::ClickLista(p_intIndice);
    return;
  }
  // The heading's code goes in as it is; the focus stays on the button.
  plat::trapped("cmdL_Click", [&] {
    std::string codigo, descripcion;
    if (!vista_.booElegirDeLista(Lista("EPIGRAFES"), strIdioma, codigo, descripcion,
                                 strIdioma == "E" ? "Epigrafeak" : "Epígrafes"))
      return;
    vista_.booEscribirEnlazado(objeto_, "ENT_EPIGRAFE", codigo, nullptr, false);
  });
}

PresentadorParticipe::PresentadorParticipe(VistaPantalla& p_Vista)
    : PresentadorParteAnexo(p_Vista, kParticipe, std::make_unique<clsParticipe>()) {}

// The marks are worked out before the display, so the boxes show the declaration's present state.
// The flag also keeps ClickSiNo from counting the display as an edit.
void PresentadorParticipe::MEM_PAN(const DatosDeclaracion& p_Datos) {
  booCargando = true;
  MarcarPartidasImplicadas(p_Datos);
  MostrarEnlaces(p_Datos);
  booCargando = false;
  booCambiado = false;
}

void PresentadorParticipe::Derivar(const DatosDeclaracion& p_Datos) { MarcarPartidasImplicadas(p_Datos); }

void PresentadorParticipe::TrasMostrar() {
  // These boxes only mirror the declaration, so the user may not change them.
  for (const auto& m : kMarcas) vista_.DesHabilitar("PARTICIPE", m[1]);
}

void PresentadorParticipe::ClickSiNo(std::int32_t) {
  if (!booCargando) booCambiado = true;
}

void PresentadorParticipe::SalirSiNo(std::int32_t) { Refrescar(); }

// The participant comes from p_Datos, which may be a draft, but the declaration is always taken
// from Datos.
void PresentadorParticipe::MarcarPartidasImplicadas(const DatosDeclaracion& p_Datos) {
  plat::Trap t("Marcar Partidas Implicadas");
  ValoresObjeto participe, declaracion;
  // If either record can't be obtained, nothing is marked, since every later step uses one of
  // them.
  if (!t.step([&] {
        participe = Instancia(p_Datos, "PARTICIPE");
        declaracion = Instancia(Datos, "DECLARACION");
      }))
    return;
  // A regime the declaration dropped is no longer the participant's either.
  for (const auto& m : kMarcas)
    t.step([&] {
      // Each mark is written both ways, "X" or blank.
      const bool marcada = goGestorValidar->booCasillaAfirmativa(m[0], declaracion);
      Asignar("PARTICIPE", m[1], Variant(std::string(marcada ? "X" : "")), participe);
    });
  t.step([&] {
    Variant ejercicio{std::string()}, provincia{std::string()};
    goGestorObjetos->RecuperarValor("PARTICIPE", "EJER_EFEC", ejercicio, participe);
    goGestorObjetos->RecuperarValor("PARTICIPE", "PRO", provincia, participe);
    // The answer is open only for province "ARREKA", in any case and with blanks around it, and
    // when EJER_EFEC is not "N". Otherwise it is forced to "N" and closed. Reopening the box does
    // not restore an earlier answer.
    if (plat::UCase(plat::Trim(plat::CStr(provincia))) != "ARREKA" || plat::CStr(ejercicio) == "N") {
      Asignar("PARTICIPE", "PFC_IRPF", Variant(std::string("N")), participe);
      vista_.DesHabilitar("PARTICIPE", "PFC_IRPF");
    } else {
      vista_.Habilitar("PARTICIPE", "PFC_IRPF");
    }
  });
}
