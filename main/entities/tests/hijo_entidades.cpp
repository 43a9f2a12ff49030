// A child for the process tests of the entities: it starts the managers the
// entity classes use over a program folder and saves and deletes through the
// real classes until it is killed ("bucle"), stores one object of every kind
// for each declarant of the loop ("sembrar") or has made its saves
// ("concurrente").
//
//   hijo_entidades <program folder> bucle <seed> <pause ms> [<stop at>]
//   hijo_entidades <program folder> sembrar - -
//   hijo_entidades <program folder> concurrente <id> <saves> [<gate file>]
//
// It writes "LISTO" once started; "concurrente" writes "HECHO <key>" or
// "FALLO <key> <box title>|<statement>" for each save, as its answer came;
// given a gate file, it waits after its first save until that file exists.
// In "bucle" every row a statement writes waits <pause ms> inside the
// statement (the SQL function pausa_prueba(), which the parent's triggers
// call and which only this program defines), marked by a "P" on the output.
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "database/clsInterfazAlmacDAO36.h"
#include "entities/clsActividadFuera.h"
#include "entities/clsAnexos.h"
#include "entities/clsDeclaracion.h"
#include "entities/clsDeclarante.h"
#include "entities/clsRepresentante.h"
#include "mapping/clsGestorConexSQL.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/collection.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

int gPausaMs = 0;
long gDetenerEn = 0;
long gPausas = 0;

// Marks each pause with a "P" on the output before it waits; the pause
// numbered <stop at> waits until the child is killed, inside its save.
void Pausa(sqlite3_context* c, int, sqlite3_value**) {
  if (write(STDOUT_FILENO, "P", 1) < 0) std::_Exit(3);
  if (++gPausas == gDetenerEn)
    for (;;) pause();
  if (gPausaMs > 0) usleep(static_cast<useconds_t>(gPausaMs) * 1000);
  sqlite3_result_null(c);
}

int RegistrarPausa(sqlite3* db, char**, const sqlite3_api_routines*) {
  return sqlite3_create_function(db, "pausa_prueba", 0, SQLITE_UTF8, nullptr, Pausa, nullptr, nullptr);
}

long Numero(const char* texto) {
  long n = 0;
  std::from_chars(texto, texto + std::strlen(texto), n);
  return n;
}

void Escribir(const std::string& linea) {
  const std::string l = linea + "\n";
  // Unbuffered: a kill must not lose what was reported.
  if (write(STDOUT_FILENO, l.data(), l.size()) < 0) std::_Exit(3);
}

bool Arrancar(const std::string& programa) {
  plat::fs::setProgramFolder(programa);
  const std::string bdl = plat::fs::join(programa, "Orvane_BDL.MDB");
  goInterfazLectura = std::make_shared<clsInterfazAlmacDAO36>();
  goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
  goGestorMensajes = std::make_shared<clsGestorMensajes>();
  goGestorObjetos = std::make_shared<clsgestorObjetos>();
  goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
  return goInterfazLectura->booConectar(bdl, false, true) &&
         goInterfazEscritura->booConectar(plat::fs::join(programa, "Orvane_BDE.MDB"), false, false) &&
         plat::CBool(goGestorMensajes->booInicializar(bdl, "CON", "CON")) &&
         goGestorObjetos->booCargarGestorObjetos(goInterfazLectura) &&
         goGestorConexSQL->booCargarConexiones(goInterfazLectura);
}

void Liberar() {
  goGestorConexSQL.reset();
  goGestorObjetos.reset();
  goGestorMensajes.reset();
  goInterfazEscritura.reset();
  goInterfazLectura.reset();
}

void Asignar(const ColRef& i, const char* objeto, const char* propiedad, const std::string& valor) {
  goGestorObjetos->AsignarValor(objeto, propiedad, Variant(valor), i);
}

std::string Valor(const ColRef& i, const char* propiedad) { return plat::CStr(i->Item(propiedad)); }

ColRef Con(std::initializer_list<std::pair<const char*, ColRef>> l) {
  ColRef c = Collection::create();
  for (const auto& [k, v] : l) c->Add(Variant(v), std::string(k));
  return c;
}

struct Azar {
  std::uint64_t s;
  unsigned operator()(unsigned n) {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<unsigned>(s % n);
  }
};

const char* const kDeclarantes[] = {"11111111H", "22222222J", "33333333P"};
// 22222222J is a declarant too: its person row is shared between roles.
const char* const kPersonas[] = {"44444444A", "55555555K", "22222222J", "66666666Q"};
const char* const kDeclaraciones[] = {"D1", "D2"};
const char* const kEpigrafes[] = {"A1", "B2", "C3"};

// One annex family behind one face.
struct Familia {
  const char* objeto;
  const char* clave;
  const char* nombre;
  std::function<bool(ColRef&, ColRef&, ColRef&, const std::string&)> cargar;
  std::function<bool(ColRef&)> nuevo;
  std::function<bool(ColRef&, bool, const std::string*)> grabar;
  std::function<bool(ColRef&, ColRef&, ColRef&)> eliminar;
};

template <class C>
Familia Parte(const char* objeto, const char* clave, const char* nombre) {
  auto c = std::make_shared<C>();
  return {objeto,
          clave,
          nombre,
          [c](ColRef& p, ColRef& dcl, ColRef& dec, const std::string& k) { return c->booBAS_MEM(p, dcl, dec, k); },
          [c](ColRef& p) { return c->booNUEVO(p); },
          [c](ColRef& d, bool alta, const std::string* k) { return c->booMEM_BAS(d, alta, true, "C", k); },
          [c](ColRef& p, ColRef& dcl, ColRef& dec) { return c->booELIMINAR(p, dcl, dec, "C"); }};
}

Familia Actividad() {
  auto c = std::make_shared<clsActividadFuera>();
  return {"ACTIVIDAD",
          "AE_EPI",
          "AE_MUN",
          [c](ColRef& p, ColRef& dcl, ColRef& dec, const std::string& k) { return c->booBAS_MEM(p, dcl, dec, k); },
          [c](ColRef& p) { return c->booNUEVO(p); },
          [c](ColRef& d, bool alta, const std::string* k) { return c->booMEM_BAS(d, alta, "C", k); },
          [c](ColRef& p, ColRef& dcl, ColRef& dec) { return c->booELIMINAR(p, dcl, dec, "C"); }};
}

// One step of the loop: everything read again from the database first, as
// a screen that opens does.
void Paso(Azar& azar, unsigned n) {
  clsDeclarante cDec;
  clsDeclaracion cDcl;
  clsRepresentante cRep;
  const std::string nif = kDeclarantes[azar(3)];
  ColRef dec = Collection::create();
  if (!cDec.booBAS_MEM(dec, nif)) {
    cDec.booNUEVO(dec);
    Asignar(dec, "DECLARANTE", "NIF", nif);
    Asignar(dec, "DECLARANTE", "NOM", "DECLARANTE " + std::to_string(n));
    Asignar(dec, "DECLARANTE", "REP_LEGAL", "N");
    ColRef c = Con({{"DECLARANTE", dec}});
    cDec.booMEM_BAS(c, true, true, "C");
    return;
  }
  const std::string nombre = kDeclaraciones[azar(2)];
  auto declaracion = [&](ColRef& datos) {
    datos = Collection::create();
    return cDcl.booBAS_MEM(datos, dec, nombre);
  };
  switch (azar(12)) {
    case 0: {
      Asignar(dec, "DECLARANTE", "NOM", "DECLARANTE " + std::to_string(n));
      ColRef c = Con({{"DECLARANTE", dec}});
      cDec.booMEM_BAS(c, false, false, "C");
      break;
    }
    case 1:
    case 2: {
      ColRef actual = Collection::create();
      const bool tiene = cRep.booBAS_MEM(actual, dec);
      ColRef rep = Collection::create();
      cRep.booNUEVO(rep);
      Asignar(rep, "REPRESENTANTE", "NIF", kPersonas[azar(4)]);
      Asignar(rep, "REPRESENTANTE", "NOM", "REPRESENTANTE " + std::to_string(n));
      ColRef c = Con({{"REPRESENTANTE", rep}, {"DECLARANTE", dec}});
      cRep.booMEM_BAS(c, !tiene, true, "C");
      break;
    }
    case 3: {
      if (Valor(dec, "REP_LEGAL") != "S") break;
      ColRef rep = Collection::create();
      if (!cRep.booBAS_MEM(rep, dec)) break;
      Asignar(dec, "DECLARANTE", "REP_LEGAL", "N");
      if (!cRep.booELIMINAR(rep, dec, "C")) Asignar(dec, "DECLARANTE", "REP_LEGAL", "S");
      break;
    }
    case 4: {
      ColRef datos = Collection::create();
      cDcl.booNUEVA(datos);
      datos->Add(Variant(dec), std::string("DECLARANTE"));
      ColRef d = datos->ItemAs<Collection>("DECLARACION");
      std::string fecha, hora;
      clsDeclaracion::FechaHoraNueva(fecha, hora);
      Asignar(d, "DECLARACION", "NOMBRE_DECLARACION", nombre);
      Asignar(d, "DECLARACION", "FECHA", fecha);
      Asignar(d, "DECLARACION", "HORA", hora);
      cDcl.booMEM_BAS(datos, true, "C");
      break;
    }
    case 5: {
      ColRef datos;
      if (!declaracion(datos)) break;
      Asignar(datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "OBSERVACIONES", "paso " + std::to_string(n));
      cDcl.booMEM_BAS(datos, false, "C");
      break;
    }
    case 6: {
      ColRef datos;
      if (declaracion(datos) && azar(2) == 0) cDcl.booELIMINAR(datos, "C");
      break;
    }
    case 11:
      if (azar(3) == 0) {
        cDec.booELIMINAR(dec, "C");
        break;
      }
      [[fallthrough]];
    default: {
      ColRef datos;
      if (!declaracion(datos)) break;
      ColRef dcl = datos->ItemAs<Collection>("DECLARACION");
      const unsigned f = azar(4);
      Familia fam = f == 0   ? Parte<clsSocio>("SOCIO", "NIF", "NOM")
                    : f == 1 ? Parte<clsParticipe>("PARTICIPE", "NIF", "NOM")
                    : f == 2 ? Parte<clsEntidad>("ENTIDAD", "ENT_NIF", "ENT_NOM")
                             : Actividad();
      auto clave = [&] { return std::string(f == 3 ? kEpigrafes[azar(3)] : kPersonas[azar(4)]); };
      const std::string k = clave();
      ColRef parte = Collection::create();
      const bool existe = fam.cargar(parte, dcl, dec, k);
      ColRef c = Con({{fam.objeto, parte}, {"DECLARACION", dcl}, {"DECLARANTE", dec}});
      const unsigned que = azar(3);
      if (existe && que == 0) {
        fam.eliminar(parte, dcl, dec);
      } else if (existe && que == 1) {
        Asignar(parte, fam.objeto, fam.clave, clave());
        fam.grabar(c, false, &k);
      } else {
        if (!existe) {
          fam.nuevo(parte);
          Asignar(parte, fam.objeto, fam.clave, k);
        }
        Asignar(parte, fam.objeto, fam.nombre, "PARTE " + std::to_string(n));
        fam.grabar(c, !existe, nullptr);
      }
      break;
    }
  }
}

void Sembrar() {
  for (const char* nif : kDeclarantes) {
    ColRef dec = Collection::create();
    clsDeclarante().booNUEVO(dec);
    Asignar(dec, "DECLARANTE", "NIF", nif);
    Asignar(dec, "DECLARANTE", "REP_LEGAL", "N");
    ColRef c = Con({{"DECLARANTE", dec}});
    clsDeclarante().booMEM_BAS(c, true, true, "C");
    ColRef rep = Collection::create();
    clsRepresentante().booNUEVO(rep);
    Asignar(rep, "REPRESENTANTE", "NIF", kPersonas[0]);
    ColRef r = Con({{"REPRESENTANTE", rep}, {"DECLARANTE", dec}});
    clsRepresentante().booMEM_BAS(r, true, true, "C");
    for (const char* nombre : kDeclaraciones) {
      ColRef datos = Collection::create();
      clsDeclaracion().booNUEVA(datos);
      datos->Add(Variant(dec), std::string("DECLARANTE"));
      Asignar(datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", nombre);
      clsDeclaracion().booMEM_BAS(datos, true, "C");
      ColRef dcl = datos->ItemAs<Collection>("DECLARACION");
      for (Familia f : {Parte<clsSocio>("SOCIO", "NIF", "NOM"), Parte<clsParticipe>("PARTICIPE", "NIF", "NOM"),
                        Parte<clsEntidad>("ENTIDAD", "ENT_NIF", "ENT_NOM"), Actividad()}) {
        ColRef parte = Collection::create();
        f.nuevo(parte);
        Asignar(parte, f.objeto, f.clave, std::string(f.objeto) == "ACTIVIDAD" ? kEpigrafes[0] : kPersonas[1]);
        ColRef p = Con({{f.objeto, parte}, {"DECLARACION", dcl}, {"DECLARANTE", dec}});
        f.grabar(p, true, nullptr);
      }
    }
  }
}

// Saves that only add: a new declaration (six rows) and a new partner of
// "D1" (two rows), in turn, each reported as its answer came.
void Concurrente(const std::string& id, int saves, const std::string& puerta) {
  ColRef dec = Collection::create();
  clsDeclarante().booBAS_MEM(dec, kDeclarantes[0]);
  ColRef d1 = Collection::create();
  clsDeclaracion().booBAS_MEM(d1, dec, "D1");
  ColRef dcl = d1->ItemAs<Collection>("DECLARACION");
  size_t vistas = 0;
  for (int j = 1; j <= saves; ++j) {
    const std::string n = std::to_string(j);
    bool ok;
    std::string clave;
    if (j % 2 == 1) {
      clave = "DECLARACION H" + id + "-" + n;
      ColRef datos = Collection::create();
      clsDeclaracion c;
      c.booNUEVA(datos);
      datos->Add(Variant(dec), std::string("DECLARANTE"));
      Asignar(datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "NOMBRE_DECLARACION", "H" + id + "-" + n);
      ok = c.booMEM_BAS(datos, true, "C");
    } else {
      clave = "SOCIO " + id + "S" + n;
      clsSocio c;
      ColRef s = Collection::create();
      c.booNUEVO(s);
      Asignar(s, "SOCIO", "NIF", id + "S" + n);
      Asignar(s, "SOCIO", "NOM", "SOCIO " + n);
      ColRef datos = Con({{"SOCIO", s}, {"DECLARACION", dcl}, {"DECLARANTE", dec}});
      ok = c.booMEM_BAS(datos, true, true, "C");
    }
    // A failure names what its last box reported: the statement after the blank line.
    std::string motivo;
    const auto cajas = plat::boxRecorder().boxes();
    if (!ok && cajas.size() > vistas) {
      const std::string& t = cajas.back().text;
      const size_t p = t.rfind("\r\n\r\n");
      motivo = " " + cajas.back().title.value_or("") + "|" + (p == std::string::npos ? t : t.substr(p + 4));
    }
    vistas = cajas.size();
    Escribir((ok ? "HECHO " : "FALLO ") + clave + motivo);
    for (int espera = 0; j == 1 && !puerta.empty() && !plat::fs::exists(puerta) && espera < 60000; espera += 10)
      usleep(10 * 1000);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return 2;
  const std::string programa = plat::fromUtf8(argv[1]);
  const std::string modo = argv[2];
  if (modo == "bucle") {
    gPausaMs = static_cast<int>(Numero(argv[4]));
    gDetenerEn = argc > 5 ? Numero(argv[5]) : 0;
  }
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(RegistrarPausa));
  if (!Arrancar(programa)) return 1;
  Escribir("LISTO");
  if (modo == "bucle") {
    Azar azar{static_cast<std::uint64_t>(Numero(argv[3])) * 2654435761u + 1};
    for (unsigned n = 0;; ++n) Paso(azar, n);
  }
  if (modo == "sembrar") {
    Sembrar();
    Liberar();
    return 0;
  }
  Concurrente(argv[3], static_cast<int>(Numero(argv[4])), argc > 5 ? plat::fromUtf8(argv[5]) : std::string());
  Liberar();
  return 0;
}
