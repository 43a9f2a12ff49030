/*
 * Carries a section screen from display to saving. PAN_MEM brings the controls' values into Datos,
 * the rules then act on Datos, and MEM_PAN paints the result back. Constants in s_ decide whether
 * marks run the rules, whether acceptance validates or asks first, and whether an order guard
 * applies. DatosGrabados stays null unless Aceptar has saved.
 */
#include "pantallas/PresentadorSeccion.h"

#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/Orvane_MAIN.h"

PresentadorSeccion::PresentadorSeccion(VistaPantalla& p_Vista, VistaSeccion& p_Servicios,
                                       const Constantes& p_Constantes, const ConstantesSeccion& p_Seccion)
    : PresentadorPantalla(p_Vista, p_Constantes), servicios_(p_Servicios), s_(p_Seccion) {}

void PresentadorSeccion::MarcaPulsada(std::int32_t p_intIndice) {
  if (s_.tituloMarcas) plat::trapped(s_.tituloMarcas, [&] { ClickMarca(p_intIndice); });
  else plat::silently([&] { ClickMarca(p_intIndice); });
}

void PresentadorSeccion::ClickMarca(std::int32_t) {
  if (s_.reglasEnMarcas) ControlesEntreMarcas();
}

void PresentadorSeccion::ClickSiNo(std::int32_t) {
  if (s_.reglasEnMarcas) ControlesEntreMarcas();
}

// The round trip runs only for changed text, so the box ends up showing what Datos kept of it.
void PresentadorSeccion::SalirTexto(std::int32_t) {
  plat::silently([&] {
    if (!booCambiado) return;
    PAN_MEM(Datos);
    MEM_PAN(Datos);
  });
}

// Reading comes first so that the rules see the click just made, and painting last so that their
// changes to Datos reach the screen.
void PresentadorSeccion::ControlesEntreMarcas() {
  // MEM_PAN's writes raise the clicks that lead here; they must not count.
  if (booCargando) return;
  plat::Trap t("Controles entre Marcas");
  t.step([&] { PAN_MEM(Datos); });
  ReglasEntreMarcas(t);
  t.step([&] { MEM_PAN(Datos); });
}

void PresentadorSeccion::ReglasEntreMarcas(plat::Trap& t) {
  t.step([&] { Tablas(); });
}

// The guard comes after the rules, so its lock falls on top of whatever they opened. A negative
// index means the section has no guard.
void PresentadorSeccion::TrasMostrar() {
  if (s_.reglasEnMarcas) ControlesEntreMarcas();
  if (s_.indiceGuardia >= 0) Guardia();
}

void PresentadorSeccion::PAN_MEM(const DatosDeclaracion& p_Datos) {
  LeerEnlaces(p_Datos);
  plat::trapped("PAN->MEM", [&] { DespuesDeLeer(p_Datos); });
}

void PresentadorSeccion::Aceptar() {
  DatosGrabados = nullptr;
  bool grabado = false;
  plat::trapped(TituloBotones(), [&] {
    PAN_MEM(Datos);
    if (s_.validar && !booValidar()) return;
    if (s_.confirmar && !booPreguntar(s_.confirmar)) return;
    grabado = booGrabar();
  });
  // The returns above leave only the lambda. A failed check, a No or a failed save all end here
  // with the screen still open and DatosGrabados null.
  if (!grabado) return;
  DatosGrabados = Datos;
  TrasGrabar();
  vista_.Descargar();
}

void PresentadorSeccion::Cancelar() {
  DatosGrabados = nullptr;
  vista_.Descargar();
}

// Locks the frame and cmd(0) only when the section counts as saved; cmd(1) is not touched, so the
// user can still leave.
void PresentadorSeccion::Guardia() {
  if (!servicios_.booDatosGrabados(s_.indiceGuardia, true)) return;
  servicios_.Habilitado("fra", 1, false);
  servicios_.Habilitado("cmd", 0, false);
}

void PresentadorSeccion::Tablas() { servicios_.HabilitarSegunTabla(Datos); }

bool PresentadorSeccion::booValidar() {
  std::string propiedad;
  if (declaracion_.booValidar(Datos, propiedad, strIdioma, strNombre, strAuxiliar())) return true;
  EnfocarError("DECLARACION", propiedad);
  return false;
}

bool PresentadorSeccion::booPreguntar(std::int32_t p_lngMensaje) { return booSi(p_lngMensaje, servicios_.Titulo()); }

bool PresentadorSeccion::booSi(std::int32_t p_lngMensaje, const std::string& p_strTitulo) {
  return plat::MsgBox(ObtenerMensaje("PAN", p_lngMensaje, strIdioma), plat::style::kYesNo | plat::style::kQuestion,
                      p_strTitulo) == plat::BoxAnswer::Yes;
}

bool PresentadorSeccion::booGrabar() { return declaracion_.booMEM_BAS(Datos, false, strIdioma); }

ValoresObjeto PresentadorSeccion::Declaracion() const { return Instancia(Datos, "DECLARACION"); }

ValoresObjeto PresentadorSeccion::Declarante() const { return Instancia(Datos, "DECLARANTE"); }

std::string PresentadorSeccion::Casilla(const std::string& p_strPropiedad) const {
  return strValor(Declaracion(), p_strPropiedad);
}

void PresentadorSeccion::Casilla(const std::string& p_strPropiedad, const std::string& p_strValor) {
  Asignar("DECLARACION", p_strPropiedad, plat::Variant(p_strValor), Declaracion());
}
