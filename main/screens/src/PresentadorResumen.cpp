/*
 * Drives the summary window, from which each section of a declaration is opened, saved, printed or
 * left. A button press passes the order check in booDatosGrabados, then the questions in
 * booPreguntar, and then Abrir shows the screen. The order check relies on the DATOS_GRABADOS
 * table, whose marks are rebuilt at load, set by GrabarDatos after certain saves and reset at
 * close. Datos is the shared state: modal screens receive its declarant and declaration, and it is
 * reloaded after a cancel.
 */
#include "pantallas/PresentadorResumen.h"

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include <functional>

#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

// These two buttons lie beyond the screen table in Abrir and are handled by its switch.
constexpr std::int16_t kSalir = 16;
constexpr std::int16_t kImprimir = 15;

plat::ColRef fila(const plat::ColRef& p_Filas, long p_lngFila) { return p_Filas->Item(p_lngFila).as<plat::Collection>(); }

plat::ColRef nueva() { return plat::Collection::create(); }

clsInterfazAlmacDAO36& escritura() {
  // Raises an error the callers' traps can report, instead of dereferencing a null interface.
  if (!goInterfazEscritura) plat::raise(plat::err::kObjectNotSet);
  return *goInterfazEscritura;
}

}  // namespace

PresentadorResumen::PresentadorResumen(VistaResumen& p_Vista) : vista_(p_Vista) {}

ValoresObjeto PresentadorResumen::Declaracion() const { return Datos->Item("DECLARACION").as<plat::Collection>(); }

ValoresObjeto PresentadorResumen::Declarante() const { return Datos->Item("DECLARANTE").as<plat::Collection>(); }

std::string PresentadorResumen::Mensaje(const char* p_strObjeto, std::int32_t p_lngCodigo) const {
  return goGestorMensajes->strMensaje(p_strObjeto, p_lngCodigo, strIdioma);
}

// Tells whether a section may open, judging by the first row in ORDEN that is still unsaved. When
// it refuses because of an earlier section, p_strMsg receives that section's description for the
// caller's message.
bool PresentadorResumen::booDatosGrabados(std::int16_t p_intIndice, std::string& p_strMsg, bool p_booCausa) {
  // Starts blocked, so a check that fails halfway refuses the section.
  bool bloqueado = true;
  plat::Trap t("Datos Grabados");
  const std::string indice = std::to_string(p_intIndice);
  // A section without a row of its own keeps 99 and so ranks behind a pending row with any lower
  // ORDEN.
  std::int16_t propio = 99;
  t.step([&] {
    plat::ColRef filas = nueva();
    escritura().booRecuperarDatosSQL("SELECT ORDEN FROM DATOS_GRABADOS WHERE [INDEX] = " + indice, filas,
                                              false);
    if (filas->Count() > 0) propio = plat::CInt(fila(filas, 1)->Item(1));
  });
  plat::ColRef pendientes = nueva();
  const char* descripcion = plat::UCase(plat::Trim(strIdioma)) == "E" ? "DESCRIPCION_EUS" : "DESCRIPCION";
  t.step([&] {
    escritura().booRecuperarDatosSQL(std::string("SELECT [INDEX], ") + descripcion +
                                         ", ORDEN FROM DATOS_GRABADOS WHERE GRABADOS = 'N' ORDER BY ORDEN",
                                     pendientes, false);
  });
  t.step([&] {
    // Nothing is pending, so the order no longer restricts any section.
    if (pendientes->Count() == 0) {
      bloqueado = false;
      return;
    }
    plat::ColRef primera = fila(pendientes, 1);
    // The columns follow the SELECT above: 1 is the index, 2 the description and 3 the ORDEN.
    const std::int16_t pendiente = plat::CInt(primera->Item(1));
    if (pendiente == p_intIndice) {
      // The section is itself the next one due. BotonPulsado passes false here, which lets it
      // open.
      bloqueado = p_booCausa;
    } else if (propio < plat::CInt(primera->Item(3))) {
      // The section comes before the first pending one, so it can be reopened. With its own ORDEN
      // at 1 and the first pending row at 3, 1 < 3 opens it.
      bloqueado = false;
    } else if (pendiente == 2) {
      // While income tax waits, only VAT waits with it, and only where income tax applies.
      if (p_intIndice == 3 && vista_.booHabilitado("cmd", 2)) {
        p_strMsg = plat::CStr(primera->Item(2));
      } else {
        bloqueado = false;
      }
    } else {
      p_strMsg = plat::CStr(primera->Item(2));
    }
  });
  return !bloqueado;
}

// A negative index resets every saved mark to 'N'; any other marks that one section, so 13 updates
// the row whose INDEX is 13.
void PresentadorResumen::GrabarDatos(std::int16_t p_intIndice) {
  plat::trapped("GrabarDatos", [&] {
    const std::string sql = p_intIndice < 0 ? std::string("UPDATE DATOS_GRABADOS SET GRABADOS = 'N' WHERE GRABADOS = 'S'")
                                            : "UPDATE DATOS_GRABADOS SET GRABADOS = 'S' WHERE [INDEX] = " +
                                                  std::to_string(p_intIndice);
    escritura().booEjecutarSQL(sql, true, false);
  });
}

void PresentadorResumen::Cargar() {
  plat::Trap t("Form_Load");
  t.step([&] { vista_.Rotular(strIdioma); });
  t.step([&] { CargarPantalla(); });
  t.step([&] { MarcasIniciales(); });
}

// Rebuilds the marks from the loaded data, so sections 0, 1, 2 and 13 count as saved when their
// content already passes its check. Without this an existing declaration would make the user go
// through them again in order.
void PresentadorResumen::MarcasIniciales() {
  plat::Trap t("Form_Load");
  std::string nif;
  // The marks are this declaration's alone: a summary that never closed
  // (a program killed) leaves its own behind.
  GrabarDatos(-1);
  t.step([&] { nif = plat::CStr(Declarante()->Item("NIF")); });
  t.step([&] {
    if (!goGestorObjetos->booVacio("DECLARACION", "EPI_COD", Declaracion())) GrabarDatos(1);
  });
  t.step([&] {
    // The collection created here is only an argument the check needs; it is dropped afterwards.
    if (goGestorValidar->booValidarCausas(Declaracion(), nueva())) GrabarDatos(0);
  });
  t.step([&] {
    if (goGestorValidar->booValidarOtrosDatos(Datos, nif, nueva(), goGestorValidar->strTipoABC(Declarante())))
      GrabarDatos(13);
  });
  t.step([&] {
    if (goGestorValidar->booSituacionIRPF(Datos, nueva())) GrabarDatos(2);
  });
}

// Also runs after a section is saved or the declarant is changed, since the names, values and
// enabled buttons all depend on Datos.
void PresentadorResumen::CargarPantalla() {
  plat::Trap t("Cargar Pantalla");
  t.step([&] {
    vista_.Nombres(plat::CStr(Declarante()->Item("NOM")) + " - " +
                   plat::CStr(Declaracion()->Item("NOMBRE_DECLARACION")));
  });
  t.step([&] { vista_.MostrarValores(Datos, strIdioma); });
  auto& v = *goGestorValidar;
  auto casilla = [&](const char* p) { return v.booCasillaAfirmativa(p, Declaracion()); };
  // Pairs a button index with the test that enables it. Buttons absent from the table, such as 0,
  // 1 and 13, keep the state the view gave them.
  const std::pair<std::int32_t, std::function<bool()>> tabla[] = {
      {4, [&] { return v.booRellenarSociedades(Datos); }},
      {2, [&] { return v.booRellenarIRPF(Datos); }},
      {3, [&] { return v.booRellenarIVA(Datos); }},
      {5, [&] { return v.booRellenarRetenciones(Datos); }},
      {6, [&] { return v.booRellenarOtrosImpuestos(Datos); }},
      {7, [&] { return v.booRellenarSocios(Datos); }},
      {8, [&] { return v.booRellenarParticipes(Datos); }},
      {9, [&] { return casilla("MOD_SOL_ALT_BAJ"); }},
      {10, [&] { return v.booRellenarActFuera(Datos); }},
      {11, [&] { return casilla("MOD_DET_OPER_INTRA"); }},
      {12,
       [&] {
         // Disabled only when both boxes are answered in the negative; one unanswered box keeps
         // the section available.
         return !(v.booCasillaNegativa("MOD_DOM_FISCAL", Declaracion()) &&
                  v.booCasillaNegativa("MARCA_DOM_SOC", Declaracion()));
       }},
  };
  for (const auto& [indice, aplica] : tabla) {
    // The button and its label are asked each, in this order.
    t.step([&] { vista_.Habilitar("cmd", indice, aplica()); });
    t.step([&] { vista_.Habilitar("lbl", indice, aplica()); });
  }
}

void PresentadorResumen::BotonPulsado(std::int32_t p_intIndice) {
  plat::Trap t("cmd_click");
  const auto indice = static_cast<std::int16_t>(p_intIndice);
  std::string mensaje;
  bool permitido = false;
  t.step([&] { permitido = booDatosGrabados(indice, mensaje, false); });
  // Leaving must work whatever is pending, so the exit button goes on even when the check refuses
  // or fails.
  if (!permitido && indice != kSalir) {
    t.step([&] { plat::MsgBox(Mensaje("PAN", 19) + mensaje, plat::style::kInformation, vista_.strTitulo()); });
    return;
  }
  t.step([&] {
    if (booPreguntar(p_intIndice)) Abrir(p_intIndice);
  });
}

// Puts the questions some sections need first and returns whether the section should open. The
// validator reports through cambiado that an answer altered Datos, and that alone triggers the
// save at the end.
bool PresentadorResumen::booPreguntar(std::int32_t p_intIndice) {
  bool abrir = true, cambiado = false;
  auto& v = *goGestorValidar;
  const std::string titulo = vista_.strTitulo();
  switch (p_intIndice) {
    case 3:
      if (v.booMiembro(Datos, Mensaje("PAN", 22), Mensaje("PAN", 28), titulo, cambiado)) abrir = false;
      // The second question is put only if the first changed nothing; either of them can stop the
      // section from opening.
      if (!cambiado && v.booNoGranEmpresa(Datos, Mensaje("PAN", 20), Mensaje("PAN", 22), titulo, cambiado))
        abrir = false;
      break;
    case 4:
      if (v.booNoGranEmpresa(Datos, Mensaje("PAN", 20), Mensaje("PAN", 24), titulo, cambiado)) abrir = false;
      break;
    case 5:
      if (v.booMiembro(Datos, Mensaje("PAN", 40), Mensaje("PAN", 28), titulo, cambiado)) abrir = false;
      break;
    case 6:
      if (v.booMiembro(Datos, Mensaje("PAN", 41), Mensaje("PAN", 28), titulo, cambiado)) abrir = false;
      break;
    case 10:
      // The result is ignored on purpose of flow: section 10 opens whatever the answer, and only
      // cambiado matters.
      v.booMiembro(Datos, "", Mensaje("PAN", 28), titulo, cambiado);
      break;
    default:
      // No question means nothing to save, so this returns before the common ending.
      return true;
  }
  // The answer is kept at once, whether or not the section then opens.
  if (cambiado) clsDeclaracion().booMEM_BAS(Datos, false, strIdioma);
  return abrir;
}

void PresentadorResumen::Abrir(std::int32_t p_intIndice) {
  // Indexed by button number. The null entries are 3, 7, 8 and 10, which the switch below handles
  // because they open two screens or a list window.
  static const char* const kModales[] = {"F_CAUSA", "F_EPIGRAFES", "F_IRPF", nullptr,       "F_SOC",
                                         "F_RETEN", "F_OTR_IMP",   nullptr,  nullptr,       "F_EXPORT",
                                         nullptr,   "F_OP_INTR",   "F_CAMBIO_DOM", "F_OTR_DAT_CEN", "F_OBS"};
  switch (p_intIndice) {
    case 3:
      MostrarFormulario("F_IVA1");
      // Opens after the first screen closes, whether that one was saved or cancelled.
      MostrarFormulario("F_IVA2");
      return;
    case 7:
      MostrarFormularioListado("SOCIO", "");
      return;
    case 8:
      MostrarFormularioListado("PARTICIPE", "");
      return;
    case 10:
      MostrarFormularioListado("ACTIVIDAD", "ENTIDAD");
      return;
    case kImprimir:
      ImprimirDeclaracion();
      return;
    case kSalir:
      Salir();
      return;
    default:
      break;
  }
  // Keeps the index within the table's 15 entries, 0 to 14, before it is used.
  if (p_intIndice < 0 || p_intIndice > 14 || !kModales[p_intIndice]) return;
  const bool grabado = MostrarFormulario(kModales[p_intIndice]);
  if (!grabado) return;
  // Only sections 0, 1, 2 and 13 set a mark here, and only after a real save.
  if (p_intIndice == 0) GrabarDatos(0);
  if (p_intIndice == 2) GrabarDatos(2);
  if (p_intIndice == 13) GrabarDatos(13);
  if (p_intIndice == 1) {
    GrabarDatos(1);
    // When booDeclarantePF holds, saving section 1 also settles 13, which then stops holding back
    // the sections after it.
    if (goGestorValidar->booDeclarantePF(Datos)) GrabarDatos(13);
  }
}

// Shows a section screen modally and returns true only if it left an object in DatosGrabados.
// Screens are created and reached by name, so each must offer Datos, strIdioma and DatosGrabados
// under exactly those names.
bool PresentadorResumen::MostrarFormulario(const std::string& p_strFormulario) {
  bool grabado = false;
  plat::Trap t("MostrarFormulario");
  plat::ObjectRef pantalla;
  t.step([&] { pantalla = vista_.CrearPantalla(p_strFormulario); });
  t.then([&] {
    auto datos = plat::CallByName(pantalla, "Datos", plat::CallType::Get).as<plat::Collection>();
    if (!datos) plat::raise(plat::err::kObjectNotSet);
    // The data and language go in before the screen is shown, since the modal call returns only
    // once the user has finished.
    datos->Add(Variant(Declarante()), std::string("DECLARANTE"));
    datos->Add(Variant(Declaracion()), std::string("DECLARACION"));
    std::vector<Variant> idioma{Variant(strIdioma)};
    plat::CallByName(pantalla, "strIdioma", plat::CallType::Let, idioma);
    vista_.MostrarModal(pantalla);
  });
  t.then([&] {
    const Variant guardados = plat::CallByName(pantalla, "DatosGrabados", plat::CallType::Get);
    if (guardados.isObject() && guardados.as<plat::Object>()) {
      // Saved data may change which sections apply, so the buttons are worked out again.
      CargarPantalla();
      grabado = true;
      return;
    }
    // Cancelled: what the screen stored into the shared instances goes, and
    // the stored declaration comes back, but only when it loads whole: a
    // half-loaded one would carry defaults the next save writes over it.
    const std::string nombre = plat::CStr(Declaracion()->Item("NOMBRE_DECLARACION"));
    DatosDeclaracion recargados = nueva();
    ValoresObjeto declarante = Declarante();
    if (clsDeclaracion().booBAS_MEM(recargados, declarante, nombre)) Datos = recargados;
  });
  return grabado;
}

// Opens a list window for one kind of object. Unlike MostrarFormulario it reads no result back and
// marks nothing as saved.
void PresentadorResumen::MostrarFormularioListado(const std::string& p_strPrimero, const std::string& p_strSegundo) {
  plat::trapped("Mostrar Formulario con listado", [&] {
    struct Lista {
      const char* objeto;
      const char* formulario;
      std::function<bool(ValoresObjeto&)> nuevo;
    };
    static const Lista kListas[] = {
        {"PARTICIPE", "F_PARTICIPES_LISTA", [](ValoresObjeto& o) { return clsParticipe().booNUEVO(o); }},
        {"SOCIO", "F_SOCIOS_LISTA", [](ValoresObjeto& o) { return clsSocio().booNUEVO(o); }},
        {"ACTIVIDAD", "F_ACT_FUERA_LISTA", [](ValoresObjeto& o) { return clsActividadFuera().booNUEVO(o); }}};
    const Lista* lista = nullptr;
    for (const auto& l : kListas) {
      if (p_strPrimero == l.objeto) lista = &l;
    }
    // A name missing from the table opens nothing.
    if (!lista) return;
    ValoresObjeto primero = nueva(), segundo = nueva();
    lista->nuevo(primero);
    // The second object is optional. "ACTIVIDAD" with "ENTIDAD" gives the window four entries,
    // while "SOCIO" with an empty name gives three.
    const bool conSegundo = !plat::Trim(p_strSegundo).empty();
    if (conSegundo) clsEntidad().booNUEVO(segundo);
    plat::ObjectRef ventana = vista_.CrearPantalla(lista->formulario);
    auto datos = plat::CallByName(ventana, "Datos", plat::CallType::Get).as<plat::Collection>();
    if (!datos) plat::raise(plat::err::kObjectNotSet);
    datos->Add(Variant(Declarante()), std::string("DECLARANTE"));
    datos->Add(Variant(Declaracion()), std::string("DECLARACION"));
    datos->Add(Variant(primero), p_strPrimero);
    if (conSegundo) datos->Add(Variant(segundo), p_strSegundo);
    std::vector<Variant> idioma{Variant(strIdioma)};
    plat::CallByName(ventana, "strIdioma", plat::CallType::Let, idioma);
    std::vector<Variant> cabecera{Variant(vista_.strNombres())};
    plat::CallByName(ventana, "strTitCabecera", plat::CallType::Let, cabecera);
    vista_.MostrarAlLado(ventana);
  });
}

void PresentadorResumen::DeclarantePulsado() {
  plat::trapped("Modificar Declarante", [&] {
    plat::ObjectRef pantalla = vista_.CrearPantalla("F_DECLARANTE");
    std::vector<Variant> idioma{Variant(strIdioma)};
    plat::CallByName(pantalla, "strIdioma", plat::CallType::Let, idioma);
    auto datos = plat::CallByName(pantalla, "Datos", plat::CallType::Get).as<plat::Collection>();
    if (!datos) plat::raise(plat::err::kObjectNotSet);
    datos->Add(Variant(Declarante()), std::string("DECLARANTE"));
    vista_.MostrarModal(pantalla);
    vista_.Ceder();
    auto guardados = plat::CallByName(pantalla, "DatosGrabados", plat::CallType::Get).as<plat::Collection>();
    // Without a saved result the declarant in Datos stays as it is.
    if (!guardados) return;
    // The old entry has to go first because its replacement takes the same key.
    Datos->Remove("DECLARANTE");
    Datos->Add(guardados->Item("DECLARANTE"), std::string("DECLARANTE"));
    CargarPantalla();
  });
}

void PresentadorResumen::Salir() {
  std::vector<Variant> a{Variant(Declarante()), Variant(Declaracion())};
  // The main window gets the declarant and declaration while this window is still open; unloading
  // comes last.
  plat::CallByName(vista_.VentanaPrincipal(), "ListaDeclaraciones", plat::CallType::Method, a);
  vista_.Descargar();
}

void PresentadorResumen::Descargar() {
  // The marks describe the open summary: closed, nothing is saved any more.
  plat::silently([&] { GrabarDatos(-1); });
}

void PresentadorResumen::Redimensionar() {
  plat::trapped("Carga...", [&] {
    double ancho = 0, alto = 0, anchoMarco = 0, altoMarco = 0, altoBoton = 0;
    vista_.Medidas(ancho, alto, anchoMarco, altoMarco, altoBoton);
    // Centres the frame, then raises it by one button height. A window of 1000 by 800 with a 600
    // by 500 frame and a 40 high button gives 200 from the left and 150 - 40 = 110 from the top.
    const float izquierda = (static_cast<float>(ancho) - static_cast<float>(anchoMarco)) / 2.0f;
    const float arriba = (static_cast<float>(alto) - static_cast<float>(altoMarco)) / 2.0f - static_cast<float>(altoBoton);
    vista_.MoverMarco(izquierda, arriba);
  });
}

void PresentadorResumen::Tecla(std::int16_t& p_intKeyAscii) {
  plat::silently([&] {
    // Enter (13) moves on like Tab; other keys are left alone.
    if (p_intKeyAscii == 13) vista_.EnviarTab(p_intKeyAscii);
  });
}
