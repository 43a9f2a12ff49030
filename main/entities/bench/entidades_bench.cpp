// One full declaration through the entity classes on a copy of the generated
// user database: its declarant, six rows, representative, 20 partners, 20
// participants, 10 activities outside the territory and 10 entities. Saved
// as new, reloaded, updated and turned into its print records, each accept
// (one screen's save) in its own transaction as the screens make them. The
// counters are the whole declaration's milliseconds, the number of accepts
// (member calls) it took and the slowest single accept's ("max_accept_ms"),
// the wait a user sees. Each is paired with bare sqlite3 making one
// statement for each accept (a row written in its own transaction, or read
// by key), the print records with as many fixed-width lines joined by hand.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "records/procesador.h"
#include "paired.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

namespace {

using Reloj = std::chrono::steady_clock;

std::string Nif(int i) {
  const std::string s = std::to_string(10000000 + i);
  return s + "TRWAGMYFPDXBNJZSQVHLCKE"[(10000000 + i) % 23];
}

void Asignar(const ColRef& i, const char* o, const char* p, const std::string& v) {
  goGestorObjetos->AsignarValor(o, p, Variant(v), i);
}

ColRef Con(std::initializer_list<std::pair<const char*, ColRef>> l) {
  ColRef c = Collection::create();
  for (const auto& [k, v] : l) c->Add(Variant(v), std::string(k));
  return c;
}

struct Escenario {
  std::string carpeta = plat::fs::tempFolder() + "entidades_bench_" + std::to_string(::getpid());
  Escenario() {
    plat::useBoxRecorder();
    std::filesystem::remove_all(plat::fs::native(carpeta));
    std::filesystem::copy(ORVANE_BENCH_PROGRAM_DIR, plat::fs::native(carpeta),
                          std::filesystem::copy_options::recursive);
    const std::string bdl = plat::fs::join(carpeta, "Orvane_BDL.MDB");
    goInterfazLectura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazLectura->booConectar(bdl, false, true);
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazEscritura->booConectar(plat::fs::join(carpeta, "Orvane_BDE.MDB"), false, false);
    goGestorMensajes = std::make_shared<clsGestorMensajes>();
    goGestorMensajes->booInicializar(bdl, "CON", "CON");
    goGestorObjetos = std::make_shared<clsgestorObjetos>();
    goGestorObjetos->booCargarGestorObjetos(goInterfazLectura);
    goProcesadorFicheros = std::make_shared<clsProcesadorFicheros>();
    goProcesadorFicheros->booFormatos_Cargar(plat::fs::join(carpeta, "ZIVEDI/_PRN/F_ENT.TXT"));
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
    goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    goGestorConexSQL->booCargarConexiones(goInterfazLectura);
  }
  ~Escenario() {
    goGestorConexSQL.reset();
    goGestorValidar.reset();
    goProcesadorFicheros.reset();
    goGestorObjetos.reset();
    goGestorMensajes.reset();
    goInterfazEscritura.reset();
    goInterfazLectura.reset();
    std::filesystem::remove_all(plat::fs::native(carpeta));
  }
};

Escenario& Base() {
  static Escenario e;
  return e;
}

// One annex record: its object, key and the class's members.
struct Anexo {
  const char* objeto;
  const char* clave;
  const char* nombre;
  std::string valor;
  ColRef parte;
};

// The declaration in memory, every object made new.
struct Declaracion {
  ColRef declarante, datos, representante;
  std::vector<Anexo> anexos;

  explicit Declaracion(int n) {
    declarante = Collection::create();
    clsDeclarante().booNUEVO(declarante);
    Asignar(declarante, "DECLARANTE", "NIF", Nif(n));
    Asignar(declarante, "DECLARANTE", "NOM", "DECLARANTE DE PRUEBA");
    Asignar(declarante, "DECLARANTE", "MUN", "BILBAO");
    Asignar(declarante, "DECLARANTE", "REP_LEGAL", "N");
    datos = Collection::create();
    clsDeclaracion().booNUEVA(datos);
    datos->Add(Variant(declarante), std::string("DECLARANTE"));
    ColRef d = datos->ItemAs<Collection>("DECLARACION");
    std::string fecha, hora;
    clsDeclaracion::FechaHoraNueva(fecha, hora);
    Asignar(d, "DECLARACION", "NOMBRE_DECLARACION", "Declaración completa");
    Asignar(d, "DECLARACION", "FECHA", fecha);
    Asignar(d, "DECLARACION", "HORA", hora);
    Asignar(d, "DECLARACION", "OBSERVACIONES", std::string(300, 'o'));
    representante = Collection::create();
    clsRepresentante().booNUEVO(representante);
    Asignar(representante, "REPRESENTANTE", "NIF", Nif(n + 1));
    Asignar(representante, "REPRESENTANTE", "NOM", "REPRESENTANTE");
    int k = n + 2;
    auto anadir = [&](const char* o, const char* c, const char* nom, int cuantos, bool epigrafe) {
      for (int i = 0; i < cuantos; ++i, ++k) {
        Anexo a{o, c, nom, epigrafe ? "E" + std::to_string(i) : Nif(k), Collection::create()};
        goGestorObjetos->booCrearObjeto(o, a.parte);
        Asignar(a.parte, o, c, a.valor);
        Asignar(a.parte, o, nom, std::string(o) + " " + std::to_string(i));
        anexos.push_back(a);
      }
    };
    anadir("SOCIO", "NIF", "NOM", 20, false);
    anadir("PARTICIPE", "NIF", "NOM", 20, false);
    anadir("ACTIVIDAD", "AE_EPI", "AE_MUN", 10, true);
    anadir("ENTIDAD", "ENT_NIF", "ENT_NOM", 10, false);
  }
};

// Times each accept; the counters of a pass.
struct Pases {
  double total = 0, maximo = 0;
  int veces = 0;
  bool ok = true;
  void operator()(const std::function<bool()>& f) {
    ++veces;
    const auto t0 = Reloj::now();
    ok = f() && ok;
    const double ms = std::chrono::duration<double, std::milli>(Reloj::now() - t0).count();
    total += ms;
    maximo = std::max(maximo, ms);
  }
};

bool Grabar(Declaracion& d, bool alta) {
  ColRef dcl = d.datos->ItemAs<Collection>("DECLARACION");
  bool ok = true;
  for (Anexo& a : d.anexos) {
    ColRef c = Con({{a.objeto, a.parte}, {"DECLARACION", dcl}, {"DECLARANTE", d.declarante}});
    const std::string o = a.objeto;
    if (o == "ACTIVIDAD")
      ok = clsActividadFuera().booMEM_BAS(c, alta, "C") && ok;
    else if (o == "SOCIO")
      ok = clsSocio().booMEM_BAS(c, alta, alta, "C") && ok;
    else if (o == "PARTICIPE")
      ok = clsParticipe().booMEM_BAS(c, alta, alta, "C") && ok;
    else
      ok = clsEntidad().booMEM_BAS(c, alta, alta, "C") && ok;
  }
  return ok;
}

// The anchor: bare sqlite3 on a table of its own, one statement for each of
// our accepts: a row written in a transaction of its own, or read by key.
struct Desnuda {
  sqlite3* db = nullptr;
  sqlite3_stmt *escribir = nullptr, *leer = nullptr;
  explicit Desnuda(const std::string& ruta) {
    plat::fs::removeFile(ruta);
    sqlite3_open(plat::fs::native(ruta).c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE T (K TEXT NOT NULL PRIMARY KEY, V TEXT)", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO T VALUES (?, ?)", -1, &escribir, nullptr);
    sqlite3_prepare_v2(db, "SELECT V FROM T WHERE K = ?", -1, &leer, nullptr);
  }
  ~Desnuda() {
    sqlite3_finalize(escribir);
    sqlite3_finalize(leer);
    sqlite3_close(db);
  }
  void Escribir(int veces) {
    for (int i = 0; i < veces; ++i) {
      const std::string k = Nif(i);
      sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
      sqlite3_bind_text(escribir, 1, k.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(escribir, 2, "REGISTRO DE PRUEBA", -1, SQLITE_STATIC);
      sqlite3_step(escribir);
      sqlite3_reset(escribir);
      sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
  }
  void Leer(int veces) {
    for (int i = 0; i < veces; ++i) {
      const std::string k = Nif(i);
      sqlite3_bind_text(leer, 1, k.c_str(), -1, SQLITE_TRANSIENT);
      while (sqlite3_step(leer) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(leer, 0));
      sqlite3_reset(leer);
    }
  }
};

enum class Ancla { Escribir, Leer, Formar };

void Medir(benchmark::State& state, const std::function<void(Declaracion&, Pases&)>& paso, bool guardada,
           Ancla ancla) {
  Escenario& e = Base();
  Desnuda desnuda(plat::fs::join(e.carpeta, "desnuda.db"));
  desnuda.Escribir(100);  // what the reads find
  int n = 0;
  double total = 0, maximo = 0;
  int veces = 0;
  long rondas = 0;
  bool ok = true;
  std::unique_ptr<Declaracion> d;
  std::string lineas;
  auto limpiar = [] {
    // Each round starts from an empty database again.
    for (const char* t : {"DECLARANTES", "PERSONAS"})
      goInterfazEscritura->booEjecutarSQL(std::string("DELETE FROM ") + t, true, true);
  };
  bench::paired(
      state,
      ancla == Ancla::Formar ? "as many fixed-width lines joined by hand"
                             : "bare sqlite3, one statement for each accept",
      1,
      [&] {
        Pases p;
        paso(*d, p);
        total += p.total;
        maximo = std::max(maximo, p.maximo);
        veces = p.veces;
        ok = p.ok && ok;
        ++rondas;
      },
      [&] {
        const int k = veces > 0 ? veces : 60;
        if (ancla == Ancla::Escribir) desnuda.Escribir(k);
        else if (ancla == Ancla::Leer) desnuda.Leer(k);
        else {
          lineas.clear();
          for (int i = 0; i < k; ++i) {
            for (int c = 0; c < 10; ++c) {
              std::string campo = "CAMPO " + std::to_string(c);
              campo.resize(20, ' ');
              lineas += campo;
            }
            lineas += "\r\n";
          }
          benchmark::DoNotOptimize(lineas.data());
        }
      },
      [&] {
        if (d) limpiar();
        d = std::make_unique<Declaracion>(1000 * ++n);
        if (guardada) {
          ColRef c = Con({{"DECLARANTE", d->declarante}});
          ok = clsDeclarante().booMEM_BAS(c, true, true, "C") && ok;
          ok = clsDeclaracion().booMEM_BAS(d->datos, true, "C") && ok;
          ColRef r = Con({{"REPRESENTANTE", d->representante}, {"DECLARANTE", d->declarante}});
          ok = clsRepresentante().booMEM_BAS(r, true, true, "C") && ok;
          ok = Grabar(*d, true) && ok;
        }
      });
  if (d) limpiar();
  state.counters["declaration_ms"] = total / static_cast<double>(std::max<long>(rondas, 1));
  state.counters["max_accept_ms"] = maximo;
  state.counters["accepts"] = veces;
  state.counters["boxes"] = static_cast<double>(plat::boxRecorder().count());
  if (!ok) state.SkipWithError("an entity member answered false");
}

void GuardarComoNueva(benchmark::State& state) {
  Medir(state,
        [](Declaracion& d, Pases& p) {
          p([&] {
            ColRef c = Con({{"DECLARANTE", d.declarante}});
            return clsDeclarante().booMEM_BAS(c, true, true, "C");
          });
          p([&] { return clsDeclaracion().booMEM_BAS(d.datos, true, "C"); });
          p([&] {
            ColRef r = Con({{"REPRESENTANTE", d.representante}, {"DECLARANTE", d.declarante}});
            return clsRepresentante().booMEM_BAS(r, true, true, "C");
          });
          ColRef dcl = d.datos->ItemAs<Collection>("DECLARACION");
          for (Anexo& a : d.anexos) {
            Declaracion* dd = &d;
            p([&] {
              ColRef c = Con({{a.objeto, a.parte}, {"DECLARACION", dcl}, {"DECLARANTE", dd->declarante}});
              const std::string o = a.objeto;
              if (o == "ACTIVIDAD") return clsActividadFuera().booMEM_BAS(c, true, "C");
              if (o == "SOCIO") return clsSocio().booMEM_BAS(c, true, true, "C");
              if (o == "PARTICIPE") return clsParticipe().booMEM_BAS(c, true, true, "C");
              return clsEntidad().booMEM_BAS(c, true, true, "C");
            });
          }
        },
        false, Ancla::Escribir);
}

// What opening the declaration and printing it read: the declarant, the six
// rows, the representative and every annex record.
void Recargar(benchmark::State& state) {
  Medir(state,
        [](Declaracion& d, Pases& p) {
          ColRef dec = Collection::create();
          p([&] { return clsDeclarante().booBAS_MEM(dec, plat::CStr(d.declarante->Item("NIF"))); });
          ColRef datos = Collection::create();
          p([&] { return clsDeclaracion().booBAS_MEM(datos, dec, "DECLARACIÓN COMPLETA"); });
          ColRef rep = Collection::create();
          p([&] { return clsRepresentante().booBAS_MEM(rep, dec); });
          ColRef dcl = datos->ItemAs<Collection>("DECLARACION");
          for (Anexo& a : d.anexos) {
            ColRef parte = Collection::create();
            const std::string o = a.objeto;
            p([&] {
              if (o == "ACTIVIDAD") return clsActividadFuera().booBAS_MEM(parte, dcl, dec, a.valor);
              if (o == "SOCIO") return clsSocio().booBAS_MEM(parte, dcl, dec, a.valor);
              if (o == "PARTICIPE") return clsParticipe().booBAS_MEM(parte, dcl, dec, a.valor);
              return clsEntidad().booBAS_MEM(parte, dcl, dec, a.valor);
            });
          }
        },
        true, Ancla::Leer);
}

void Actualizar(benchmark::State& state) {
  Medir(state,
        [](Declaracion& d, Pases& p) {
          Asignar(d.declarante, "DECLARANTE", "MUN", "DONOSTIA");
          p([&] {
            ColRef c = Con({{"DECLARANTE", d.declarante}});
            return clsDeclarante().booMEM_BAS(c, false, false, "C");
          });
          Asignar(d.datos->ItemAs<Collection>("DECLARACION"), "DECLARACION", "OBSERVACIONES", "cambiadas");
          p([&] { return clsDeclaracion().booMEM_BAS(d.datos, false, "C"); });
          p([&] {
            ColRef r = Con({{"REPRESENTANTE", d.representante}, {"DECLARANTE", d.declarante}});
            return clsRepresentante().booMEM_BAS(r, false, false, "C");
          });
          ColRef dcl = d.datos->ItemAs<Collection>("DECLARACION");
          for (Anexo& a : d.anexos) {
            Asignar(a.parte, a.objeto, a.nombre, "CAMBIADO");
            Declaracion* dd = &d;
            p([&] {
              ColRef c = Con({{a.objeto, a.parte}, {"DECLARACION", dcl}, {"DECLARANTE", dd->declarante}});
              const std::string o = a.objeto;
              if (o == "ACTIVIDAD") return clsActividadFuera().booMEM_BAS(c, false, "C");
              if (o == "SOCIO") return clsSocio().booMEM_BAS(c, false, false, "C");
              if (o == "PARTICIPE") return clsParticipe().booMEM_BAS(c, false, false, "C");
              return clsEntidad().booMEM_BAS(c, false, false, "C");
            });
          }
        },
        true, Ancla::Escribir);
}

// Every record the print request asks of the entities for this declaration.
void RegistrosImpresion(benchmark::State& state) {
  Medir(state,
        [](Declaracion& d, Pases& p) {
          ColRef registros = Collection::create();
          p([&] { return clsDeclarante().booMEM_IMP(d.datos, registros); });
          ColRef dcl = d.datos->ItemAs<Collection>("DECLARACION");
          for (const char* t : {"R01", "R03", "R04", "R06", "R07", "R10", "R16", "R17", "R18", "R19", "PARTIDAS"})
            p([&] { return clsDeclaracion().booMEM_IMP(dcl, registros, t); });
          p([&] { return clsRepresentante().booMEM_IMP(d.representante, registros); });
          for (Anexo& a : d.anexos) {
            const std::string o = a.objeto;
            p([&] {
              if (o == "ACTIVIDAD") return clsActividadFuera().booMEM_IMP(a.parte, registros);
              if (o == "SOCIO") return clsSocio().booMEM_IMP(a.parte, registros);
              if (o == "PARTICIPE") return clsParticipe().booMEM_IMP(a.parte, registros);
              return clsEntidad().booMEM_IMP(a.parte, registros);
            });
          }
        },
        false, Ancla::Formar);
}

BENCHMARK(GuardarComoNueva)->Unit(benchmark::kMillisecond);
BENCHMARK(Recargar)->Unit(benchmark::kMillisecond);
BENCHMARK(Actualizar)->Unit(benchmark::kMillisecond);
BENCHMARK(RegistrosImpresion)->Unit(benchmark::kMillisecond);

}  // namespace
