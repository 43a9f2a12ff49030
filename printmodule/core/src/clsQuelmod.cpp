#include "core/clsQuelmod.h"

#include "core/FuncGenerales.h"
#include "core/clsValidaciones.h"
#include "objects/clsgestorObjetos.h"
#include "output/SalidaModelo036.h"
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"
#include "wrappers/clsPDF.h"

clsQuelmod::clsQuelmod() = default;
clsQuelmod::~clsQuelmod() = default;

std::string clsQuelmod::mensaje(const std::string& codigo, const std::string& tipo) {
  return clsGestorMensajes->strMensaje(codigo, tipo, idioma_);
}

void clsQuelmod::anotar(const std::string& codigo, const std::string& tipo, const std::string& descripcion,
                        const std::string& ref, const plat::ColRef& errores) {
  clsGestorErrores->booActualizarColeccionErrores(numero_, codigo, tipo, descripcion, ref, errores);
}

std::string clsQuelmod::tipoRegistro(const std::string& linea) {
  std::string tipo;
  plat::silently([&] { tipo = clsProcesadorFicheros->strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, ""); });
  return tipo;
}

namespace {
long gravesEn(const plat::ColRef& errores) {
  long n = 0;
  for (const auto& e : *errores)
    if (plat::CStr(asCollection(e.item)->Item("TIPO")) == "GRV") ++n;
  return n;
}

// What a failed step's own trap caught.
std::string errorDe(const plat::Trap& t) { return t.lastError() ? t.lastError()->description() : std::string(); }
}  // namespace

bool clsQuelmod::booProcesarDeclaracion(std::vector<std::string>& p_Registros, const plat::ColRef& p_colErrores,
                                        const std::string& p_strReferencia, clsGestorProgreso& p_GestorProgreso) {
  plat::Trap t("Procesar Declaración");
  std::string ref = p_strReferencia;
  DatosDeclaracion datos;
  std::unique_ptr<::clsPDF> pdf;
  std::unique_ptr<SalidaDeclaracion> salida;
  bool fallo = false;
  std::string modelo;
  auto eventos = [&] {
    if (procesarEventos) procesarEventos();
  };
  auto sumar = [&] { p_GestorProgreso.curProgreso(plat::Currency{p_GestorProgreso.curProgreso().raw + 150000}); };
  // A step that fails without a grave entry of its own gets one, so that the
  // main program never reads a failed declaration as printed.
  auto paso = [&](const std::string& codigo, auto&& f) {
    if (fallo) return;
    const long antes = gravesEn(p_colErrores);
    plat::Trap pt(t.title());
    bool bien = false;
    pt.step([&] { bien = f(); });
    if (bien && pt.ok()) return;
    fallo = true;
    if (!codigo.empty() && gravesEn(p_colErrores) == antes)
      anotar(codigo, "GRV", mensaje(codigo, "GRV") + (codigo == "199" ? modelo : errorDe(pt)), ref,
             p_colErrores);
  };

  t.step([&] {
    p_GestorProgreso.curProgreso(plat::Currency{0});
    datos = plat::Collection::create();
    idioma_ = clsGestorParametros->strParametro("IDIOMA");
    pdf = std::make_unique<::clsPDF>();
    salida = fabricaSalida ? fabricaSalida() : std::make_unique<SalidaModelo036>();
    eventos();
  });
  if (!t.ok()) fallo = true;

  paso("192", [&] {
    FuncGenerales::MostrarPaso(*clsGestorMensajes, p_GestorProgreso, "150", idioma_);
    const bool ok = booComprobarFormatoRegistros(p_Registros, p_colErrores, ref);
    if (ok) sumar();
    return ok;
  });
  if (!fallo) {
    const std::string leida = FuncGenerales::strExtraerValorCampo(*clsProcesadorFicheros, p_Registros, "R04", "REFERENCIA");
    if (!plat::Trim(leida).empty()) ref = leida;
  }
  paso("192", [&] {
    FuncGenerales::MostrarPaso(*clsGestorMensajes, p_GestorProgreso, "116", idioma_);
    const bool ok = booComprobarCondicionesRegistros(p_Registros, p_colErrores, ref);
    if (ok) sumar();
    return ok;
  });
  paso("193", [&] { return FuncGenerales::booNuevaDeclaracion(*clsGestorObjetos, datos); });
  paso("194", [&] {
    FuncGenerales::MostrarPaso(*clsGestorMensajes, p_GestorProgreso, "117", idioma_);
    const bool ok = booCargarDeclaracion(p_Registros, datos, ref, p_colErrores);
    if (ok) sumar();
    return ok;
  });
  if (!fallo) FuncGenerales::VolcarObjetosTemporales(strCarpetaEstado, *clsGestorObjetos, datos);
  paso("195", [&] {
    FuncGenerales::MostrarPaso(*clsGestorMensajes, p_GestorProgreso, "118", idioma_);
    clsValidaciones v;
    v.intNumeroDeclaracionProceso(numero_);
    v.clsGestorErrores = clsGestorErrores;
    v.clsGestorObjetos = clsGestorObjetos;
    v.clsGestorMensajes = clsGestorMensajes;
    v.clsGestorParametros = clsGestorParametros;
    const bool ok = v.booValidar(*clsGestorObjetos, datos, p_colErrores);
    if (ok) sumar();
    return ok;
  });

  ContextoSalida c;
  c.clsGestorObjetos = clsGestorObjetos;
  c.clsGestorParametros = clsGestorParametros;
  c.clsGestorMensajes = clsGestorMensajes;
  c.clsProcesadorImpresion = clsProcesadorImpresion;
  c.clsProcesadorPDF_036 = clsProcesadorPDF_036;
  c.clsGestorProgreso = &p_GestorProgreso;
  c.clsPDF = pdf.get();
  c.colDatos = datos;
  c.strCarpetaEstado = strCarpetaEstado;
  c.informe.intNumeroDeclaracion = numero_;
  c.informe.strReferencia = ref;
  c.informe.colErrores = p_colErrores;
  c.informe.clsGestorErrores = clsGestorErrores;
  c.informe.clsGestorMensajes = clsGestorMensajes;
  c.informe.strIdioma = idioma_;
  if (!fallo)
    t.step([&] {
      plat::Variant v{std::string()};
      clsGestorObjetos->RecuperarValor("DECLARACION", "MODELO", v, asCollection(datos->Item("DECLARACION")));
      modelo = plat::CStr(v);
    });
  const bool es036 = modelo == "036";
  paso("171", [&] { return salida->booObtenerValoresImpresion(c); });
  paso(es036 ? "172" : "199", [&] {
    FuncGenerales::MostrarPaso(*clsGestorMensajes, p_GestorProgreso, "119", idioma_);
    return salida->booObtenerFicheroPDF(c);
  });
  paso(es036 ? "173" : "199", [&] {
    FuncGenerales::MostrarPaso(*clsGestorMensajes, p_GestorProgreso, "121", idioma_);
    return es036 && salida->booImprimirDeclaracion036(c);
  });

  t.step([&] {
    datos.reset();
    pdf.reset();
    eventos();
  });
  if (!t.ok()) fallo = true;

  plat::trapped(t.title(), [&] {
    const bool cancelado = p_GestorProgreso.booCancelado();
    if (cancelado) anotar("111", "MEN", mensaje("111", "MEN"), ref, p_colErrores);
    if (!cancelado && !fallo)
      anotar("098", "MEN", mensaje("098", "MEN"), ref, p_colErrores);
    else
      anotar("099", "MEN", mensaje("099", "MEN"), ref, p_colErrores);
  });
  return !fallo;
}

bool clsQuelmod::booComprobarFormatoRegistros(const std::vector<std::string>& lineas, const plat::ColRef& errores,
                                              const std::string& ref) {
  bool ok = true;
  if (!plat::trapped("Comprobar formato registros", [&] {
        for (const auto& linea : lineas) {
          auto mensajes = plat::Collection::create();
          if (clsProcesadorFicheros->booVerificarRegistro(linea, mensajes)) continue;
          ok = false;
          for (const auto& m : *mensajes) anotar("050", "GRV", plat::CStr(m.item), ref, errores);
        }
      }))
    return false;
  return ok;
}

bool clsQuelmod::booComprobarCondicionesRegistros(const std::vector<std::string>& lineas,
                                                  const plat::ColRef& errores, const std::string& ref) {
  std::vector<Condicion> condiciones;
  if (!plat::trapped("Comprobar condiciones registros", [&] {
        condiciones.push_back({"R01", 1, 1, mensaje("051", "GRV")});
        condiciones.push_back({"R05", 0, 1, mensaje("124", "GRV")});
      }))
    return false;
  return booVerificarCondiciones(lineas, condiciones, ref, errores);
}

bool clsQuelmod::booVerificarCondiciones(const std::vector<std::string>& lineas,
                                         const std::vector<Condicion>& condiciones, const std::string& ref,
                                         const plat::ColRef& errores) {
  bool ok = true;
  if (!plat::trapped("Añadir Condición", [&] {
        for (const auto& c : condiciones) {
          bool cumple;
          if (c.posicion > 0) {
            cumple = static_cast<size_t>(c.posicion) <= lineas.size() &&
                     tipoRegistro(lineas[static_cast<size_t>(c.posicion) - 1]) == c.tipo;
          } else {
            long n = 0;
            for (const auto& l : lineas)
              if (tipoRegistro(l) == c.tipo) ++n;
            cumple = n == c.cuenta;
          }
          if (cumple) continue;
          ok = false;
          anotar("050", "GRV", mensaje("050", "GRV") + c.mensaje, ref, errores);
        }
      }))
    return false;
  return ok;
}

bool clsQuelmod::booCargarDeclaracion(std::vector<std::string>& p_Registros, const DatosDeclaracion& p_Datos,
                                      const std::string& p_strReferencia, const plat::ColRef& p_colErrores) {
  if (idioma_.empty() && clsGestorParametros) idioma_ = clsGestorParametros->strParametro("IDIOMA");
  bool fallo = false;
  plat::trapped("Cargar Declaración", [&] {
    auto socios = plat::Collection::create(), participes = plat::Collection::create(),
         actividades = plat::Collection::create(), entidades = plat::Collection::create(),
         observaciones = plat::Collection::create();
    while (!p_Registros.empty() && !fallo) {
      const std::string linea = p_Registros.front();
      const std::string tipo = tipoRegistro(linea);
      bool ok;
      if (tipo == "R12")
        ok = booCargarRegistroGrupo(linea, p_strReferencia, "SOCIO", socios, p_colErrores);
      else if (tipo == "R13")
        ok = booCargarRegistroGrupo(linea, p_strReferencia, "PARTICIPE", participes, p_colErrores);
      else if (tipo == "R14")
        ok = booCargarRegistroGrupo(linea, p_strReferencia, "ACTIVIDAD", actividades, p_colErrores);
      else if (tipo == "R15")
        ok = booCargarRegistroGrupo(linea, p_strReferencia, "ENTIDAD", entidades, p_colErrores);
      else if (tipo == "P00MR" || tipo == "P00FE" || tipo == "P00IM" || tipo == "P00P2" || tipo == "P00TX" ||
               tipo == "P00P3")
        ok = booCargarRegistroPartida(linea, p_strReferencia, p_Datos, p_colErrores);
      else if (tipo == "R18")
        ok = booCargarRegistroOperacion(linea, p_strReferencia, p_Datos, p_colErrores);
      else if (tipo == "R19")
        ok = booCargarRegistroObservaciones(linea, observaciones);
      else {
        if (tipo == "R07" || tipo == "R08" || tipo == "R09")
          clsGestorObjetos->AsignarValor("OTROS", "PER_DAT_CENS", plat::Variant(tipo),
                                         asCollection(p_Datos->Item("OTROS")));
        ok = booCargarRegistroNormal(linea, p_strReferencia, p_Datos, p_colErrores);
      }
      if (!ok) fallo = true;
      p_Registros.erase(p_Registros.begin());
    }
    if (fallo) return;
    const std::pair<const char*, plat::ColRef> grupos[] = {{"COLECCION_SOCIOS", socios},
                                                          {"COLECCION_PARTICIPES", participes},
                                                          {"COLECCION_ACTIVIDADES", actividades},
                                                          {"COLECCION_ENTIDADES", entidades},
                                                          {"COLECCION_OBSERVACIONES", observaciones}};
    for (const auto& [clave, grupo] : grupos)
      if (grupo->Count() > 0) p_Datos->Add(plat::Variant(grupo), std::string(clave));
  }) || (fallo = true);
  return !fallo;
}

bool clsQuelmod::booAsignarValorFichero(const std::string& objeto, const std::string& propiedad,
                                        const std::string& valor, const DatosDeclaracion& datos) {
  bool ok = false;
  plat::trapped("Asignar FIC_MEM", [&] {
    plat::Variant v = FuncGenerales::varValorFichero(*clsGestorObjetos, objeto, propiedad, valor);
    if (v.isEmpty()) return;
    const ValoresObjeto instancia = asCollection(datos->Item(objeto));
    clsGestorObjetos->AsignarValor(objeto, propiedad, v, instancia);
    ok = true;
  });
  return ok;
}

bool clsQuelmod::booCargarRegistroNormal(const std::string& linea, const std::string& ref,
                                         const DatosDeclaracion& datos, const plat::ColRef& errores) {
  bool ok = false;
  plat::trapped("booCargarRegistroNormal", [&] {
    auto items = plat::Collection::create();
    clsProcesadorFicheros->booFTO_MAP(linea, items);
    for (const auto& e : *items) {
      auto item = asCollection(e.item);
      const std::string objeto = plat::CStr(item->Item("OBJETO"));
      const std::string propiedad = plat::CStr(item->Item("PROPIEDAD"));
      if (!booAsignarValorFichero(objeto, propiedad, plat::CStr(item->Item("VALOR")), datos)) {
        anotar("184", "GRV", mensaje("184", "GRV") + objeto + " - " + propiedad, ref, errores);
        return;
      }
    }
    ok = true;
  });
  return ok;
}

bool clsQuelmod::booCargarRegistroPartida(const std::string& linea, const std::string& ref,
                                          const DatosDeclaracion& datos, const plat::ColRef& errores) {
  bool ok = false;
  plat::trapped("booCargarRegistroPartida", [&] {
    auto valores = plat::Collection::create();
    clsProcesadorFicheros->booFTO_COL(linea, valores);
    const std::string tipo = plat::CStr(valores->Item(1L));
    const std::string casilla = plat::CStr(valores->Item(2L));
    std::string valor;
    for (long i = 3; i <= valores->Count(); ++i) valor += plat::CStr(valores->Item(i));
    const std::int16_t numero = plat::CInt(plat::Variant(plat::Trim(casilla)));
    valor = FuncGenerales::strConvertirValorFIC(tipo, valor);
    std::string objeto, propiedad;
    if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(numero, objeto, propiedad)) {
      anotar("159", "GRV", mensaje("159", "GRV") + casilla, ref, errores);
      return;
    }
    if (!booAsignarValorFichero(objeto, propiedad, valor, datos)) {
      anotar("184", "GRV", mensaje("184", "GRV") + casilla, ref, errores);
      return;
    }
    if (plat::Trim(clsGestorObjetos->strTag(objeto, propiedad)) == "SI_NO" &&
        !booAsignarPartida_SI_NO(objeto, propiedad, datos)) {
      anotar("183", "GRV", mensaje("183", "GRV") + casilla, ref, errores);
      return;
    }
    ok = true;
  });
  return ok;
}

bool clsQuelmod::booAsignarPartida_SI_NO(const std::string& objeto, const std::string& propiedad,
                                         const DatosDeclaracion& datos) {
  bool ok = false;
  plat::trapped("booAsignarPartida_SI_NO", [&] {
    plat::Variant v{std::string()};
    clsGestorObjetos->RecuperarValor(objeto, propiedad, v, asCollection(datos->Item(objeto)));
    const std::string valor = plat::UCase(plat::CStr(v));
    std::string destino;
    if (valor == "S") destino = propiedad + "_SI";
    else if (valor == "N") destino = propiedad + "_NO";
    ok = booAsignarValorFichero(objeto, destino, "X", datos);
  });
  return ok;
}

bool clsQuelmod::booCargarRegistroGrupo(const std::string& linea, const std::string& ref, const std::string& objeto,
                                        const plat::ColRef& grupo, const plat::ColRef& errores) {
  bool ok = false;
  plat::trapped("booCargarRegistroGrupo", [&] {
    const std::string clave = objeto + "_" + std::to_string(grupo->Count() + 1);
    auto instancia = plat::Collection::create();
    clsGestorObjetos->booCrearObjeto(objeto, instancia);
    grupo->Add(plat::Variant(instancia), clave);
    auto items = plat::Collection::create();
    if (!clsProcesadorFicheros->booFTO_MAP(linea, items)) return;
    for (const auto& e : *items) {
      auto item = asCollection(e.item);
      if (!plat::equalsNoCase(plat::CStr(item->Item("OBJETO")), objeto)) {
        anotar("185", "GRV", mensaje("185", "GRV"), ref, errores);
        return;
      }
      if (!FuncGenerales::booAsignarValorFicheroObjeto(*clsGestorObjetos, objeto, plat::CStr(item->Item("PROPIEDAD")),
                                                      plat::CStr(item->Item("VALOR")), instancia)) {
        anotar("184", "GRV", mensaje("184", "GRV"), ref, errores);
        return;
      }
    }
    ok = true;
  });
  return ok;
}

bool clsQuelmod::booCargarRegistroOperacion(const std::string& linea, const std::string& ref,
                                            const DatosDeclaracion& datos, const plat::ColRef& errores) {
  bool ok = false;
  plat::trapped("booCargarRegistroOperacion", [&] {
    auto campo = [&](const char* nombre) {
      return clsProcesadorFicheros->strFTO_ExtraerCampo(linea, nombre, "", 0, "");
    };
    const std::int32_t casilla = plat::CLng(plat::Variant(plat::Trim(campo("PAIS")))) + 10000;
    std::string objeto, propiedad;
    if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(casilla, objeto, propiedad)) {
      anotar("159", "GRV", mensaje("159", "GRV") + " " + std::to_string(casilla), ref, errores);
      return;
    }
    const std::string si = plat::UCase(campo("SUP_LIM_SI")), no = plat::UCase(campo("SUP_LIM_NO"));
    bool todos = true;
    auto guardar = [&](const std::string& p, const std::string& v) {
      todos = booAsignarValorFichero(objeto, p, v, datos) && todos;
    };
    guardar(propiedad + "_SI", si == "S" ? "X" : "");
    const bool marcadoSi = plat::Trim(si) == "S";
    guardar(propiedad, marcadoSi ? "S" : "");
    guardar(propiedad + "_NO", no == "S" ? "X" : "");
    if (!marcadoSi) guardar(propiedad, plat::Trim(no) == "S" ? "N" : "");
    guardar(propiedad + "_DES", plat::UCase(campo("DESTINO")) == "S" ? "X" : "");
    guardar(propiedad + "_REV", plat::UCase(campo("REVOCACION")) == "S" ? "X" : "");
    if (!todos) {
      anotar("184", "GRV", mensaje("184", "GRV") + " " + objeto + " - " + propiedad, ref, errores);
      return;
    }
    ok = true;
  });
  return ok;
}

bool clsQuelmod::booCargarRegistroObservaciones(const std::string& linea, const plat::ColRef& observaciones) {
  bool ok = false;
  plat::trapped("booCargarRegistroObservaciones", [&] {
    auto items = plat::Collection::create();
    clsProcesadorFicheros->booFTO_MAP(linea, items);
    if (items->Count() > 1) return;
    observaciones->Add(asCollection(items->Item(1L))->Item("VALOR"));
    ok = true;
  });
  return ok;
}
