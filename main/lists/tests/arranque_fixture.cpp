/*
 * Starts the whole program for a window test and makes its data through the entity classes. SetUp
 * registers entities and windows, starts the program and clears the boxes shown so far; only then
 * can Declarante, and after it Declaracion, store records. Both return a collection loaded after
 * the save, so a test works on what was really stored.
 */
#include "arranque_fixture.h"

#include <QPixmap>
#include <QWidget>
#include <filesystem>

#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "objects/clsgestorObjetos.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"

namespace lst_base {

using plat::ColRef;
using plat::Collection;

void Arranque::SetUp() {
  shell_test::Arranque::SetUp();
  RegistrarEntidades();
  Registrar();
  // A failed assertion leaves only this SetUp; a derived one goes on unless it checks for the
  // failure itself.
  ASSERT_EQ(Arrancar(), 0) << (boxes().boxes().empty() ? "" : boxes().boxes().front().text);
  boxes().clear();
}

std::string Arranque::Valor(const ColRef& p_Instancia, const char* p_strPropiedad) {
  return plat::CStr(p_Instancia->Item(p_strPropiedad));
}

void Arranque::Asignar(const ColRef& p_Instancia, const char* p_strObjeto, const char* p_strPropiedad,
                       const std::string& p_strValor) {
  // The assertion ends this helper, not the test: the caller carries on with the value unset.
  ASSERT_TRUE(goGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, plat::Variant(p_strValor), p_Instancia))
      << p_strPropiedad;
}

ValoresObjeto Arranque::Declarante(const std::string& p_strNif, const std::string& p_strNombre,
                                   const Valores& p_Valores) {
  clsDeclarante cls;
  ColRef d = Collection::create();
  // EXPECT and not ASSERT here, as a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(cls.booNUEVO(d));
  Asignar(d, "DECLARANTE", "NIF", p_strNif);
  Asignar(d, "DECLARANTE", "NOM", p_strNombre);
  for (const auto& [propiedad, valor] : p_Valores) Asignar(d, "DECLARANTE", propiedad, valor);
  ColRef c = Collection::create();
  c->Add(plat::Variant(d), std::string("DECLARANTE"));
  EXPECT_TRUE(cls.booMEM_BAS(c, true, true, "C")) << (Cajas().empty() ? "" : Cajas().front());
  ColRef leido = Collection::create();
  EXPECT_TRUE(cls.booBAS_MEM(leido, p_strNif));
  return leido;
}

DatosDeclaracion Arranque::Declaracion(const ValoresObjeto& p_Declarante, const std::string& p_strNombre,
                                       const Valores& p_Valores) {
  clsDeclaracion cls;
  ColRef datos = Collection::create();
  EXPECT_TRUE(cls.booNUEVA(datos));
  // The save takes one collection with the declaration and its declarant under their own keys.
  datos->Add(plat::Variant(p_Declarante), std::string("DECLARANTE"));
  ColRef d = datos->ItemAs<Collection>("DECLARACION");
  Asignar(d, "DECLARACION", "NOMBRE_DECLARACION", p_strNombre);
  for (const auto& [propiedad, valor] : p_Valores) Asignar(d, "DECLARACION", propiedad, valor);
  EXPECT_TRUE(cls.booMEM_BAS(datos, true, "C")) << (Cajas().empty() ? "" : Cajas().front());
  ColRef leido = Collection::create();
  ValoresObjeto declarante = p_Declarante;
  EXPECT_TRUE(cls.booBAS_MEM(leido, declarante, p_strNombre));
  return leido;
}

void Arranque::Foto(QWidget* p_Ventana, const std::string& p_strNombre) {
  QPixmap foto = p_Ventana->grab();
  // A window without a size gives a null picture, which would otherwise show up only as a failed
  // save.
  ASSERT_FALSE(foto.isNull());
  auto carpeta = std::filesystem::path(ORVANE_TEST_PROGRAM_DIR).parent_path() / "test" / "artefacts";
  std::filesystem::create_directories(carpeta);
  auto fichero = carpeta / (p_strNombre + ".png");
  ASSERT_TRUE(foto.save(QString::fromStdString(fichero.string()), "PNG"));
}

}  // namespace lst_base
