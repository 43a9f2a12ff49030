// The print module's output in process: derived values, barcode payload and
// picture of a declaration that fits one block; both kinds of copy of a large
// declaration to the recording printer and to PDF files (pages per second).
// The counters give the payload's compressed size beside one block's
// capacity, and the most partners a declaration can have within one block.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <unordered_map>
#include <zint.h>

#include "hojas_desnudas.h"
#include "paired.h"

#include "core/FuncGenerales.h"
#include "objects/clsgestorObjetos.h"
#include "output/GruposAnexos.h"
#include "output/clsFicheroPDF.h"
#include "output/clsImprimir.h"
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/box.h"
#include "platform/dcl.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/qt.h"
#include "platform/text.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"
#include "wrappers/clsPDF.h"

namespace {

// A folder of the run's own, removed at the end.
struct Carpeta {
  std::string ruta;
  Carpeta() {
    std::string plantilla = "/tmp/salida_bench_XXXXXX";
    ruta = plat::fromUtf8(::mkdtemp(plantilla.data()));
  }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(plat::fs::native(ruta), ec);
  }
  const std::string& path() const { return ruta; }
  std::string file(const std::string& n) const { return plat::fs::join(ruta, n); }
  std::string write(const std::string& n, const std::string& bytes) const {
    plat::fs::writeFile(file(n), bytes);
    return file(n);
  }
};

struct Entorno {
  Carpeta tmp;
  std::string carpeta;
  std::shared_ptr<clsgestorObjetos> objetos = std::make_shared<clsgestorObjetos>();
  clsProcesadorFicheros pdf036;
  std::shared_ptr<castrel::clsGestorMensajes> mensajes = std::make_shared<castrel::clsGestorMensajes>();
  clsGestorParametros parametros;
  ClsProcesadorImpresion impresora;
  clsGestorProgreso progreso;
  bool ok = false;

  Entorno() {
    plat::useBoxRecorder();
    const std::string inst = plat::fs::join(plat::fromUtf8(ORVANE_BENCH_PROGRAM_DIR), "ZIVEDI");
    // The installed definitions and sheets; the annexes read them there too.
    carpeta = inst;
    plat::fs::setProgramFolder(carpeta);
    ::setenv("TMPDIR", plat::toUtf8(tmp.path()).c_str(), 1);
    auto almacen = std::make_shared<clsInterfazAlmac>();
    almacen->strFicheroObjetos(plat::fs::join(inst, "_OBJ/OBJ_OBJ.TXT"));
    almacen->strFicheroPropiedades(plat::fs::join(inst, "_OBJ/OBJ_PRO.TXT"));
    mensajes->strFicheroMensajes(plat::fs::join(inst, "_PRN/MENSAJES.TXT"));
    ok = objetos->booCargarGestorObjetos(almacen) &&
         pdf036.booFormatos_Cargar(plat::fs::join(inst, "_PRN/F_PDF_036.TXT")) && mensajes->booCargarTabla() &&
         impresora.booCargar(plat::fs::join(carpeta, "_PRN/DEF_IMP.TXT"));
    impresora.strRutaArchivo(plat::fs::join(carpeta, "_WMF"));
    for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
             {"IDIOMA", "C"}, {"COP_ADM", "1"}, {"COP_INT", "1"}})
      parametros.colValoresParametro()->Add(plat::Variant(std::string(v)), k);
  }

  void poner(const ValoresObjeto& i, const char* o, const char* p, const plat::Variant& v) const {
    objetos->AsignarValor(o, p, v, i);
  }
  ValoresObjeto miembro(const DatosDeclaracion& d, const char* grupo, const char* objeto) const {
    if (!d->Exists(grupo)) d->Add(plat::Variant(plat::Collection::create()), grupo);
    auto g = plat::asCollection(d->Item(grupo));
    auto i = plat::Collection::create();
    objetos->booCrearObjeto(objeto, i);
    g->Add(plat::Variant(i), std::string(objeto) + "_" + std::to_string(g->Count() + 1));
    return i;
  }
  // A declaration as the loading leaves it: dates YYYYMMDD, marks, shares.
  DatosDeclaracion declaracion(int socios, int actividades, int observaciones) const {
    auto d = plat::Collection::create();
    FuncGenerales::booNuevaDeclaracion(*objetos, d);
    auto dec = plat::asCollection(d->Item("DECLARACION"));
    auto dte = plat::asCollection(d->Item("DECLARANTE"));
    auto rep = plat::asCollection(d->Item("REPRESENTANTE"));
    poner(dec, "DECLARACION", "MODELO", plat::Variant("036"));
    poner(dec, "DECLARACION", "EJERCICIO", plat::Variant(std::int32_t{2004}));
    poner(dec, "DECLARACION", "NOMBRE_DECLARACION", plat::Variant("DECLARACION DE PRUEBA"));
    poner(dec, "DECLARACION", "INI_FECHA", plat::Variant("20040301"));
    poner(dec, "DECLARACION", "EPI_COD", plat::Variant("165600"));
    poner(dec, "DECLARACION", "FIRMA_LOC", plat::Variant("BILBAO"));
    poner(dec, "DECLARACION", "FIRMA_DIA", plat::Variant("05"));
    poner(dec, "DECLARACION", "FIRMA_MES", plat::Variant("03"));
    poner(dec, "DECLARACION", "FIRMA_ANO", plat::Variant("2004"));
    for (const char* m : {"INI_DEC", "MOD_SOL_ALT_BAJ", "IRPF_EDMS_OPC"}) poner(dec, "DECLARACION", m, plat::Variant("X"));
    poner(dec, "DECLARACION", "G_PAIS_01", plat::Variant("S"));
    poner(dec, "DECLARACION", "G_PAIS_01_DES", plat::Variant("X"));
    poner(dec, "DECLARACION", "EXP_EJ_ANT", plat::Variant(plat::Currency::fromUnits(1500)));
    poner(dec, "DECLARACION", "NUMCTA", plat::Variant("1234567890"));
    poner(dte, "DECLARANTE", "NIF", plat::Variant("12345678Z"));
    poner(dte, "DECLARANTE", "NOM", plat::Variant("GARCIA PEREZ JUAN"));
    poner(dte, "DECLARANTE", "SIG", plat::Variant("CL"));
    poner(dte, "DECLARANTE", "VIA", plat::Variant("MAYOR"));
    poner(dte, "DECLARANTE", "MUN", plat::Variant("BILBAO"));
    poner(dte, "DECLARANTE", "PRO", plat::Variant("BIZKAIA"));
    poner(dte, "DECLARANTE", "CPO", plat::Variant("48001"));
    poner(dte, "DECLARANTE", "TIPO_ENTIDAD", plat::Variant("C"));
    poner(rep, "REPRESENTANTE", "NIF", plat::Variant("11111111H"));
    poner(rep, "REPRESENTANTE", "NOM", plat::Variant("REPRESENTANTE UNO"));
    for (int i = 1; i <= socios; ++i) {
      auto s = miembro(d, "COLECCION_SOCIOS", "SOCIO");
      poner(s, "SOCIO", "NIF", plat::Variant(std::to_string(20000000 + i * 7919) + "S"));
      poner(s, "SOCIO", "NOM", plat::Variant("APELLIDO" + std::to_string(i * 31) + " NOMBRE SOCIO"));
      poner(s, "SOCIO", "SIG", plat::Variant("CL"));
      poner(s, "SOCIO", "VIA", plat::Variant("CALLE " + std::to_string(i * 17)));
      poner(s, "SOCIO", "NUM", plat::Variant(std::to_string(i)));
      poner(s, "SOCIO", "MUN", plat::Variant("BILBAO"));
      poner(s, "SOCIO", "PRO", plat::Variant("BIZKAIA"));
      poner(s, "SOCIO", "CPO", plat::Variant(std::to_string(48000 + i)));
      poner(s, "SOCIO", "CUOTA_PAR", plat::Variant(plat::Currency::fromUnits(100 / socios)));
    }
    for (int i = 1; i <= actividades; ++i) {
      auto a = miembro(d, "COLECCION_ACTIVIDADES", "ACTIVIDAD");
      poner(a, "ACTIVIDAD", "AE_EPI", plat::Variant(std::to_string(165600 + i)));
      poner(a, "ACTIVIDAD", "AE_DES", plat::Variant("ACTIVIDAD " + std::to_string(i)));
      poner(a, "ACTIVIDAD", "AE_INIACT_FECHA", plat::Variant("20040101"));
      poner(a, "ACTIVIDAD", "AE_PRO", plat::Variant("LAPURDI"));
    }
    if (observaciones > 0) {
      auto o = plat::Collection::create();
      for (int i = 1; i <= observaciones; ++i)
        o->Add(plat::Variant("OBSERVACION NUMERO " + std::to_string(i) + " DE LA DECLARACION"));
      d->Add(plat::Variant(o), "COLECCION_OBSERVACIONES");
    }
    return d;
  }
  template <class T>
  void preparar(T& x, const DatosDeclaracion& d) {
    x.clsGestorObjetos = objetos.get();
    x.clsGestorProgreso = &progreso;
    x.colDatos = d;
  }
  bool derivar(const DatosDeclaracion& d) {
    clsImprimir i;
    preparar(i, d);
    i.clsGestorParametros = &parametros;
    i.clsGestorMensajes = mensajes.get();
    return i.booObtenerValoresImpresion();
  }
  // The payload lines joined as the payload file holds them.
  std::string carga(const DatosDeclaracion& d, bool& bien) {
    clsFicheroPDF f;
    preparar(f, d);
    f.clsProcesadorPDF_036 = &pdf036;
    auto mac = plat::Collection::create(), lineas = plat::Collection::create();
    bien = f.booObtenerColRegsPDF_036(mac, lineas);
    std::string s;
    for (const auto& e : *lineas) s += plat::CStr(e.item) + "\r\n";
    return s;
  }
  bool codigo(const DatosDeclaracion& d, clsPDF& pdf) {
    clsFicheroPDF f;
    preparar(f, d);
    f.clsProcesadorPDF_036 = &pdf036;
    f.clsPDF = &pdf;
    f.strCarpetaCopia = tmp.path();
    return f.booObtenerFicheroPDF();
  }
  bool copias(const DatosDeclaracion& d) {
    clsImprimir i;
    preparar(i, d);
    i.clsGestorParametros = &parametros;
    i.clsGestorMensajes = mensajes.get();
    i.clsProcesadorImpresion = &impresora;
    return i.booImprimirDeclaracion036();
  }
};

Entorno& entorno() {
  static Entorno e;
  return e;
}

constexpr int kSociosBloque = 1, kActividadesBloque = 1, kObservacionesBloque = 35;

size_t comprimido(const std::string& s) {
  return plat::dcl::implode(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()),
                            plat::dcl::Literals::Ascii, 4096)
      .size();
}

// Every value of a declaration copied into a hash map: the least a
// derivation that looks at each value once does.
void copiarValores(const plat::ColRef& c, const std::string& ruta,
                   std::unordered_map<std::string, plat::Variant>& m) {
  long i = 0;
  for (const auto& e : *c) {
    const std::string k = ruta + "." + (e.key ? *e.key : std::to_string(++i));
    if (e.item.isObject()) copiarValores(plat::asCollection(e.item), k, m);
    else m[k] = e.item;
  }
}

void BM_ValoresDerivados(benchmark::State& state) {
  auto& e = entorno();
  if (!e.ok) state.SkipWithError("no data");
  // A fresh declaration each round for both sides: the derivation writes
  // into it.
  std::vector<DatosDeclaracion> nuevas;
  size_t siguiente = 0;
  auto otra = [&] {
    if (siguiente == nuevas.size()) {
      nuevas.clear();
      for (int i = 0; i < 64; ++i) nuevas.push_back(e.declaracion(kSociosBloque, kActividadesBloque, kObservacionesBloque));
      siguiente = 0;
    }
    return nuevas[siguiente++];
  };
  std::unordered_map<std::string, plat::Variant> m;
  DatosDeclaracion d1, d2;
  bool bien = true;
  bench::paired(
      state, "every value copied into a std::unordered_map", 1,
      [&] { bien = e.derivar(d1) && bien; },
      [&] {
        m.clear();
        copiarValores(d2, "", m);
        benchmark::DoNotOptimize(m.size());
      },
      [&] {
        d1 = otra();
        d2 = otra();
      });
  if (!bien) state.SkipWithError("derivation failed");
}
BENCHMARK(BM_ValoresDerivados)->Unit(benchmark::kMicrosecond);

void BM_CargaCodigo(benchmark::State& state) {
  auto& e = entorno();
  auto d = e.declaracion(kSociosBloque, kActividadesBloque, kObservacionesBloque);
  e.derivar(d);
  bool bien = false;
  std::string s = e.carga(d, bien);
  if (!bien) return state.SkipWithError("payload failed");
  std::vector<std::string> lineas;
  for (size_t i = 0; i < s.size();) {
    const size_t f = s.find("\r\n", i);
    lineas.push_back(s.substr(i, f - i));
    i = f + 2;
  }
  std::string t;
  bench::paired(
      state, "the same lines appended to a std::string", 1,
      [&] {
        s = e.carga(d, bien);
        if (!bien) state.SkipWithError("payload failed");
      },
      [&] {
        t.clear();
        for (const auto& l : lineas) t += l + "\r\n";
        benchmark::DoNotOptimize(t.data());
      });
  state.counters["payload_bytes"] = static_cast<double>(s.size());
  state.counters["compressed_bytes"] = static_cast<double>(comprimido(s));
}
BENCHMARK(BM_CargaCodigo)->Unit(benchmark::kMicrosecond);

void BM_ImagenCodigo(benchmark::State& state) {
  auto& e = entorno();
  auto d = e.declaracion(kSociosBloque, kActividadesBloque, kObservacionesBloque);
  e.derivar(d);
  bool bien = false;
  const std::string s = e.carga(d, bien);
  const auto c = plat::dcl::implode(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()),
                                    plat::dcl::Literals::Ascii, 4096);
  const std::string bmp = plat::toUtf8(e.tmp.file("zint.bmp"));
  bench::paired(
      state, "bare libzint encoding the compressed payload into a BMP file", 1,
      [&] {
        clsPDF pdf;
        if (!e.codigo(d, pdf) || pdf.intNum_Bloques() != 1) state.SkipWithError("no picture");
      },
      [&] {
        zint_symbol* z = ZBarcode_Create();
        z->symbology = BARCODE_PDF417;
        z->input_mode = DATA_MODE;
        z->option_3 = 24;
        std::snprintf(z->outfile, sizeof z->outfile, "%s", bmp.c_str());
        if (ZBarcode_Encode_and_Print(z, c.data(), static_cast<int>(c.size()), 0) >= ZINT_ERROR)
          state.SkipWithError("libzint failed");
        ZBarcode_Delete(z);
      });
}
BENCHMARK(BM_ImagenCodigo)->Unit(benchmark::kMillisecond);

// One block's capacity in compressed bytes (an incompressible file grown
// until it needs a second block), beside the most bytes bare libzint puts in
// one symbol, and the most partners of the large declaration's shape that
// still fit it.
void BM_CapacidadBloque(benchmark::State& state) {
  auto& e = entorno();
  double capacidad = 0, capacidadZint = 0, socios = 0, cargaMax = 0;
  for (auto _ : state) {
    std::mt19937 g(7);
    auto cabe = [&](const std::string& contenido) {
      const std::string f = e.tmp.write("bloque.txt", contenido);
      clsPDF pdf;
      pdf.intNum_Maximo_Bloques(1);
      pdf.intFormato(24);
      pdf.strNF_Origen(f);
      return pdf.booGenerar();
    };
    std::string azar;
    for (int i = 0; i < 2000; ++i) azar += static_cast<char>(g() & 0xff);
    size_t lo = 1, hi = azar.size();
    while (lo < hi) {
      const size_t m = (lo + hi + 1) / 2;
      if (cabe(azar.substr(0, m))) lo = m; else hi = m - 1;
    }
    capacidad = static_cast<double>(comprimido(azar.substr(0, lo)));
    // The anchor: the most bytes bare libzint puts in one symbol of a full
    // block's shape: 24 rows of 30 columns at security level 5.
    auto cabeZint = [&](size_t m) {
      zint_symbol* z = ZBarcode_Create();
      z->symbology = BARCODE_PDF417;
      z->input_mode = DATA_MODE;
      z->option_1 = 5;
      z->option_2 = 30;
      z->option_3 = 24;
      const int rc = ZBarcode_Encode(z, reinterpret_cast<const unsigned char*>(azar.data()), static_cast<int>(m));
      // libzint adds rows with a warning rather than failing: only a clean
      // fit in the 24 rows counts.
      const bool cabe = rc == 0 && z->rows == 24;
      ZBarcode_Delete(z);
      return cabe;
    };
    lo = 1;
    hi = azar.size();
    while (lo < hi) {
      const size_t m = (lo + hi + 1) / 2;
      if (cabeZint(m)) lo = m; else hi = m - 1;
    }
    capacidadZint = static_cast<double>(lo);
    int n = 1;
    for (; n < 200; ++n) {
      auto d = e.declaracion(n, kActividadesBloque, kObservacionesBloque);
      e.derivar(d);
      bool bien = false;
      const std::string s = e.carga(d, bien);
      if (!cabe(s)) break;
      cargaMax = static_cast<double>(comprimido(s));
    }
    socios = n - 1;
  }
  state.counters["block_capacity_compressed_bytes"] = capacidad;
  state.counters["most_partners_one_block"] = socios;
  state.counters["their_compressed_bytes"] = cargaMax;
  state.counters["anchor_capacity_bytes"] = capacidadZint;
  state.counters["ratio"] = capacidadZint > 0 ? capacidad / capacidadZint : 0;
  state.SetLabel("a size, paired with the bytes bare libzint puts in one symbol of a full block's shape");
}
BENCHMARK(BM_CapacidadBloque)->Iterations(1)->Unit(benchmark::kMillisecond);

// A printer that times its calls: texts (drawing), pictures (the sheets and
// the barcode read and stored) and the ends of documents (writing the file).
template <class F>
auto medir(double& total, F f) {
  const auto t0 = std::chrono::steady_clock::now();
  auto r = f();
  total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return r;
}

class Cronometrada : public plat::PagePrinter {
 public:
  explicit Cronometrada(std::shared_ptr<plat::PagePrinter> p) : p_(std::move(p)) {}
  double textos = 0, imagenes = 0, cierres = 0;
  std::vector<std::string> printers() override { return p_->printers(); }
  std::string defaultPrinter() override { return p_->defaultPrinter(); }
  void selectTarget(const std::string& t) override { p_->selectTarget(t); }
  std::string setFont(const std::string& n, double s) override { return medir(textos, [&] { return p_->setFont(n, s); }); }
  double textHeight(const std::string& t) override { return medir(textos, [&] { return p_->textHeight(t); }); }
  void drawText(long x, long y, const std::string& t) override { medir(textos, [&] { p_->drawText(x, y, t); return 0; }); }
  bool drawPicture(long x, long y, const std::string& f) override {
    return medir(imagenes, [&] { return p_->drawPicture(x, y, f); });
  }
  void setOrientation(int c) override { p_->setOrientation(c); }
  int orientation() const override { return p_->orientation(); }
  void newPage() override { p_->newPage(); }
  void endDoc() override { medir(cierres, [&] { p_->endDoc(); return 0; }); }
  void abortDoc() override { p_->abortDoc(); }

 private:
  std::shared_ptr<plat::PagePrinter> p_;
};

void aplicacion() {
  static int argc = 1;
  static char nombre[] = "salida_bench";
  static char* argv[] = {nombre, nullptr};
  // Never deleted: at exit Qt's own statics have gone before it would be.
  static QGuiApplication* app = nullptr;
  if (!app) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app = new QGuiApplication(argc, argv);
  }
}

// Both kinds of copy, one of each, on the installed sheets and page
// definitions. Onto the recorder, against the recorded items copied into a
// std::vector; into PDF files through the Qt page printer, its calls timed,
// against a bare QPdfWriter and QPainter drawing what the recorder kept
// (hojas_desnudas.h). Bytes a page are over every copy's file;
// adm_bytes_per_page the administration copy's alone.
void copias(benchmark::State& state, bool pdf, int socios, int actividades, int observaciones) {
  auto& e = entorno();
  if (!e.ok) return state.SkipWithError("no data");
  aplicacion();
  auto d = e.declaracion(socios, actividades, observaciones);
  e.derivar(d);
  clsPDF codigo;
  if (!e.codigo(d, codigo)) return state.SkipWithError("no barcode");
  plat::usePageRecorder();
  plat::pageRecorder().clear();
  if (!e.copias(d)) return state.SkipWithError("copies failed");
  const auto documentos = plat::pageRecorder().documents();
  long paginas = 0;
  for (const auto& doc : documentos) paginas += static_cast<long>(doc.pages.size());
  const double paginasAdm = documentos.empty() ? 0 : static_cast<double>(documentos.front().pages.size());
  if (paginas == 0) return state.SkipWithError("nothing printed");
  bool bien = true;
  if (!pdf) {
    std::vector<plat::RecordingPagePrinter::Item> lista;
    bench::paired(
        state, "the same items kept in a std::vector", 1,
        [&] {
          plat::pageRecorder().clear();
          bien = e.copias(d) && bien;
        },
        [&] {
          lista.clear();
          for (const auto& doc : documentos)
            for (const auto& p : doc.pages)
              for (const auto& x : p.items) lista.push_back(x);
          benchmark::DoNotOptimize(lista.data());
        });
  } else {
    const std::string salida = e.tmp.file(socios > 1 ? "grande" : "un_bloque");
    plat::fs::makeDirectories(salida);
    bench::HojasDesnudas desnudas;
    desnudas.imprimir(documentos, salida);  // loads each picture once
    auto reloj = std::make_shared<Cronometrada>(std::make_shared<plat::QtPagePrinter>());
    plat::setPagePrinter(reloj);
    int vuelta = 0;
    double bytes = 0, bytesAdm = 0, bytesAncla = 0;
    bench::paired(
        state, "a bare QPdfWriter and QPainter drawing the same sheets and texts", 1,
        [&] {
          // A new path each time, so the administration copy is <path>-1.pdf.
          const std::string base = plat::fs::join(salida, "c" + std::to_string(++vuelta));
          e.impresora.strImpresora("PDF:" + base + ".pdf");
          bien = e.impresora.booInicializarImpresora() && e.copias(d) && bien;
          bytes = 0;
          for (const auto& n : plat::fs::listFolder(salida)) {
            const std::string f = plat::fs::join(salida, n);
            const double t = static_cast<double>(plat::fs::readFile(f).value_or("").size());
            bytes += t;
            if (f == base + "-1.pdf") bytesAdm = t;
            plat::fs::removeFile(f);
          }
        },
        [&] { bytesAncla = desnudas.imprimir(documentos, salida); });
    const double n = static_cast<double>(paginas) * static_cast<double>(state.iterations());
    state.counters["bytes_per_page"] = bytes / static_cast<double>(paginas);
    state.counters["adm_bytes_per_page"] = paginasAdm > 0 ? bytesAdm / paginasAdm : 0;
    state.counters["anchor_bytes_per_page"] = bytesAncla / static_cast<double>(paginas);
    state.counters["ms_per_page_drawing"] = reloj->textos * 1000 / n;
    state.counters["ms_per_page_pictures"] = reloj->imagenes * 1000 / n;
    state.counters["ms_per_page_writing"] = reloj->cierres * 1000 / n;
    plat::usePageRecorder();
  }
  if (!bien) state.SkipWithError("copies failed");
  state.counters["pages"] = static_cast<double>(paginas);
  state.counters["pages_per_s"] = static_cast<double>(paginas) * 1e6 / state.counters["ours_us"].value;
}
// 30 partners, 10 activities and 100 observation lines.
void BM_CopiasGrabadora(benchmark::State& state) { copias(state, false, 30, 10, 100); }
void BM_CopiasPDF(benchmark::State& state) { copias(state, true, 30, 10, 100); }
// A declaration that fits one barcode block.
void BM_CopiasUnBloquePDF(benchmark::State& state) {
  copias(state, true, kSociosBloque, kActividadesBloque, kObservacionesBloque);
}
BENCHMARK(BM_CopiasGrabadora)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopiasPDF)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_CopiasUnBloquePDF)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace
