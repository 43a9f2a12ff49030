#pragma once
// The Windows program's Jet file copied into an SQLite file, as the first
// run's import reads it (shell/ClsImportador.h, strCopiarBaseJet).
#include <cstdint>
#include <string>

namespace copia_jet {

// Exit codes of the reading program besides 0 (copied).
constexpr int kIlegible = 2;   // refused: standard output holds the reason
constexpr int kSinMemoria = 3;

// Copies every user table of the Jet file into the empty SQLite file `copia`
// in one transaction; answers the rows copied. Raises with the reason.
std::int64_t Copiar(const std::string& p_strJet, const std::string& p_strCopia);

}  // namespace copia_jet
