#pragma once
// What start-up and the main window need of the installation, the network
// mode, the first-run import and the declarant entity, reached through these
// interfaces and created by identifier (shell/Identificadores.h).
#include <string>

#include "platform/collection.h"
#include "platform/variant.h"

class InterfazAlmacenamiento;

class InterfazConfInstalacion : public plat::Object {
 public:
  virtual void AgregarArchivosRed(const std::string& p_strArchivo) = 0;
  virtual void StrFicheroINI(const std::string& p_strFichero) = 0;
  virtual bool booCompletarInstalacion() = 0;
  virtual bool booPrimeraVez() = 0;
  virtual bool booPrimerPuesto() = 0;
  virtual std::string strCarpetaTrabajo() = 0;
  // The network folder holding this workstation's own copies of the
  // databases from a first start not yet done, empty when none.
  virtual std::string strCarpetaCopiada() { return {}; }
};

// Releasing it takes the workstation out of the network mode.
class InterfazGestorRed : public plat::Object {
 public:
  virtual bool booInicializar(const std::string& p_strCarpetaUsuarios) = 0;
  virtual void strBD_RED(const std::string& p_strBD) = 0;
  virtual bool booConectarAccesoCompartido() = 0;
  virtual bool booConectarAccesoExclusivo() = 0;
};

class InterfazImportador : public plat::Object {
 public:
  plat::ObjectRef objDeclarante;
  std::string strCodigoPrograma;
  plat::ColRef colConexionImportacion = plat::Collection::create();
  std::string strConsultaRecuperacion;
  std::string strIdioma;
  std::string strNombreBaseDatosAnterior;
  // The start-up's splash, told how many persons are read and saved; none
  // outside the start-up.
  plat::ObjectRef objInicio;
  virtual bool booRecuperarDeclarantes(plat::ColRef& p_Datos) = 0;
  virtual bool booCargadeTablas(plat::ColRef& p_Datos, plat::ColRef& p_Errores) = 0;
  // Tells the user how the import went; nothing when there is nothing to tell.
  virtual void MostrarResultado(const plat::ColRef& p_Errores) = 0;
};

class InterfazDeclarante : public plat::Object {
 public:
  // Empties p_Datos and makes it a new "DECLARANTE" with its defaults.
  virtual bool booNUEVO(plat::ColRef& p_Datos) = 0;
  // What the first-run import asks of the declarant: a person read from the
  // old database into a new "DECLARANTE" of p_Datos, then saved. A declarant
  // without them imports nobody.
  virtual bool booIMPORTACION_BAS_MEM(plat::ColRef& p_Datos, const std::string& p_strNif,
                                      const plat::ColRef& p_colConexion, InterfazAlmacenamiento* p_Interfaz,
                                      const std::string& p_strIdioma) {
    return false;
  }
  virtual bool booMEM_BAS(plat::ColRef& p_Datos, bool p_booAlta, bool p_booAltaPersona,
                          const std::string& p_strIdioma) {
    return false;
  }
};

// Registers the stand-ins under the identifiers: a local installation, a
// network manager granting both accesses without a warning, an importer that
// finds nothing, a declarant made by the object manager and the two lists as
// empty child windows. A later registration replaces them.
void RegistrarVecinosProvisionales();
