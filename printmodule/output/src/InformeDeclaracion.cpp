/*
 * Turns one grave fault into an entry of the shared error collection: the catalogue's text for the
 * code, then the caller's detail.
 */
#include "output/InformeDeclaracion.h"

#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "platform/error.h"

void InformeDeclaracion::Grave(const std::string& p_strCodigo, const std::string& p_strDetalle) const {
  // Without both a collection and an error manager there is nowhere to write, so the call does
  // nothing.
  if (!colErrores || !clsGestorErrores) return;
  plat::silently([&] {
    std::string texto = clsGestorMensajes ? clsGestorMensajes->strMensaje(p_strCodigo, "GRV", strIdioma) : "";
    std::string detalle = p_strDetalle;
    // One entry a line in the errors file.
    for (char& c : detalle)
      if (c == '\r' || c == '\n') c = ' ';
    clsGestorErrores->booActualizarColeccionErrores(intNumeroDeclaracion, p_strCodigo, "GRV", texto + detalle,
                                                    strReferencia, colErrores);
  });
}
