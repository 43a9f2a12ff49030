/*
 * Drives the screen that edits one ACTIVIDAD record and leaves creating, validating and saving it
 * to actividad_. The heading's code lives in codigo_, apart from the box that shows it, because a
 * code beginning with 4 is displayed as "000000". Typing, picking from the list, loading and
 * prefilling all keep codigo_ up to date, SalirTexto checks it, and Derivar writes it into AE_EPI.
 * Any new path that changes the heading box must therefore look after codigo_ as well.
 */
#include "pantallas/PresentadorActividad.h"

#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

const PresentadorPantalla::Constantes kActividad{"F_ACT_ECON", "Carga de Pantalla", nullptr, false, false};

// The number a text begins with; 0 when it begins with none.
long lngNumeroInicial(const std::string& p_strTexto) {
  long n = 0;
  // Leading digits are gathered until another character comes: "6512 bis" gives 6512, while
  // "000000" and "A12" give 0.
  for (char c : plat::Trim(p_strTexto)) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    // Stopping above 100000000 keeps the next multiplication by ten within a 32-bit long, however
    // many digits are typed.
    if (n > 100000000) break;
  }
  return n;
}

}  // namespace

PresentadorActividad::PresentadorActividad(VistaPantalla& p_Vista)
    : PresentadorRegistro(p_Vista, kActividad, "ACTIVIDAD", "AE_EPI") {}

const std::vector<ListaCodigos>& PresentadorActividad::Listas() const {
  static const std::vector<ListaCodigos> listas = {
      {"SIGLAS", "Siglas", "Siglak", "ACTIVIDAD", "AE_SIG", true},
      {"PROVINCIAS", "Provincias", "Probintziak", "ACTIVIDAD", "AE_PRO", false}};
  return listas;
}

bool PresentadorActividad::booNuevo(ValoresObjeto& p_Registro) { return actividad_.booNUEVO(p_Registro); }

bool PresentadorActividad::booValidar(DatosDeclaracion& p_Datos, std::string& p_strPropiedad) {
  return actividad_.booValidar(p_Datos, p_strPropiedad, strIdioma);
}

bool PresentadorActividad::booGrabar(DatosDeclaracion& p_Datos, const std::string* p_strClaveCargada) {
  return actividad_.booMEM_BAS(p_Datos, booAlta, strIdioma, p_strClaveCargada);
}

void PresentadorActividad::Derivar(const DatosDeclaracion& p_Datos) {
  // The object receives the held code and not the box's text, or a heading displayed as "000000"
  // would lose its real code.
  Asignar("ACTIVIDAD", "AE_EPI", Variant(codigo_), Instancia(p_Datos, "ACTIVIDAD"));
}

std::string PresentadorActividad::PropiedadFoco(const std::string& p_strPropiedad) const {
  // An error on AE_EPI puts the focus on AE_EPI_PAN, the property whose box displays the heading.
  return plat::UCase(p_strPropiedad) == "AE_EPI" ? "AE_EPI_PAN" : p_strPropiedad;
}

void PresentadorActividad::Preparar() {
  plat::Trap t(c_.tituloCarga);
  t.step([&] { vista_.DesHabilitar("ACTIVIDAD", "AE_DES"); });
  PresentadorRegistro::Preparar();
  // Prerrellenar runs after this, so a code copied from the declaration replaces the one read
  // here.
  if (!nuevo_) t.step([&] { codigo_ = plat::Trim(strValor(registro_, "AE_EPI")); });
  t.step([&] { Prerrellenar(); });
}

void PresentadorActividad::Prerrellenar() {
  const ValoresObjeto declaracion = Instancia(Datos, "DECLARACION");
  if (!booPrimera || !goGestorValidar->booCasillaAfirmativa("INI_DEC", declaracion)) return;
  // EPI_COD is a text of the model: read by its memory type.
  Variant pan{std::string()}, codigo{std::string()}, descripcion{std::string()}, fecha{std::string()};
  goGestorObjetos->RecuperarValor("DECLARACION", "EPI_PAN", pan, declaracion);
  goGestorObjetos->RecuperarValor("DECLARACION", "EPI_COD", codigo, declaracion);
  goGestorObjetos->RecuperarValor("DECLARACION", "EPI_DES", descripcion, declaracion);
  goGestorObjetos->RecuperarValor("DECLARACION", "INI_FECHA", fecha, declaracion);
  const ValoresObjeto actividad = Instancia(Datos, "ACTIVIDAD");
  Asignar("ACTIVIDAD", "AE_EPI_PAN", pan, actividad);
  // The record and codigo_ receive the same trimmed text, so Derivar later writes back an equal
  // code.
  Asignar("ACTIVIDAD", "AE_EPI", Variant(plat::Trim(plat::CStr(codigo))), actividad);
  Asignar("ACTIVIDAD", "AE_DES", descripcion, actividad);
  Asignar("ACTIVIDAD", "AE_INIACT_FECHA", fecha, actividad);
  codigo_ = plat::Trim(plat::CStr(codigo));
}

void PresentadorActividad::CambioTexto(std::int32_t p_intIndice) {
  booCambiado = true;
  // "000000" (a heading of the form's own section) and an empty box keep the code.
  if (p_intIndice == 0 && lngNumeroInicial(Texto(0)) != 0) codigo_ = plat::Trim(Texto(0));
}

void PresentadorActividad::SalirTexto(std::int32_t p_intIndice) {
  plat::Trap t("txt_LostFocus");
  if (p_intIndice == 0)
    t.step([&] {
      std::string descripcion;
      // The held code is checked, so a box reading "000000" is judged by the heading behind it.
      if (goGestorValidar->booValidarEpigrafe(codigo_, descripcion)) {
        Texto(1, descripcion);
      } else {
        // CambioTexto ignores an empty box, so blanking it does not reset codigo_, which has to be
        // cleared by hand below.
        Texto(0, "");
        Texto(1, "");
        // No heading is kept that the boxes no longer show.
        codigo_.clear();
      }
    });
  else if (p_intIndice == 3) t.step([&] { ComprobarSiglas(3); });
  else if (p_intIndice == 10) t.step([&] { ComprobarProvincia(10); });
  t.step([&] { Refrescar(); });
}

void PresentadorActividad::ClickLista(std::int32_t p_intIndice) {
  if (p_intIndice != 2) {
    PresentadorRegistro::ClickLista(p_intIndice);
    return;
  }
  plat::trapped("cmdL_Click", [&] {
    std::string codigo, descripcion;
    // A cancelled choice returns before anything is written, so the boxes and codigo_ keep the
    // previous heading.
    if (!vista_.booElegirDeLista(Lista("EPIGRAFES"), strIdioma, codigo, descripcion,
                                 strIdioma == "E" ? "Epigrafeak" : "Epígrafes"))
      return;
    vista_.booEscribirEnlazado("ACTIVIDAD", "AE_DES", descripcion, nullptr, false);
    // Choosing 490000 keeps 490000 here while the box gets "000000", a text that CambioTexto does
    // not take for a new code.
    codigo_ = codigo;
    vista_.booEscribirEnlazado("ACTIVIDAD", "AE_EPI_PAN", plat::Left(codigo, 1) == "4" ? "000000" : codigo, nullptr,
                               false);
  });
}
