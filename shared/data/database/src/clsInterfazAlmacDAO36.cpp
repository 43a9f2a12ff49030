/*
 * Runs statements, transactions and reads on one owned connection, handing the SQL work to a
 * worker object. The transaction level decides what happens to message boxes: at level 0 they
 * appear at once, above it they queue until the outermost transaction ends or the database is
 * closed. booConectar has to succeed before there is a connection to work on. Code lists are built
 * on top of the general read: booAgregarLista names the fields, booCrearLista reads and keys the
 * rows, and the finished list joins the caller's collection.
 */
#include "database/clsInterfazAlmacDAO36.h"

#include <cmath>

#include "clsSGBD.h"
#include "platform/box.h"
#include "platform/database.h"
#include "platform/error.h"
#include "platform/text.h"

using plat::ColRef;
using plat::Collection;

clsInterfazAlmacDAO36::clsInterfazAlmacDAO36() : worker_(std::make_unique<clsSGBD>()) {}

clsInterfazAlmacDAO36::~clsInterfazAlmacDAO36() {
  // An exception must not leave a destructor, and CerrarBD can still have held boxes to show.
  plat::silently([&] { CerrarBD(); });
}

namespace {
constexpr const char* kTituloGrabacion = "Error de grabación en Base de Datos ";
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado) {
  if (nivel_ == 0) return worker_->booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, dtb_.get());
  // Inside a transaction the worker is told to show nothing, and the box is rebuilt here from its
  // last error so that it can be held.
  if (worker_->booEjecutarSQL(p_strSQL, false, false, dtb_.get())) return true;
  // A duplicate key needs both flags to get a box, any other failure only the first. With true and
  // false, a duplicate just answers false and the caller can ask booClaveDuplicada.
  if (p_booMensajeError && (p_booMensajeSiDuplicado || !worker_->booClaveDuplicada()))
    MostrarCaja(worker_->strUltimoError() + "\r\n\r\n" + p_strSQL, plat::style::kInformation, kTituloGrabacion);
  return false;
}

// For the transaction statements, whose failures are reported without asking the caller. The level
// at the moment of the call decides the box: a failed BEGIN at level 0 shows at once, a failed
// COMMIT at level 1 joins the queue.
bool clsInterfazAlmacDAO36::booControl(const std::string& p_strSQL) {
  if (worker_->booEjecutarSQL(p_strSQL, false, false, dtb_.get())) return true;
  MostrarCaja(worker_->strUltimoError() + "\r\n\r\n" + p_strSQL, plat::style::kInformation, kTituloGrabacion);
  return false;
}

bool clsInterfazAlmacDAO36::booIniciarTransaccion() {
  // A savepoint is named after the level it starts from: the second begin makes N1, the third N2.
  // The level rises only if the statement worked, so a begin that answered false must not be
  // paired with a commit or rollback.
  const std::string sql = nivel_ == 0 ? "BEGIN IMMEDIATE" : "SAVEPOINT N" + std::to_string(nivel_);
  if (!booControl(sql)) return false;
  ++nivel_;
  return true;
}

bool clsInterfazAlmacDAO36::booConfirmarTransaccion() {
  if (nivel_ == 0) return false;
  if (nivel_ > 1) {
    // Lowered first so that the name matches the one given at the start: from level 3 it becomes 2
    // and N2 is released. The changes then belong to the enclosing transaction and are not final
    // until its COMMIT.
    --nivel_;
    return booControl("RELEASE N" + std::to_string(nivel_));
  }
  if (!booControl("COMMIT")) {
    // Still open after a busy COMMIT: nothing of it may stay.
    worker_->booEjecutarSQL("ROLLBACK", false, false, dtb_.get());
    nivel_ = 0;
    MostrarCajasRetenidas();
    return false;
  }
  // Set to 0 before the boxes come up; code that runs while one waits must find no transaction, or
  // its own boxes would be held.
  nivel_ = 0;
  MostrarCajasRetenidas();
  return true;
}

bool clsInterfazAlmacDAO36::booDeshacerTransaccion() {
  if (nivel_ == 0) return false;
  bool ok;
  if (nivel_ > 1) {
    --nivel_;
    const std::string sp = "N" + std::to_string(nivel_);
    ok = booControl("ROLLBACK TO " + sp);
    // ROLLBACK TO undoes the changes but leaves the savepoint in place, so RELEASE has to follow.
    // It stands before "&& ok" so that it runs even if the first statement failed.
    ok = booControl("RELEASE " + sp) && ok;
    return ok;
  }
  ok = booControl("ROLLBACK");
  // The level returns to 0 whatever ROLLBACK answered. A box from its failure was queued at level
  // 1 and comes out with the others on the next line.
  nivel_ = 0;
  MostrarCajasRetenidas();
  return ok;
}

void clsInterfazAlmacDAO36::MostrarCaja(const std::string& p_strTexto, int p_intEstilo,
                                        const std::string& p_strTitulo) {
  if (nivel_ > 0) {
    cajas_.push_back({p_strTexto, p_intEstilo, p_strTitulo});
    return;
  }
  plat::MsgBox(p_strTexto, p_intEstilo, p_strTitulo);
}

void clsInterfazAlmacDAO36::MostrarCajasRetenidas() {
  std::vector<Caja> cajas;
  // Taking the queue away first means that a box added while these are on screen cannot disturb
  // the loop, and none is shown twice.
  cajas.swap(cajas_);
  for (const Caja& c : cajas) plat::MsgBox(c.texto, c.estilo, c.titulo);
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado, std::int32_t& p_lngFilasAfectadas) {
  bool ok = booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado);
  p_lngFilasAfectadas = worker_->lngFilasAfectadas();
  return ok;
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const { return worker_->booClaveDuplicada(); }

std::int32_t clsInterfazAlmacDAO36::lngFilasAfectadas() const { return worker_->lngFilasAfectadas(); }

bool clsInterfazAlmacDAO36::booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura) {
  // The previous database is closed before the new one is tried, so a failed open leaves none
  // open.
  CerrarBD();
  bool ok = false;
  plat::silently([&] {
    ok = worker_->booAbrirBaseDatos(dtb_, p_strBD, p_booExclusivo, p_booSoloLectura, p_booExclusivo);
  });
  // Keeps the rule that a null dtb_ means no open database.
  if (!ok) dtb_.reset();
  return ok;
}

bool clsInterfazAlmacDAO36::booSoloLectura() const {
  bool r = false;
  plat::silently([&] { r = dtb_ && !dtb_->acceptsWrites(); });
  return r;
}

void clsInterfazAlmacDAO36::CerrarBD() {
  // Closing ends an open transaction without its changes.
  nivel_ = 0;
  MostrarCajasRetenidas();
  plat::silently([&] {
    if (dtb_) dtb_->close();
  });
  // Outside the guarded step, so the pointer is cleared even if close raises an error.
  dtb_.reset();
}

// Joins the conditions with AND; a null or empty collection gives an empty text, meaning no
// restriction. p_booCorrecto is only ever set to false, so the caller must pass it in as true. A
// bad condition does not stop the loop, and the ones after it are still tried.
std::string clsInterfazAlmacDAO36::strConstruirWhere(const ColRef& p_Opciones, bool& p_booCorrecto) {
  std::string where;
  if (!p_Opciones) return where;
  for (long i = 1; i <= p_Opciones->Count(); ++i) {
    bool ok = plat::trapped("Construir Where", [&] {
      ColRef op = plat::asCollection(p_Opciones->Item(i));
      std::string campo = plat::CStr(op->Item("CAMPO"));
      std::string tipo = plat::CStr(op->Item("TIPO"));
      std::string valor = plat::CStr(op->Item("VALOR"));
      std::string literal;
      if (tipo == "NUMERICO") {
        // A number goes into the text unquoted: it must be nothing but a number.
        static const auto plain = [](const std::string& v) {
          // Takes an optional minus, at least one digit, and a point only with decimals after it:
          // -12.50 passes, while .5, 5., +3, 1e3 and an empty text do not.
          size_t i = 0, n = v.size();
          if (i < n && v[i] == '-') ++i;
          size_t digits = 0;
          while (i < n && v[i] >= '0' && v[i] <= '9') ++i, ++digits;
          if (i < n && v[i] == '.') {
            ++i;
            size_t dec = 0;
            while (i < n && v[i] >= '0' && v[i] <= '9') ++i, ++dec;
            if (dec == 0) return false;
          }
          return digits > 0 && i == n;
        };
        if (!plain(valor)) plat::raise(plat::err::kTypeMismatch);
        literal = valor;
      } else {
        // Every type other than NUMERICO is written as text, with inner quotes doubled so they
        // cannot end the literal: L'Est becomes 'L''Est'.
        literal.assign(1, '\'');
        literal += plat::Replace(valor, "'", "''");
        literal += '\'';
      }
      std::string termino = strNombreEntreCorchetes(campo) + "=" + literal;
      where += (where.empty() ? "" : " AND ") + termino;
    });
    if (!ok) p_booCorrecto = false;
  }
  return where;
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(ColRef& p_Campos, ColRef& p_Tablas, ColRef& p_Opciones,
                                              ColRef& p_CamposOrdenacion, ColRef& p_Datos) {
  bool ok = false;
  plat::trapped("Recuperar Datos", [&] {
    bool correcto = true;
    std::string where = strConstruirWhere(p_Opciones, correcto);
    if (!correcto) {
      // A condition that could not be written is not left out: the read fails.
      if (!p_Datos) p_Datos = Collection::create();
      // The caller gets an empty collection, not the rows of an earlier read.
      VaciarColeccion(p_Datos);
      return;
    }
    ok = worker_->booRecuperarDatos(dtb_.get(), p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos, "");
  });
  return ok;
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, ColRef& p_Datos, bool p_booIndexar) {
  if (nivel_ > 0 && dtb_) {
    // The worker would show a failed read's box at once, with the write
    // lock held: inside a transaction it waits with the others.
    try {
      // Only a trial: its result is dropped, and if it raises nothing the worker runs the
      // statement again below.
      dtb_->query(p_strSQL, true);
    } catch (...) {
      if (!p_Datos) p_Datos = Collection::create();
      VaciarColeccion(p_Datos);
      MostrarCaja(plat::currentError().description(), plat::style::kInformation, "Consulta SQL");
      return false;
    }
  }
  // Fields, tables and order stay empty because the statement arrives complete in p_strSQL.
  ColRef campos = Collection::create(), tablas = Collection::create(), orden = Collection::create();
  return worker_->booRecuperarDatos_Extendida(dtb_.get(), campos, tablas, "", orden, p_Datos, p_strSQL, p_booIndexar);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(const std::string& p_strNombreQuery, ColRef& p_colParametrosQuery,
                                                 ColRef& p_colResultado) {
  bool ok = false;
  plat::silently(
      [&] { ok = worker_->booObtenerDatosQuery(dtb_.get(), p_strNombreQuery, p_colParametrosQuery, p_colResultado); });
  return ok;
}

plat::Variant clsInterfazAlmacDAO36::booValidarDisenoBaseDatos(ColRef& p_Diseno) {
  bool ok = false;
  plat::silently([&] { ok = worker_->booValidarDisenoBaseDatos(dtb_.get(), p_Diseno); });
  return plat::Variant(ok);
}

bool clsInterfazAlmacDAO36::booCargarColeccion(ColRef& p_Col, const std::string& p_strSQL, std::int32_t p_lngMaximo) {
  bool ok = false;
  plat::silently([&] { ok = booBAS_CargarColeccion(dtb_.get(), p_Col, p_strSQL, p_lngMaximo); });
  return ok;
}

namespace {
// A numeric code's plain text: 007 is 7; a code that does not begin with a
// number is 0.
std::string codigoNumerico(const std::string& codigo) {
  double v = plat::Val(codigo);
  // Whole values below 1e15 are exact in a double and print without decimals or exponent; the
  // rest, such as 1.5, take the general conversion.
  if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return plat::CStr(plat::Variant(v));
}
}  // namespace

bool clsInterfazAlmacDAO36::booCrearLista(ColRef& p_Lista, const ColRef& p_Nombres, bool p_booCodigoNumerico) {
  ColRef filas = Collection::create();
  bool leido = plat::trapped("Crear Lista", [&] {
    if (!p_Lista) p_Lista = Collection::create();
    VaciarColeccion(p_Lista);
  });
  if (!leido) return false;
  ColRef campos = Collection::create();
  // p_Nombres goes by position: 1 to 3 are the code and the two descriptions, 4 the order field, 5
  // the table. booAgregarLista fills it in that order.
  for (long i = 1; i <= 3; ++i) campos->Add(p_Nombres->Item(i));
  ColRef tablas = Collection::create();
  tablas->Add(p_Nombres->Item(5));
  ColRef orden = Collection::create();
  orden->Add(p_Nombres->Item(4));
  // Left empty, so the whole table is read.
  ColRef opciones = Collection::create();
  // A failed read has shown its own boxes.
  if (!booRecuperarDatos(campos, tablas, opciones, orden, filas)) return false;
  return plat::trapped("Crear Lista", [&] {
    for (const auto& e : *filas) {
      ColRef fila = plat::asCollection(e.item);
      // Codes are normalised before they become keys: " ab1 " is filed as K_AB1, and a numeric 007
      // as K_7. A lookup has to use the same form.
      std::string codigo = plat::UCase(plat::Trim(plat::CStr(fila->Item(1))));
      if (p_booCodigoNumerico) codigo = codigoNumerico(codigo);
      ColRef item = Collection::create();
      item->Add(codigo, "CODIGO");
      item->Add(fila->Item(2), "DES_CAS");
      item->Add(fila->Item(3), "DES_EUS");
      p_Lista->Add(item, "K_" + codigo);
    }
  });
}

plat::Variant clsInterfazAlmacDAO36::booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                                                     bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                                                     const std::string& p_strCampoDesEus,
                                                     const std::string& p_strCampoOrden, const std::string& p_strTabla,
                                                     ColRef& p_Listas) {
  ColRef nombres = Collection::create();
  for (const auto* n : {&p_strCampoCodigo, &p_strCampoDesCas, &p_strCampoDesEus, &p_strCampoOrden, &p_strTabla})
    nombres->Add(*n);
  ColRef lista = Collection::create();
  // The list is complete before p_Listas is touched, so a failed load adds nothing to it.
  if (!booCrearLista(lista, nombres, p_booCodigoNumerico)) return plat::Variant(false);
  bool ok = plat::trapped("Agregar Lista", [&] {
    if (!p_Listas) p_Listas = Collection::create();
    p_Listas->Add(lista, plat::UCase(plat::Trim(p_strNombre)));
  });
  return plat::Variant(ok);
}
