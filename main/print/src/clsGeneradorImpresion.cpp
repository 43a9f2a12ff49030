/*
 * Carries one declaration from memory to paper. The work runs inside a temporary folder: a modal
 * dialog collects the options, the signature data goes into the declaration, the records go to a
 * data file, and a separate print program is launched with a parameters file naming the others.
 * Its errors file is then read back and decides the result and the box shown. The steps keep a
 * fixed order, since each uses files or values left by the one before. Windows come from a factory
 * and are shown by a modal runner, so both can be replaced.
 */
#include "print/clsGeneradorImpresion.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "general/ficheros.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/system.h"
#include "platform/text.h"
#include "print/F_IMPRESORA.h"
#include "records/procesador.h"
#include "shell/B_Utilidades_Comun.h"
#include "shell/F_MOSTRAR.h"
#include "shell/Pantallas.h"
#include "shell/VarGlobal.h"

using plat::Variant;

namespace {

constexpr const char* kTitulo = "Imprimir Declaración";

// Without a global message manager the text is empty, so the caller can still show its box.
std::string mensaje(std::int32_t p_lngCodigo, const std::string& p_strIdioma) {
  return goGestorMensajes ? goGestorMensajes->strMensaje("PAN", p_lngCodigo, p_strIdioma) : std::string();
}

// The request's folder and everything in it go when the request ends, on
// every path: the files hold the declarant's personal data.
class CarpetaPeticion {
 public:
  CarpetaPeticion() : ruta_(plat::sys::tempFolderName(plat::fs::tempFolder(), "KRO")) {}
  ~CarpetaPeticion() {
    // The overload with an error code does not throw filesystem errors, which matters in a
    // destructor that may run while an exception unwinds.
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(ruta_), ec);
  }
  // With two copies, the first one destroyed would delete the folder the other still uses.
  CarpetaPeticion(const CarpetaPeticion&) = delete;
  CarpetaPeticion& operator=(const CarpetaPeticion&) = delete;
  const std::string& ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

}  // namespace

// A null argument selects the default factory or runner, so a caller can replace just one of them.
clsGeneradorImpresion::clsGeneradorImpresion(std::shared_ptr<FabricaPantallas> p_Fabrica,
                                             std::shared_ptr<EjecutorModal> p_Ejecutor)
    : fabrica_(p_Fabrica ? std::move(p_Fabrica) : FabricaPantallasPredeterminada()),
      ejecutor_(p_Ejecutor ? std::move(p_Ejecutor) : EjecutorModalPredeterminado()) {
  // The late-bound call takes the language first and the data second. The collection needs a named
  // variable because the method takes it by non-const reference.
  expose("booImprimirDeclaracion", [this](std::vector<Variant>& a) {
    DatosDeclaracion datos = plat::asCollection(a.at(1));
    return Variant(booImprimirDeclaracion(plat::CStr(a.at(0)), datos));
  });
  expose("booBAS_COL", [this](std::vector<Variant>& a) {
    plat::ColRef claves = plat::asCollection(a.at(0));
    DatosDeclaracion datos = plat::asCollection(a.at(1));
    return Variant(booBAS_COL(claves, datos, plat::CStr(a.at(2))));
  });
}

// The folder object lives inside the trapped block, so its files are gone before this returns. If
// the block raises, ok keeps its false.
bool clsGeneradorImpresion::booImprimirDeclaracion(const std::string& p_strIdioma, DatosDeclaracion& p_Datos) {
  bool ok = false;
  plat::trapped(kTitulo, [&] {
    CarpetaPeticion carpeta;
    ok = booImprimirEn(carpeta.ruta(), p_strIdioma, p_Datos);
  });
  return ok;
}

// True means finished or cancelled by the user; false means some step failed. The files named here
// live only as long as the caller's folder.
bool clsGeneradorImpresion::booImprimirEn(const std::string& p_strCarpeta, const std::string& p_strIdioma,
                                          DatosDeclaracion& p_Datos) {
  bool fallo = false;
  plat::Trap t(kTitulo);
  clsFicheroTemporal temporal;
  std::string datos, parametros, errores;
  t.step([&] {
    datos = temporal.strCrear(p_strCarpeta, Variant(std::string("KRO")), Variant(std::int16_t{0}));
    parametros = temporal.strCrear(p_strCarpeta, Variant(std::string("KRO")), Variant(std::int16_t{0}));
    errores = temporal.strCrear(p_strCarpeta, Variant(std::string("KRO")), Variant(std::int16_t{0}));
    // An empty name means the file could not be created, and is turned into an error so that the
    // step fails.
    if (datos.empty() || parametros.empty() || errores.empty()) plat::raise(plat::err::kPathFileAccess);
  });
  if (!t.ok()) return false;

  std::shared_ptr<F_IMPRESORA> dialogo;
  t.step([&] {
    dialogo = std::dynamic_pointer_cast<F_IMPRESORA>(fabrica_->Crear("F_IMPRESORA"));
    if (!dialogo) plat::raise(plat::err::kTypeMismatch);
    // The language must be set before Mostrar, because the runner may load the window there and
    // its texts depend on it.
    dialogo->Presentador().strIdioma = p_strIdioma;
    ejecutor_->Mostrar(*dialogo);
  });
  if (!t.ok()) return false;
  // This reference points into the dialog, which dialogo keeps alive after its window has closed.
  PresentadorImpresora& opciones = dialogo->Presentador();
  // Cancelling is no failure: nothing has been written to the declaration yet, and the caller gets
  // true.
  if (!opciones.booAceptarPulsado) return true;

  const std::string fecha = opciones.strValorParametro("FEC");
  // No sign: a count is what its leading digits give.
  const std::int32_t interesado = PresentadorImpresora::lngCopias(opciones.strValorParametro("INT"));
  const std::int32_t administracion = PresentadorImpresora::lngCopias(opciones.strValorParametro("ADM"));
  t.step([&] {
    ValoresObjeto declaracion = p_Datos->Item("DECLARACION").as<plat::Collection>();
    auto asignar = [&](const char* p, const std::string& v) {
      goGestorObjetos->AsignarValor("DECLARACION", p, Variant(v), declaracion);
    };
    asignar("FIRMA_LOC", opciones.strValorParametro("LOC"));
    // The date is cut by position: 05/03/2003 gives 05, 03 from offset 3, and 2003 from the last
    // four characters. The size checks keep substr from throwing and size minus 4 from wrapping
    // round on a short text.
    asignar("FIRMA_DIA", plat::Left(fecha, 2));
    asignar("FIRMA_MES", fecha.size() >= 5 ? fecha.substr(3, 2) : std::string());
    asignar("FIRMA_ANO", fecha.size() >= 4 ? fecha.substr(fecha.size() - 4) : std::string());
    asignar("FIRMA_CAL", opciones.strValorParametro("CAL"));
  });
  // No return here: the flag leads to the same closing box as a failure in the records.
  if (!t.ok()) fallo = true;

  plat::ColRef registros = plat::Collection::create();
  bool preparado = false;
  // The order counts: records are loaded only if the signature went in, and written only if they
  // loaded. An error raised on the way leaves preparado false.
  t.step([&] { preparado = !fallo && booCargarRegistros(registros, p_Datos) && booCrearFichero(datos, registros); });
  if (!preparado) {
    // After the producers' own boxes, one that says nothing was printed.
    plat::MsgBox(mensaje(49, p_strIdioma), plat::style::kInformation, kTitulo);
    return false;
  }
  t.step([&] {
    ActualizarFicheroParametros(parametros, datos, errores, std::to_string(interesado),
                                std::to_string(administracion), opciones.strValorParametro("IMP"), p_strIdioma);
  });
  if (!t.ok()) return false;

  // Starting at a non-zero status means that a value never filled in reads as an incomplete run,
  // not as success.
  int estado = -1;
  const std::string programa = plat::fs::join(plat::fs::programFolder(), "ZIVEDI/quelvar");
  if (!booLanzarProceso(programa, parametros, &estado)) return false;

  const std::string formato = plat::fs::join(plat::fs::programFolder(), "ZIVEDI/_PRN/F_LOG.TXT");
  bool impresa = false;
  switch (LeerRespuesta(errores, formato, estado, &impresa)) {
    case Respuesta::SinErrorGrave:
      // A cancelled run answers without a grave error too: only a printed
      // declaration is reported as sent.
      if (impresa) {
        std::string impresora = opciones.strValorParametro("IMP");
        // The parameters file already went out with the blank name; the default printer is looked
        // up just for the text of the box.
        if (plat::Trim(impresora).empty()) impresora = plat::defaultPrinterName();
        plat::MsgBox(p_strIdioma == "C" ? "La declaración se ha enviado a la impresora '" + impresora + "'."
                                        : "Aitorpena '" + impresora + "' inprimagailura bidali da.",
                     plat::style::kInformation, kTitulo);
      }
      return t.ok();
    case Respuesta::ErrorGrave:
      // The viewer has to run before this method returns, because the errors file disappears with
      // the request's folder.
      MostrarFicheroErrores(errores);
      return false;
    case Respuesta::Incompleta:
      plat::MsgBox(mensaje(48, p_strIdioma), plat::style::kInformation, kTitulo);
      return false;
  }
  return false;
}

void clsGeneradorImpresion::ActualizarFicheroParametros(const std::string& p_strParametros,
                                                        const std::string& p_strDatos,
                                                        const std::string& p_strErrores,
                                                        const std::string& p_strInteresado,
                                                        const std::string& p_strAdministracion,
                                                        const std::string& p_strImpresora,
                                                        const std::string& p_strIdioma) {
  const std::pair<const char*, std::string> claves[] = {
      {"FICHERODATOS", p_strDatos},         {"FICHEROERRORES", p_strErrores},
      {"COPIASINTERESADO", p_strInteresado}, {"COPIASADMINISTRACION", p_strAdministracion},
      {"IMPRESORA", p_strImpresora},         {"ProgramaAyuda", "S"},
      {"IDIOMA", p_strIdioma}};
  // Each key has its own trap, so a failure in one does not keep the rest from being tried.
  for (const auto& [clave, valor] : claves) {
    plat::trapped("Actualizar Fichero Parametros",
                  [&] { EscribirINIFichero(p_strParametros, "Parametros", clave, valor); });
  }
}

// Judges the run by its records first and its exit status second. One 098 record that is not GRV
// gives SinErrorGrave with status 0, but Incompleta with status 3. A GRV record gives ErrorGrave
// whatever the status.
clsGeneradorImpresion::Respuesta clsGeneradorImpresion::LeerRespuesta(const std::string& p_strErrores,
                                                                      const std::string& p_strFormato,
                                                                      int p_intEstado, bool* p_booImpresa) {
  // Cleared first, so that the early returns also leave a definite false.
  if (p_booImpresa) *p_booImpresa = false;
  clsProcesadorFicheros procesador;
  if (!procesador.booFormatos_Cargar(p_strFormato)) return Respuesta::Incompleta;
  std::optional<std::string> contenido;
  // The print module renames its answer over the file: open it by path now.
  if (!plat::trapped("Hay error grave", [&] {
        contenido = plat::fs::readFile(p_strErrores);
        if (!contenido) plat::raise(plat::err::kFileNotFound, "No se puede leer el fichero: " + p_strErrores);
      }))
    return Respuesta::Incompleta;
  bool grave = false;
  long lineas = 0;
  std::size_t inicio = 0;
  while (inicio < contenido->size()) {
    std::size_t fin = contenido->find("\r\n", inicio);
    // A last line without its CR LF was cut short.
    if (fin == std::string::npos) return grave ? Respuesta::ErrorGrave : Respuesta::Incompleta;
    const std::string linea = contenido->substr(inicio, fin - inicio);
    inicio = fin + 2;
    // Blank lines are not counted, so a file holding nothing else ends as Incompleta.
    if (plat::Trim(linea).empty()) continue;
    ++lineas;
    // With a trap per line, a record whose fields cannot be extracted does not stop the later ones
    // from being read.
    plat::trapped("Hay error grave", [&] {
      if (plat::Trim(procesador.strFTO_ExtraerCampo(linea, "TIPO_ERROR", "", 0, "")) == "GRV") grave = true;
      if (p_booImpresa && plat::Trim(procesador.strFTO_ExtraerCampo(linea, "CODIGO", "", 0, "")) == "098")
        *p_booImpresa = true;
    });
  }
  if (grave) return Respuesta::ErrorGrave;
  if (lineas == 0 || p_intEstado != 0) return Respuesta::Incompleta;
  return Respuesta::SinErrorGrave;
}

void clsGeneradorImpresion::MostrarFicheroErrores(const std::string& p_strErrores) {
  plat::trapped("Mostrar Fichero Errores", [&] {
    auto visor = std::dynamic_pointer_cast<F_MOSTRAR>(fabrica_->Crear("F_MOSTRAR"));
    if (!visor) plat::raise(plat::err::kTypeMismatch);
    visor->strFichero = p_strErrores;
    visor->EstiloTexto();
    ejecutor_->Mostrar(*visor);
  });
}
