#include "clsManejadorControles.h"

#include "forms/form.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "platform/text.h"

namespace {

using plat::Variant;
using plat::forms::Control;
using plat::forms::ControlRef;
using plat::forms::Form;

constexpr const char* kAdaptable = "OBJ1";
constexpr const char* kConMemoria = "OBJ2";

struct Propiedad {
  const char* nombre;
  const char* tipo;
  bool obligatorio;
  const char* defecto;
  const char* descripcion;
};

const Propiedad kPropiedadesAdaptable[] = {
    {"strNombre", "STR", true, "", "Propiedad Name del control"},
    {"lngIndex", "LNG", false, "-1", "Propiedad Index del control"},
    {"lngLeft", "LNG", true, "0", "Propiedad Left del control"},
    {"lngTop", "LNG", true, "0", "Propiedad Top del control"},
    {"lngWidth", "LNG", true, "0", "Propiedad Width del control"},
    {"lngHeight", "LNG", true, "0", "Propiedad Height del control"},
    {"booControlAncho", "BOO", false, "", "Indica si vamos a controlar la anchura del control"},
    {"booControlAlto", "BOO", false, "", "Indica si vamos a controlar la altura del control"},
    {"booControlHorizontal", "BOO", false, "", "Indica si vamos a controlar la posición horizontal del control"},
    {"booControlVertical", "BOO", false, "", "Indica si vamos a controlar la posición vertical del control"},
    {"lngProporcionAncho", "LNG", false, "1", "Indica la proporción del control de anchura."},
    {"lngProporcionAlto", "LNG", false, "1", "Indica la proporción del control de altura."},
};

const Propiedad kPropiedadesConMemoria[] = {
    {"strNombre", "STR", true, "", "Propiedad Name del Control"},
    {"lngIndex", "LNG", true, "", "Propiedad Index del Control"},
    {"strSECCION", "STR", true, "", "Nombre de la sección donde se guarda."},
    {"strVARIABLE", "STR", true, "", "Nombre de la variable donde se guarda."},
    {"strVDEFECTO", "STR", true, "", "Valor por defecto para el control."},
};

void cajaSencilla(const std::string& texto) { plat::MsgBox(texto, plat::style::kOKOnly); }

std::int32_t redondear(double d) { return plat::CLng(Variant(d)); }

}  // namespace

clsManejadorControles::clsManejadorControles()
    : m_colAdaptables(plat::Collection::create()),
      m_colConMemoria(plat::Collection::create()),
      m_colEstados(plat::Collection::create()) {
  std::string carpeta = plat::fs::windowsFolder();
  if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
  m_strFicheroConfiguracion = carpeta + "Tembrel.INI";
  m_GesObj.booAgregarObjeto(kAdaptable, "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.", "");
  for (const auto& p : kPropiedadesAdaptable) {
    std::string campo, separador;
    m_GesObj.booAgregarPropiedad(kAdaptable, p.nombre, p.descripcion, p.tipo, p.obligatorio, p.defecto, campo,
                                 separador);
  }
  m_GesObj.booAgregarObjeto(kConMemoria, "Control cuyo valor se guarda/recupera automáticamente", "");
  for (const auto& p : kPropiedadesConMemoria) {
    std::string campo, separador;
    m_GesObj.booAgregarPropiedad(kConMemoria, p.nombre, p.descripcion, p.tipo, p.obligatorio, p.defecto, campo,
                                 separador);
  }
}

bool clsManejadorControles::booControlInicializado() {
  if (m_lngAnchoInicial >= 0 && m_lngAltoInicial >= 0) return true;
  plat::MsgBox("No ha inicializado todavía el control", plat::style::kInformation, "Desarrollo");
  return false;
}

void clsManejadorControles::InicializarFormularioNormal(Form& p_Form) {
  plat::silently([&] {
    if (p_Form.get("MDIChild").boo()) {
      cajaSencilla("Lo formularios MDIChild deben inicilizarse con la función InicializarFormularioMDIChild");
      return;
    }
    m_lngAnchoInicial = plat::CLng(p_Form.get("Width"));
    m_lngAltoInicial = plat::CLng(p_Form.get("Height"));
  });
}

void clsManejadorControles::InicializarFormularioMdiChild(Form& p_Form, std::int32_t p_lngWidth,
                                                          std::int32_t p_lngHeight) {
  plat::silently([&] {
    if (!p_Form.get("MDIChild").boo()) {
      cajaSencilla(
          "Lo formularios Normales (no MDIchild) deben inicilizarse con la función InicializarFormularioNormal");
      return;
    }
    m_lngAnchoInicial = p_lngWidth;
    m_lngAltoInicial = p_lngHeight;
  });
}

void clsManejadorControles::ObtenerNombreIndice(Control& p_Control, std::string& p_strNombre,
                                                std::int32_t& p_lngIndex) {
  plat::silently([&] { p_strNombre = plat::CStr(p_Control.get("Name")); });
  p_lngIndex = -1;
  plat::silently([&] { p_lngIndex = plat::CLng(p_Control.get("Index")); });
}

void clsManejadorControles::AsignarControlAdaptable(Control& p_Control, bool p_booControlarAncho,
                                                    bool p_booControlarAlto, bool p_booDesplazarHorizontal,
                                                    bool p_booDesplazarVertical,
                                                    std::int32_t p_lngProporcionAncho,
                                                    std::int32_t p_lngProporcionAlto) {
  if (!booControlInicializado()) return;
  auto registro = plat::Collection::create();
  if (!m_GesObj.booCrearObjeto(kAdaptable, registro)) return;
  std::string nombre;
  std::int32_t indice = -1;
  ObtenerNombreIndice(p_Control, nombre, indice);
  m_GesObj.strValor(registro, kAdaptable, "strNombre", nombre);
  m_GesObj.lngValor(registro, kAdaptable, "lngIndex", indice);
  // A member the control lacks leaves the record's default.
  for (const char* miembro : {"Height", "Width", "Left", "Top"}) {
    plat::silently([&] {
      m_GesObj.lngValor(registro, kAdaptable, std::string("lng") + miembro, plat::CLng(p_Control.get(miembro)));
    });
  }
  m_GesObj.booValor(registro, kAdaptable, "booControlAncho", p_booControlarAncho);
  m_GesObj.booValor(registro, kAdaptable, "booControlAlto", p_booControlarAlto);
  m_GesObj.booValor(registro, kAdaptable, "booControlHorizontal", p_booDesplazarHorizontal);
  m_GesObj.booValor(registro, kAdaptable, "booControlVertical", p_booDesplazarVertical);
  m_GesObj.lngValor(registro, kAdaptable, "lngProporcionAncho", p_lngProporcionAncho);
  m_GesObj.lngValor(registro, kAdaptable, "lngProporcionAlto", p_lngProporcionAlto);
  m_colAdaptables->Add(Variant(registro));
}

void clsManejadorControles::Resize(Form& p_Form) {
  if (m_colAdaptables->Count() == 0) return;
  if (!booControlInicializado()) return;
  std::int32_t difAncho = 0, difAlto = 0;
  plat::silently([&] {
    difAncho = redondear(m_lngAnchoInicial - plat::CDbl(p_Form.get("Width")));
    difAlto = redondear(m_lngAltoInicial - plat::CDbl(p_Form.get("Height")));
  });
  for (long i = 1; i <= m_colAdaptables->Count(); ++i)
    ResizeControl(p_Form, plat::asCollection(m_colAdaptables->Item(i)), difAncho, difAlto);
}

void clsManejadorControles::ResizeControl(Form& p_Form, const plat::ColRef& p_Registro, std::int32_t p_lngDifAncho,
                                          std::int32_t p_lngDifAlto) {
  const std::string nombre = m_GesObj.strValor(p_Registro, kAdaptable, "strNombre");
  const std::int32_t indice = m_GesObj.lngValor(p_Registro, kAdaptable, "lngIndex");
  ControlRef control;
  if (!plat::trapped("Resize Control", [&] { control = p_Form.control(nombre, indice < 0 ? -1 : indice); })) {
    std::string texto = "No se pudo recuperar el control '" + nombre + "'";
    if (indice >= 0) texto += " de índice '" + plat::CStr(Variant(indice)) + "'";
    plat::MsgBox(texto + ".", plat::style::kInformation);
    return;
  }
  const std::int32_t propAlto = m_GesObj.lngValor(p_Registro, kAdaptable, "lngProporcionAlto");
  const std::int32_t propAncho = m_GesObj.lngValor(p_Registro, kAdaptable, "lngProporcionAncho");
  plat::Trap t("Resize Control");
  // Every value comes from the geometry at registration, so rounding never
  // accumulates; a value of 0 or less is left alone.
  auto ajustar = [&](const char* bandera, const char* campo, const char* miembro, std::int32_t dif,
                     std::int32_t proporcion) {
    if (!m_GesObj.booValor(p_Registro, kAdaptable, bandera)) return;
    t.step([&] {
      if (proporcion == 0) plat::raise(plat::err::kDivisionByZero);
      const double valor = m_GesObj.lngValor(p_Registro, kAdaptable, campo) -
                           static_cast<double>(dif) / static_cast<double>(proporcion);
      const std::int32_t nuevo = redondear(valor);
      if (nuevo > 0) control->let(miembro, Variant(static_cast<double>(nuevo)));
    });
  };
  ajustar("booControlAlto", "lngHeight", "Height", p_lngDifAlto, propAlto);
  ajustar("booControlVertical", "lngTop", "Top", p_lngDifAlto, propAlto);
  ajustar("booControlAncho", "lngWidth", "Width", p_lngDifAncho, propAncho);
  ajustar("booControlHorizontal", "lngLeft", "Left", p_lngDifAncho, propAncho);
}

void clsManejadorControles::AsignarControlConMemoria(Control& p_Control, const std::string& p_strSeccion,
                                                     const std::string& p_strVariable,
                                                     const std::string& p_strVDefecto) {
  const std::string seccion = plat::Trim(p_strSeccion);
  const std::string variable = plat::Trim(p_strVariable);
  if (!booControlInicializado()) return;
  auto registro = plat::Collection::create();
  if (!m_GesObj.booCrearObjeto(kConMemoria, registro)) return;
  std::string nombre;
  std::int32_t indice = -1;
  ObtenerNombreIndice(p_Control, nombre, indice);
  m_GesObj.strValor(registro, kConMemoria, "strNombre", nombre);
  m_GesObj.lngValor(registro, kConMemoria, "lngIndex", indice);
  m_GesObj.strValor(registro, kConMemoria, "strSECCION", seccion);
  m_GesObj.strValor(registro, kConMemoria, "strVARIABLE", variable);
  m_GesObj.strValor(registro, kConMemoria, "strVDEFECTO", p_strVDefecto);
  m_colConMemoria->Add(Variant(registro));
}

ControlRef clsManejadorControles::controlDe(Form& p_Form, const plat::ColRef& p_Registro, const char* p_strObjeto) {
  const std::int32_t indice = m_GesObj.lngValor(p_Registro, p_strObjeto, "lngIndex");
  return p_Form.control(m_GesObj.strValor(p_Registro, p_strObjeto, "strNombre"), indice < 0 ? -1 : indice);
}

void clsManejadorControles::CargarControlesConMemoria(Form& p_Form) {
  // After the first failure no further control is set; the walk goes on.
  plat::Trap paso("Cargar Controles con Memoria");
  for (long i = 1; i <= m_colConMemoria->Count(); ++i) {
    plat::ColRef registro;
    std::string seccion, variable, defecto, valor;
    paso.step([&] {
      registro = plat::asCollection(m_colConMemoria->Item(i));
      seccion = m_GesObj.strValor(registro, kConMemoria, "strSECCION");
      variable = m_GesObj.strValor(registro, kConMemoria, "strVARIABLE");
      defecto = m_GesObj.strValor(registro, kConMemoria, "strVDEFECTO");
    });
    valor = strLeerValorINI(m_strFicheroConfiguracion, seccion, variable, defecto);
    ControlRef control;
    paso.step([&] { control = controlDe(p_Form, registro, kConMemoria); });
    paso.then([&] { control->let(control->defaultMember(), Variant(valor)); });
  }
}

void clsManejadorControles::GuardarControlesConMemoria(Form& p_Form) {
  plat::Trap paso("Guardar Controles con Memoria");
  for (long i = 1; i <= m_colConMemoria->Count(); ++i) {
    plat::ColRef registro;
    std::string seccion, variable, defecto;
    paso.step([&] {
      registro = plat::asCollection(m_colConMemoria->Item(i));
      seccion = m_GesObj.strValor(registro, kConMemoria, "strSECCION");
      variable = m_GesObj.strValor(registro, kConMemoria, "strVARIABLE");
      defecto = m_GesObj.strValor(registro, kConMemoria, "strVDEFECTO");
    });
    std::string valor = strLeerValorINI(m_strFicheroConfiguracion, seccion, variable, defecto);
    ControlRef control;
    paso.step([&] { control = controlDe(p_Form, registro, kConMemoria); });
    paso.then([&] {
      // A control whose value cannot be read keeps what the file held.
      paso.step([&] { valor = plat::CStr(control->get(control->defaultMember())); });
      EscribirValorINI(m_strFicheroConfiguracion, seccion, variable, valor);
    });
  }
}

std::string clsManejadorControles::strLeerValorINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                                                   const std::string& p_strVariable,
                                                   const std::string& p_strDefecto) {
  std::string valor;
  plat::silently([&] {
    valor = plat::ini::read(p_strSeccion, p_strVariable, p_strDefecto, p_strFichero);
    if (valor.size() > 255) valor.resize(255);  // Windows' 255-character buffer
    valor = plat::Trim(valor);
  });
  return valor;
}

void clsManejadorControles::EscribirValorINI(const std::string& p_strFichero, const std::string& p_strSeccion,
                                             const std::string& p_strVariable, const std::string& p_strValor) {
  plat::silently([&] { plat::ini::write(p_strSeccion, p_strVariable, p_strValor, p_strFichero); });
}

void clsManejadorControles::GuardarEstadoControles(Form& p_frmForm) {
  plat::Trap t("Guardar Estado Controles");
  while (m_colEstados->Count() > 0 && t.ok()) t.step([&] { m_colEstados->Remove(1); });
  t.step([&] {
    for (const auto& c : p_frmForm.controls()) GuardarEstadoControl(*c);
  });
}

void clsManejadorControles::GuardarEstadoControl(Control& p_Control) {
  plat::silently([&] {
    auto registro = plat::Collection::create();
    std::string indice;
    plat::silently([&] { indice = plat::CStr(p_Control.get("Index")); });
    registro->Add(Variant(indice), "INDEX");
    registro->Add(Variant(plat::CStr(p_Control.get("Name"))), "NAME");
    registro->Add(Variant(plat::CBool(p_Control.get("Enabled"))), "ENABLED");
    m_colEstados->Add(Variant(registro));
  });
}

void clsManejadorControles::RecuperarEstadoControles(Form& p_frmForm) {
  plat::trapped("Recuperar estado controles", [&] {
    for (long i = 1; i <= m_colEstados->Count(); ++i)
      RestaurarControl(plat::asCollection(m_colEstados->Item(i)), p_frmForm);
  });
}

void clsManejadorControles::RestaurarControl(const plat::ColRef& p_Registro, Form& p_Form) {
  plat::Trap t("Restaurar Control");
  ControlRef control;
  t.step([&] {
    const std::string indice = plat::CStr(p_Registro->Item("INDEX"));
    const std::string nombre = plat::CStr(p_Registro->Item("NAME"));
    control = indice.empty() ? p_Form.control(nombre) : p_Form.control(nombre, plat::CLng(Variant(indice)));
  });
  t.step([&] {
    if (!control) plat::raise(plat::err::kObjectNotSet);
    control->let("Enabled", p_Registro->Item("ENABLED"));
  });
}

void clsManejadorControles::DeshabilitarControles(Form& p_frmForm) {
  for (const auto& c : p_frmForm.controls()) plat::silently([&] { c->let("Enabled", Variant(false)); });
}
