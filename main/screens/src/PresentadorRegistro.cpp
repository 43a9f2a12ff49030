/*
 * Runs a screen that edits one record of the declaration, named by objeto_ and identified by the
 * field clave_. Preparar finds the record in the shared Datos or adds a blank one. Aceptar gathers
 * the screen into a separate collection through PAN_MEM, validates and saves it, and publishes it
 * in DatosGrabados before unloading.
 */
#include "pantallas/PresentadorRegistro.h"

#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

using plat::Variant;

PresentadorRegistro::PresentadorRegistro(VistaPantalla& p_Vista, const Constantes& p_Constantes,
                                         const char* p_strObjeto, const char* p_strClave)
    : PresentadorPantalla(p_Vista, p_Constantes), objeto_(p_strObjeto), clave_(p_strClave) {}

void PresentadorRegistro::Preparar() {
  plat::Trap t(c_.tituloCarga);
  t.step([&] {
    // With only DECLARANTE and DECLARACION present the count is 2, so a blank record is added as
    // the third entry.
    if (Datos->Count() < 3) {
      ValoresObjeto nuevo = plat::Collection::create();
      booNuevo(nuevo);
      Datos->Add(Variant(nuevo), std::string(objeto_));
      booAlta = true;
      nuevo_ = true;
    }
  });
  t.step([&] {
    registro_ = Instancia(Datos, objeto_);
    if (!nuevo_) claveCargada_ = plat::Trim(strValor(registro_, clave_));
  });
}

void PresentadorRegistro::AnadirContexto(const DatosDeclaracion& p_Datos) {
  for (const char* o : {"DECLARANTE", "DECLARACION"})
    if (!p_Datos->Exists(o)) p_Datos->Add(Datos->Item(o), std::string(o));
}

void PresentadorRegistro::PAN_MEM(const DatosDeclaracion& p_Datos) {
  plat::Trap t("PAN->MEM");
  ValoresObjeto registro = plat::Collection::create();
  t.step([&] {
    // The controls are read into a copy, so a failed validation leaves registro_ as it was.
    if (!registro_ || !goGestorObjetos->booCopiarObjeto(objeto_, registro_, registro)) booNuevo(registro);
    p_Datos->Add(Variant(registro), std::string(objeto_));
  });
  t.step([&] { AnadirContexto(p_Datos); });
  LeerEnlaces(p_Datos);
  t.step([&] { Derivar(p_Datos); });
}

void PresentadorRegistro::Aceptar() {
  plat::trapped(TituloBotones(), [&] {
    DatosDeclaracion datos = plat::Collection::create();
    PAN_MEM(datos);
    std::string propiedad;
    if (!booValidar(datos, propiedad)) {
      EnfocarError(objeto_, PropiedadFoco(plat::Trim(propiedad)));
      return;
    }
    // A null key marks a new record; otherwise the key as loaded is passed, even if the user has
    // since edited it.
    if (!booGrabar(datos, nuevo_ ? nullptr : &claveCargada_)) return;
    DatosGrabados = datos;
    vista_.Descargar();
  });
}
