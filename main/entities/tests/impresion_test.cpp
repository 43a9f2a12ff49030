// Every class's print records: what each record holds, and that a record
// that cannot be built right is never handed on in silence.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "entidades_fixture.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "helpers/ZEL_FIC.h"
#include "objects/clsgestorObjetos.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/procesador.h"
#include "shell/VarGlobal.h"

namespace ent_test {
namespace {

using plat::ColRef;
using plat::Collection;
using plat::Variant;

// One class's print member over an instance of its object.
struct Clase {
  const char* nombre;
  const char* objeto;
  const char* registro;
  std::function<bool(ColRef&, ColRef&)> imprimir;  // instance, records
};

const Clase kClases[] = {
    {"declarant", "DECLARANTE", "R05",
     [](ColRef& i, ColRef& r) {
       ColRef c = Collection::create();
       c->Add(Variant(i), std::string("DECLARANTE"));
       return clsDeclarante().booMEM_IMP(c, r);
     }},
    {"declaration", "DECLARACION", "R01", [](ColRef& i, ColRef& r) { return clsDeclaracion().booMEM_IMP(i, r, "R01"); }},
    {"representative", "REPRESENTANTE", "R11", [](ColRef& i, ColRef& r) { return clsRepresentante().booMEM_IMP(i, r); }},
    {"partner", "SOCIO", "R12", [](ColRef& i, ColRef& r) { return clsSocio().booMEM_IMP(i, r); }},
    {"participant", "PARTICIPE", "R13", [](ColRef& i, ColRef& r) { return clsParticipe().booMEM_IMP(i, r); }},
    {"activity", "ACTIVIDAD", "R14", [](ColRef& i, ColRef& r) { return clsActividadFuera().booMEM_IMP(i, r); }},
    {"entity", "ENTIDAD", "R15", [](ColRef& i, ColRef& r) { return clsEntidad().booMEM_IMP(i, r); }},
};

class Impresion : public Entidades {
 protected:
  static ColRef Nueva(const char* objeto) {
    ColRef i = Collection::create();
    EXPECT_TRUE(goGestorObjetos->booCrearObjeto(objeto, i));
    return i;
  }
  // A record list that holds one line already: nothing may be added to it.
  static ColRef Lista() {
    ColRef r = Collection::create();
    r->Add(Variant(std::string("previa")));
    return r;
  }
};

// Each record is its object's file view as the formats lay it out, with the
// class's own fields replaced and nothing else.
TEST_F(Impresion, RecordsAreTheFileViewsWithTheirOwnFields) {
  struct Caso {
    const Clase& clase;
    const char* clave;
    const char* valor;
    const char* nombre;
  } casos[] = {{kClases[2], "NIF", "22222222J", "NOM"},
               {kClases[3], "NIF", "33333333P", "NOM"},
               {kClases[5], "AE_EPI", "A1", "AE_MUN"},
               {kClases[6], "ENT_NIF", "44444444A", "ENT_NOM"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase.nombre);
    ColRef i = Nueva(c.clase.objeto);
    Asignar(i, c.clase.objeto, c.clave, c.valor);
    Asignar(i, c.clase.objeto, c.nombre, "NOMBRE DE PRUEBA");
    if (std::string(c.clase.objeto) == "SOCIO") {
      ASSERT_TRUE(goGestorObjetos->AsignarValor("SOCIO", "CUOTA_PAR", Variant(plat::Currency::fromRaw(125000)), i));
    }
    ColRef r = Collection::create();
    ASSERT_TRUE(c.clase.imprimir(i, r));
    ASSERT_EQ(r->Count(), 1);
    ColRef campos = Collection::create();
    ASSERT_TRUE(goGestorObjetos->booObtenerMAC_FIC(i, c.clase.objeto, campos, false));
    if (std::string(c.clase.objeto) == "SOCIO") {
      // 12.5 % as digits with two implied decimals.
      const std::string k = "K_" + std::to_string(goGestorObjetos->lngContador("SOCIO", "CUOTA_PAR"));
      campos->Remove(k);
      campos->Add(Variant(std::string("1250")), k);
    }
    const std::string esperado = goProcesadorFicheros->strGenerarRegistro(c.clase.registro, campos);
    EXPECT_EQ(plat::CStr(r->Item(1)), esperado);
    EXPECT_EQ(esperado.rfind(c.clase.registro, 0), 0u);
    EXPECT_NE(esperado.find(c.valor), std::string::npos);
    EXPECT_NE(esperado.find("NOMBRE DE PRUEBA"), std::string::npos);
  }
  EXPECT_TRUE(Cajas().empty()) << Cajas().front();
}

// A value its field refuses: the record would carry the field's zero form
// (the declarant's case is in its own tests).
TEST_F(Impresion, ARefusedValueAppendsNothing) {
  struct Caso {
    const Clase& clase;
    const char* propiedad;
    Variant valor;
  } casos[] = {{kClases[1], "EJERCICIO", Variant(std::int32_t{20033})},
               {kClases[3], "CUOTA_PAR", Variant(plat::Currency::fromRaw(10000000))},
               {kClases[4], "CUOTA_PAR", Variant(plat::Currency::fromRaw(10000000))}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.clase.nombre);
    ColRef i = Nueva(c.clase.objeto);
    ASSERT_TRUE(goGestorObjetos->AsignarValor(c.clase.objeto, c.propiedad, c.valor, i));
    ColRef r = Lista();
    EXPECT_FALSE(c.clase.imprimir(i, r));
    EXPECT_EQ(r->Count(), 1);
  }
}

// A failure trapped while the record is made: its box, and no record.
TEST_F(Impresion, ATrappedErrorAppendsNothing) {
  ColRef vacio = Collection::create();
  ColRef r = Lista();
  EXPECT_FALSE(clsDeclarante().booMEM_IMP(vacio, r));
  EXPECT_EQ(r->Count(), 1);
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, "MEM -> IMP (Declarante)");

  // A share that is no amount, as a row of another edition could leave it.
  for (const Clase* c : {&kClases[3], &kClases[4]}) {
    SCOPED_TRACE(c->nombre);
    boxes().clear();
    ColRef i = Nueva(c->objeto);
    i->Remove("CUOTA_PAR");
    i->Add(Variant(std::string("mucho")), std::string("CUOTA_PAR"));
    ColRef l = Lista();
    EXPECT_FALSE(c->imprimir(i, l));
    EXPECT_EQ(l->Count(), 1);
    ASSERT_EQ(boxes().count(), 1u);
    EXPECT_EQ(boxes().last().title, std::string("MEM -> IMP (") + (c == &kClases[3] ? "Socio)" : "Partícipe)"));
  }

  // One box that cannot be read drops every box record, the good ones too.
  boxes().clear();
  ColRef d = Nueva("DECLARACION");
  Asignar(d, "DECLARACION", "INI_DEC", "S");
  d->Remove("EXP_EJ_ANT");
  d->Add(Variant(std::string("mucho")), std::string("EXP_EJ_ANT"));
  ColRef l = Lista();
  EXPECT_FALSE(clsDeclaracion().booMEM_IMP(d, l, "PARTIDAS"));
  EXPECT_EQ(l->Count(), 1);
  ASSERT_EQ(boxes().count(), 1u);
  EXPECT_EQ(boxes().last().title, "Recuperar partidas");
}

// Formats the record processor does not have: each record comes back empty.
class ImpresionSinFormatos : public Impresion {
 protected:
  void PrepararReferencia(const std::string&) override {
    const std::string fichero = strComponerRuta(programa, "ZIVEDI/_PRN/F_ENT.TXT");
    const std::set<std::string> fuera = {"R01", "R05", "R11", "R12", "R13", "R14", "R15", "P00MR"};
    std::string resto = plat::fs::readFile(fichero).value_or(""), salida;
    for (size_t p; !resto.empty(); resto = p == std::string::npos ? "" : resto.substr(p + 1)) {
      p = resto.find('\n');
      const std::string linea = resto.substr(0, p == std::string::npos ? resto.size() : p + 1);
      if (!fuera.count(linea.substr(0, linea.find('|')))) salida += linea;
    }
    ASSERT_TRUE(plat::fs::writeFile(fichero, salida));
  }
};

TEST_F(ImpresionSinFormatos, AnEmptyRecordAppendsNothing) {
  for (const Clase& c : kClases) {
    SCOPED_TRACE(c.nombre);
    ColRef i = Nueva(c.objeto);
    ColRef r = Lista();
    EXPECT_FALSE(c.imprimir(i, r));
    EXPECT_EQ(r->Count(), 1);
  }
  // A mark box whose record cannot be built: no box record at all, though
  // the amount's could be.
  ColRef d = Nueva("DECLARACION");
  Asignar(d, "DECLARACION", "INI_DEC", "S");
  ASSERT_TRUE(goGestorObjetos->AsignarValor("DECLARACION", "EXP_EJ_ANT", Variant(plat::Currency::fromRaw(10000)), d));
  ColRef r = Lista();
  EXPECT_FALSE(clsDeclaracion().booMEM_IMP(d, r, "PARTIDAS"));
  EXPECT_EQ(r->Count(), 1);
}

}  // namespace
}  // namespace ent_test
