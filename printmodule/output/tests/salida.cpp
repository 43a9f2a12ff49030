/*
 * Builds the surroundings a print test runs in: a program folder of its own with generated page
 * definitions and background, the object model, formats and messages loaded from the installed
 * tree, and a declaration held in memory. SetUp loads the services first and creates the
 * declaration last, because that step needs the loaded object model. Tests then change the
 * declaration through poner, miembro and observacion, and preparar lends the same services and
 * data to an output class. Results come back in the shared collections: valor and texto read the
 * declaration, codigos and descripciones the reported entries.
 */
#include "salida.h"

#include <gtest/gtest.h>

#include "core/FuncGenerales.h"
#include "objects/clsgestorObjetos.h"
#include "output/clsFicheroPDF.h"
#include "output/clsImprimir.h"
#include "pages/ClsProcesadorImpresion.h"
#include "parameters/ClsGestorErrores.h"
#include "parameters/clsGestorMensajes.h"
#include "parameters/clsGestorParametros.h"
#include "parameters/clsInterfazAlmac.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "progress/clsGestorProgreso.h"
#include "records/procesador.h"
#include "wrappers/clsPDF.h"

namespace salida_test {

// The variable is read at each call; when it is unset an empty string takes its place, since a
// string must not be built from a null pointer.
std::string instalado() {
  const char* d = std::getenv("ORVANE_PROGRAM_DIR");
  return plat::fs::join(plat::fromUtf8(d ? d : ""), "ZIVEDI");
}

std::string hojaBMP(int ancho, int alto) {
  auto le = [](std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  // Rows are padded to whole 32-bit words: 200 pixels need 25 bytes and take 28, so 100 rows give
  // 2800 bytes and a file of 2862.
  const int fila = ((ancho + 31) / 32) * 4;
  const auto tam = static_cast<std::uint32_t>(fila * alto);
  std::string s = "BM";
  // The pixels start at byte 62, after 14 bytes of file header, 40 of info header and 8 for two
  // palette entries.
  for (std::uint32_t v : {62 + tam, 0u, 62u, 40u}) le(s, v, 4);
  le(s, static_cast<std::uint32_t>(ancho), 4);
  le(s, static_cast<std::uint32_t>(alto), 4);
  le(s, 1, 2);
  le(s, 1, 2);
  // The last two values are the palette, black for bit 0 and white for bit 1, which is why a row
  // of zeros starts out black.
  for (std::uint32_t v : {0u, tam, 3780u, 3780u, 2u, 0u, 0u, 0xffffffu}) le(s, v, 4);
  for (int y = 0; y < alto; ++y) {
    std::string r(static_cast<size_t>(fila), '\0');
    // Pixels inside the two-pixel frame set their bit, the leftmost pixel being the highest bit:
    // pixel 10 sets 0x20 in byte 1. BMP stores rows bottom up, but the frame is symmetric, so the
    // order does not show.
    for (int x = 0; x < ancho; ++x)
      if (!(x < 2 || y < 2 || x >= ancho - 2 || y >= alto - 2))
        r[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    s += r;
  }
  return s;
}

// Each sheet gets one P line naming the background and then its C lines; sheets without a case of
// their own carry the declarant's NIF alone.
std::string defImp(std::int32_t lineasObservacion) {
  std::string s;
  auto l = [&](const std::string& x) { s += x + "\r\n"; };
  for (int n = 1; n <= 9; ++n) {
    const std::string p = "360" + std::to_string(n);
    l("P@" + p + "@Hoja " + std::to_string(n) + "@HOJA.BMP@S@");
    switch (n) {
      case 1:
        l("C@3601@1000@1000@@349@@@T@I@N@DECLARANTE@NIF@9@NIF@N");
        l("C@3601@1200@1000@@500@@@T@I@N@OTROS@EJEMPLAR@40@Ejemplar@N");
        l("C@3601@1400@1000@@501@@@T@I@N@OTROS@NO_ETIQUETA@80@Aviso@N");
        l("C@3601@2000@1000@@498@@@B@I@N@OTROS@PDF_BMP_01@255@Codigo@N");
        break;
      case 4:
        l("C@3604@500@600@@349@@@T@I@S@DECLARANTE@NIF@9@NIF@N");
        l("C@3604@1000@600@@386@@@T@I@X@SOCIO@NIF@9@NIF socio@N");
        l("C@3604@1000@2000@@387@@@T@I@X@SOCIO@NOM@60@Nombre socio@N");
        // Leaves blank the field where the other lines hold N, S or X.
        l("C@3604@1200@600@@386@@@T@I@@SOCIO@NIF@9@Sin clase@N");
        break;
      case 5:
        l("C@3605@500@600@@349@@@T@I@S@DECLARANTE@NIF@9@NIF@N");
        l("C@3605@1000@600@@401@@@T@I@X@PARTICIPE@NIF@9@NIF participe@N");
        break;
      case 7:
        l("C@3607@500@600@@349@@@T@I@N@DECLARANTE@NIF@9@NIF@N");
        l("C@3607@1000@600@@430@@@T@I@X@ACTIVIDAD@AE_EPI@6@Epigrafe@N");
        l("C@3607@8000@600@@445@@@T@I@X@ENTIDAD@ENT_NIF@9@NIF entidad@N");
        // Names neither object nor property, and its number is far from those of the other lines.
        l("C@3607@9000@600@@99999@@@T@I@X@@@9@Sin propiedad@N");
        break;
      case 9:
        l("C@3609@500@600@@349@@@T@I@S@DECLARANTE@NIF@9@NIF@N");
        l("C@3609@700@600@@198@@@T@I@N@DECLARACION@DA_VIA_1@40@Via@N");
        // A negative count leaves the field empty, while zero is written out: 30 gives @@30@T and
        // -1 gives @@@T.
        l("C@3609@2000@600@@0@@" + (lineasObservacion < 0 ? std::string() : std::to_string(lineasObservacion)) +
          "@T@I@X@@@75@Observaciones@N");
        break;
      default:
        l("C@" + p + "@1000@1000@@349@@@T@I@N@DECLARANTE@NIF@9@NIF@N");
        break;
    }
  }
  return s;
}

void Salida::SetUp() {
  plat::testing::Test::SetUp();
  carpeta = tmp.file("ZIVEDI");
  plat::fs::makeDirectories(plat::fs::join(carpeta, "_PRN"));
  plat::fs::makeDirectories(plat::fs::join(carpeta, "_WMF"));
  plat::fs::writeFile(plat::fs::join(carpeta, "_WMF/HOJA.BMP"), hojaBMP());
  plat::fs::setProgramFolder(carpeta);
  plat::usePageRecorder();
  // The recorder is not a member of the fixture, so pages from an earlier test are dropped here as
  // well as in TearDown.
  plat::pageRecorder().clear();

  const std::string inst = instalado();
  auto almacen = std::make_shared<clsInterfazAlmac>();
  almacen->strFicheroObjetos(plat::fs::join(inst, "_OBJ/OBJ_OBJ.TXT"));
  almacen->strFicheroPropiedades(plat::fs::join(inst, "_OBJ/OBJ_PRO.TXT"));
  objetos = std::make_shared<clsgestorObjetos>();
  // A failed assertion returns from SetUp; googletest then skips the test body but still runs
  // TearDown, which must cope with members that are still null.
  ASSERT_TRUE(objetos->booCargarGestorObjetos(almacen));
  pdf036 = std::make_unique<clsProcesadorFicheros>();
  ASSERT_TRUE(pdf036->booFormatos_Cargar(plat::fs::join(inst, "_PRN/F_PDF_036.TXT")));
  mensajes = std::make_shared<castrel::clsGestorMensajes>();
  mensajes->strFicheroMensajes(plat::fs::join(inst, "_PRN/MENSAJES.TXT"));
  ASSERT_TRUE(mensajes->booCargarTabla());
  parametros = std::make_unique<clsGestorParametros>();
  for (const auto& [k, v] : std::initializer_list<std::pair<const char*, const char*>>{
           {"IDIOMA", "C"}, {"COP_ADM", "1"}, {"COP_INT", "1"}})
    parametros->colValoresParametro()->Add(plat::Variant(std::string(v)), k);
  impresora = std::make_unique<ClsProcesadorImpresion>();
  definiciones(defImp());
  impresora->strRutaArchivo(plat::fs::join(carpeta, "_WMF"));
  progreso = std::make_unique<clsGestorProgreso>();
  gestorErrores = std::make_shared<ClsGestorErrores>();
  codigo = std::make_unique<clsPDF>();
  entradas = plat::Collection::create();
  datos = plat::Collection::create();
  ASSERT_TRUE(FuncGenerales::booNuevaDeclaracion(*objetos, datos));
  poner("DECLARACION", "MODELO", plat::Variant("036"));
  poner("DECLARANTE", "NIF", plat::Variant("12345678Z"));
  poner("DECLARANTE", "NOM", plat::Variant("GARCIA PEREZ JUAN"));
}

void Salida::TearDown() {
  // The wrapper deletes its pictures when destroyed, so it goes before the base class tears down.
  // Resetting it again after a test has done so does nothing.
  codigo.reset();
  plat::pageRecorder().clear();
  plat::testing::Test::TearDown();
}

// The file is written before the load that reads it. A failed ASSERT leaves just this function,
// and the caller carries on.
void Salida::definiciones(const std::string& contenido) {
  plat::fs::writeFile(plat::fs::join(carpeta, "_PRN/DEF_IMP.TXT"), contenido);
  ASSERT_TRUE(impresora->booCargar(plat::fs::join(carpeta, "_PRN/DEF_IMP.TXT")));
}

plat::Variant Salida::valor(const std::string& objeto, const std::string& propiedad) const {
  return plat::asCollection(datos->Item(objeto))->Item(propiedad);
}

std::string Salida::texto(const std::string& objeto, const std::string& propiedad) const {
  return plat::CStr(valor(objeto, propiedad));
}

// The object's name is ignored, because the instance already is the object.
std::string Salida::texto(const ValoresObjeto& i, const std::string&, const std::string& propiedad) const {
  return plat::CStr(i->Item(propiedad));
}

void Salida::poner(const std::string& objeto, const std::string& propiedad, const plat::Variant& v) {
  poner(plat::asCollection(datos->Item(objeto)), objeto, propiedad, v);
}

// Values go in through the object model, not straight into the collection. A name the model does
// not know has an empty memory type and fails here, so a misspelt property cannot pass unnoticed;
// the last check makes sure the value arrived.
void Salida::poner(const ValoresObjeto& i, const std::string& objeto, const std::string& propiedad,
                   const plat::Variant& v) {
  ASSERT_EQ(objetos->strTipoMemoria(objeto, propiedad).empty(), false) << objeto << "." << propiedad;
  objetos->AsignarValor(objeto, propiedad, v, i);
  ASSERT_TRUE(i->Exists(propiedad)) << objeto << "." << propiedad;
}

ValoresObjeto Salida::miembro(const std::string& grupo, const std::string& objeto) {
  if (!datos->Exists(grupo)) datos->Add(plat::Variant(plat::Collection::create()), grupo);
  auto g = plat::asCollection(datos->Item(grupo));
  auto i = plat::Collection::create();
  objetos->booCrearObjeto(objeto, i);
  // Keys count on from the group's size, SOCIO_1 then SOCIO_2, so they stay distinct as long as
  // members are only added. The returned reference is the member itself: later writes through it
  // reach the declaration.
  g->Add(plat::Variant(i), objeto + "_" + std::to_string(g->Count() + 1));
  return i;
}

void Salida::observacion(const std::string& linea) {
  if (!datos->Exists("COLECCION_OBSERVACIONES"))
    datos->Add(plat::Variant(plat::Collection::create()), "COLECCION_OBSERVACIONES");
  // Observations are plain text without a key, unlike the members of other groups.
  plat::asCollection(datos->Item("COLECCION_OBSERVACIONES"))->Add(plat::Variant(linea));
}

// Each report is new, but they share entradas, so entries from several runs in one test add up.
// The managers are lent as raw pointers and must outlive the report.
InformeDeclaracion Salida::informe() const {
  InformeDeclaracion i;
  i.intNumeroDeclaracion = 1;
  i.strReferencia = "REF0000001";
  i.colErrores = entradas;
  i.clsGestorErrores = gestorErrores.get();
  i.clsGestorMensajes = mensajes.get();
  i.strIdioma = "C";
  return i;
}

void Salida::preparar(clsImprimir& i) {
  i.clsGestorObjetos = objetos.get();
  i.clsGestorParametros = parametros.get();
  i.clsGestorMensajes = mensajes.get();
  i.clsProcesadorImpresion = impresora.get();
  i.clsGestorProgreso = progreso.get();
  i.colDatos = datos;
  i.informe = informe();
}

// The pointers are borrowed from the fixture and taken at the time of the call, so a service
// replaced afterwards needs a new preparar. The copy lands in the test's own folder.
void Salida::preparar(clsFicheroPDF& f) {
  f.clsGestorObjetos = objetos.get();
  f.clsProcesadorPDF_036 = pdf036.get();
  f.clsGestorProgreso = progreso.get();
  f.clsPDF = codigo.get();
  f.colDatos = datos;
  f.informe = informe();
  f.strCarpetaCopia = tmp.path();
}

std::vector<std::string> Salida::codigos() const {
  std::vector<std::string> out;
  for (const auto& e : *entradas) out.push_back(plat::CStr(plat::asCollection(e.item)->Item("CODIGO")));
  return out;
}

std::vector<std::string> Salida::descripciones() const {
  std::vector<std::string> out;
  for (const auto& e : *entradas) out.push_back(plat::CStr(plat::asCollection(e.item)->Item("DESCRIPCION")));
  return out;
}

}  // namespace salida_test
