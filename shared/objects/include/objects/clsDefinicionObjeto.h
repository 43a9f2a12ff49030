#pragma once
// One object of the model: its name and its property rows, each the storage's
// own row of 22 texts read by position. Reached through
// clsgestorObjetos::Objetos(), keyed by object name.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "objects/ValoresObjeto.h"
#include "platform/collection.h"

class clsDefinicionObjeto : public plat::Object {
 public:
  // Positions of the cells in a property row.
  enum Columna : long {
    kObjeto = 1, kOrden, kCampo, kDesCas, kDesEus, kTipo, kObligatorio, kValDef, kNum, kTag,
    kContador, kPartida, kSubPartida, kTipoDato, kDecimales, kTipoExt, kLonExt, kTipoSal,
    kLonSal, kAdmiteNeg, kContadorAlternativo, kModalidad
  };

  clsDefinicionObjeto();

  const std::string& strNombre() const { return m_strNombre; }
  void strNombre(const std::string& p_strNombre) { m_strNombre = p_strNombre; }
  // Rows keyed by property name, in the order the storage gave them.
  const plat::ColRef& Propiedades() const { return m_Propiedades; }
  void Propiedades(plat::ColRef p_Propiedades) { m_Propiedades = std::move(p_Propiedades); }

  // Empties the instance and fills it with every property's default.
  bool booCrearObjeto(const ValoresObjeto& p_Objeto) const;
  bool booCargarPropiedad(const plat::ColRef& p_Propiedad);

  std::int32_t lngNumero(const std::string& p_strPropiedad) const;
  std::int32_t lngLongitudExterna(const std::string& p_strPropiedad) const;
  std::int32_t lngLongitudSalida(const std::string& p_strPropiedad) const;
  std::int32_t lngContador(const std::string& p_strPropiedad) const;
  std::int32_t lngContadorAlternativo(const std::string& p_strPropiedad) const;
  std::string strTipoMemoria(const std::string& p_strPropiedad) const;
  std::string strTipoDato(const std::string& p_strPropiedad) const;
  std::string strTipoExterno(const std::string& p_strPropiedad) const;
  std::string strTipoSalida(const std::string& p_strPropiedad) const;
  std::string strModalidad(const std::string& p_strPropiedad) const;
  std::string strTag(const std::string& p_strPropiedad) const;
  // The upper-cased, trimmed name of the property at a 1-based position.
  std::string strPropiedad(std::int32_t p_intNdx) const;
  bool booObligatorio(const std::string& p_strPropiedad) const;
  bool booAdmiteNegativo(const std::string& p_strPropiedad) const;
  // Basque ("E") or Spanish description, as stored.
  std::string strDescripcion(const std::string& p_strPropiedad,
                             const std::string& p_strIdioma) const;
  // The default, of the property's memory type.
  plat::Variant varValorDefecto(const std::string& p_strPropiedad) const;
  // Empties the list and appends the property names as stored.
  void ObtenerListaPropiedades(const plat::ColRef& p_Lista) const;
  std::int32_t lngPartida(const std::string& p_strPropiedad) const;
  bool booSubPartida(const std::string& p_strPropiedad) const;

  // Screen/print, file and box-table texts of one value of an instance.
  std::string strValorPAN(const std::string& p_strPropiedad,
                          const ValoresObjeto& p_ValoresObjeto) const;
  bool booObtenerMAC_IMP(const ValoresObjeto& p_Objeto, const plat::ColRef& p_MAC_IMP,
                         bool p_booUtilizarContadorAlternativo) const;
  std::string strValorFIC(const std::string& p_strPropiedad,
                          const ValoresObjeto& p_ValoresObjeto) const;
  std::string strValorTablaPartidas(const std::string& p_strPropiedad,
                                    const ValoresObjeto& p_ValoresObjeto,
                                    bool& p_booValorRenta) const;
  bool booObtenerMAC_FIC(const ValoresObjeto& p_ValoresObjeto, const plat::ColRef& p_MAC_FIC,
                         bool p_booUtilizarContadorAlternativo) const;
  bool booObtenerTablaPartidas(const ValoresObjeto& p_ValoresObjeto,
                               const plat::ColRef& p_TablaPartidas, bool& p_booTexto) const;
  std::int16_t intDecimales(const std::string& p_strPropiedad) const;

 private:
  friend class clsgestorObjetos;  // makes the template when the model loads

  // What booCrearObjeto adds for one property, worked out once from its row:
  // `limpia` when the row gives its name, a known memory type and a default
  // without any failure; any other row is read again at every creation, so
  // that its boxes are shown each time as before.
  struct Receta {
    bool limpia = false;
    std::string nombre;
    plat::Variant valor;
    plat::ColRef fila;
    std::uint64_t cambiosFila = 0;
  };
  // The template of the rows as they are now (made again when a row, or the
  // list of rows, has changed since).
  const std::vector<Receta>& plantilla() const;
  // One property of a new instance, read from its row.
  void crearPropiedad(const ValoresObjeto& p_Objeto, long p_lngIndice) const;

  // The text of one cell of a property's row (raises 5 for a missing
  // property, 9 for a missing cell).
  std::string celda(const std::string& p_strPropiedad, long p_lngColumna) const;
  std::int32_t entero(const std::string& p_strPropiedad, long p_lngColumna,
                      const char* p_strTitulo) const;
  std::string textoMayusculas(const std::string& p_strPropiedad, long p_lngColumna,
                              const char* p_strTitulo) const;
  std::string mensajeTipoDesconocido(const std::string& p_strPropiedad,
                                     const std::string& p_strTipo) const;

  std::string m_strNombre;
  plat::ColRef m_Propiedades;
  mutable std::vector<Receta> m_Plantilla;
  mutable plat::ColRef m_PlantillaDe;
  mutable std::uint64_t m_PlantillaCambios = 0;
  // A cell as entero or textoMayusculas read it, with the row it came from
  // as it was then.
  template <class T>
  struct Leido {
    plat::ColRef de;
    std::uint64_t cambios;
    plat::ColRef fila;
    std::uint64_t cambiosFila;
    T valor;
    bool vigente(const plat::ColRef& p_Propiedades) const {
      return p_Propiedades && de == p_Propiedades && cambios == p_Propiedades->Changes() &&
             fila->Changes() == cambiosFila;
    }
  };
  // By column, then by the property's name as asked.
  mutable std::unordered_map<std::string, Leido<std::int32_t>> m_Enteros[kModalidad + 1];
  mutable std::unordered_map<std::string, Leido<std::string>> m_Textos[kModalidad + 1];
};
