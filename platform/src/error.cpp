/*
 * Turns failures into numbered errors that carry a text for the user. raise throws such an Error,
 * currentError converts whatever exception is being handled into one, and Trap::fail records it
 * and may show it in a box. The texts come from one table in errorDescription, which systemCause
 * shares for the errno values it recognises.
 */
#include "platform/error.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>

#include "platform/box.h"
#include "platform/text.h"

namespace plat {

Error::Error(long number, std::string description)
    : number_(number), description_(std::move(description)) {}

Error::Error(long number) : Error(number, errorDescription(number)) {}

// A number without an entry gets the generic text: 11 gives "División por cero", 12 falls to the
// default.
std::string errorDescription(long number) {
  // Only the two numbers tested below have a Basque text; the rest fall through to the Spanish
  // table.
  const bool basque = boxLanguage() == "E";
  if (basque && number == err::kDiskFull) return "Diskoa beteta dago";
  if (basque && number == err::kPermissionDenied) return "Baimena ukatu da";
  switch (number) {
    case 0: return "";
    case 3: return "Return sin GoSub";
    case 5: return "Argumento o llamada a procedimiento no válida";
    case 6: return "Desbordamiento";
    case 7: return "Memoria insuficiente";
    case 9: return "El subíndice está fuera del intervalo";
    case 11: return "División por cero";
    case 13: return "No coinciden los tipos";
    case 52: return "Nombre o número de archivo incorrecto";
    case 53: return "No se ha encontrado el archivo";
    case 55: return "El archivo ya está abierto";
    case 57: return "Error de E/S en el dispositivo";
    case 58: return "El archivo ya existe";
    case 61: return "Disco lleno";
    case 62: return "La entrada sobrepasa el final del archivo";
    case 70: return "Permiso denegado";
    case 75: return "Error de acceso a la ruta o al archivo";
    case 76: return "No se ha encontrado la ruta de acceso";
    case 91: return "Variable de tipo Object o la variable de bloque With no está establecida";
    case 94: return "Uso no válido de Null";
    case 429: return "El componente ActiveX no puede crear el objeto";
    case 438: return "El objeto no admite esta propiedad o método";
    case 457: return "Esta clave ya está asociada a un elemento de esta colección";
    case 3022: return "Los cambios que ha solicitado en la tabla no se realizaron correctamente porque crearían valores duplicados en el índice, clave principal o relación.";
    default: return "Error definido por la aplicación o el objeto";
  }
}

// An exhausted quota counts as a full disk and a read-only file system as denied permission; other
// values keep the system's own wording.
std::string systemCause(int errnum) {
  switch (errnum) {
    case ENOSPC:
    case EDQUOT:
      return errorDescription(err::kDiskFull);
    case EACCES:
    case EPERM:
    case EROFS:
      return errorDescription(err::kPermissionDenied);
    default:
      return fromUtf8(std::strerror(errnum));
  }
}

void raise(long number) { throw Error(number); }
void raise(long number, std::string description) { throw Error(number, std::move(description)); }

Error currentError() {
  try {
    // Rethrows to sort by type, so call this only while an exception is being handled; otherwise
    // std::terminate ends the program.
    throw;
  } catch (const Error& e) {
    return e;
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base, which would otherwise turn it into kInvalidCall.
    return Error(err::kOutOfMemory);
  } catch (const std::exception& e) {
    return Error(err::kInvalidCall, e.what());
  } catch (...) {
    return Error(err::kInvalidCall);
  }
}

void showError(const std::string& title, const Error& e) {
  Box b;
  b.title = title;
  b.text = e.description();
  b.icon = BoxIcon::Information;
  b.buttons = BoxButtons::OK;
  try {
    showBox(b);
  } catch (...) {
    // A failure while showing the box is not reported again.
  }
}

void Trap::fail(const Error& e) {
  // The state is set before the box opens; silent_ suppresses only the box, not the record.
  failed_ = true;
  hasLast_ = true;
  last_ = e;
  if (!silent_) showError(title_, e);
}

}  // namespace plat
