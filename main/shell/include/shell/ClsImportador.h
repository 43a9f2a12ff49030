#pragma once
// The first run's import of the previous edition's declarants: the old user
// database found through KRO.INI (or pointed to in F_BUSCAR_BD), an SQLite
// file of this system or the previous edition's Jet (Access) database (read through a
// temporary SQLite copy), opened read-only and checked, each person loaded
// through the declarant entity (objDeclarante) and saved as a new declarant;
// then the user is told how it went. Created by identifier (ids::kImportador).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/collection.h"
#include "shell/Vecinos.h"

class ClsImportador : public InterfazImportador {
 public:
  // strRutaAplicacion joined with strNombreBaseDatosAnterior.
  std::string strFicheroMdbAnterior();

  // True also when no old file was chosen (nothing loaded). A person who
  // cannot be loaded is left out of p_Datos and reported by booCargadeTablas.
  bool booRecuperarDeclarantes(plat::ColRef& p_Datos) override;
  // Saves each loaded person with a NIF and a name, all in one transaction
  // of the user database; one line in p_colError per save that failed,
  // then one per person that could not be loaded. A person's failed save
  // takes back that person alone; a failed end of the transaction takes
  // back everyone, each then listed.
  bool booCargadeTablas(plat::ColRef& p_Datos, plat::ColRef& p_colError) override;
  // Nothing when no old file was chosen; "PAN" 47 when it could not be
  // opened, read or checked; else the counts and the failure lines.
  void MostrarResultado(const plat::ColRef& p_colError) override;

 private:
  std::string strRutaAplicacion();
  std::string strDescripcionError(const std::string& p_strClave);
  bool booAbrirYLeer(const std::string& p_strRuta, plat::ColRef& p_Datos);
  struct Intento {
    std::string nif;
    bool grabado;
  };
  // True once every save tried is in the user database; p_Intentos lists
  // each person with a NIF and a name, or whose data could not be read.
  bool booGrabarTodos(const plat::ColRef& p_Datos, std::vector<Intento>& p_Intentos);
  void GrabarPersona(InterfazDeclarante& p_Declarante, const plat::Variant& p_Datos, bool& p_booAbierta,
                     std::vector<Intento>& p_Intentos);

  enum class Resultado { SinFichero, Ilegible, Leido, Grabado };
  Resultado resultado_ = Resultado::SinFichero;
  std::vector<std::string> noCargados_;  // NIFs whose load failed
  std::int32_t grabados_ = 0;
  std::int32_t fallidos_ = 0;
};

// Puts ClsImportador in the stand-in's place.
void RegistrarImportador();

// The previous edition's Jet (Access) database as the import reads it: its user tables
// copied into a new owner-only SQLite file of the temporary folder, table
// and column names and values as in the Jet file, text columns COLLATE JET
// (texts, memos and dates as texts, yes/no as -1 and 0, currency and
// decimals as NUMERIC, floating numbers as REAL, binary values as BLOB).
// The file is read by the program "orvane-jet" of the program folder, under
// limits of time, memory and output, while the windows keep painting; a
// crash, a signal, a limit reached or a copy short of the rows it read is a
// file that cannot be read whole. Answers its path; raises kUnreadable with
// the reason when the Jet file cannot be read or copied, leaving nothing
// behind.
std::string strCopiarBaseJet(const std::string& p_strJet);
// Deletes such a copy with what the database engine left beside it.
void BorrarCopiaBaseJet(const std::string& p_strCopia);
