#pragma once
// The print request of one declaration: the options dialog, the data,
// parameters and errors files in a private folder, the print module run to
// its end, its answer read back and, on a grave error, shown.
#include <cstdint>
#include <memory>
#include <string>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"
#include "platform/registry.h"

class FabricaPantallas;
class EjecutorModal;

// Created by its class name ("clsGeneradorImpresion") where an earlier
// folder asks for it: the summary calls booImprimirDeclaracion and booBAS_COL by name.
class clsGeneradorImpresion : public plat::Object, public plat::Dispatch {
 public:
  // The window factory makes "F_IMPRESORA" and "F_MOSTRAR"; the modal runner
  // shows them. The program's own when not given.
  explicit clsGeneradorImpresion(std::shared_ptr<FabricaPantallas> p_Fabrica = nullptr,
                                 std::shared_ptr<EjecutorModal> p_Ejecutor = nullptr);

  // True when the request ran and the print module answered in full without
  // a grave error, and when the user cancelled the dialog.
  bool booImprimirDeclaracion(const std::string& p_strIdioma, DatosDeclaracion& p_Datos);

  // One row per partner ("S"), participant ("P"), outside activity ("A") or
  // entity ("E"), its key first. False, querying nothing, when the
  // declaration's name or the declarant's NIF cannot be read.
  bool booBAS_COL(plat::ColRef& p_Claves, DatosDeclaracion& p_Datos, const std::string& p_strTipo);
  // Every record of the declaration in file order; false when any producer
  // failed, any group could not be listed or any record came out empty.
  bool booCargarRegistros(plat::ColRef& p_colRegistros, DatosDeclaracion& p_Datos);
  // Replaces the file with the records, CR LF each, owner-only; the list is emptied.
  bool booCrearFichero(const std::string& p_strFichero, plat::ColRef& p_colRegistros);
  void ActualizarFicheroParametros(const std::string& p_strParametros, const std::string& p_strDatos,
                                   const std::string& p_strErrores, const std::string& p_strInteresado,
                                   const std::string& p_strAdministracion, const std::string& p_strImpresora,
                                   const std::string& p_strIdioma);

  enum class Respuesta { SinErrorGrave, ErrorGrave, Incompleta };
  // The print module's answer: a "GRV" record anywhere is a grave error; a
  // missing or unreadable file, a format that does not load, no record, a
  // last line cut short, or an exit status other than 0 without a grave
  // record is no answer at all.
  // p_booImpresa, when given, says whether a record reports the declaration
  // printed ("098").
  Respuesta LeerRespuesta(const std::string& p_strErrores, const std::string& p_strFormato,
                          int p_intEstado, bool* p_booImpresa = nullptr);
  void MostrarFicheroErrores(const std::string& p_strErrores);

  // Starts the program with the one argument, no shell, and waits for its
  // end; meanwhile the windows keep painting, take no input and show the
  // busy cursor. False when it could not start, the wait failed or a signal
  // ended it; p_intEstado gets its exit status.
  static bool booLanzarProceso(const std::string& p_strPrograma, const std::string& p_strArgumento,
                               int* p_intEstado = nullptr);

 private:
  bool booImprimirEn(const std::string& p_strCarpeta, const std::string& p_strIdioma, DatosDeclaracion& p_Datos);
  bool booGrupo(plat::ColRef& p_colRegistros, DatosDeclaracion& p_Datos, const std::string& p_strTipo);

  std::shared_ptr<FabricaPantallas> fabrica_;
  std::shared_ptr<EjecutorModal> ejecutor_;
};
