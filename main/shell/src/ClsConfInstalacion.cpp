#include "shell/ClsConfInstalacion.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "helpers/ZEL_FIC.h"
#include "helpers/ZEL_FINI.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/text.h"
#include "shell/F_RED.h"
#include "shell/F_RUTA_BD.h"
#include "shell/Identificadores.h"
#include "shell/clsGestorRed.h"

namespace {

constexpr const char* kSeccion = "Instalacion";
// The network folder this workstation copied the databases into during a
// first start that failed (the start-up writes it then, and clears it once a
// first start is done).
constexpr const char* kCarpetaCopiada = "CarpetaCopiada";

// The hourglass while the databases are copied.
class Espera {
 public:
  Espera() : activa_(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (activa_) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Espera() {
    if (activa_) QGuiApplication::restoreOverrideCursor();
  }
  Espera(const Espera&) = delete;
  Espera& operator=(const Espera&) = delete;

 private:
  bool activa_;
};

}  // namespace

ClsConfInstalacion::ClsConfInstalacion(std::shared_ptr<EjecutorModal> p_Modal) : m_Modal(std::move(p_Modal)) {}

bool ClsConfInstalacion::booPrimeraVez() {
  bool primera = false;
  plat::silently([&] { primera = plat::UCase(strLeerINI(m_strFicheroINI, kSeccion, "PrimeraVez", "S")) == "S"; });
  return primera;
}

std::string ClsConfInstalacion::strTipoInstalacion() {
  std::string tipo;
  plat::silently([&] { tipo = plat::UCase(strLeerINI(m_strFicheroINI, kSeccion, "TipoInstalacion", "LOCAL")); });
  return tipo;
}

std::string ClsConfInstalacion::strCarpetaTrabajo() {
  std::string carpeta;
  plat::silently([&] {
    const std::string programa = plat::fs::programFolder();
    if (strTipoInstalacion() == "LOCAL") {
      carpeta = programa;
      return;
    }
    carpeta = strLeerINI(m_strFicheroINI, kSeccion, "CarpetaRed", programa);
    if (!carpeta.empty() && carpeta.front() != '/') carpeta = strComponerRuta(programa, carpeta);
  });
  return carpeta;
}

void ClsConfInstalacion::AgregarArchivosRed(const std::string& p_strArchivo) {
  plat::trapped("Agregar Archivo Red", [&] {
    if (!p_strArchivo.empty()) colArchivosRed.push_back(p_strArchivo);
  });
}

bool ClsConfInstalacion::booCompletarInstalacion() {
  plat::Trap t("Completar Instalacion");
  t.step([&] {
    if (!booPrimeraVez()) return;
    m_strCopiasPropias = strLeerINI(m_strFicheroINI, kSeccion, kCarpetaCopiada, "");
    bool red = false;
    std::string carpeta;
    for (bool final = false; !final;) {
      auto tipo = plat::forms::Form::make<F_RED>();
      m_Modal->Mostrar(*tipo);
      red = tipo->booRed;
      tipo.reset();
      if (!red) break;
      auto ruta = plat::forms::Form::make<F_RUTA_BD>(m_Modal);
      m_Modal->Mostrar(*ruta);
      if (ruta->booAceptado && booInstalarArchivosRed(ruta->strRuta)) {
        carpeta = ruta->strRuta;
        final = true;
      }
    }
    // Where nobody else works, the user's data are the user's alone.
    if (!red)
      for (const auto& archivo : colArchivosRed)
        if (plat::fs::isFile(archivo) && !plat::fs::settleFile(archivo)) plat::raise(plat::err::kPermissionDenied);
    EscribirINI(m_strFicheroINI, kSeccion, "TipoInstalacion", red ? "RED" : "LOCAL");
    EscribirINI(m_strFicheroINI, kSeccion, "CarpetaRed", red ? carpeta : std::string());
  });
  // A blank network folder would have every database opened relative to
  // whatever the current folder is: a "network" workstation working alone.
  t.then([&] {
    if (strTipoInstalacion() == "LOCAL" || !plat::Trim(strCarpetaTrabajo()).empty()) return;
    plat::raise(plat::err::kInvalidCall, "No se ha indicado la carpeta de red (clave CarpetaRed de la sección "
                                         "Instalacion de '" + m_strFicheroINI + "').");
  });
  return t.ok();
}

bool ClsConfInstalacion::booInstalarArchivosRed(const std::string& p_strCarpeta) {
  Espera espera;
  bool copiado = true;
  plat::Trap t("Instalar Archivos de Red");
  t.step([&] {
    bool propias = !m_strCopiasPropias.empty() && plat::UCase(m_strCopiasPropias) == plat::UCase(p_strCarpeta);
    for (const auto& origen : colArchivosRed) {
      const std::string destino = strComponerRuta(p_strCarpeta, strExtraerArchivo(origen));
      if (booExisteFichero(destino)) {
        // Copies of this workstation's own unfinished first start are its own.
        if (!propias) m_booPrimerPuesto = false;
        continue;
      }
      if (!booCopiarArchivoRed(origen, destino)) {
        copiado = false;
        return;
      }
      if (m_booPrimerPuesto && !propias) {
        m_strCopiasPropias = p_strCarpeta;
        propias = true;
      }
    }
  });
  return copiado && t.ok();
}

// The copy is made under a temporary name beside the target and only then
// given the real one, which must still be free: a copy cut short never
// stands as a database every workstation would open, and a workstation
// that got there first keeps its file.
bool ClsConfInstalacion::booCopiarArchivoRed(const std::string& p_strOrigen, const std::string& p_strDestino) {
  std::string temporal;
  std::string motivo;
  bool copiado = false;
  try {
    temporal = plat::sys::tempFileName(plat::fs::parentOf(p_strDestino), "ORV");
    if (!plat::fs::isFile(p_strOrigen)) plat::raise(plat::err::kFileNotFound);
    // The copy keeps the bits and group the folder gives what is made in it:
    // the group's where a group shares the folder, else the user's alone.
    if (!plat::fs::copyContent(p_strOrigen, temporal)) plat::raise(plat::err::kPathFileAccess);
    if (!plat::fs::syncFile(temporal)) plat::raise(plat::err::kPathFileAccess);
    switch (plat::fs::placeNew(temporal, p_strDestino, &motivo)) {
      case plat::fs::Placed::Done:
        temporal.clear();
        plat::fs::syncFolder(plat::fs::parentOf(p_strDestino));
        break;
      case plat::fs::Placed::NameTaken:
        // Another workstation installed it meanwhile: its copy stands.
        m_booPrimerPuesto = false;
        break;
      case plat::fs::Placed::Failed: plat::raise(plat::err::kPathFileAccess, motivo);
    }
    copiado = true;
  } catch (...) {
    const plat::Error e = plat::currentError();
    plat::MsgBox(e.description() + "\r\nOrigen: " + p_strOrigen + "\r\nDestino: " + p_strDestino,
                 plat::style::kInformation, "Copiar Archivo de Red");
  }
  if (!temporal.empty()) plat::silently([&] { plat::fs::removeFile(temporal); });
  return copiado;
}

void RegistrarInstalacionYRed() {
  plat::registerClass(ids::kConfInstalacion, [] { return std::make_shared<ClsConfInstalacion>(); });
  plat::registerClass(ids::kGestorRed, [] { return std::make_shared<clsGestorRed>(); });
}
