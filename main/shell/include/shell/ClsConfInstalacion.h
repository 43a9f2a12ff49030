#pragma once
// The installation: on a first run the user chooses a local installation or
// a network folder, into which the registered databases are copied unless
// they are there already; section "Instalacion" of the program INI keeps the
// choice and gives the working folder of every run.
#include <memory>
#include <string>
#include <vector>

#include "shell/Pantallas.h"
#include "shell/Vecinos.h"

class ClsConfInstalacion : public InterfazConfInstalacion {
 public:
  // The dialogs are shown through p_Modal.
  explicit ClsConfInstalacion(std::shared_ptr<EjecutorModal> p_Modal = EjecutorModalPredeterminado());

  void StrFicheroINI(const std::string& p_strFichero) override { m_strFicheroINI = p_strFichero; }
  std::string StrFicheroINI() const { return m_strFicheroINI; }
  // False once this run found a registered file already in the network
  // folder, unless this workstation copied it there in an earlier start that
  // failed before its end.
  bool booPrimerPuesto() override { return m_booPrimerPuesto; }
  bool booPrimeraVez() override;
  std::string strTipoInstalacion();
  // The program folder for a local installation, else "CarpetaRed" (a
  // relative one taken from the program folder), its letter case kept.
  std::string strCarpetaTrabajo() override;
  // Where this start placed its copies, or those of a failed earlier first
  // start ("CarpetaCopiada") that it found again.
  std::string strCarpetaCopiada() override { return m_strCopiasPropias; }
  void AgregarArchivosRed(const std::string& p_strArchivo) override;
  // On a first run asks and installs; on every run refuses a network
  // installation without a folder.
  bool booCompletarInstalacion() override;

 private:
  bool booInstalarArchivosRed(const std::string& p_strCarpeta);
  bool booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino);

  std::shared_ptr<EjecutorModal> m_Modal;
  std::string m_strFicheroINI;
  bool m_booPrimerPuesto = true;
  std::string m_strCopiasPropias;
  std::vector<std::string> colArchivosRed;
};

// Registers the installation and the network manager under their
// identifiers, in place of the shell's stand-ins.
void RegistrarInstalacionYRed();
