#pragma once
// The database interface: one object holds at most one open database, serves
// the storage contract from it, runs statements, loads code lists and result
// collections, reads stored queries and checks a design list.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "helpers/almacenamiento.h"
#include "platform/collection.h"
#include "platform/variant.h"

namespace plat::db {
class Database;
}
class clsSGBD;

class clsInterfazAlmacDAO36 : public InterfazAlmacenamiento {
 public:
  clsInterfazAlmacDAO36();
  ~clsInterfazAlmacDAO36() override;
  clsInterfazAlmacDAO36(const clsInterfazAlmacDAO36&) = delete;
  clsInterfazAlmacDAO36& operator=(const clsInterfazAlmacDAO36&) = delete;

  // Runs one statement fail-on-error. The number of rows it changed is left
  // in lngFilasAfectadas (and in p_lngFilasAfectadas): 0 after a failure.
  bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado);
  bool booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                      std::int32_t& p_lngFilasAfectadas);
  // The last booEjecutarSQL failed on a duplicate key.
  bool booClaveDuplicada() const;
  // Rows changed by the last booEjecutarSQL.
  std::int32_t lngFilasAfectadas() const;

  // Transactions nest: the outermost takes the write lock at once (BEGIN
  // IMMEDIATE), an inner one is a savepoint of it. While one is open the
  // failure boxes of booEjecutarSQL and of MostrarCaja wait, in their order,
  // until the outermost ends, so no lock is held while a box waits. A BEGIN
  // or COMMIT that fails (a database busy past the timeout) shows the
  // statement's box and answers false; a failed COMMIT rolls back.
  bool booIniciarTransaccion();
  bool booConfirmarTransaccion();
  bool booDeshacerTransaccion();
  int intNivelTransaccion() const { return nivel_; }
  // A box now, or held with the interface's own when a transaction is open;
  // so is the box of a read that fails inside one (booRecuperarDatosSQL).
  void MostrarCaja(const std::string& p_strTexto, int p_intEstilo, const std::string& p_strTitulo);

  bool booConectar(const std::string& p_strBD, bool p_booExclusivo, bool p_booSoloLectura);
  // The open database refuses writes (see plat::db::Database::acceptsWrites);
  // false with none open.
  bool booSoloLectura() const;

  plat::Variant booAgregarLista(const std::string& p_strNombre, const std::string& p_strCampoCodigo,
                                bool p_booCodigoNumerico, const std::string& p_strCampoDesCas,
                                const std::string& p_strCampoDesEus, const std::string& p_strCampoOrden,
                                const std::string& p_strTabla, plat::ColRef& p_Listas);

  bool booRecuperarDatosSQL(const std::string& p_strSQL, plat::ColRef& p_Datos,
                            bool p_booIndexar = false) override;

  // Stored queries are views; they take no parameters.
  bool booObtenerDatosQuery(const std::string& p_strNombreQuery, plat::ColRef& p_colParametrosQuery,
                            plat::ColRef& p_colResultado);

  bool booRecuperarDatos(plat::ColRef& p_Campos, plat::ColRef& p_Tablas, plat::ColRef& p_Opciones,
                         plat::ColRef& p_CamposOrdenacion, plat::ColRef& p_Datos) override;

  void CerrarBD();

  plat::Variant booValidarDisenoBaseDatos(plat::ColRef& p_Diseno);

  bool booCargarColeccion(plat::ColRef& p_Col, const std::string& p_strSQL, std::int32_t p_lngMaximo);

 private:
  std::string strConstruirWhere(const plat::ColRef& p_Opciones, bool& p_booCorrecto);
  bool booCrearLista(plat::ColRef& p_Lista, const plat::ColRef& p_Nombres, bool p_booCodigoNumerico);

  struct Caja {
    std::string texto;
    int estilo;
    std::string titulo;
  };
  bool booControl(const std::string& p_strSQL);
  void MostrarCajasRetenidas();

  int nivel_ = 0;
  std::vector<Caja> cajas_;
  std::unique_ptr<clsSGBD> worker_;
  std::unique_ptr<plat::db::Database> dtb_;
};
