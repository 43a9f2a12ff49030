/*
 * Fills the new-address fields DN_..._1 and DN_..._2 of a declaration, one half of the screen for
 * each address. Preparar closes a half whose cause was answered "N" and disables the new fields of
 * the open ones, which then get their values from the copy buttons. A button goes from ClickLista
 * through RecuperarDatosNuevos to PasarValor, which writes the record field by field, and MEM_PAN
 * then redraws the boxes. The flags social_ and fiscal_ remember which halves are open.
 */
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadoresSecciones4.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace {

const PresentadorPantalla::Constantes kPantalla = {"F_CAMBIO_DOM", "Carga de Pantalla", nullptr, false, false};
const PresentadorSeccion::ConstantesSeccion kSeccion = {-1, false, true, 0, "cmd_click", nullptr};

// The new address's fields in the order the screen copies them (no ESC).
const char* const kCampos[] = {"SIG", "VIA", "NUM", "LET", "PISO", "MAN", "TEL", "MUN", "CPO", "PRO"};

// For example, field "VIA" of address 2 becomes "DN_VIA_2".
std::string Nueva(const std::string& p_strCampo, std::int32_t p_intDomicilio) {
  return "DN_" + p_strCampo + "_" + std::to_string(p_intDomicilio);
}

}  // namespace

PresentadorCambioDomicilio::PresentadorCambioDomicilio(VistaPantalla& p_Vista, VistaSeccion& p_Servicios,
                                                       VistaMiembros& p_Ventana)
    : PresentadorSeccion(p_Vista, p_Servicios, kPantalla, kSeccion), ventana_(p_Ventana) {}

const std::vector<ListaCodigos>& PresentadorCambioDomicilio::Listas() const {
  static const std::vector<ListaCodigos> listas = {
      {"SIGLAS", "Siglas", "Siglak", "DECLARACION", "DA_SIG_1", true},
      {"PROVINCIAS", "Provincias", "Probintziak", "DECLARACION", "DA_PRO_1", false},
      {"SIGLAS", "Siglas", "Siglak", "DECLARACION", "DA_SIG_2", true},
      {"PROVINCIAS", "Provincias", "Probintziak", "DECLARACION", "DA_PRO_2", false},
  };
  return listas;
}

void PresentadorCambioDomicilio::Preparar() {
  plat::Trap t("Carga de Pantalla");
  // Only "N" closes a half: an unanswered cause keeps it open.
  t.step([&] {
    if (!goGestorValidar->booCasillaNegativa("SOL_MOD_RZ_FJ_DS", Declaracion())) return;
    Servicios().Habilitado("fra", 0, false);
    // With the flag down, the loop below skips this half's fields and TrasMostrar leaves its tick
    // box alone.
    social_ = false;
  });
  t.step([&] {
    if (!goGestorValidar->booCasillaNegativa("MOD_DOM_FISCAL", Declaracion())) return;
    Servicios().Habilitado("fra", 2, false);
    fiscal_ = false;
  });
  for (std::int32_t d = 1; d <= 2; ++d) {
    if (!(d == 1 ? social_ : fiscal_)) continue;
    for (const char* f : kCampos) t.step([&] { vista_.DesHabilitar("DECLARACION", Nueva(f, d)); });
  }
}

void PresentadorCambioDomicilio::TrasMostrar() {
  plat::trapped("Carga de Pantalla", [&] {
    // The box is ticked when the record already holds DA_VIA_1, provided the first half is open;
    // strAuxiliar reads the same box back.
    if (social_ && !goGestorObjetos->booVacio("DECLARACION", "DA_VIA_1", Declaracion()))
      ventana_.Miembro("chk", 0, "Value", plat::Variant(std::int16_t{1}));
  });
}

void PresentadorCambioDomicilio::MEM_PAN(const DatosDeclaracion& p_Datos) {
  booCargando = true;
  MostrarEnlaces(p_Datos);
  booCargando = false;
}

void PresentadorCambioDomicilio::SalirTexto(std::int32_t p_intIndice) {
  plat::trapped("txt_LostFocus", [&] {
    // The second address's boxes sit 22 places after the first's, which pairs 0 with 22 for the
    // siglas and 7 with 29 for the province.
    if (p_intIndice == 0 || p_intIndice == 22) ComprobarSiglas(p_intIndice);
    if (p_intIndice == 7 || p_intIndice == 29) ComprobarProvincia(p_intIndice);
    if (!booCambiado) return;
    // The edit goes into the record before the redraw, or MEM_PAN would put the old values back
    // over it.
    PAN_MEM(Datos);
    MEM_PAN(Datos);
  });
}

void PresentadorCambioDomicilio::ClickLista(std::int32_t p_intIndice) {
  // Buttons 0 to 3 follow the order of Listas; 4 and 5 copy addresses 1 and 2, and higher ones do
  // nothing.
  if (p_intIndice < 4) {
    PresentadorSeccion::ClickLista(p_intIndice);
    return;
  }
  if (p_intIndice > 5) return;
  plat::trapped("cmdL_Click", [&] {
    RecuperarDatosNuevos(p_intIndice == 4 ? 1 : 2);
    MEM_PAN(Datos);
  });
}

void PresentadorCambioDomicilio::RecuperarDatosNuevos(std::int32_t p_intDomicilio) {
  plat::trapped("Recuperar datos nuevos", [&] {
    // The prefix stays empty for address 2, which does not use it, and for a declarant whose class
    // is not A, B or C.
    std::string prefijo;
    if (p_intDomicilio == 1) {
      const std::string clase = goGestorValidar->strTipoABC(Declarante());
      if (clase == "A") prefijo = "PFTE";
      else if (clase == "B") prefijo = "PJTE";
      else if (clase == "C") prefijo = "PJEX";
    }
    for (const char* f : kCampos) PasarValor(f, p_intDomicilio, prefijo);
  });
}

void PresentadorCambioDomicilio::PasarValor(const std::string& p_strCampo, std::int32_t p_intDomicilio,
                                            const std::string& p_strPrefijo) {
  plat::trapped("Pasar valor", [&] {
    // It starts as empty text and is assigned at the end in every case, so a field with no source
    // is blanked and keeps nothing from an earlier copy.
    plat::Variant valor{std::string()};
    // Address 2 comes straight from the declarant, and so does address 1 when DOM_SOC_OBL is "S".
    // Otherwise the class decides: class B and field "VIA" read PJTE_VIA from the declaration.
    if (p_intDomicilio == 2 || Casilla("DOM_SOC_OBL") == "S") {
      goGestorObjetos->RecuperarValor("DECLARANTE", p_strCampo, valor, Declarante());
    } else {
      // Without a class, or for a field the class's address lacks (the
      // foreign one has no street number), there is nothing to copy.
      const std::string origen = p_strPrefijo + "_" + p_strCampo;
      if (!p_strPrefijo.empty() && Declaracion()->Exists(origen))
        goGestorObjetos->RecuperarValor("DECLARACION", origen, valor, Declaracion());
    }
    Asignar("DECLARACION", Nueva(p_strCampo, p_intDomicilio), valor, Declaracion());
  });
}

std::string PresentadorCambioDomicilio::strAuxiliar() const {
  bool marcado = false;
  // If the box cannot be read, marcado stays false and the result is empty, the same as for an
  // unticked box.
  plat::silently([&] { marcado = plat::CInt(ventana_.Miembro("chk", 0, "Value")) == 1; });
  return marcado ? "S" : "";
}
