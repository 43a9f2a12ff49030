#pragma once
// How the annex sheets lay out their repeated members: how many fit on one
// page and how far apart they are, in twips. The sheet pictures are drawn
// from the same numbers, so a slot on the picture is where a member prints.
#include <cstdint>

namespace anexos {

struct GrupoAnexo {
  const char* pagina;      // sheet number in two digits
  const char* coleccion;   // the group's collection in the declaration's data
  const char* objeto;      // its members' object ("" for the observation lines)
  std::int16_t miembrosPorPagina;  // 0: the page definition says (observations)
  std::int16_t paso;
};

inline constexpr GrupoAnexo kSocios{"04", "COLECCION_SOCIOS", "SOCIO", 6, 1920};
inline constexpr GrupoAnexo kParticipes{"05", "COLECCION_PARTICIPES", "PARTICIPE", 3, 3480};
inline constexpr GrupoAnexo kActividades{"07", "COLECCION_ACTIVIDADES", "ACTIVIDAD", 4, 1440};
inline constexpr GrupoAnexo kEntidades{"07", "COLECCION_ENTIDADES", "ENTIDAD", 2, 1460};
inline constexpr GrupoAnexo kObservaciones{"09", "COLECCION_OBSERVACIONES", "", 0, 200};

// The observation sheet's lines per page: field 8 of its one repeated line
// in the page definitions, which the data generator writes from this.
inline constexpr std::int16_t kLineasObservacionPorPagina = 30;
// Characters of one observation line.
inline constexpr std::int16_t kLongitudLineaObservacion = 75;

}  // namespace anexos
