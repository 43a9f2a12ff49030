/*
 * Edits the declarant and saves it together with the representative. Preparar creates or takes
 * over the record, MEM_PAN shows it, and PAN_MEM builds a separate collection from a copy of
 * registro_ plus the boxes; booGuardarDatos validates and stores that collection and publishes it
 * in DatosGrabados once the save succeeds. A declarant without a NIF gets a placeholder such as
 * SOLIC0001, held in solicitud_ and exchanged if another row has taken it. Since PAN_MEM copies
 * registro_, it must be replaced whenever another record comes onto the screen.
 */
#include "pantallas/PresentadorDeclarante.h"

#include "entities/Entidades.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "general/clsValNIF.h"
#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "shell/B_Degub.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

const PresentadorPantalla::Constantes kDeclarante{"F_DECLARANTE", "Carga de Pantalla", "ctlSiNo", false, true};

// The association subtypes of OPT(0), OPT(1), OPT(2).
const char* const kTiposG[] = {"C", "U", "O"};

std::string Miembro(const plat::ObjectRef& p_Pantalla, const char* p_strMiembro) {
  return plat::CStr(plat::CallByName(p_Pantalla, p_strMiembro));
}

}  // namespace

PresentadorDeclarante::PresentadorDeclarante(VistaPantalla& p_Vista) : PresentadorPantalla(p_Vista, kDeclarante) {}

const std::vector<ListaCodigos>& PresentadorDeclarante::Listas() const {
  static const std::vector<ListaCodigos> listas = {
      {"SIGLAS", "Siglas", "Siglak", "DECLARANTE", "SIG", true},
      {"PROVINCIAS", "Provincias", "Probintziak", "DECLARANTE", "PRO", false}};
  return listas;
}

void PresentadorDeclarante::Preparar() {
  plat::Trap t(c_.tituloCarga);
  t.step([&] {
    // An empty collection means a new declarant. Otherwise the record exists already, and its NIF
    // is locked because it is the key.
    if (Datos->Count() == 0) {
      ValoresObjeto nuevo = plat::Collection::create();
      declarante_.booNUEVO(nuevo);
      Datos->Add(Variant(nuevo), std::string("DECLARANTE"));
      booAlta = true;
    } else {
      vista_.DesHabilitar("DECLARANTE", "NIF");
      booAlta = false;
      booAltaPersona = false;
    }
  });
  t.step([&] {
    // The representative is built anew on each load: blank by default, and filled from the
    // declarant's own record when REP_LEGAL is "S".
    ValoresObjeto representante = plat::Collection::create();
    representante_.booNUEVO(representante);
    ValoresObjeto declarante = Instancia(Datos, "DECLARANTE");
    Variant repLegal{std::string()};
    goGestorObjetos->RecuperarValor("DECLARANTE", "REP_LEGAL", repLegal, declarante);
    if (plat::Trim(plat::CStr(repLegal)) == "S") representante_.booBAS_MEM(representante, declarante);
    // The old entry goes first, so that the key REPRESENTANTE leads to the new one alone.
    if (Datos->Exists("REPRESENTANTE")) Datos->Remove("REPRESENTANTE");
    Datos->Add(Variant(representante), std::string("REPRESENTANTE"));
  });
  t.step([&] {
    registro_ = Instancia(Datos, "DECLARANTE");
    // Starting from the loaded NIF keeps SalirTexto from searching for a person who is already on
    // the screen.
    nifConsultado_ = plat::UCase(plat::Trim(strValor(registro_, "NIF")));
  });
}

void PresentadorDeclarante::MEM_PAN(const DatosDeclaracion& p_Datos) {
  booCargando = true;
  plat::Trap t("MEM->PAN");
  bool peticion = false;
  t.step([&] {
    const ValoresObjeto d = Instancia(p_Datos, "DECLARANTE");
    const std::string nif = plat::UCase(plat::Trim(strValor(d, "NIF")));
    if (plat::Left(nif, 4) != "SOLI") return;
    // The request is restored from the record, so saving again reuses this placeholder and kind
    // and does not open the dialog a second time.
    solicitud_ = {true, nif, strValor(d, "SOL_NIF_TIPO"), strValor(d, "SOL_NIF_SUBTIPO")};
    peticion = true;
  });
  MostrarEnlaces(p_Datos);
  // The placeholder stays in the object; the box shows no NIF.
  if (peticion) t.step([&] { Texto(0, ""); });
  t.step([&] {
    // A TIPO_G of "C", "U" or "O" ticks its option and shows all three; any other value leaves the
    // options as they are.
    const std::string tipo = plat::UCase(plat::Trim(strValor(Instancia(p_Datos, "DECLARANTE"), "TIPO_G")));
    for (std::int32_t i = 0; i < 3; ++i)
      if (tipo == kTiposG[i]) {
        vista_.Valor("OPT", i, true);
        OpcionesVisibles(true);
      }
  });
  booCargando = false;
  // Lowered after the boxes are filled, so that filling them does not count as an edit by the
  // user.
  booCambiado = false;
}

// Expects an empty collection, as both callers pass, and adds the two records to it. The boxes are
// read over the copied record, and the derived fields COD_PRO, TIPO_G and REP_LEGAL are set last.
void PresentadorDeclarante::PAN_MEM(const DatosDeclaracion& p_Datos) {
  plat::Trap t("PAN->MEM");
  ValoresObjeto declarante = plat::Collection::create();
  // A copy of the record, so what no control shows is saved as it was.
  t.step([&] {
    if (!registro_ || !goGestorObjetos->booCopiarObjeto("DECLARANTE", registro_, declarante))
      declarante_.booNUEVO(declarante);
  });
  t.step([&] {
    // The record must be in the collection before LeerEnlaces is given that collection to fill
    // from the boxes.
    p_Datos->Add(Variant(declarante), std::string("DECLARANTE"));
    p_Datos->Add(Datos->Item("REPRESENTANTE"), std::string("REPRESENTANTE"));
  });
  LeerEnlaces(p_Datos);
  t.step([&] {
    bool encontrada = false;
    // Zero is what COD_PRO receives if the lookup sets no code.
    std::int32_t codigo = 0;
    goGestorValidar->booValidarProvincia(Lista("PROVINCIAS"), strValor(declarante, "PRO"), encontrada, strIdioma,
                                         codigo);
    Asignar("DECLARANTE", "COD_PRO", Variant(codigo), declarante);
  });
  t.step([&] {
    // Stays empty when no option counts. The loop runs from 2 down to 0, so the lowest ticked
    // option wins: with 0 and 2 both ticked the result is "C".
    std::string tipo;
    // Only an association has a subtype, whatever the hidden options hold.
    if (booAdmiteSubtipo(strValor(declarante, "NIF")))
      for (std::int32_t i = 2; i >= 0; --i)
        if (vista_.Valor("OPT", i)) tipo = kTiposG[i];
    Asignar("DECLARANTE", "TIPO_G", Variant(tipo), declarante);
  });
  t.step([&] {
    // Taken from Datos and not from the new copy; a blank answer is stored as "N".
    std::string repLegal = strValor(Instancia(Datos, "DECLARANTE"), "REP_LEGAL");
    if (plat::UCase(plat::Trim(repLegal)).empty()) repLegal = "N";
    Asignar("DECLARANTE", "REP_LEGAL", Variant(repLegal), declarante);
  });
}

void PresentadorDeclarante::OpcionesVisibles(bool p_booVisibles) {
  for (std::int32_t i = 0; i < 3; ++i) vista_.Visible("OPT", i, p_booVisibles);
}

void PresentadorDeclarante::SalirTexto(std::int32_t p_intIndice) {
  plat::Trap t("txt_LostFocus");
  if (p_intIndice == 0) t.step([&] { ComprobarNIFDeclarante(); });
  else if (p_intIndice == 2) t.step([&] { ComprobarSiglas(2); });
  else if (p_intIndice == 9) t.step([&] { ComprobarProvincia(9); });
  t.step([&] { Refrescar(); });
}

bool PresentadorDeclarante::booAdmiteSubtipo(const std::string& p_strNIF) {
  const std::string nif = plat::UCase(plat::Trim(p_strNIF));
  // A NIF request's placeholder or a blank NIF: the kind is still open.
  if (nif.empty() || plat::Left(nif, 4) == "SOLI") return true;
  clsValNIF validador;
  validador.strValor(nif);
  // A full NIF has to be both correct and an association's; a mistyped one admits no subtype.
  return validador.booVal_Correcto() && validador.booPJAsociacion();
}

void PresentadorDeclarante::ComprobarNIFDeclarante() {
  // Hidden first and shown again below just for an association's NIF, so every other outcome
  // leaves the options out of sight.
  OpcionesVisibles(false);
  const std::string nif = strRellenarNIF(0);
  if (!nif.empty()) {
    clsValNIF validador;
    validador.strValor(nif);
    if (!validador.booVal_Correcto()) Texto(0, "");
    else if (validador.booPJAsociacion()) OpcionesVisibles(true);
    // A NIF that is wrong or not an association's also unticks the options, or a subtype chosen
    // for an earlier NIF would remain behind the hidden controls.
    if (!validador.booVal_Correcto() || !validador.booPJAsociacion())
      for (std::int32_t i = 0; i < 3; ++i) vista_.Valor("OPT", i, false);
  }
  // The search for a person serves new declarants; in a stored one the NIF no longer changes.
  if (!booAlta) return;
  // Read again because a wrong NIF has just been emptied; it then counts as no NIF and forgets the
  // last one consulted.
  const std::string texto = plat::Trim(Texto(0));
  if (texto.empty()) {
    booAltaPersona = true;
    nifConsultado_.clear();
  } else if (plat::UCase(texto) != nifConsultado_) {
    // Reached when the NIF differs from the last one consulted, so passing through the box again
    // does not load stored data over later edits.
    BuscarPersona(texto);
  }
}

void PresentadorDeclarante::BuscarPersona(const std::string& p_strNIF) {
  DatosDeclaracion encontrado = plat::Collection::create();
  // The boxes are read first, so the lookup receives a complete pair of records to work on.
  PAN_MEM(encontrado);
  if (booRecuperarPersonaDeclarante(p_strNIF, encontrado)) {
    MEM_PAN(encontrado);
    // Without this, PAN_MEM would copy the previous record and the found person's fields that have
    // no box would be lost on saving.
    registro_ = Instancia(encontrado, "DECLARANTE");
    booAltaPersona = false;
  } else {
    booAltaPersona = true;
  }
  // Noted whether or not a person was found, so an unknown NIF is not searched for again each time
  // the box is left.
  nifConsultado_ = plat::UCase(p_strNIF);
}

void PresentadorDeclarante::ClickLista(std::int32_t p_intIndice) {
  if (p_intIndice != 2) {
    PresentadorPantalla::ClickLista(p_intIndice);
    return;
  }
  plat::trapped("cmdL_Click", [&] {
    // The representative is not validated yet, since the screen for filling it in opens next;
    // Aceptar passes true and does require it.
    if (booGuardarDatos(false)) MostrarRepresentante();
  });
}

void PresentadorDeclarante::Aceptar() {
  plat::trapped(TituloBotones(), [&] {
    if (booGuardarDatos(true)) vista_.Descargar();
  });
}

// Returns true once everything is stored. Until then the work is done on a separate collection,
// and DatosGrabados, registro_ and the two new-record flags keep their values.
bool PresentadorDeclarante::booGuardarDatos(bool p_booValRepre) {
  plat::Trap t("booGuardarDatos");
  DatosDeclaracion datos = plat::Collection::create();
  bool ok = t.step([&] { PAN_MEM(datos); });
  ValoresObjeto declarante;
  // The step stands before "&& ok" so that it runs even if reading the boxes failed; the declarant
  // is still needed for the debug display.
  ok = t.step([&] { declarante = Instancia(datos, "DECLARANTE"); }) && ok;
  if (ok && plat::Trim(strValor(declarante, "NIF")).empty()) {
    // Without the entity's kind the request could never be completed.
    bool seguir = true;
    ok = t.step([&] { seguir = booSolicitudNIF(datos); });
    // The user chose no kind of entity, so the save is abandoned and the screen stays open.
    if (!seguir) return false;
  }
  t.step([&] { MostrarObjetoDepuracion("Datos del Declarante", "DECLARANTE", declarante, strIdioma); });
  if (ok)
    ok = t.step([&] {
      std::string propiedad;
      if (declarante_.booValidar(datos, propiedad, strIdioma, p_booValRepre)) return;
      // A refusal raises no error, so the step itself succeeds. The false travels through ok,
      // which "&&" reads after the step has run.
      ok = false;
      EnfocarError("DECLARANTE", propiedad);
    }) && ok;
  if (ok)
    ok = t.step([&] {
      booOtroLibre(declarante);  // stored elsewhere since it was given: no box for it
      // A failed save is retried as long as the cause is a placeholder taken meanwhile, each time
      // with another number. For any other failure booOtroLibre returns false and the loop ends.
      ok = declarante_.booMEM_BAS(datos, booAlta, booAltaPersona, strIdioma);
      while (!ok && booOtroLibre(declarante)) ok = declarante_.booMEM_BAS(datos, booAlta, booAltaPersona, strIdioma);
    }) && ok;
  // A failed save leaves the last successful one as the outcome.
  if (!ok) return false;
  DatosGrabados = datos;
  // From here on the record counts as stored, so a second save on this screen goes through as a
  // change and not as a new record.
  booAlta = false;
  booAltaPersona = false;
  registro_ = declarante;
  nifConsultado_ = plat::UCase(plat::Trim(strValor(declarante, "NIF")));
  // Stored now: its key no longer changes.
  t.step([&] { vista_.DesHabilitar("DECLARANTE", "NIF"); });
  return true;
}

// Returns false solely when the dialog gives no kind of entity. If no number can be found it
// returns true with the NIF still empty, and validation decides.
bool PresentadorDeclarante::booSolicitudNIF(const DatosDeclaracion& p_Datos) {
  bool seguir = true;
  plat::trapped("SolicitudNIF", [&] {
    // A request already pending keeps its number and kind, so the dialog is skipped.
    if (!solicitud_.pendiente) {
      std::string tipo, subtipo;
      {
        // The inner block gives up its reference to the dialog as soon as both answers have been
        // read, before the database is searched.
        plat::ObjectRef dialogo = vista_.CrearPantalla("F_SOL_NIF");
        std::vector<Variant> a{Variant(strIdioma)};
        plat::CallByName(dialogo, "strIdioma", plat::CallType::Let, a);
        vista_.MostrarModal(dialogo);
        tipo = Miembro(dialogo, "strTipoEntidad");
        subtipo = Miembro(dialogo, "strSubTipoEntidad");
      }
      if (plat::Trim(tipo).empty()) {
        seguir = false;
        return;
      }
      const std::string nif = strPrimerLibre();
      if (nif.empty()) return;
      solicitud_ = {true, nif, tipo, subtipo};
    }
    const ValoresObjeto d = Instancia(p_Datos, "DECLARANTE");
    if (!plat::Trim(solicitud_.nif).empty()) Asignar("DECLARANTE", "NIF", Variant(solicitud_.nif), d);
    if (!plat::Trim(solicitud_.tipo).empty()) Asignar("DECLARANTE", "SOL_NIF_TIPO", Variant(solicitud_.tipo), d);
    if (!plat::Trim(solicitud_.subtipo).empty())
      Asignar("DECLARANTE", "SOL_NIF_SUBTIPO", Variant(solicitud_.subtipo), d);
  });
  return seguir;
}

// Tries the numbers in order, one query for each, and returns the first without a row. The result
// is empty when a query fails or all 9999 are taken.
std::string PresentadorDeclarante::strPrimerLibre() {
  plat::ColRef filas = plat::Collection::create();
  for (int n = 1; n <= 9999; ++n) {
    std::string numero = std::to_string(n);
    // Padded to four digits, so 7 gives SOLIC0007. The limit of 9999 also keeps the unsigned
    // subtraction from going below zero.
    const std::string candidato = "SOLIC" + std::string(4 - numero.size(), '0') + numero;
    // A failed query answers nothing about the number: no choice on doubt.
    if (!goInterfazEscritura->booRecuperarDatosSQL("SELECT NIF FROM DECLARANTES WHERE NIF = " + ent::Literal(candidato),
                                                   filas, false))
      return "";
    if (filas->Count() == 0) return candidato;
  }
  return "";
}

// Returns true when the record has been given a new placeholder, and false when its NIF stays. A
// NIF that is not this screen's own pending placeholder is left alone.
bool PresentadorDeclarante::booOtroLibre(const ValoresObjeto& p_Declarante) {
  const std::string nif = plat::UCase(plat::Trim(strValor(p_Declarante, "NIF")));
  if (!booAlta || !solicitud_.pendiente || nif.empty() || nif != plat::UCase(plat::Trim(solicitud_.nif))) return false;
  // Not stored by this screen (booAlta), so a row with it is another's.
  plat::ColRef filas = plat::Collection::create();
  // With a failed query or no matching row there is no proof that the number is taken, so it is
  // kept.
  if (!goInterfazEscritura->booRecuperarDatosSQL("SELECT NIF FROM DECLARANTES WHERE NIF = " + ent::Literal(nif), filas,
                                                 false) ||
      filas->Count() == 0)
    return false;
  // Lowered before the search and raised again once a number is found. If none is, the next call
  // stops at the first test, which ends the retries.
  solicitud_.pendiente = false;
  const std::string libre = strPrimerLibre();
  if (libre.empty()) return false;
  solicitud_.pendiente = true;
  solicitud_.nif = libre;
  Asignar("DECLARANTE", "NIF", Variant(libre), p_Declarante);
  return true;
}

// Relies on DatosGrabados, so it may be called only after a successful booGuardarDatos, as
// ClickLista does.
bool PresentadorDeclarante::MostrarRepresentante() {
  plat::Trap t("Mostrar Representante");
  DatosDeclaracion devueltos;
  {
    plat::ObjectRef pantalla;
    t.step([&] { pantalla = vista_.CrearPantalla("F_REPRESENTANTE"); });
    t.then([&] {
      auto datos = plat::CallByName(pantalla, "Datos").as<plat::Collection>();
      datos->Add(DatosGrabados->Item("DECLARANTE"), std::string("DECLARANTE"));
      datos->Add(DatosGrabados->Item("REPRESENTANTE"), std::string("REPRESENTANTE"));
      std::vector<Variant> a{Variant(strIdioma)};
      plat::CallByName(pantalla, "strIdioma", plat::CallType::Let, a);
    });
    t.then([&] { vista_.MostrarModal(pantalla); });
    t.then([&] {
      const Variant v = plat::CallByName(pantalla, "DatosGrabados");
      // If the dialog hands back no object, devueltos stays empty and this screen keeps its own
      // data.
      if (v.isObject() && v.object()) devueltos = v.as<plat::Collection>();
    });
  }
  if (devueltos) {
    Datos = devueltos;
    // Moved to the returned record before the redraw, so the next PAN_MEM starts from what the
    // dialog saved.
    t.step([&] { registro_ = Instancia(Datos, "DECLARANTE"); });
    t.step([&] { MEM_PAN(Datos); });
  }
  return t.ok();
}
