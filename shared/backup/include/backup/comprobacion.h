#pragma once
// What a restored user database must be before it replaces the one in use:
// the program would otherwise fail to start, or run what it carries.
#include <string>
#include <vector>

namespace sotavo {

// "" when the database is kept in the rollback journal mode, as the engine
// keeps every database of the program; otherwise the reason. Read from its
// header, without opening it.
std::string strDiarioDistinto(const std::string& p_strFichero, const std::string& p_strIdioma);

// One object of a database's schema as the engine keeps it: its type
// ("table", "view", "index", "trigger"), its name and its SQL ("" for the
// indexes the engine makes itself).
struct ObjetoEsquema {
  std::string tipo, nombre, sql;
};

// "" when the database holds exactly the objects of the model, each with the
// model's SQL, no row breaks a relation and it is kept in the rollback
// journal mode; otherwise the reason, in the language given ("C" Spanish,
// "E" Basque).
std::string strEsquemaDistinto(const std::string& p_strFichero, const std::vector<ObjetoEsquema>& p_Modelo,
                               const std::string& p_strIdioma);

}  // namespace sotavo
