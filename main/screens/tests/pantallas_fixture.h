#pragma once
// A full start on a copy of the generated program folder with the entity
// classes, the screens and the lists' dialogs registered. Screens are driven as the user
// drives them: keys typed into the boxes, focus moved, buttons clicked.
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pantallas/FormularioPantalla.h"
#include "platform/collection.h"
#include "platform/testing.h"
#include "../../shell/tests/arranque_fixture.h"

namespace pan_test {

class Pantallas : public shell_test::Arranque {
 public:
  // How many times the NIF request dialog has been shown in this test.
  static int solicitudesMostradas;

 public:
  void SetUp() override;
  void TearDown() override;

  using Arranque::Bde;
  using Arranque::Cajas;
  using Arranque::dir;
  using Arranque::Filas;
  using Arranque::programa;
  using Arranque::Sql;

  // A screen by form name, as callers make it.
  static std::shared_ptr<FormularioPantalla> Crear(const std::string& p_strFormulario);
  // Shows it modally; p_Pasos runs once it is shown, then the screen is
  // closed by its close box when the steps left it open.
  static void Mostrar(FormularioPantalla& p_Pantalla, const std::function<void()>& p_Pasos);

  // The next modal window (a nested dialog, a pick list) is driven by
  // p_Pasos, then closed by its close box when it is still open.
  static void Modal(const std::function<void(plat::forms::Form&)>& p_Pasos);
  // The next modal window is the NIF request dialog, driven by p_Pasos.
  static void Solicitud(const std::function<void(plat::forms::Form&)>& p_Pasos);
  static void Clic(plat::forms::Form& f, const std::string& p_strControl, std::int32_t i);
  // The user's moves.
  static void Escribir(FormularioPantalla& f, std::int32_t i, const std::string& p_strTexto);
  static void Enfocar(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i);
  static void Pulsar(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i);
  static void Intro(FormularioPantalla& f);
  static std::string Texto(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i);
  static bool Habilitado(FormularioPantalla& f, const std::string& p_strControl, std::int32_t i);
  static std::string Foco(FormularioPantalla& f);

  // A new instance of the object with the given values ({property, text}).
  static plat::ColRef Nuevo(const char* p_strObjeto,
                            const std::vector<std::pair<std::string, std::string>>& p_Valores = {});
  static std::string Valor(const plat::ColRef& p_Instancia, const char* p_strPropiedad);
  static plat::ColRef Objeto(const plat::ColRef& p_Datos, const char* p_strObjeto);

  // A stored declarant (with its representative when REP_LEGAL is "S") and
  // a stored declaration of it, through the entity classes.
  plat::ColRef GrabarDeclarante(const std::vector<std::pair<std::string, std::string>>& p_Valores,
                                const plat::ColRef& p_Representante = nullptr);
  plat::ColRef GrabarDeclaracion(const plat::ColRef& p_Declarante, const std::string& p_strNombre,
                                 const std::vector<std::pair<std::string, std::string>>& p_Valores = {});
};

// Declarant values that pass the declarant's check.
std::vector<std::pair<std::string, std::string>> DeclaranteValido(const std::string& p_strNif);

}  // namespace pan_test
