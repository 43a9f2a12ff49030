#pragma once
// The progress window: the current step, a bar with its percentage, the
// declaration being processed and a Cancel button that asks before it
// cancels.
//
// The rules live here; the window is the program's. It implements
// VistaProgreso, installs a factory for it, builds its controls from the
// layout below (twips), shows what the form holds whenever it is told to
// refresh and sends the Cancel click and the close box to the form. Without
// a factory the form keeps its state and shows nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/variant.h"

class frmProgreso;

class VistaProgreso {
 public:
  virtual ~VistaProgreso() = default;
  // Builds the window from the form's layout, not shown.
  virtual void Cargar(frmProgreso& p_Form) = 0;
  // Shows the window modeless.
  virtual void Mostrar() = 0;
  // Takes the form's captions, places, sizes, visibility and colours, and
  // repaints.
  virtual void Refrescar() = 0;
  // Closes the window without a question (the program closes it).
  virtual void Descargar() = 0;
  // The width, in twips, that lblPorcentajeProgreso takes for this caption.
  virtual double AnchoPorcentaje(const std::string& p_strTexto) = 0;
  // Makes the picture in the file the window's icon; false, leaving the icon
  // as it was, when the file holds none.
  virtual bool Icono(const std::string& p_strFichero) = 0;
  // The hourglass over the whole application, on or back to the default.
  virtual void PunteroEspera(bool p_booActivo) = 0;
};

using FabricaVistaProgreso = std::function<std::unique_ptr<VistaProgreso>()>;
// The program's window for the progress; an empty factory removes it.
void InstalarVistaProgreso(FabricaVistaProgreso p_Fabrica);

class frmProgreso {
 public:
  // Place and size in twips, in the form or in fraEtiqueta.
  struct Control {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    std::string Caption;
    std::int32_t BackColor = 0;  // &HBBGGRR, or a system colour (kColorMenu)
  };

  static constexpr double kWidth = 5235, kHeight = 2220;  // the client area
  // The bar's full width: the inner width of fraEtiqueta.
  static constexpr double kAnchoBarra = 4995;
  static constexpr std::int32_t kAzul = 0xFF0000;
  static constexpr std::int32_t kBlanco = 0xFFFFFF;
  // The system's menu colour, as the Windows toolkit named system colours.
  static constexpr std::int32_t kColorMenu = static_cast<std::int32_t>(0x80000004u);
  static constexpr int kTwipsPorPixel = 15;

  frmProgreso();
  ~frmProgreso();
  frmProgreso(const frmProgreso&) = delete;
  frmProgreso& operator=(const frmProgreso&) = delete;

  // Storing these never loads the window. The language is read once, when
  // the window loads.
  void strIdioma(const std::string& p_strIdioma) { strIdioma_ = p_strIdioma; }
  const std::string& strIdioma() const { return strIdioma_; }
  void strMensajeCancelacion(const std::string& p_strMensaje) { strMensajeCancelacion_ = p_strMensaje; }
  const std::string& strMensajeCancelacion() const { return strMensajeCancelacion_; }
  // True once the user confirmed the cancel question; never cleared.
  bool booCancelado() const { return booCancelado_; }

  // Each of these loads the window first (unless the user has closed it).
  void Caption(const std::string& p_strCaption);
  void Show();
  void ProcesoEnCurso(const std::string& p_strTexto);
  void ProcesoGeneral(const std::string& p_strTexto);
  void Icono(const std::string& p_strFichero);
  // Draws the bar and its percentage for p_curProgreso per cent.
  void Progreso(plat::Currency p_curProgreso);
  // The drawn bar's width (whole pixels) as a whole percentage.
  plat::Currency Progreso() const;
  // The hourglass over the whole application.
  void PunteroEspera(bool p_booActivo);
  // The program closes the window: no question.
  void Unload();

  // The layout the window reads.
  bool Cargado() const { return cargado_; }
  const std::string& Caption() const { return caption_; }
  const Control& lblProceso() const { return lblProceso_; }
  const Control& fraEtiqueta() const { return fraEtiqueta_; }
  const Control& lblProgreso() const { return lblProgreso_; }
  const Control& lblPorcentajeProgreso() const { return lblPorcentajeProgreso_; }
  const Control& lblProcesoGeneral() const { return lblProcesoGeneral_; }
  const Control& cmdCancelar() const { return cmdCancelar_; }

  // What the user does.
  void cmdCancelar_Click();
  // The user closes the window (close box or system menu): answers whether
  // it may close.
  bool Form_QueryUnload();

 private:
  bool cargar();
  void refrescar();
  bool preguntar() const;
  void anchoBarra(plat::Currency p_curProgreso);
  void porcentaje(const std::string& texto, std::int32_t color);

  std::unique_ptr<VistaProgreso> vista_;
  bool cargado_ = false, cerrado_ = false, booCancelado_ = false;
  std::string strIdioma_;
  std::string strMensajeCancelacion_;
  std::string caption_;
  std::int32_t pixelesBarra_ = 0;
  Control lblProceso_, fraEtiqueta_, lblProgreso_, lblPorcentajeProgreso_, lblProcesoGeneral_, cmdCancelar_;
};
