#include "pages/ClsProcesadorImpresion.h"

#include <optional>
#include <vector>

#include "definiciones.h"
#include "pages/B_Impresion.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/pageprinter.h"
#include "platform/text.h"
#include "records/procesador.h"

namespace {

// The application's title for the length of a call.
class TituloPrestado {
 public:
  explicit TituloPrestado(const std::string& titulo) : antes_(plat::applicationTitle()) {
    plat::setApplicationTitle(titulo);
  }
  ~TituloPrestado() { plat::setApplicationTitle(antes_); }
  TituloPrestado(const TituloPrestado&) = delete;
  TituloPrestado& operator=(const TituloPrestado&) = delete;

 private:
  std::string antes_;
};

}  // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion()
    : colPaginas_(plat::Collection::create()), procesador_(std::make_unique<clsProcesadorFicheros>()) {}

ClsProcesadorImpresion::~ClsProcesadorImpresion() = default;

void ClsProcesadorImpresion::AnotarFallo(const std::string& texto) {
  if (ultimoError_.empty()) ultimoError_ = texto.empty() ? "Error de impresión" : texto;
}

bool ClsProcesadorImpresion::booSeleccionarImpresora() {
  bool elegida = false;
  plat::Trap t("Error Impresora");
  t.step([&] {
    plat::PagePrinter& impresora = plat::pagePrinter();
    if (plat::pdfTarget(impresora_)) {
      impresora.selectTarget(impresora_);
      elegida = true;
      return;
    }
    std::vector<std::string> lista = impresora.printers();
    if (lista.empty()) {
      AnotarFallo("No hay ninguna impresora instalada");
      return;
    }
    if (impresora_.empty()) {
      elegida = true;
      return;
    }
    std::string buscada = plat::UCase(impresora_);
    for (const auto& nombre : lista) {
      if (plat::UCase(plat::Trim(nombre)) == buscada) {
        impresora.selectTarget(nombre);
        elegida = true;
        return;
      }
    }
    // Never another printer than the one asked for: the sheets hold personal data.
    AnotarFallo("No está instalada la impresora '" + impresora_ + "'");
  });
  if (t.failed()) {
    AnotarFallo(t.lastError()->description());
    return false;
  }
  return elegida;
}

bool ClsProcesadorImpresion::booInicializarImpresora() {
  ultimoError_.clear();
  if (!booSeleccionarImpresora()) return false;
  plat::trapped("Inicializar Impresora", [&] {
    B_Impresion::PrepararImpresora();
    plat::pagePrinter().setOrientation(orientacion_);
  });
  return true;
}

std::shared_ptr<clsPagina> ClsProcesadorImpresion::buscar(const std::string& codigo, const std::string& titulo) {
  try {
    return colPaginas_->ItemAs<clsPagina>(codigo);
  } catch (...) {
    plat::showError(titulo, plat::currentError());
    std::string texto = "No se encuentra la página cuyo código es '" + codigo + "'";
    plat::MsgBox(texto, plat::style::kInformation, std::string());
    AnotarFallo(texto);
    return nullptr;
  }
}

bool ClsProcesadorImpresion::terminar() { return ultimoError_.empty(); }

void ClsProcesadorImpresion::ImprimirDePrueba(const std::string& p_strPagina) {
  plat::trapped("Impresion de prueba", [&] {
    auto pagina = buscar(p_strPagina, "Impresion de prueba");
    if (!pagina || !booInicializarImpresora()) return;
    pagina->ImprimirPaginaPrueba();
    FinalizarDocumento();
  });
}

bool ClsProcesadorImpresion::seguir() {
  if (!booContinuar || booContinuar()) return true;
  plat::silently([] { plat::pagePrinter().abortDoc(); });
  return false;
}

bool ClsProcesadorImpresion::COL_ImprimirAnexo(const plat::ColRef& p_Datos, const std::string& p_strPagina) {
  ultimoError_.clear();
  if (!seguir()) return true;
  plat::trapped("Imprimir Documento", [&] {
    if (auto pagina = buscar(p_strPagina, "Imprimir Documento")) pagina->ImprimirAnexo(p_Datos);
  });
  return terminar();
}

bool ClsProcesadorImpresion::ImprimirPagina(const plat::ColRef& p_Datos, const std::string& p_strPagina,
                                            const std::string& p_strTitulo) {
  TituloPrestado titulo(p_strTitulo);
  return MAC_ImprimirPagina(p_Datos, p_strPagina);
}

bool ClsProcesadorImpresion::MAC_ImprimirPagina(const plat::ColRef& p_Datos, const std::string& p_strPagina) {
  ultimoError_.clear();
  if (!seguir()) return true;
  plat::trapped("Imprimir Documento", [&] {
    if (auto pagina = buscar(p_strPagina, "Imprimir Documento")) pagina->ImprimirPag(p_Datos);
  });
  return terminar();
}

bool ClsProcesadorImpresion::MAC_ImprimirListado(const plat::ColRef& p_Datos, const plat::ColRef& p_DatosLista,
                                                 const std::string& p_strPagina, std::int32_t p_lngMax,
                                                 const std::string& p_strTitulo) {
  ultimoError_.clear();
  TituloPrestado titulo(p_strTitulo);
  if (p_lngMax < 1) {
    AnotarFallo("Un listado necesita al menos una fila por página (" + std::to_string(p_lngMax) + ")");
    return false;
  }
  plat::trapped("Imprimir Documento", [&] {
    auto pagina = buscar(p_strPagina, "Imprimir Documento");
    if (!pagina) return;
    long paginas = (p_DatosLista->Count() + p_lngMax - 1) / p_lngMax;
    for (long i = 0; i < paginas; ++i) {
      if (!seguir()) return;
      pagina->ImprimirListado(p_Datos, p_DatosLista, p_lngMax);
      B_Impresion::NuevaPagina();
    }
  });
  return terminar();
}

bool ClsProcesadorImpresion::FinalizarDocumento() {
  // A document that did not reach its printer or file whole is no copy.
  ultimoError_.clear();
  try {
    plat::pagePrinter().endDoc();
  } catch (...) {
    AnotarFallo(plat::currentError().description());
  }
  return terminar();
}

void ClsProcesadorImpresion::strImpresora(const std::string& v) { impresora_ = plat::Trim(v); }

void ClsProcesadorImpresion::TipoLetra(const std::string& v) { tipoLetra_ = plat::Trim(v); }

std::string ClsProcesadorImpresion::strTipoLetra() const { return tipoLetra_.empty() ? "COURIER" : tipoLetra_; }

void ClsProcesadorImpresion::TamanoLetra(const std::string& v) { tamano_ = v.empty() ? 0 : plat::CDbl(plat::Variant(v)); }

void ClsProcesadorImpresion::Copias(const std::string& v) { copias_ = v.empty() ? 0 : plat::CLng(plat::Variant(v)); }

void ClsProcesadorImpresion::strRutaArchivo(const std::string& v) { ruta_ = plat::Trim(v); }

std::int32_t ClsProcesadorImpresion::lngNumPaginas() const { return static_cast<std::int32_t>(colPaginas_->Count()); }

std::int32_t ClsProcesadorImpresion::lngNumCampos(const std::string& p_strCodigo) const {
  if (!colPaginas_->Exists(p_strCodigo)) return 0;
  return static_cast<std::int32_t>(colPaginas_->ItemAs<clsPagina>(p_strCodigo)->Campos.size());
}

std::string ClsProcesadorImpresion::strPaginaGrid(std::int16_t p_intPagina) const {
  std::string linea;
  plat::trapped("Grid Página", [&] { linea = colPaginas_->ItemAs<clsPagina>(p_intPagina)->strPropiedadesGrid(); });
  return linea;
}

std::string ClsProcesadorImpresion::strCamposGrid(const std::string& p_strPagina, std::int32_t p_lngNumCampo) const {
  std::string linea;
  plat::trapped("Grid Campos",
                [&] { linea = colPaginas_->ItemAs<clsPagina>(p_strPagina)->strPropiedadesCampos(p_lngNumCampo); });
  return linea;
}

std::string ClsProcesadorImpresion::strCodigoPagina(std::int16_t p_intPagina) const {
  if (p_intPagina < 1 || p_intPagina > colPaginas_->Count()) return {};
  return colPaginas_->ItemAs<clsPagina>(p_intPagina)->strCodigo;
}

bool ClsProcesadorImpresion::booCargar(const std::string& p_strFichero) {
  bool correcta = true;
  plat::Trap t("Carga del procesador de impresión");
  t.step([&] { colPaginas_->Clear(); });
  std::optional<std::vector<std::string>> lineas;
  t.step([&] {
    lineas = plat::fs::readLines(p_strFichero);
    if (!lineas) plat::raise(plat::err::kFileNotFound);
  });
  if (lineas) {
    for (const std::string& linea : *lineas) {
      if (!correcta || t.failed()) break;
      plat::ColRef campos = plat::Collection::create();
      std::string tipo;
      t.step([&] {
        procesador_->booDescomponerRegistro(linea, campos, separador_, 25);
        tipo = plat::UCase(plat::Trim(plat::CStr(campos->Item(1))));
      });
      if (tipo == "P") {
        t.step([&] {
          auto pagina = std::make_shared<clsPagina>();
          pagina->AsignarPropiedades(campos);
          pagina->Procesador = this;
          colPaginas_->Add(pagina, pagina->strCodigo);
        });
      } else if (tipo == "C") {
        std::shared_ptr<clsPagina> pagina;
        t.step([&] { pagina = colPaginas_->ItemAs<clsPagina>(colPaginas_->Count()); });
        auto campo = std::make_shared<clsCampoImpresion>();
        campo->AsignarPropiedades(campos);
        t.step([&] {
          if (!pagina) plat::raise(plat::err::kObjectNotSet);
          if (campo->strPagina != pagina->strCodigo) {
            plat::MsgBox("El Campo tiene codigo del tipo no coincidente '" + campo->strDescripcion + " a la Pagina'");
            correcta = false;
          } else {
            pagina->AgregarCampo(campo);
          }
        });
      }
    }
  }
  return correcta && !t.failed();
}
