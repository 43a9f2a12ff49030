#include "shell/clsGestorRed.h"

#include <algorithm>

#include "helpers/ZEL_FIC.h"
#include "helpers/ZEL_FINI.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace {

constexpr const char* kTitulo = "Harreldun";

// A text value of a statement: quoted, inner quotes doubled.
std::string Literal(const std::string& s) {
  std::string r = "'";
  for (char c : s) r += c == '\'' ? std::string("''") : std::string(1, c);
  return r + "'";
}

std::string Normal(const std::string& s) { return plat::UCase(plat::Trim(s)); }

std::string NombreRanura(int n) {
  std::string d = std::to_string(n);
  return "Usuario_" + std::string(4 - d.size(), '0') + d + ".TXT";
}

}  // namespace

std::string strNombreFicheroUsuario(const std::string& p_strUsuario) {
  const std::string u = Normal(p_strUsuario);
  if (u.size() != 16 || u.compare(0, 8, "USUARIO_") != 0 || u.compare(12, 4, ".TXT") != 0) return {};
  int n = 0;
  for (size_t i = 8; i < 12; ++i) {
    if (u[i] < '0' || u[i] > '9') return {};
    n = n * 10 + (u[i] - '0');
  }
  return n == 0 ? std::string() : NombreRanura(n);
}

clsGestorRed::clsGestorRed() {
  plat::silently([&] { strCarpetaUsuarios = strComponerRuta(plat::fs::programFolder(), "_Usuarios"); });
  LeerConfiguracionRed();
}

clsGestorRed::~clsGestorRed() {
  plat::silently([&] { Desconectar(); });
  plat::silently([&] { LiberarUsuario(); });
}

bool clsGestorRed::booConectado() { return !booHabilitado || (dbRed && dbRed->isOpen()); }

bool clsGestorRed::booActivo() { return !booHabilitado || intFicheroUsuario.held(); }

// The first INI of the program folder whose "Habilitado" says SI or NO
// decides, in the order Windows listed them: by name, letter case aside.
void clsGestorRed::LeerConfiguracionRed() {
  std::vector<std::string> nombres;
  const std::string carpeta = plat::fs::programFolder();
  plat::silently([&] {
    for (const auto& n : plat::fs::listFolder(carpeta))
      if (n.size() > 4 && plat::UCase(n.substr(n.size() - 4)) == ".INI" &&
          plat::fs::isFile(plat::fs::join(carpeta, n)))
        nombres.push_back(n);
  });
  std::stable_sort(nombres.begin(), nombres.end(),
                   [](const std::string& a, const std::string& b) { return plat::UCase(a) < plat::UCase(b); });
  for (const auto& n : nombres) {
    const std::string fichero = strComponerRuta(carpeta, n);
    const std::string habilitado = Normal(strLeerINI(fichero, "Configuracion Red", "Habilitado", ""));
    const std::string usuarios = strLeerINI(fichero, "Configuracion Red", "Carpeta Usuarios", "");
    if (habilitado != "SI" && habilitado != "NO") continue;
    booHabilitado = habilitado == "SI";
    if (!usuarios.empty()) strCarpetaUsuarios = usuarios;
    strFicheroConfigRed = fichero;
    return;
  }
}

std::string clsGestorRed::strRutaUsuarios(const std::string& p_strNombre) const {
  return strComponerRuta(strCarpetaUsuarios, p_strNombre);
}

bool clsGestorRed::booInicializar(const std::string& p_strCarpetaUsuarios) {
  const std::string carpeta = plat::Trim(p_strCarpetaUsuarios);
  if (!carpeta.empty()) strCarpetaUsuarios = carpeta;
  plat::silently([&] {
    if (!plat::fs::isDirectory(strCarpetaUsuarios)) CrearDirectorio(strCarpetaUsuarios);
  });
  return booCrearUsuario() && booActivo();
}

bool clsGestorRed::booCrearUsuario() {
  bool creado = false;
  plat::trapped("Crear Usuario", [&] {
    if (!booHabilitado) {
      plat::MsgBox("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\nComprobar configuración en: '" +
                       strFicheroConfigRed + "'.",
                   plat::style::kExclamation, kTitulo);
      creado = true;
      return;
    }
    for (int n = 1; n <= 9999 && !creado; ++n) creado = booAbrirFicheroUsuario(NombreRanura(n));
  });
  return creado;
}

// A slot is free exactly when its claim can be taken; a file left by a
// workstation that ended abnormally is free again.
bool clsGestorRed::booAbrirFicheroUsuario(const std::string& p_strNombre) {
  bool abierto = false;
  plat::silently([&] { abierto = intFicheroUsuario.claim(strRutaUsuarios(p_strNombre)); });
  if (abierto) strUsuario = p_strNombre;
  return abierto;
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

bool clsGestorRed::booConectarAccesoExclusivo() {
  if (booConectar(true)) return true;
  booConectar(false);
  return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo) {
  bool conectado = false;
  plat::silently([&] {
    if (!booHabilitado) {
      conectado = true;
      return;
    }
    if (!booActivo()) {
      plat::MsgBox("No se puede conectar si el usuario no está dado de alta.", plat::style::kInformation);
      return;
    }
    // The open connection changes its lock in place: closing it first would
    // let another workstation take the database meanwhile.
    if (dbRed && dbRed->isOpen() && !m_strBD_RED.empty() && dbRed->path() == m_strBD_RED) {
      Desbloquear("", "");
      if (!plat::silently([&] { dbRed->setExclusive(p_booExclusivo); })) return;
    } else {
      Desconectar();
      if (m_strBD_RED.empty()) {
        plat::MsgBox("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar",
                     plat::style::kOKOnly);
        return;
      }
      if (!plat::silently([&] { dbRed = plat::db::Database::open(m_strBD_RED, p_booExclusivo, false); })) {
        Desconectar();
        return;
      }
    }
    BorrarBloqueos(p_booExclusivo ? std::string() : strUsuario);
    conectado = true;
  });
  return conectado;
}

void clsGestorRed::Ejecutar(const std::string& p_strSQL) {
  if (!dbRed || !dbRed->isOpen()) plat::raise(plat::err::kObjectNotSet);
  dbRed->execute(p_strSQL);
}

void clsGestorRed::BorrarBloqueos(const std::string& p_strUsuario) {
  plat::silently([&] {
    Ejecutar(p_strUsuario.empty() ? std::string("DELETE FROM BLOQUEOS")
                                  : "DELETE FROM BLOQUEOS WHERE USUARIO = " + Literal(p_strUsuario));
  });
}

bool clsGestorRed::booBloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
  if (!booHabilitado) return true;
  bool bloqueado = false;
  plat::silently([&] {
    const std::string objeto = Normal(p_strObjeto);
    std::string valor = Normal(p_strValor);
    if (objeto.empty()) {
      plat::MsgBox("Debe especificar el Objeto que desea bloquear.", plat::style::kExclamation, "Red");
      return;
    }
    if (valor.empty()) valor = "-";
    const std::string insertar = "INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (" + Literal(objeto) + ", " +
                                 Literal(valor) + ", " + Literal(strUsuario) + ")";
    if (plat::silently([&] { Ejecutar(insertar); })) {
      bloqueado = true;
      return;
    }
    const std::string titular = strUsuarioBloqueo(objeto, valor);
    if (Normal(titular).empty()) return;
    if (Normal(titular) == Normal(strUsuario)) {
      bloqueado = true;
      return;
    }
    if (booUsuarioEnLinea(titular)) return;
    bloqueado = plat::silently([&] { Ejecutar(insertar); });
  });
  return bloqueado;
}

std::string clsGestorRed::strUsuarioBloqueo(const std::string& p_strObjeto, const std::string& p_strValor) {
  std::string titular;
  plat::silently([&] {
    if (!dbRed || !dbRed->isOpen()) return;
    auto filas = dbRed->query("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = " + Literal(p_strObjeto) +
                              " AND VALOR = " + Literal(p_strValor));
    if (filas.rowCount() > 0) titular = filas.text(0);
    filas.close();
  });
  return titular;
}

// A holder is running while its slot is claimed. For one that is gone this
// workstation claims the slot itself while it deletes the holder's locks,
// so no new workstation takes the slot and meets them half deleted; the
// file stays (deleting a slot file someone may be opening would part it
// from its name).
bool clsGestorRed::booUsuarioEnLinea(const std::string& p_strUsuario) {
  strUsuarioenLinea.clear();
  bool enLinea = false;
  plat::silently([&] {
    const std::string nombre = strNombreFicheroUsuario(p_strUsuario);
    if (nombre.empty()) {
      // No slot file has that name: nobody can be holding it.
      BorrarBloqueos(p_strUsuario);
      return;
    }
    const std::string ruta = strRutaUsuarios(nombre);
    plat::sys::FileClaim ranura;
    if (plat::sys::isFileHeld(ruta) || !ranura.claim(ruta, false)) {
      strUsuarioenLinea = p_strUsuario;
      enLinea = true;
      return;
    }
    BorrarBloqueos(p_strUsuario);
    ranura.release();
  });
  return enLinea;
}

void clsGestorRed::Desbloquear(const std::string& p_strObjeto, const std::string& p_strValor) {
  if (!booHabilitado) return;
  plat::silently([&] {
    const std::string objeto = Normal(p_strObjeto), valor = Normal(p_strValor);
    if (objeto.empty() && valor.empty()) {
      // Without a slot there is nothing of ours; an empty holder would mean everyone's.
      if (!strUsuario.empty()) BorrarBloqueos(strUsuario);
    } else if (valor.empty()) {
      Ejecutar("DELETE FROM BLOQUEOS WHERE OBJETO = " + Literal(objeto) + " AND USUARIO = " + Literal(strUsuario));
    } else {
      Ejecutar("DELETE FROM BLOQUEOS WHERE OBJETO = " + Literal(objeto) + " AND VALOR = " + Literal(valor));
    }
  });
}

void clsGestorRed::Desconectar() {
  Desbloquear("", "");
  if (dbRed) plat::silently([&] { dbRed->close(); });
  dbRed.reset();
}

// The slot file goes while it is still claimed: once released, another
// workstation may claim it, and a delete then would take its file away.
void clsGestorRed::LiberarUsuario() {
  if (intFicheroUsuario.held()) {
    plat::silently([&] { plat::fs::removeFile(intFicheroUsuario.path()); });
    intFicheroUsuario.release();
  }
  strUsuario.clear();
}
