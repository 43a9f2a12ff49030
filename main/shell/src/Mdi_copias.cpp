// The utilities menu's backup and restore and the help menu's two commands.
#include "backup/clsGestorCopiaSeguridad.h"
#include "backup/comprobacion.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "forms/forms.h"
#include "help/clsGestorAyuda.h"
#include "mapping/clsGestorConexSQL.h"
#include "helpers/ZEL_FIC.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/files.h"
#include "shell/F_ATTCON.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "shell/Vecinos.h"

namespace {

// This name is joined to the working folder to find the live database, and it is also the file
// entered in the backup.
constexpr const char* kBaseDatos = "Orvane_BDE.MDB";
constexpr std::int16_t kEjercicio = 2003;

// With the constant above this gives COP_036_2003. Making and restoring a copy both pass this key
// to the backup manager, so a change here affects both directions.
std::string Clave() { return "COP_036_" + std::to_string(kEjercicio); }

// A restored database must be one this program starts with: the schema the
// reference database keeps for it, and the design the mappings expect.
std::string strNoArrancaria(const std::string& p_strBD, const std::string& p_strIdioma) {
  // Gives an empty string when the database at p_strBD is acceptable, otherwise the reason in the
  // user's language. The schema comparison runs first, and only a file that passes it is opened
  // for the design check.
  std::vector<sotavo::ObjetoEsquema> esquema;
  plat::ColRef filas = plat::Collection::create();
  // An unreadable or empty schema list raises an error, so a copy is never compared against
  // nothing.
  if (!goInterfazLectura ||
      !goInterfazLectura->booRecuperarDatosSQL("SELECT TIPO, NOMBRE, SQL FROM ESQUEMA_BDE", filas) ||
      filas->Count() == 0)
    plat::raise(plat::err::kPathFileAccess, "No se pudo leer el diseño de la base de datos de usuario.");
  // A null column becomes empty text, so each row still gives a complete three-part entry.
  auto texto = [](const plat::Variant& v) { return v.isNull() ? std::string() : plat::CStr(v); };
  for (long i = 1; i <= filas->Count(); ++i) {
    plat::ColRef f = plat::asCollection(filas->Item(i));
    esquema.push_back({texto(f->Item(1)), texto(f->Item(2)), texto(f->Item(3))});
  }
  std::string motivo = sotavo::strEsquemaDistinto(p_strBD, esquema, p_strIdioma);
  if (!motivo.empty()) return motivo;
  clsInterfazAlmacDAO36 restaurada;
  // Without the mapping manager the expression stops before connecting, and the copy is refused
  // with the design message.
  bool bueno = goGestorConexSQL && restaurada.booConectar(p_strBD, false, true);
  if (bueno) {
    plat::ColRef diseno = plat::Collection::create();
    goGestorConexSQL->DisenoBaseDatos(diseno);
    bueno = plat::CBool(restaurada.booValidarDisenoBaseDatos(diseno));
  }
  // This runs whether or not the design matched, so a normal return leaves no connection of this
  // object on the copy.
  restaurada.CerrarBD();
  if (bueno) return "";
  return p_strIdioma == "E" ? "Segurtasun kopiaren datu baseak ez du programak behar duen diseinua."
                            : "La base de datos de la copia de seguridad no tiene el diseño que el programa necesita.";
}

// The children hold the old database's state; a restore must not leave them
// showing it, and the summary writes its marks on unload.
bool booCerrarHijas() {
  // The walk stops at the first loaded child that refuses to unload, and the restore is then
  // dropped. Children already unloaded by then stay closed.
  for (const auto& f : plat::forms::Forms())
    if (f->isMDIChild() && f->loaded() && !f->unload()) return false;
  return true;
}

}  // namespace

// The tail is appended as it comes, so the caller supplies any separator, as the backup does with
// the space before the file name.
void Mdi::Mensaje(std::int32_t p_lngNumero, const std::string& p_strCola) {
  plat::MsgBox(ObtenerMensaje("PAN", p_lngNumero, m_strIdioma) + p_strCola, plat::style::kInformation, caption());
}

// Both directions share one sequence: exclusive access, closing the connection, locking the file,
// the copy or restore, shared access, unlocking and reopening. A refusal in the middle only clears
// seguir, so the steps that give access back still run.
void Mdi::CopiaSeguridad(bool p_booRestaurar) {
  plat::Trap t(p_booRestaurar ? "Recuperar Copia Seguridad" : "Hacer copia seguridad");
  const std::string bd = strComponerRuta(gstrCarpetaTrabajo, kBaseDatos);
  // Held from the close to the reopen: no connection of any process, with or
  // without the network mode, may have the file open meanwhile.
  plat::db::ExclusiveLock cerrojo;
  // The starting values matter. A failed request for exclusive access leaves exclusivo false and
  // counts as refused, while compartido stays true on that path because shared access was not
  // given up, so the final check does not close the program.
  bool exclusivo = false;
  bool compartido = true;
  t.step([&] { exclusivo = goGestorRed->booConectarAccesoExclusivo(); });
  if (!exclusivo) {
    Mensaje(6);
  } else {
    bool seguir = true;
    if (p_booRestaurar) t.step([&] { seguir = booCerrarHijas(); });
    if (seguir) {
      // The program's own connection has to go before the lock is requested, since the lock
      // excludes it too.
      t.step([&] { goInterfazEscritura->CerrarBD(); });
      try {
        cerrojo.acquire(bd);
      } catch (const plat::Error&) {
        // A file that cannot be locked is reported like refused exclusive access, and control goes
        // on to restoring shared access.
        seguir = false;
        Mensaje(6);
      }
    }
    // An interrupted transaction's journal would be lost or misapplied.
    if (seguir && plat::fs::exists(bd + "-journal")) {
      seguir = false;
      Mensaje(p_booRestaurar ? 10 : 9);
    }
    if (seguir) {
      t.step([&] {
        clsGestorCopiaSeguridad gestor;
        gestor.strIdioma(m_strIdioma);
        gestor.strClave(Clave());
        gestor.strRuta(gstrCarpetaTrabajo);
        if (!p_booRestaurar) {
          gestor.strModelo("036");
          gestor.intEjercicio(kEjercicio);
        }
        // This return leaves only the lambda. Shared access and the reopening still follow.
        if (!gestor.booAgregarFichero("", kBaseDatos)) return;
        bool cancelado = false;
        if (p_booRestaurar) {
          // The callback gives the reason for refusing a restored file, or empty text to accept
          // it. It captures this for the language, and the manager holding it lives only inside
          // this step.
          gestor.ComprobacionRestaurada([this](const std::string& p) { return strNoArrancaria(p, m_strIdioma); });
          // A cancelled restore that returns true shows neither the failure nor the success
          // message; the backup branch follows the same rule.
          if (!gestor.booRestaurar(cancelado))
            Mensaje(10);
          else if (!cancelado)
            Mensaje(8);
        } else {
          std::string fichero;
          if (!gestor.booSalvar(fichero, cancelado))
            Mensaje(9);
          else if (!cancelado)
            Mensaje(7, " " + fichero);
        }
      });
    }
    // Set to false first, so that an exception in the next step also counts as not having regained
    // shared access.
    compartido = false;
    t.step([&] { compartido = goGestorRed->booConectarAccesoCompartido(); });
  }
  // The lock has to be released before the connection below, because it would keep the program's
  // own connection out as well.
  cerrojo.release();
  bool abierta = false;
  t.step([&] { abierta = goInterfazEscritura->booConectar(bd, false, false); });
  if (!compartido || !abierta) {
    // Running on without the database would fail at every step.
    plat::MsgBox("No se pudo volver a abrir la base de datos. El programa se cerrará.", plat::style::kInformation,
                 std::string("Harreldun"));
    unload();
  }
}

// Opens the help on its "Normativa" topic with an empty bookmark. A failure is swallowed, so the
// menu command then simply does nothing more.
void Mdi::AyudaIndice() {
  plat::silently([&] {
    clsGestorAyuda ayuda;
    ayuda.strRuta(strComponerRuta(plat::fs::programFolder(), "_html"));
    std::string marcador;
    ayuda.MostrarAyuda("Normativa", m_strIdioma, marcador);
  });
}

void Mdi::AtencionConsultas() {
  plat::silently([&] {
    auto f = plat::forms::Form::make<F_ATTCON>();
    f->strIdioma(m_strIdioma);
    static const char* const kClaves[] = {"KRO_HOR_LJ",    "KRO_HOR_V",    "KRO_TEL",    "KRO_EMAIL",
                                          "SORVEK_HOR_LJ", "SORVEK_HOR_V", "SORVEK_TEL", "SORVEK_EMAIL"};
    // Message codes start at 1 while the array starts at 0: KRO_HOR_LJ takes message 1 of "CON"
    // and SORVEK_EMAIL message 8. The bound of 8 must follow the length of kClaves.
    for (std::int32_t i = 0; i < 8; ++i) f->strDato(kClaves[i], ObtenerMensaje("CON", i + 1, m_strIdioma));
    f->showModal(this);
  });
}
