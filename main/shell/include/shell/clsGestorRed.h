#pragma once
// The network mode: each running workstation holds a numbered slot file of
// the users folder, opens the network database shared (exclusively for
// backup and restore) and takes named locks in its table BLOQUEOS. Switched
// off by section "Configuracion Red" of an INI file of the program folder.
#include <memory>
#include <string>

#include "platform/database.h"
#include "platform/system.h"
#include "shell/Vecinos.h"

class clsGestorRed : public InterfazGestorRed {
 public:
  clsGestorRed();
  // Deletes this workstation's locks, closes the database, then gives the
  // slot up.
  ~clsGestorRed() override;

  // With the mode off, true.
  bool booConectado();
  bool booActivo();
  // Takes the users folder (trimmed; empty keeps the configured one),
  // creates it when missing and claims a slot.
  bool booInicializar(const std::string& p_strCarpetaUsuarios) override;
  bool booConectarAccesoCompartido() override;
  // Changes the open shared connection to exclusive in place; refused, the
  // shared connection stays as it was.
  bool booConectarAccesoExclusivo() override;
  bool booBloquear(const std::string& p_strObjeto, const std::string& p_strValor);
  void Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor);

  std::string strBD_RED() const { return m_strBD_RED; }
  void strBD_RED(const std::string& p_strBD) override { m_strBD_RED = p_strBD; }
  // The holder a refused lock found still running.
  std::string strUsuarioenLinea;

 private:
  void LeerConfiguracionRed();
  bool booCrearUsuario();
  bool booAbrirFicheroUsuario(const std::string& p_strNombre);
  bool booConectar(bool p_booExclusivo);
  void BorrarBloqueos(const std::string& p_strUsuario);
  std::string strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor);
  bool booUsuarioEnLinea(const std::string& p_strUsuario);
  void Desconectar();
  void LiberarUsuario();
  std::string strRutaUsuarios(const std::string& p_strNombre) const;
  void Ejecutar(const std::string& p_strSQL);

  std::string m_strBD_RED;
  bool booHabilitado = true;
  std::string strFicheroConfigRed;
  std::string strCarpetaUsuarios;
  std::string strUsuario;
  plat::sys::FileClaim intFicheroUsuario;
  std::unique_ptr<plat::db::Database> dbRed;
};

// The slot file's name a lock's holder gives ("Usuario_" and four digits
// 0001 to 9999, ".TXT", any case), spelled as the slots are; empty for any
// other text, from which no path is made.
std::string strNombreFicheroUsuario(const std::string& p_strUsuario);
