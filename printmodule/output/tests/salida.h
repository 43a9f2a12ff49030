#pragma once
// What the output's tests share: the installed object model, payload formats
// and messages, run headless on a declaration built in memory, with the page
// definitions of nine sheets (a fixture, or the installed one) and the
// recording page printer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "output/InformeDeclaracion.h"
#include "platform/collection.h"
#include "platform/testing.h"
#include "platform/variant.h"

#include "objects/clsgestorObjetos.h"
#include "output/clsFicheroPDF.h"
#include "output/clsImprimir.h"
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"
#include "wrappers/clsPDF.h"

namespace salida_test {

// The installed ZIVEDI folder.
std::string instalado();
// A 1-bit BMP, white with a black frame.
std::string hojaBMP(int ancho = 200, int alto = 100);
// Page definitions of the nine sheets: sheet 1 prints the NIF, the copy
// label, the notice and the barcode picture; the annexes their members.
std::string defImp(std::int32_t lineasObservacion = 30);

class Salida : public plat::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The value of a property of an object of colDatos (or of an instance).
  plat::Variant valor(const std::string& objeto, const std::string& propiedad) const;
  std::string texto(const std::string& objeto, const std::string& propiedad) const;
  std::string texto(const ValoresObjeto& i, const std::string& objeto, const std::string& propiedad) const;
  void poner(const std::string& objeto, const std::string& propiedad, const plat::Variant& v);
  void poner(const ValoresObjeto& i, const std::string& objeto, const std::string& propiedad, const plat::Variant& v);
  // A new member of a group (created on first use).
  ValoresObjeto miembro(const std::string& grupo, const std::string& objeto);
  void observacion(const std::string& linea);

  // The output classes with this fixture's services.
  void preparar(clsImprimir& i);
  void preparar(clsFicheroPDF& f);
  InformeDeclaracion informe() const;
  std::vector<std::string> codigos() const;  // of the entries so far
  std::vector<std::string> descripciones() const;
  // Replaces the page definitions (the printer loads them again).
  void definiciones(const std::string& contenido);

  std::string carpeta;  // the program folder of the test
  std::shared_ptr<clsgestorObjetos> objetos;
  std::unique_ptr<clsProcesadorFicheros> pdf036;
  std::shared_ptr<castrel::clsGestorMensajes> mensajes;
  std::unique_ptr<clsGestorParametros> parametros;
  std::unique_ptr<ClsProcesadorImpresion> impresora;
  std::unique_ptr<clsGestorProgreso> progreso;
  std::shared_ptr<ClsGestorErrores> gestorErrores;
  std::unique_ptr<clsPDF> codigo;
  plat::ColRef entradas;
  DatosDeclaracion datos;
};

}  // namespace salida_test
