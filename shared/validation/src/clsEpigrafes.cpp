// The activity-code table: built once from the code list's rows, then read.
#include "validation/clsEpigrafes.h"

#include "comun.h"

using kestrin::col;
using kestrin::Ejecucion;

clsEpigrafes::clsEpigrafes() : m_colEpigrafes(plat::Collection::create()) {}

bool clsEpigrafes::booPropiedadesEpigrafe(std::int32_t p_lngEpi) {
  bool r = false;
  plat::silently([&] {
    const std::string codigo = std::to_string(p_lngEpi);
    const std::int32_t seccion = plat::CLng(plat::Left(codigo, 1));
    const plat::ColRef sec = plat::asCollection(col(m_colEpigrafes).Item(static_cast<long>(seccion)));
    const plat::ColRef lista = plat::asCollection(col(sec).Item("LISTA"));
    const plat::ColRef e = plat::asCollection(col(lista).Item(codigo));
    auto texto = [&](const char* k) { return plat::CStr(col(e).Item(k)); };
    const std::string epiPan = texto("NUM_PAN");
    const std::string descripcion = texto(m_strIdioma == "E" ? "EDES_CORTA" : "CDES_CORTA");
    const bool sim = texto("IVA_SIM") == "X", agr = texto("IVA_AGR") == "X", mod = texto("REN_MOD") == "X",
               com = texto("IVA_COM_MIN") == "X", exento = texto("EXENTO_IVA") == "X";
    m_lngEpigrafe = p_lngEpi;
    m_lngSeccion = seccion;
    m_strEpiPan = epiPan;
    m_strDescripcion = descripcion;
    m_booIvaSimplificado = sim;
    m_booIvaAgricultura = agr;
    m_booRentaModulos = mod;
    m_booIvaComercioMinorista = com;
    m_booExentoIva = exento;
    r = true;
  });
  return r;
}

namespace {

// A cell of a row; a missing or empty one is an empty text.
std::string celda(const plat::ColRef& fila, long n) {
  if (n > col(fila).Count()) return "";
  const plat::Variant& v = fila->Item(n);
  if (v.isEmpty() || v.isNull()) return "";
  return plat::Trim(plat::CStr(v));
}

// A flag counts when it converts to true; an empty, false or unreadable value does not.
std::string marca(const std::string& valor) {
  if (valor.empty()) return "";
  bool r = false;
  plat::silently([&] { r = plat::CBool(plat::Variant(valor)); });
  return r ? "X" : "";
}

}  // namespace

void clsGestorValidar036::EpigrafesAlUsar(std::function<plat::ColRef()> p_Lector) {
  m_LectorEpigrafes = std::move(p_Lector);
}

void clsGestorValidar036::CompletarEpigrafes() {
  if (!m_LectorEpigrafes) return;
  // Taken first: a reader that fails is not run again at every look-up.
  auto lector = std::move(m_LectorEpigrafes);
  m_LectorEpigrafes = nullptr;
  plat::ColRef filas;
  plat::silently([&] { filas = lector(); });
  booAlmacenarEpigrafes(filas ? filas : plat::Collection::create());
}

bool clsGestorValidar036::booAlmacenarEpigrafes(const plat::ColRef& p_colDatos) {
  m_LectorEpigrafes = nullptr;
  Ejecucion run("Almacenar epígrafes");
  m_colTablaEpigrafes = plat::Collection::create();
  plat::ColRef seccion, lista;
  std::string numero;
  auto cerrar = [&] {
    seccion->Add(lista, std::string("LISTA"));
    m_colTablaEpigrafes->Add(seccion, "SEC_" + numero);
  };
  long total = 0;
  run.paso([&] { total = col(p_colDatos).Count(); });
  for (long i = 1; i <= total; ++i) {
    run.paso([&] {
      const plat::ColRef fila = plat::asCollection(p_colDatos->Item(i));
      std::string v[13];
      for (long n = 1; n <= 12; ++n) v[n] = celda(fila, n);
      const std::string& codigo = v[1];
      if (plat::Right(codigo, 5) == "00000") {
        if (seccion) {
          auto abierta = seccion;
          seccion = nullptr;
          abierta->Add(lista, std::string("LISTA"));
          m_colTablaEpigrafes->Add(abierta, "SEC_" + numero);
        }
        seccion = plat::Collection::create();
        lista = plat::Collection::create();
        numero = plat::Left(codigo, 1);
        seccion->Add(numero, std::string("NUM"));
        seccion->Add(v[5], std::string("DESC"));
        seccion->Add(v[6], std::string("DESE"));
        return;
      }
      // A code before any section has nowhere to go.
      if (!seccion) plat::raise(plat::err::kInvalidCall);
      auto e = plat::Collection::create();
      e->Add(codigo, std::string("NUM"));
      e->Add(v[2].empty() ? codigo : v[2], std::string("NUM_PAN"));
      e->Add(v[5], std::string("CDES_LARGA"));
      e->Add(v[3], std::string("CDES_CORTA"));
      e->Add(v[6], std::string("EDES_LARGA"));
      e->Add(v[4], std::string("EDES_CORTA"));
      e->Add(marca(v[7]), std::string("IVA_SIM"));
      e->Add(marca(v[8]), std::string("IVA_AGR"));
      e->Add(marca(v[9]), std::string("REN_MOD"));
      e->Add(marca(v[10]), std::string("IVA_COM_MIN"));
      e->Add(marca(v[11]), std::string("PROPIO"));
      e->Add(marca(v[12]), std::string("EXENTO_IVA"));
      lista->Add(e, codigo);
    });
  }
  if (seccion) run.paso(cerrar);
  run.paso([&] { col(m_colTablas).Add(m_colTablaEpigrafes, std::string("EPIGRAFES")); });
  return !run.fallo();
}

bool clsGestorValidar036::booValidarEpigrafe(const std::string& p_strCodigo, std::string& p_strDes) {
  Ejecucion run("booValidarEpigrafe");
  std::int32_t codigo = 0;
  if (!kestrin::blanco(p_strCodigo)) run.paso([&] { codigo = plat::CLng(plat::Variant(p_strCodigo)); });
  bool r = false;
  CompletarEpigrafes();
  run.paso([&] {
    clsEpigrafes e;
    e.colEpigrafes(col(m_colTablas).ItemAs<plat::Collection>("EPIGRAFES"));
    if (e.booPropiedadesEpigrafe(codigo)) {
      p_strDes = e.strDescripcion();
      r = true;
    }
  });
  return r;
}

bool clsGestorValidar036::booDefinirTipo(const ValoresObjeto& p_colDatos, bool& p_booSim, bool& p_booAgr,
                                         bool& p_booMod, bool& p_booCom, bool& p_booExenIva) {
  Ejecucion run("Tipo de epígrafe");
  CompletarEpigrafes();
  run.paso([&] {
    const std::int32_t codigo = leerEpigrafe(p_colDatos);
    clsEpigrafes e;
    e.colEpigrafes(col(m_colTablas).ItemAs<plat::Collection>("EPIGRAFES"));
    if (!e.booPropiedadesEpigrafe(codigo)) return;
    p_booAgr = e.booIvaAgricultura();
    p_booSim = e.booIvaSimplificado();
    p_booMod = e.booRentaModulos();
    p_booCom = e.booIvaComercioMinorista();
    p_booExenIva = e.booExentoIva();
  });
  return !run.fallo();
}
