#pragma once
// The lists over a full start on a copy of the generated program folder:
// the entity classes, the lists and the stand-ins for the screens they open
// (F_DECLARANTE, F_SOCIO, F_PARTICIPE, F_RES_036) registered; data made
// through the entity classes. Every window and manager gone after each test.
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "forms/forms.h"
#include "objects/ValoresObjeto.h"
#include "platform/collection.h"
#include "platform/testing.h"
#include "arranque_fixture.h"

namespace lst_test {

using Valores = lst_base::Valores;

// A screen that follows the screen protocol: strIdioma, Datos, DatosGrabados.
// A party screen (modal) saves through its real entity class or cancels; the
// summary stand-in (a child with a menu bar of its own) records what it got.
class PantallaPrueba : public plat::forms::Form {
 public:
  explicit PantallaPrueba(const std::string& p_strNombre);
  std::string strIdioma = "C";
  plat::ColRef Datos = plat::Collection::create();
  plat::ColRef DatosGrabados;
  // Answers an unsaved DatosGrabados as Nothing rather than Empty.
  bool booGrabadosNada = false;
  // The summary stand-in: the boxes shown before it loaded, "title|text".
  std::vector<std::string> cajasAlCargar;

  // Writes the values into its record (a new one when it was given none),
  // saves it through the entity class and, when that worked, fills
  // DatosGrabados; then unloads.
  void Aceptar(const Valores& p_Valores);
  void Cancelar() { unload(); }

 protected:
  void loadEvent() override;
};

class Listas : public lst_base::Arranque {
 protected:
  void Registrar() override;
  // A partner ("SOCIO") or participant ("PARTICIPE") of the declaration.
  void Parte(const char* p_strObjeto, const DatosDeclaracion& p_Declaracion, const std::string& p_strNif,
             const std::string& p_strNombre);

  // The loaded forms of that name.
  static std::vector<std::shared_ptr<plat::forms::Form>> Abiertas(const std::string& p_strNombre);
  static std::shared_ptr<plat::forms::Form> Abierta(const std::string& p_strNombre);
  // The MDI children loaded, by name.
  static std::vector<std::string> Hijas();

  // The declarant list as the main window opens it, on that declarant's NIF.
  std::shared_ptr<plat::forms::Form> AbrirDeclarantes(const std::string& p_strNif = "");
  std::shared_ptr<plat::forms::Form> AbrirDeclaraciones(const ValoresObjeto& p_Declarante,
                                                        const std::string& p_strNombre = "");
  // A partner or participant list as the summary screen opens it.
  std::shared_ptr<plat::forms::Form> AbrirAnexo(const char* p_strFormulario, const DatosDeclaracion& p_Declaracion,
                                                const std::string& p_strIdioma = "C");

  // The user's gestures.
  static void Pulsar(const std::shared_ptr<plat::forms::Form>& p_Form, std::int32_t p_intBoton);
  static void Seleccionar(const std::shared_ptr<plat::forms::Form>& p_Form, const std::string& p_strGrid,
                          std::int32_t p_lngFila);
  static void DobleClic(const std::shared_ptr<plat::forms::Form>& p_Form, const std::string& p_strGrid,
                        std::int32_t p_lngFila);
  // The grid's data rows, a row's columns "|"-joined, and the selected row.
  static std::vector<std::string> Lineas(const std::shared_ptr<plat::forms::Form>& p_Form,
                                         const std::string& p_strGrid);
  static std::int32_t FilaSeleccionada(const std::shared_ptr<plat::forms::Form>& p_Form,
                                       const std::string& p_strGrid);
  static bool Habilitado(const std::shared_ptr<plat::forms::Form>& p_Form, std::int32_t p_intBoton);

  // Types the text into the widget key by key, letters outside ASCII too.
  static void Escribir(QWidget* p_Widget, const std::string& p_strTexto);
  // The next modal screen runs fn once it is shown.
  static void AlMostrar(std::function<void(PantallaPrueba&)> fn);
  // Runs the hooks no screen took, on a screen of their own, so that none
  // is left for a later test.
  static void VaciarGanchos();
};

}  // namespace lst_test
