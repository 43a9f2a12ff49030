#pragma once
// Backup files of the user's database: a text header naming the set and its
// members, then the members compressed back to back (".KRO").
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/variant.h"

// The description of the last failure of booBorrarFichero in this library.
extern std::string gstrUltimoError;

class clsGestorCopiaSeguridad : public plat::Object {
 public:
  std::string strClave() const { return strClave_; }
  void strClave(const std::string& v) { strClave_ = v; }
  std::string strRuta() const { return strRuta_; }
  void strRuta(const std::string& v) { strRuta_ = v; }
  std::string strModelo() const { return strModelo_; }
  void strModelo(const std::string& v) { strModelo_ = v; }
  std::int16_t intEjercicio() const { return intEjercicio_; }
  void intEjercicio(std::int16_t v) { intEjercicio_ = v; }
  std::string strIdioma() const { return strIdioma_; }
  void strIdioma(const std::string& v) { strIdioma_ = v; }

  // Queues a member: a sub-folder of strRuta (may be empty) and a file name.
  bool booAgregarFichero(const std::string& p_strSubRuta, const std::string& p_strArchivo);
  // Asks for the target, writes the backup under a temporary name beside it,
  // verifies it and only then gives it the chosen name. True after a cancel.
  bool booSalvar(std::string& p_strFichero, bool& p_booCancelado);
  // Asks for a backup, checks its whole header against the queued members and
  // replaces each member only once it is staged, verified and kept in "_bak".
  bool booRestaurar(bool& p_booCancelado);

  // A restore's staged member replaces its file only once this answers ""
  // for it; anything else is the reason it is refused.
  void ComprobacionRestaurada(std::function<std::string(const std::string& p_strPreparado)> p_Comprobar) {
    comprobar_ = std::move(p_Comprobar);
  }

  struct Miembro {
    std::string SUBRUTINA, NOMBRE;
  };
  // Header records; read back from a file the four fields are the raw texts.
  struct Cabecera {
    std::string SUBRUTINA, NOMBRE, TAMCOMP, TAMORIG;
  };

 private:
  std::string strComponerRutaFichero(const std::string& p_strCarpeta, const std::string& p_strSubRuta);
  bool booRellenarCabeceras(const std::string& sub, const std::string& nombre, std::int64_t tamComp,
                            std::int64_t tamOrig);
  bool booAgregarFicheroBinario(const std::string& p_strDestino, const std::string& p_strOrigen);
  bool booCrearFicheroCopia(const std::string& p_strCuerpo, const std::string& p_strDestino);
  bool booConcatenarFicheros(const std::string& p_strDestino, const std::string& p_strCuerpo);
  std::string strAjustar(const std::string& p_strTexto, std::int32_t p_lngAncho);
  bool booRecuperarCabeceras(const std::string& p_strFichero);
  bool booRecomponerFicheros(const std::string& p_strFichero, bool p_booComparar);
  bool booCompararBD(const std::string& p_strComprimido, const std::string& p_strOrigen);
  bool booComprobarCopiaSeguridad(const std::string& p_strFichero);
  bool booDescomprimirFichero(const std::string& p_strDestino, const std::string& p_strComprimido,
                              std::int64_t p_lngTamOrig);
  bool booExisteArchivo(const std::string& p_strRuta);
  std::string strNombrePorDefecto();

  // Restore steps of booDescomprimirFichero.
  bool booPrepararFichero(const std::string& p_strDestino, const std::string& p_strComprimido,
                          std::int64_t p_lngTamOrig, const std::string& p_strPreparado);
  bool booCopiaDeRespaldo(const std::string& p_strDestino);
  void CabeceraIncorrecta(const std::string& motivo);
  bool booSalvarMiembros(const std::string& p_strCuerpo);
  bool booPublicarCopia(const std::string& p_strTemporal, const std::string& p_strFichero);

  std::string strClave_, strRuta_, strModelo_, strIdioma_ = "C";
  std::int16_t intEjercicio_ = 0;
  std::function<std::string(const std::string&)> comprobar_;
  std::vector<Miembro> colFicheros;
  std::vector<Cabecera> colCabeceras;
};
