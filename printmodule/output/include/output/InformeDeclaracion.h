#pragma once
// What the output steps tell the main program about one declaration: grave
// entries of the run's errors, under the declaration's number and reference.
// The main program acts only on grave entries, so a copy without its sheets
// or its barcode must leave one.
#include <cstdint>
#include <string>

#include "platform/collection.h"

class ClsGestorErrores;
namespace castrel {
class clsGestorMensajes;
}

struct InformeDeclaracion {
  std::int16_t intNumeroDeclaracion = 0;
  std::string strReferencia;
  plat::ColRef colErrores;  // the run's entries
  ::ClsGestorErrores* clsGestorErrores = nullptr;
  castrel::clsGestorMensajes* clsGestorMensajes = nullptr;
  std::string strIdioma;

  // One grave entry: the text of the code followed by the detail. Without an
  // errors collection (a step run on its own) nothing is written.
  void Grave(const std::string& p_strCodigo, const std::string& p_strDetalle) const;
};
