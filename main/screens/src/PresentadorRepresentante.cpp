/*
 * Runs the screen for the declarant's legal representative, where one accept button adds, changes
 * or deletes. Preparar remembers the stored NIF and sets booAlta when there is none; leaving the
 * NIF field may load another person's data. Aceptar collects the controls and chooses: an emptied
 * NIF on an existing representative goes to Eliminar, the rest to Grabar. Both put their result in
 * DatosGrabados and unload the screen, and that member stays empty if nothing was saved.
 */
#include "pantallas/PresentadorRepresentante.h"

#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"

using plat::Variant;

namespace {

const PresentadorPantalla::Constantes kRepresentante{"F_REPRESENTANTE", "Form_Load", nullptr, false, true};

}  // namespace

PresentadorRepresentante::PresentadorRepresentante(VistaPantalla& p_Vista)
    : PresentadorPantalla(p_Vista, kRepresentante) {}

const std::vector<ListaCodigos>& PresentadorRepresentante::Listas() const {
  static const std::vector<ListaCodigos> listas = {
      {"SIGLAS", "Siglas", "Siglak", "REPRESENTANTE", "SIG", true},
      {"PROVINCIAS", "Provincias", "Probintziak", "REPRESENTANTE", "PRO", false},
      {"PAISES", "Países", "Herrialdeak", "REPRESENTANTE", "NACION", false}};
  return listas;
}

void PresentadorRepresentante::Preparar() {
  registro_ = Instancia(Datos, "REPRESENTANTE");
  Variant nif{std::string()};
  goGestorObjetos->RecuperarValor("REPRESENTANTE", "NIF", nif, registro_);
  nifConsultado_ = plat::UCase(plat::Trim(plat::CStr(nif)));
  // No stored NIF means no representative yet, so booAlta is true and REP_LEGAL becomes "N"; with
  // a NIF it becomes "S".
  booAlta = nifConsultado_.empty();
  // In memory only: a cancel keeps it.
  Asignar("DECLARANTE", "REP_LEGAL", Variant(std::string(booAlta ? "N" : "S")), Instancia(Datos, "DECLARANTE"));
}

void PresentadorRepresentante::PAN_MEM(const DatosDeclaracion& p_Datos) {
  plat::Trap t("PAN->MEM");
  ValoresObjeto representante = plat::Collection::create();
  t.step([&] { p_Datos->Add(Datos->Item("DECLARANTE"), std::string("DECLARANTE")); });
  // A copy of the record, so what no control shows is saved as it was.
  t.step([&] {
    if (!registro_ || !goGestorObjetos->booCopiarObjeto("REPRESENTANTE", registro_, representante))
      representante_.booNUEVO(representante);
    p_Datos->Add(Variant(representante), std::string("REPRESENTANTE"));
  });
  LeerEnlaces(p_Datos);
}

void PresentadorRepresentante::SalirTexto(std::int32_t p_intIndice) {
  plat::Trap t("txt_LostFocus");
  if (p_intIndice == 0)
    t.step([&] {
      ComprobarNIF(0);
      const std::string nif = plat::Trim(Texto(0));
      // Searches only when the NIF differs from the last one looked up, ignoring case: "12a" after
      // "12A" does nothing. Otherwise merely passing through the field would reload the person
      // over the user's edits.
      if (!nif.empty() && plat::UCase(nif) != nifConsultado_) BuscarPersona(nif);
    });
  else if (p_intIndice == 2) t.step([&] { ComprobarSiglas(2); });
  else if (p_intIndice == 9) t.step([&] { ComprobarProvincia(9); });
  else if (p_intIndice == 14) t.step([&] { ComprobarPais(14); });
  t.step([&] { Refrescar(); });
}

void PresentadorRepresentante::BuscarPersona(const std::string& p_strNIF) {
  DatosDeclaracion encontrado = plat::Collection::create();
  if (booRecuperarPersonaRepresentante(p_strNIF, encontrado)) {
    MEM_PAN(encontrado);
    // PAN_MEM copies from registro_, so it must point to the person found for that person's
    // undisplayed fields to be kept.
    registro_ = Instancia(encontrado, "REPRESENTANTE");
    booAltaPersona = false;
  } else {
    booAltaPersona = true;
    booAlta = true;
  }
  // Remembered whether or not the person was found, so the same NIF is not looked up twice.
  nifConsultado_ = plat::UCase(p_strNIF);
}

void PresentadorRepresentante::Aceptar() {
  DatosDeclaracion datos = plat::Collection::create();
  std::string nif;
  bool ok = plat::trapped("cmd_Click", [&] {
    // Clears the result of an earlier attempt, because Eliminar later unloads the screen only if
    // this is set.
    DatosGrabados.reset();
    PAN_MEM(datos);
    nif = plat::Trim(strValor(Instancia(datos, "REPRESENTANTE"), "NIF"));
  });
  if (!ok) return;
  // An empty NIF means deletion only for an existing representative. With booAlta set it goes to
  // Grabar, where booValidar decides.
  if (!booAlta && nif.empty()) Eliminar(datos);
  else Grabar(datos);
}

void PresentadorRepresentante::Eliminar(const DatosDeclaracion& p_Datos) {
  const std::string titulo = strIdioma == "E" ? "Ordezkari ezabatu" : "Borrar representante";
  if (plat::MsgBox(ObtenerMensaje("PAN", 12, strIdioma), plat::style::kYesNo | plat::style::kQuestion, titulo) !=
      plat::BoxAnswer::Yes) {
    // Answering no also closes the screen; DatosGrabados is still empty, so the caller sees no
    // save.
    vista_.Descargar();
    return;
  }
  plat::Trap t("cmd_Click");
  ValoresObjeto declarante = Instancia(Datos, "DECLARANTE");
  ValoresObjeto representante = Instancia(p_Datos, "REPRESENTANTE");
  bool ok = true;
  // Set before the two calls below because both receive declarante and should see it without a
  // representative.
  t.step([&] { Asignar("DECLARANTE", "REP_LEGAL", Variant(std::string("N")), declarante); });
  t.step([&] { ok = representante_.booBAS_MEM(representante, declarante); });
  if (ok) t.step([&] { ok = representante_.booELIMINAR(representante, declarante, strIdioma); });
  // An error raised inside a step leaves ok at true, so the trap is asked as well.
  if (!ok || t.failed()) {
    // Nothing was deleted: the declarant still has its representative.
    t.step([&] { Asignar("DECLARANTE", "REP_LEGAL", Variant(std::string("S")), declarante); });
    return;
  }
  t.step([&] {
    ValoresObjeto vacio = plat::Collection::create();
    representante_.booNUEVO(vacio);
    DatosDeclaracion resultado = plat::Collection::create();
    // The caller gets a blank representative in place of the deleted one, together with the
    // updated declarant.
    resultado->Add(Variant(vacio), std::string("REPRESENTANTE"));
    resultado->Add(Variant(declarante), std::string("DECLARANTE"));
    DatosGrabados = resultado;
  });
  if (DatosGrabados) vista_.Descargar();
}

void PresentadorRepresentante::Grabar(const DatosDeclaracion& p_Datos) {
  plat::trapped("cmd_Click", [&] {
    std::string propiedad;
    DatosDeclaracion datos = p_Datos;
    if (!representante_.booValidar(datos, propiedad, strIdioma)) {
      EnfocarError("REPRESENTANTE", propiedad);
      return;
    }
    if (!representante_.booMEM_BAS(datos, booAlta, booAltaPersona, strIdioma)) return;
    DatosGrabados = p_Datos;
    vista_.Descargar();
  });
}
