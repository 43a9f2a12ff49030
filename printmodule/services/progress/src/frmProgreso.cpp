#include "progress/frmProgreso.h"

#include <mutex>

#include "platform/box.h"
#include "platform/text.h"

namespace {

std::mutex mutexFabrica;
FabricaVistaProgreso fabrica;

std::unique_ptr<VistaProgreso> nuevaVista() {
  FabricaVistaProgreso f;
  {
    std::lock_guard lock(mutexFabrica);
    f = fabrica;
  }
  return f ? f() : nullptr;
}

frmProgreso::Control control(double left, double top, double width, double height, std::string caption = {},
                             std::int32_t backColor = 0) {
  frmProgreso::Control c;
  c.Left = left;
  c.Top = top;
  c.Width = width;
  c.Height = height;
  c.Caption = std::move(caption);
  c.BackColor = backColor;
  return c;
}

// v per cent of the bar, in whole pixels (half away from zero), as the
// window keeps a control's width: the getter reads this back, so callers
// that add their step to what they read never drift.
std::int32_t pixelesDe(plat::Currency v) {
  constexpr std::int64_t den = std::int64_t{100} * plat::Currency::kScale * frmProgreso::kTwipsPorPixel;
  const std::int64_t num = v.raw * static_cast<std::int64_t>(frmProgreso::kAnchoBarra);
  return static_cast<std::int32_t>((num + den / 2) / den);
}

}  // namespace

void InstalarVistaProgreso(FabricaVistaProgreso p_Fabrica) {
  std::lock_guard lock(mutexFabrica);
  fabrica = std::move(p_Fabrica);
}

frmProgreso::frmProgreso()
    : vista_(nuevaVista()),
      caption_("Nombre de la aplicación"),
      lblProceso_(control(180, 360, 4875, 555)),
      fraEtiqueta_(control(120, 1020, kAnchoBarra, 540)),
      lblProgreso_(control(60, 160, 0, 315, {}, kAzul)),
      lblPorcentajeProgreso_(control(1170, 240, 0, 195, {}, kAzul)),
      lblProcesoGeneral_(control(180, 1800, 3315, 255)),
      cmdCancelar_(control(3660, 1680, 1485, 435, "&Cancelar")) {}

frmProgreso::~frmProgreso() = default;

// The window loads at its first touch; a window the user closed stays
// closed, whatever the run still sends it.
bool frmProgreso::cargar() {
  if (cargado_) return true;
  if (cerrado_) return false;
  cargado_ = true;
  cmdCancelar_.Caption = plat::UCase(plat::Trim(strIdioma_)) == "C" ? "&Cancelar" : "&Ezeztatu";
  caption_.clear();
  lblProceso_.Caption.clear();
  pixelesBarra_ = 0;
  lblProgreso_.Width = 0;
  if (vista_) vista_->Cargar(*this);
  refrescar();
  return true;
}

void frmProgreso::refrescar() {
  if (vista_ && cargado_) vista_->Refrescar();
}

void frmProgreso::Caption(const std::string& p_strCaption) {
  if (!cargar()) return;
  caption_ = p_strCaption;
  refrescar();
}

void frmProgreso::Show() {
  if (!cargar()) return;
  if (vista_) vista_->Mostrar();
}

void frmProgreso::ProcesoEnCurso(const std::string& p_strTexto) {
  if (!cargar()) return;
  lblProceso_.Caption = p_strTexto;
  refrescar();
}

void frmProgreso::ProcesoGeneral(const std::string& p_strTexto) {
  if (!cargar()) return;
  lblProcesoGeneral_.Caption = p_strTexto;
  refrescar();
}

void frmProgreso::Icono(const std::string& p_strFichero) {
  if (!cargar()) return;
  if (vista_) vista_->Icono(p_strFichero);
  refrescar();
}

void frmProgreso::anchoBarra(plat::Currency v) {
  pixelesBarra_ = pixelesDe(v);
  lblProgreso_.Width = pixelesBarra_ * kTwipsPorPixel;
}

// The label sizes itself to its new text before it is placed.
void frmProgreso::porcentaje(const std::string& texto, std::int32_t color) {
  lblPorcentajeProgreso_.Caption = texto;
  lblPorcentajeProgreso_.Width = vista_ ? vista_->AnchoPorcentaje(texto) : 0;
  lblPorcentajeProgreso_.BackColor = color;
}

// Below 6 % the bar is too narrow to hold its percentage, which then starts
// where the bar starts, on the menu colour.
void frmProgreso::Progreso(plat::Currency v) {
  if (!cargar()) return;
  const plat::Currency cien = plat::Currency::fromUnits(100), seis = plat::Currency::fromUnits(6);
  const double barra = lblProgreso_.Left;
  Control& etiqueta = lblPorcentajeProgreso_;
  if (v >= cien) {
    lblProgreso_.Visible = true;
    anchoBarra(cien);
    porcentaje("100%", kAzul);
    etiqueta.Left = kAnchoBarra / 2 + barra - etiqueta.Width / 2;
    etiqueta.Visible = true;
  } else if (v <= plat::Currency{}) {
    // No caller passes a negative value; it draws as 0.
    lblProgreso_.Visible = false;
    etiqueta.Visible = false;
    etiqueta.Left = barra;
    anchoBarra(plat::Currency{});
  } else {
    const double ancho = static_cast<double>(v.raw) * kAnchoBarra / (100.0 * plat::Currency::kScale);
    lblProgreso_.Visible = true;
    anchoBarra(v);
    const std::string texto = plat::CStr(plat::Variant(v)) + "%";
    if (v < seis) {
      porcentaje(texto, kColorMenu);
      etiqueta.Left = barra;
    } else {
      porcentaje(texto, kAzul);
      etiqueta.Left = ancho / 2 + barra - etiqueta.Width / 2;
    }
    etiqueta.Visible = true;
  }
  refrescar();
}

plat::Currency frmProgreso::Progreso() const {
  // Halves to even, as the Windows toolkit's rounding of a currency value did.
  const std::int64_t num = std::int64_t{pixelesBarra_} * kTwipsPorPixel * 100;
  const auto den = static_cast<std::int64_t>(kAnchoBarra);
  std::int64_t q = num / den;
  const std::int64_t r2 = 2 * (num % den);
  if (r2 > den || (r2 == den && q % 2 != 0)) ++q;
  return plat::Currency::fromUnits(q);
}

void frmProgreso::PunteroEspera(bool p_booActivo) {
  if (vista_) vista_->PunteroEspera(p_booActivo);
}

void frmProgreso::Unload() {
  if (!cargado_) return;
  cargado_ = false;
  if (vista_) vista_->Descargar();
}

bool frmProgreso::preguntar() const {
  using namespace plat::style;
  return plat::MsgBox(strMensajeCancelacion_, kYesNo | kQuestion, caption_) == plat::BoxAnswer::Yes;
}

// Yes leaves the window open: the run stops at its next look at the flag.
void frmProgreso::cmdCancelar_Click() {
  if (preguntar()) booCancelado_ = true;
}

bool frmProgreso::Form_QueryUnload() {
  if (!cargado_) return true;
  if (!preguntar()) return false;
  booCancelado_ = true;
  cargado_ = false;
  cerrado_ = true;
  return true;
}
