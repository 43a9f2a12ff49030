#include "filas_lista.h"

#include "controlador.h"
#include "helpers/conexionsql.h"
#include "objects/ValoresObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "screens/clsInterfazPantalla.h"

using plat::ColRef;
using plat::Collection;
using plat::Variant;

std::shared_ptr<FilasLista> FilasLista::DeFilas(ColRef p_Filas, Contexto p_Contexto) {
  return std::shared_ptr<FilasLista>(new FilasLista(std::move(p_Filas), nullptr, std::move(p_Contexto)));
}

std::shared_ptr<FilasLista> FilasLista::DeInstancias(ColRef p_Datos, Contexto p_Contexto) {
  return std::shared_ptr<FilasLista>(new FilasLista(nullptr, std::move(p_Datos), std::move(p_Contexto)));
}

FilasLista::FilasLista(ColRef p_Filas, ColRef p_Datos, Contexto p_Contexto)
    : filas_(std::move(p_Filas)), datos_(std::move(p_Datos)), contexto_(std::move(p_Contexto)) {
  const ColRef& origen = filas_ ? filas_ : datos_;
  instancias_.resize(origen ? static_cast<size_t>(origen->Count()) : 0);
}

ColRef FilasLista::Instancia(long p_lngFila) {
  if (p_lngFila < 1 || p_lngFila > count()) plat::raise(plat::err::kSubscript);
  ColRef& instancia = instancias_[static_cast<size_t>(p_lngFila - 1)];
  if (!instancia) instancia = filas_ ? Convertir(p_lngFila) : datos_->ItemAs<Collection>(p_lngFila);
  return instancia;
}

// The instance is kept whatever the conversion reported, so each row
// reports its failures once and keeps its place in the list.
ColRef FilasLista::Convertir(long p_lngFila) const {
  ColRef instancia = Collection::create();
  plat::Trap t("Carga de una lista");
  t.step([&] {
    if (soltada_) return;
    auto& objetos = requerido(contexto_.objetos);
    ColRef fila = plat::asCollection(filas_->Item(p_lngFila));
    objetos.booCrearObjeto(contexto_.strItem, instancia);
    ColRef fuente = Collection::create();
    fuente->Add(Variant(instancia), contexto_.strItem);
    requerido(contexto_.conexiones).boobas_mem(contexto_.strConexion, fila, fuente, objetos);
  });
  return instancia;
}

std::string FilasLista::line(std::int32_t i) {
  std::string linea;
  // Without a binding set the load has already said so once.
  if (soltada_ || !contexto_.interfaz) return linea;
  plat::Trap t("Cargar Grid");
  t.step([&] {
    DatosDeclaracion fila = Collection::create();
    fila->Add(Variant(Instancia(i + 1)), contexto_.strItem);
    linea = contexto_.interfaz->strMEM_GRID(fila, requerido(contexto_.objetos), contexto_.pantallas,
                                            contexto_.strIdioma);
  });
  return linea;
}
