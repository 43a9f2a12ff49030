#include "clsConexion.h"

#include <cstdlib>

#include "helpers/FuncConversionYColecciones.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"

using plat::ColRef;
using plat::Collection;

std::string strCorchetes(const std::string& p_strNombre) {
  if (p_strNombre.find(']') != std::string::npos)
    plat::raise(plat::err::kInvalidCall, "Nombre no admitido en una instrucción SQL: " + p_strNombre);
  return "[" + p_strNombre + "]";
}

std::string strNormal(const std::string& p_str) { return plat::UCase(plat::Trim(p_str)); }

ColRef AgruparFilas(const ColRef& p_Filas, const std::string& p_strNombre) {
  ColRef grupo = Collection::create();
  while (p_Filas->Count() > 0) {
    ColRef fila = plat::asCollection(p_Filas->Item(1));
    if (strNormal(plat::CStr(fila->Item(1))) != p_strNombre) break;
    fila->Remove(1);
    grupo->Add(fila);
    p_Filas->Remove(1);
  }
  return grupo;
}

namespace {

// An optional "-", digits, and at most one "." followed by digits.
bool esNumero(const std::string& s) {
  size_t i = 0, n = s.size();
  if (i < n && s[i] == '-') ++i;
  size_t enteros = 0;
  while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++enteros;
  if (enteros == 0) return false;
  if (i < n && s[i] == '.') {
    ++i;
    size_t decimales = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') ++i, ++decimales;
    if (decimales == 0) return false;
  }
  return i == n;
}

std::string entreComillas(const std::string& s) {
  std::string r(1, '\'');
  r += plat::Replace(s, "'", "''");
  r += '\'';
  return r;
}

// A stored number is read whole; one longer than its property allows is
// reported rather than cut.
std::int32_t lngLeido(const std::string& p_strTexto, std::int32_t p_lngLongitud) {
  std::int32_t valor = lngBAS_MEM_Long(p_strTexto, 0);
  if (p_lngLongitud > 0) {
    std::string cifras = std::to_string(std::llabs(static_cast<long long>(valor)));
    if (static_cast<std::int32_t>(cifras.size()) > p_lngLongitud)
      plat::MsgBox("El valor '" + plat::Trim(p_strTexto) + "' es más largo que la longitud " +
                       std::to_string(p_lngLongitud) + " de su propiedad.",
                   plat::style::kInformation, "(long) BAS -> MEM");
  }
  return valor;
}

const char* const kTitulos[] = {"", "Generar Insert", "Generar Update", "Generar Delete", "Generar Select"};

}  // namespace

// ---------------------------------------------------------------- column

bool clsConexionCampo::booCargarPropiedades(const std::string& p_strConexion, const std::string& p_strTabla,
                                            const ColRef& p_col) {
  bool ok = true;
  bool trapOk = plat::trapped("Cargar Propiedades", [&] {
    strNombre_ = strNormal(plat::CStr(p_col->Item(1)));
    booClave_ = strNormal(plat::CStr(p_col->Item(2))) == "S";
    strObjeto_ = strNormal(plat::CStr(p_col->Item(3)));
    strPropiedad_ = strNormal(plat::CStr(p_col->Item(4)));
    strTipo_ = strNormal(plat::CStr(p_col->Item(5)));
    strNombreSQL();  // a name that cannot be written in SQL is refused here
    if (strTipo_ != "TXT" && strTipo_ != "NUM" && strTipo_ != "FEC") {
      plat::MsgBox("Tipo de campo de conexión incorrecto: " + p_strConexion + "," + p_strTabla + "," + strNombre_ +
                       " de tipo '" + strTipo_ + "'",
                   plat::style::kInformation, "Carga de Campo");
      ok = false;
    }
  });
  return ok && trapOk;
}

std::string clsConexionCampo::strValorBAS(const DatosDeclaracion& p_Valores, clsgestorObjetos& p_GestorObjetos,
                                          bool& p_booLeido) {
  plat::Variant valor;
  bool leido = plat::trapped("strValorBAS", [&] {
    if (!p_Valores) plat::raise(plat::err::kObjectNotSet);
    ColRef instancia = plat::asCollection(p_Valores->Item(strObjeto_));
    valor = instancia->Item(strPropiedad_);
  });
  if (!leido) {
    // Writing NULL in its place would wipe what is stored: the statement fails.
    p_booLeido = false;
    return "NULL";
  }
  std::int32_t n = p_GestorObjetos.lngNumero(strObjeto_, strPropiedad_);
  std::string texto = strMEM_BAS(valor, n);
  if (texto.empty()) return "NULL";
  if (strTipo_ == "NUM") return esNumero(texto) ? texto : entreComillas(texto);
  if (strTipo_ == "FEC") {
    std::string fecha = strFechaNormal_BAS(texto);
    return fecha.empty() ? "NULL" : entreComillas(fecha);
  }
  return entreComillas(texto);
}

// ---------------------------------------------------------------- table

std::string clsConexionTabla::strUnirPartes(const std::string& a, const std::string& b, const std::string& separador) {
  std::string ta = plat::Trim(a), tb = plat::Trim(b);
  if (tb.empty()) return ta;
  return ta + (ta.empty() ? "" : separador) + tb;
}

bool clsConexionTabla::booCargarTabla(const std::string& p_strConexion, const std::string& p_strTabla,
                                      const ColRef& p_Datos) {
  bool ok = true;
  bool trapOk = plat::trapped("Cargar Tabla", [&] {
    colCamposTabla_->Clear();
    strConexion_ = p_strConexion;
    strNombre_ = p_strTabla;
    strNombreSQL();
    while (p_Datos->Count() > 0) {
      auto campo = std::make_shared<clsConexionCampo>();
      if (campo->booCargarPropiedades(strConexion_, strNombre_, plat::asCollection(p_Datos->Item(1)))) {
        if (!plat::trapped("Cargar Tabla", [&] { colCamposTabla_->Add(campo, campo->strNombre()); })) ok = false;
      } else {
        ok = false;
      }
      p_Datos->Remove(1);
      if (!ok) break;
    }
  });
  return ok && trapOk;
}

namespace {
// a := strUnirPartes(a, b, separador), without copying a whole list that is
// already trimmed at every field of a statement.
void Unir(std::string& a, const std::string& b, const char* separador) {
  if (!a.empty() && (a.front() == ' ' || a.back() == ' ')) a = plat::Trim(a);
  const std::string tb = plat::Trim(b);
  if (tb.empty()) return;
  if (!a.empty()) a += separador;
  a += tb;
}
}  // namespace

bool clsConexionTabla::booTerminos(const DatosDeclaracion& p_Valores, clsgestorObjetos& p_GestorObjetos,
                                   std::string& p_strColumnas, std::string& p_strValores, std::string& p_strSet,
                                   std::string& p_strClave, std::string& p_strClaveVacia) {
  bool leido = true;
  for (const auto& e : *colCamposTabla_) {
    auto campo = e.item.as<clsConexionCampo>();
    std::string nombre = campo->strNombreSQL();
    std::string literal = campo->strValorBAS(p_Valores, p_GestorObjetos, leido);
    std::string termino = nombre + "=" + literal;
    Unir(p_strColumnas, nombre, ", ");
    Unir(p_strValores, literal, ", ");
    if (campo->booClave()) {
      Unir(p_strClave, termino, " AND ");
      if (literal == "NULL" && p_strClaveVacia.empty()) p_strClaveVacia = nombre;
    } else {
      Unir(p_strSet, termino, ", ");
    }
  }
  return leido;
}

namespace {
// Runs a table's generator: the text is handed out only when nothing failed.
template <class F>
bool generar(const char* titulo, std::string& p_strSQL, F cuerpo) {
  p_strSQL.clear();
  std::string sql;
  bool hecho = false;
  bool ok = plat::trapped(titulo, [&] { hecho = cuerpo(sql); });
  if (!ok || !hecho) return false;
  p_strSQL = sql;
  return true;
}
}  // namespace

bool clsConexionTabla::booGenerarINSERT(const DatosDeclaracion& p_Valores, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
  return generar(kTitulos[tipo_sql::kInsert], p_strSQL, [&](std::string& sql) {
    std::string columnas, valores, set, clave, vacia;
    if (!booTerminos(p_Valores, p_GestorObjetos, columnas, valores, set, clave, vacia)) return false;
    sql = "INSERT INTO " + strNombreSQL() + " (" + columnas + ") VALUES (" + valores + ")";
    return true;
  });
}

bool clsConexionTabla::booGenerarUPDATE(const DatosDeclaracion& p_Valores, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
  return generar(kTitulos[tipo_sql::kUpdate], p_strSQL, [&](std::string& sql) {
    std::string columnas, valores, set, clave, vacia;
    if (!booTerminos(p_Valores, p_GestorObjetos, columnas, valores, set, clave, vacia)) return false;
    if (!vacia.empty()) {
      // [K]=NULL matches no row: the update would silently do nothing.
      plat::MsgBox("Clave vacía: " + vacia, plat::style::kInformation, kTitulos[tipo_sql::kUpdate]);
      return false;
    }
    sql = "UPDATE " + strNombreSQL() + " SET " + set + " WHERE " + clave;
    return true;
  });
}

bool clsConexionTabla::booGenerarSELECT(const DatosDeclaracion& p_Valores, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
  return generar(kTitulos[tipo_sql::kSelect], p_strSQL, [&](std::string& sql) {
    std::string columnas, valores, set, clave, vacia;
    if (!booTerminos(p_Valores, p_GestorObjetos, columnas, valores, set, clave, vacia)) return false;
    sql = "SELECT " + columnas + " FROM " + strNombreSQL() + " WHERE " + clave;
    return true;
  });
}

bool clsConexionTabla::booGenerarDELETE(const DatosDeclaracion& p_Valores, clsgestorObjetos& p_GestorObjetos,
                                        std::string& p_strSQL) {
  return generar(kTitulos[tipo_sql::kDelete], p_strSQL, [&](std::string& sql) {
    std::string columnas, valores, set, clave, vacia;
    if (!booTerminos(p_Valores, p_GestorObjetos, columnas, valores, set, clave, vacia)) return false;
    if (!vacia.empty()) {
      plat::MsgBox("Clave vacía: " + vacia, plat::style::kInformation, kTitulos[tipo_sql::kDelete]);
      return false;
    }
    sql = "DELETE FROM " + strNombreSQL() + " WHERE " + clave;
    return true;
  });
}

bool clsConexionTabla::booGenerarCONSULTA(const DatosDeclaracion& p_Valores, const ColRef& p_CamposOrden,
                                          const ColRef& p_CamposWhere, clsgestorObjetos& p_GestorObjetos,
                                          std::string& p_strSQL) {
  return generar("Generar CONSULTA", p_strSQL, [&](std::string& sql) {
    std::string columnas;
    for (const auto& e : *colCamposTabla_) columnas = strUnirPartes(columnas, e.item.as<clsConexionCampo>()->strNombreSQL(), ", ");

    std::string condicion;
    bool leido = true;
    if (p_CamposWhere) {
      for (const auto& e : *p_CamposWhere) {
        ColRef item = plat::asCollection(e.item);
        std::string campo = plat::CStr(item->Item("CAMPO"));
        std::string operador = plat::CStr(item->Item("OPERADOR"));
        // Column and operator come from outside: only what the table maps
        // and the plain comparisons go into the text.
        auto columna = colCamposTabla_->ItemAs<clsConexionCampo>(campo);
        static const char* const kOperadores[] = {"=", "<>", "<", ">", "<=", ">="};
        bool admitido = false;
        for (const char* o : kOperadores) admitido = admitido || plat::Trim(operador) == o;
        if (!admitido) plat::raise(plat::err::kInvalidCall, "Operador no admitido: " + operador);
        std::string literal = columna->strValorBAS(p_Valores, p_GestorObjetos, leido);
        if (literal != "NULL") condicion = strUnirPartes(condicion, campo + " " + operador + " " + literal, " AND ");
      }
    }
    if (!leido) return false;
    std::string orden;
    if (p_CamposOrden) {
      for (const auto& e : *p_CamposOrden) {
        std::string item = plat::CStr(e.item);
        std::string nombre = plat::Trim(item);
        if (nombre.size() >= 2 && nombre.front() == '[' && nombre.back() == ']') nombre = nombre.substr(1, nombre.size() - 2);
        if (nombre.find_first_of("[]") != std::string::npos || !colCamposTabla_->Exists(nombre))
          plat::raise(plat::err::kInvalidCall, "Columna de ordenación no admitida: " + item);
        orden = strUnirPartes(orden, item, ", ");
      }
    }
    sql = plat::Trim("SELECT DISTINCT " + columnas + " FROM " + strNombreSQL() +
                     (condicion.empty() ? "" : " WHERE " + condicion) + (orden.empty() ? "" : " ORDER BY " + orden));
    return true;
  });
}

bool clsConexionTabla::booBAS_MEM(const ColRef& p_BAS, const DatosDeclaracion& p_MEM,
                                  clsgestorObjetos& p_GestorObjetos) {
  bool ok = true;
  long i = 0;
  for (const auto& e : *colCamposTabla_) {
    ++i;
    auto campo = e.item.as<clsConexionCampo>();
    bool columnaOk = plat::trapped("BAS->MEM", [&] {
      if (!p_BAS || !p_MEM) plat::raise(plat::err::kObjectNotSet);
      std::string texto = plat::CStr(p_BAS->Item(i));
      const std::string& objeto = campo->strObjeto();
      const std::string& propiedad = campo->strPropiedad();
      std::string tipo = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
      std::int32_t n = p_GestorObjetos.lngNumero(objeto, propiedad);
      plat::Variant valor;
      if (tipo == "CUR") {
        valor = curBAS_MEM_Currency(texto, n, InformeDesbordamiento::FormarCurrency);
      } else if (tipo == "LNG") {
        valor = lngLeido(texto, n);
      } else if (tipo == "BOO") {
        valor = booBAS_MEM_Boolean(texto);
      } else if (tipo == "STR") {
        valor = strBAS_MEM_String(texto, n, campo->strTipo());
      } else {
        plat::MsgBox("Error en el tipo de la propiedad '" + propiedad + "' del objeto '" + objeto + "', el tipo '" +
                         tipo + "' no es tratable.",
                     plat::style::kInformation, "Gestor de Conexiones SQL");
        valor = std::string();
      }
      ValoresObjeto instancia = plat::asCollection(p_MEM->Item(objeto));
      p_GestorObjetos.AsignarValor(objeto, propiedad, valor, instancia);
    });
    if (!columnaOk) ok = false;
  }
  return ok;
}

void clsConexionTabla::DisenoBaseDatos(const ColRef& p_Lista) {
  plat::trapped("Diseño Base Datos", [&] {
    ColRef entrada = Collection::create();
    entrada->Add(strNombreSQL(), "TABLA");
    ColRef campos = Collection::create();
    entrada->Add(campos, "CAMPOS");
    for (const auto& e : *colCamposTabla_)
      plat::trapped("Diseño Base Datos", [&] { campos->Add(e.item.as<clsConexionCampo>()->strNombreSQL()); });
    p_Lista->Add(entrada);
  });
}

std::string clsConexionTabla::strNombreCampoBas(const std::string& p_StrObjeto, const std::string& p_strPropiedad) {
  for (const auto& e : *colCamposTabla_) {
    auto campo = e.item.as<clsConexionCampo>();
    if (campo->strObjeto() == p_StrObjeto && campo->strPropiedad() == p_strPropiedad) return campo->strNombre();
  }
  return "";
}

// ---------------------------------------------------------------- connection

bool clsConexion::booCargarConexion(const std::string& p_strConexion, const ColRef& p_Valores) {
  bool ok = true;
  bool trapOk = plat::trapped("Carga de Conexion", [&] {
    colTablasConexion_->Clear();
    strNombre_ = p_strConexion;
    while (ok && p_Valores->Count() > 0) {
      std::string tabla = strNormal(plat::CStr(plat::asCollection(p_Valores->Item(1))->Item(1)));
      ColRef grupo = AgruparFilas(p_Valores, tabla);
      auto t = std::make_shared<clsConexionTabla>();
      if (!t->booCargarTabla(strNombre_, tabla, grupo)) {
        ok = false;
        break;
      }
      colTablasConexion_->Add(t, t->strNombre());
    }
  });
  return ok && trapOk;
}

bool clsConexion::booGenerarSQL(const DatosDeclaracion& p_Datos, clsgestorObjetos& p_GestorObjetos,
                                const ColRef& p_SQL, std::int16_t p_intTipoSQL) {
  bool ok = true;
  bool trapOk = plat::trapped("Generar SQL", [&] {
    for (const auto& e : *colTablasConexion_) {
      auto tabla = e.item.as<clsConexionTabla>();
      std::string sql;
      bool hecho = false;
      switch (p_intTipoSQL) {
        case tipo_sql::kInsert: hecho = tabla->booGenerarINSERT(p_Datos, p_GestorObjetos, sql); break;
        case tipo_sql::kUpdate: hecho = tabla->booGenerarUPDATE(p_Datos, p_GestorObjetos, sql); break;
        case tipo_sql::kDelete: hecho = tabla->booGenerarDELETE(p_Datos, p_GestorObjetos, sql); break;
        case tipo_sql::kSelect: hecho = tabla->booGenerarSELECT(p_Datos, p_GestorObjetos, sql); break;
        default: plat::raise(plat::err::kInvalidCall);
      }
      if (!hecho) {
        ok = false;
        break;
      }
      p_SQL->Add(sql);
    }
  });
  return ok && trapOk;
}

void clsConexion::DisenoBaseDatos(const ColRef& p_Lista, const ColRef& p_colTablasExternas) {
  for (const auto& e : *colTablasConexion_) {
    plat::trapped("Diseño Base Datos", [&] {
      auto tabla = e.item.as<clsConexionTabla>();
      bool externa = false;
      if (p_colTablasExternas)
        for (const auto& x : *p_colTablasExternas)
          if (plat::Trim(tabla->strNombreSQL()) == std::string(1, '[').append(strNormal(plat::CStr(x.item))).append("]"))
            externa = true;
      if (!externa) tabla->DisenoBaseDatos(p_Lista);
    });
  }
}

bool clsConexion::booGenerarCONSULTA(const DatosDeclaracion& p_Valores, const ColRef& p_CamposOrden,
                                     const ColRef& p_CamposWhere, clsgestorObjetos& p_GestorObjetos,
                                     std::string& p_strSQL) {
  if (colTablasConexion_->Count() != 1) {
    plat::MsgBox("Solo pueden efectuarse consultas sobre conexiones con una sola tabla.", plat::style::kInformation,
                 "Desarrollo");
    return false;
  }
  return colTablasConexion_->ItemAs<clsConexionTabla>(1)->booGenerarCONSULTA(p_Valores, p_CamposOrden, p_CamposWhere,
                                                                             p_GestorObjetos, p_strSQL);
}

plat::Variant clsConexion::booBAS_MEM(const ColRef& p_BAS, const DatosDeclaracion& p_MEM,
                                      clsgestorObjetos& p_GestorObjetos) {
  if (colTablasConexion_->Count() != 1) {
    plat::MsgBox("Solo pueden efectuarse recuperaciones de datos conexiones con una sola tabla.",
                 plat::style::kInformation, "Desarrollo");
    return plat::Variant(false);
  }
  return plat::Variant(colTablasConexion_->ItemAs<clsConexionTabla>(1)->booBAS_MEM(p_BAS, p_MEM, p_GestorObjetos));
}

std::string clsConexion::strNombreCampoBas(const std::string& p_StrObjeto, const std::string& p_strPropiedad) {
  if (colTablasConexion_->Count() == 0) return "";
  return colTablasConexion_->ItemAs<clsConexionTabla>(1)->strNombreCampoBas(p_StrObjeto, p_strPropiedad);
}
