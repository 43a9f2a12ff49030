#include "core/clsMain.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/FuncGenerales.h"
#include "helpers/FuncionesBasicas.h"
#include "objects/clsgestorObjetos.h"
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"

namespace quelvar {

std::string strLineaComandos(const std::vector<std::string>& p_Argumentos) {
  std::string linea;
  for (size_t i = 0; i < p_Argumentos.size(); ++i) linea += (i ? " " : "") + p_Argumentos[i];
  linea = plat::Trim(linea);
  if (linea.size() >= 2 && linea.front() == '"' && linea.back() == '"') linea = linea.substr(1, linea.size() - 2);
  return linea;
}

std::string strCarpetaEstado() {
  const std::string carpeta = plat::fs::join(plat::fs::stateFolder(), "ZIVEDI");
  if (!plat::fs::isDirectory(carpeta)) plat::fs::makeDirectories(carpeta);
  FuncGenerales::SoloPropietario(carpeta);
  return carpeta;
}

std::optional<std::string> leerFicheroRegular(const std::string& p_strFichero) {
  if (p_strFichero.empty()) return std::nullopt;
  // Non-blocking, so that opening a FIFO returns at once; then refused.
  const int fd = ::open(plat::fs::native(p_strFichero).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> contenido;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    std::string datos;
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        ::close(fd);
        return std::nullopt;
      }
      if (n == 0) break;
      datos.append(buf, static_cast<size_t>(n));
    }
    contenido = std::move(datos);
  }
  ::close(fd);
  return contenido;
}

}  // namespace quelvar

namespace {

// A copy left in the per-user folder: owner-only from its first byte.
bool copiaSoloPropietario(const std::string& origen, const std::string& destino) {
  auto datos = quelvar::leerFicheroRegular(origen);
  if (!datos) return false;
  bool ok = false;
  plat::silently([&] {
    const std::string provisional = plat::sys::tempFileName(plat::fs::parentOf(destino), "KRO");
    if (!plat::fs::appendFile(provisional, *datos) || !plat::fs::renameFile(provisional, destino)) {
      plat::fs::removeFile(provisional);
      return;
    }
    ok = true;
  });
  return ok;
}

std::vector<std::string> lineasDe(const std::string& texto) {
  std::vector<std::string> lineas;
  std::string actual;
  for (size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c == '\r' || c == '\n') {
      lineas.push_back(actual);
      actual.clear();
      if (c == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    } else {
      actual += c;
    }
  }
  if (!actual.empty()) lineas.push_back(actual);
  return lineas;
}

constexpr const char* kInicializacion = "Error en la inicialización de objetos";

}  // namespace

clsMain::clsMain()
    : parametros_(std::make_unique<::clsGestorParametros>()),
      procesador_(std::make_unique<::clsProcesadorFicheros>()),
      impresora_(std::make_unique<::ClsProcesadorImpresion>()),
      almacen_(std::make_shared<::clsInterfazAlmac>()),
      objetos_(std::make_shared<::clsgestorObjetos>()),
      errores_(std::make_shared<::ClsGestorErrores>()),
      procesadorPDF_(std::make_unique<::clsProcesadorFicheros>()),
      mensajes_(std::make_shared<castrel::clsGestorMensajes>()) {}

clsMain::~clsMain() {
  if (!ficheroProvisional_.empty()) plat::fs::removeFile(ficheroProvisional_);
}

bool clsMain::booFicheroErroresAdmitido() {
  // Only a regular file, or none, in an existing folder: never through a link.
  const std::string& f = ficheroErrores_;
  if (plat::Trim(f).empty()) return false;
  struct stat st {};
  const auto nativo = plat::fs::native(f);
  if (::lstat(nativo.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  if (errno != ENOENT) return false;
  const std::string carpeta = plat::fs::parentOf(f);
  return plat::fs::isDirectory(carpeta.empty() ? "." : carpeta);
}

bool clsMain::booInicializarAplicacion(bool& p_booAceptado) {
  p_booAceptado = false;
  const std::string programa = plat::fs::programFolder();
  const std::string prn = plat::fs::join(programa, "_PRN"), obj = plat::fs::join(programa, "_OBJ");
  bool ok = true;
  auto paso = [&](const std::string& texto, bool soloAceptado, auto&& f) {
    if (!ok || (soloAceptado && !p_booAceptado)) return;
    pasoActual_ = texto;
    try {
      if (!f()) ok = false;
    } catch (...) {
      const plat::Error e = plat::currentError();
      plat::MsgBox(texto + "\n" + e.description(), plat::style::kInformation, std::string("Inicializando Aplicación"));
      detalle_ = e.description();
      ok = false;
    }
  };
  paso("Inicializando variables ...", false, [&] { return true; });
  paso("Cargando fichero de configuración ...", false,
       [&] { return parametros_->booCargar_FicConfiguracion(plat::fs::join(prn, "PAR_ENTRADA.TXT")); });
  paso("Cargando fichero de parámetros ...", false, [&] {
    const bool r = parametros_->booCargar_FicParametros(strLineaComandos, p_booAceptado);
    parametrosLeidos_ = r && p_booAceptado;
    if (parametrosLeidos_) ficheroErrores_ = parametros_->strParametro("F_ERRORES");
    return r;
  });
  paso("Validando Fichero de parámetros ...", true, [&] {
    std::string texto;
    if (parametros_->booValidarParametros(texto)) return true;
    plat::MsgBox(texto, plat::style::kExclamation, std::string("Fichero INI"));
    detalle_ = texto;
    return false;
  });
  paso("Configurando el interfaz de almacenamiento ...", true, [&] {
    almacen_->strFicheroObjetos(plat::fs::join(obj, "OBJ_OBJ.TXT"));
    almacen_->strFicheroPropiedades(plat::fs::join(obj, "OBJ_PRO.TXT"));
    return true;
  });
  paso("Cargando el gestor de Objetos ...", true, [&] { return objetos_->booCargarGestorObjetos(almacen_); });
  paso("Cargando el gestor de Ficheros ...", true,
       [&] { return procesador_->booFormatos_Cargar(plat::fs::join(prn, "F_ENT.TXT")); });
  paso("Cargando el procesador del PDF 036...", true,
       [&] { return procesadorPDF_->booFormatos_Cargar(plat::fs::join(prn, "F_PDF_036.TXT")); });
  paso("Cargando el gestor de Errores ...", true, [&] {
    pasoErrores_ = true;
    if (!booFicheroErroresAdmitido()) return false;
    ficheroProvisional_ = plat::sys::tempFileName(plat::fs::parentOf(ficheroErrores_), "KRO");
    errores_->strFicheroErrores(ficheroProvisional_);
    intentoFormato_ = true;
    formatoErrores_ = errores_->booInicializar(plat::fs::join(prn, "F_LOG.TXT"));
    return formatoErrores_;
  });
  paso("Cargando definición de impresos ...", true, [&] {
    if (!impresora_->booCargar(plat::fs::join(prn, "DEF_IMP.TXT"))) return false;
    impresora_->strImpresora(parametros_->strParametro("IMPRESORA"));
    impresora_->strRutaArchivo(plat::fs::join(programa, "_WMF"));
    // No printer to print on is a failed start-up, not a run that prints nowhere.
    if (impresora_->booInicializarImpresora()) return true;
    detalle_ = impresora_->strUltimoError();
    return false;
  });
  paso("Cargando gestor de mensajes ...", true, [&] {
    mensajes_->strFicheroMensajes(plat::fs::join(prn, "MENSAJES.TXT"));
    return mensajes_->booCargarTabla();
  });
  return ok;
}

void clsMain::grabarErrorInicializacion() {
  // A failed start-up answers with one grave entry: an untouched errors file
  // reads as success to the main program.
  if (!parametrosLeidos_) return;
  if (!pasoErrores_) {
    if (!booFicheroErroresAdmitido()) return;
    plat::silently([&] {
      ficheroProvisional_ = plat::sys::tempFileName(plat::fs::parentOf(ficheroErrores_), "KRO");
      errores_->strFicheroErrores(ficheroProvisional_);
    });
  }
  if (ficheroProvisional_.empty()) return;
  if (!intentoFormato_)
    formatoErrores_ = errores_->booInicializar(
        plat::fs::join(plat::fs::join(plat::fs::programFolder(), "_PRN"), "F_LOG.TXT"));
  if (!formatoErrores_) return;
  std::string descripcion = std::string(kInicializacion) + ": " + pasoActual_;
  if (!detalle_.empty()) descripcion += " " + detalle_;
  for (char& c : descripcion)
    if (c == '\r' || c == '\n') c = ' ';
  errores_->strCodigoErroresEjecucion("190");
  if (!errores_->booGrabarErrorEjGrave(descripcion, "----------")) estado_ = 1;
  publicarFicheroErrores();
}

void clsMain::publicarFicheroErrores() {
  if (ficheroProvisional_.empty()) return;
  if (plat::fs::renameFile(ficheroProvisional_, ficheroErrores_)) {
    ficheroProvisional_.clear();
    copiaSoloPropietario(ficheroErrores_, plat::fs::join(quelvar::strCarpetaEstado(), "KROERR.TXT"));
  } else {
    estado_ = 1;
  }
}

bool clsMain::booRealizarDeclaraciones(clsGestorProgreso& p_GestorProgreso) {
  bool aceptado = false;
  if (!booInicializarAplicacion(aceptado)) {
    plat::MsgBox(kInicializacion, plat::style::kExclamation, std::string("Inicializar Objetos"));
    estado_ = 1;
    grabarErrorInicializacion();
    return false;
  }
  if (!aceptado) return true;
  const std::string estado = quelvar::strCarpetaEstado();
  copiaSoloPropietario(parametros_->strFicheroParametros(), plat::fs::join(estado, "KROPAR.TXT"));
  copiaSoloPropietario(parametros_->strParametro("F_DATOS"), plat::fs::join(estado, "KRODAT.TXT"));
  const bool ok = booLeerFicheroDatos(p_GestorProgreso);
  if (!ok) estado_ = 1;
  publicarFicheroErrores();
  return ok;
}

bool clsMain::booLeerFicheroDatos(clsGestorProgreso& p_GestorProgreso) {
  plat::Trap t("Leer Fichero de Datos");
  bool fallo = false;
  auto errores = plat::Collection::create();
  std::vector<std::string> declaracion;
  const std::string idioma = parametros_->strParametro("IDIOMA");
  const std::string datos = parametros_->strParametro("F_DATOS");
  t.step([&] {
    const std::string pregunta = mensajes_->strMensaje("229", "MEN", idioma);
    p_GestorProgreso.strIdioma(idioma);
    p_GestorProgreso.strTituloProceso("Harreldun");
    p_GestorProgreso.strIconoAplicacion(plat::fs::join(plat::fs::programFolder(), "kro.ico"));
    p_GestorProgreso.strMensajeCancelacion(pregunta);
    p_GestorProgreso.curProgreso(plat::Currency{0});
    p_GestorProgreso.Mostrar();
  });
  // Between pages the windows run, so a Cancel is answered before the next page.
  impresora_->booContinuar = [this, &p_GestorProgreso] {
    if (procesarEventos) procesarEventos();
    return !p_GestorProgreso.booCancelado();
  };
  struct Suelta {
    ::ClsProcesadorImpresion& i;
    ~Suelta() { i.booContinuar = nullptr; }
  } suelta{*impresora_};
  std::optional<std::string> contenido;
  t.step([&] {
    contenido = quelvar::leerFicheroRegular(datos);
    errores_->booActualizarColeccionErrores(
        0, "094", "MEN", mensajes_->strMensaje("094", "MEN", idioma) + " " + plat::CStr(plat::Variant(plat::Now())) + " " + datos,
        "----------", errores);
    if (!contenido) {
      fallo = true;
      errores_->booActualizarColeccionErrores(0, "191", "GRV", mensajes_->strMensaje("191", "GRV", idioma) + datos,
                                              "----------", errores);
    }
  });
  if (!t.ok()) fallo = true;
  std::vector<std::string> lineas;
  if (contenido) lineas = lineasDe(*contenido);
  const bool ascii = plat::UCase(plat::Trim(parametros_->strParametro("TIPO_CARACTERES"))) == "ASCII";
  if (contenido && !fallo)
    t.step([&] {
      const std::string defecto = defectoDatos(*contenido, lineas, idioma);
      if (defecto.empty()) return;
      fallo = true;
      errores_->booActualizarColeccionErrores(0, defecto.substr(0, 3), "GRV", defecto.substr(3), "", errores);
    });
  size_t siguiente = 0;
  while (!p_GestorProgreso.booCancelado() && siguiente < lineas.size() && !fallo) {
    t.step([&] {
      std::string linea = lineas[siguiente++];
      if (ascii) linea = FuncionesBasicas::strOemToAnsi(linea);
      if (plat::Trim(linea).empty()) return;
      std::string tipo;
      plat::silently([&] { tipo = procesador_->strFTO_ExtraerCampo(linea, "TIPO_REG", "", 0, ""); });
      auto mensajes = plat::Collection::create();
      if (!procesador_->booFTO_Validar(linea, mensajes)) {
        for (const auto& m : *mensajes)
          errores_->booActualizarColeccionErrores(
              0, "050", "GRV", mensajes_->strMensaje("050", "GRV", idioma) + " " + tipo + " - " + plat::CStr(m.item),
              "", errores);
        fallo = true;
      }
      if (!fallo && tipo == "R01") {
        if (!booTratarDeclaracion(declaracion, errores, p_GestorProgreso)) fallo = true;
        declaracion.clear();
      }
      if (!fallo) declaracion.push_back(linea);
    });
    if (!t.ok()) fallo = true;
    if (p_GestorProgreso.booCancelado() || fallo) break;
  }
  if (!p_GestorProgreso.booCancelado() && !fallo)
    if (!booTratarDeclaracion(declaracion, errores, p_GestorProgreso)) fallo = true;
  t.step([&] {
    const std::string fin = mensajes_->strMensaje("114", "MEN", idioma);
    if (!p_GestorProgreso.booCancelado()) p_GestorProgreso.strProcesoEnCurso(fin);
  });
  for (const auto& e : *errores)
    if (!errores_->booGrabarError(asCollection(e.item))) estado_ = 1;
  if (!p_GestorProgreso.booCancelado())
    p_GestorProgreso.curProgreso(plat::Currency{p_GestorProgreso.curProgreso().raw + 500000});
  return !fallo;
}

std::string clsMain::defectoDatos(const std::string& p_strContenido, const std::vector<std::string>& p_Lineas,
                                  const std::string& p_strIdioma) {
  // The main program writes whole records, each ended by CR LF: anything
  // else came from outside and would print part of a declaration.
  auto danada = [&](size_t p_Linea) {
    return "196" + mensajes_->strMensaje("196", "GRV", p_strIdioma) + std::to_string(p_Linea);
  };
  bool alguna = false;
  for (size_t i = 0; i < p_Lineas.size(); ++i) {
    if (plat::Trim(p_Lineas[i]).empty()) continue;
    alguna = true;
    const std::int32_t longitud = procesador_->lngLongitudRegistro(p_Lineas[i]);
    if (longitud >= 0 && p_Lineas[i].size() != static_cast<size_t>(longitud)) return danada(i + 1);
  }
  if (!alguna) return "197" + mensajes_->strMensaje("197", "GRV", p_strIdioma);
  if (p_strContenido.size() < 2 || p_strContenido.compare(p_strContenido.size() - 2, 2, "\r\n") != 0)
    return danada(p_Lineas.size());
  return {};
}

bool clsMain::booTratarDeclaracion(std::vector<std::string>& p_Lineas, const plat::ColRef& p_Errores,
                                   clsGestorProgreso& p_GestorProgreso) {
  bool ok = true;
  plat::Trap t("Tratar Declaración");
  clsQuelmod q;
  t.step([&] {
    q.clsGestorObjetos = objetos_.get();
    q.clsProcesadorFicheros = procesador_.get();
    q.clsProcesadorImpresion = impresora_.get();
    q.clsProcesadorPDF_036 = procesadorPDF_.get();
    q.clsGestorParametros = parametros_.get();
    q.clsGestorErrores = errores_.get();
    q.clsGestorMensajes = mensajes_.get();
    q.strCarpetaEstado = quelvar::strCarpetaEstado();
    q.fabricaSalida = fabricaSalida;
    q.procesarEventos = procesarEventos;
    if (p_Lineas.empty()) return;
    ++numeroDeclaracion_;
    std::string numero = std::to_string(numeroDeclaracion_);
    const std::string referencia = "REF" + std::string(numero.size() < 7 ? 7 - numero.size() : 0, '0') + numero;
    p_GestorProgreso.strProcesoGeneral(mensajes_->strMensaje("149", "MEN", parametros_->strParametro("IDIOMA")) +
                                       numero);
    q.intNumeroDeclaracionProceso(numeroDeclaracion_);
    if (!q.booProcesarDeclaracion(p_Lineas, p_Errores, referencia, p_GestorProgreso)) ok = false;
  });
  t.step([&] {
    if (procesarEventos) procesarEventos();
  });
  return ok;
}
