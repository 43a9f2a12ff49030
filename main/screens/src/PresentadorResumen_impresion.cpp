// The summary's print: the annex marks, the final check and the print request.
#include "entities/clsAnexos.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "pantallas/PresentadorResumen.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

// The print request lives in a later folder: made by its class name.
constexpr const char* kGenerador = "clsGeneradorImpresion";

}  // namespace

// The keys come back through p_Claves and the return value only tells whether the call succeeded,
// so callers test both that and Count().
bool PresentadorResumen::booClaves(plat::ColRef& p_Claves, const char* p_strTipo) {
  std::vector<Variant> a{Variant(p_Claves), Variant(Datos), Variant(std::string(p_strTipo))};
  return plat::CBool(plat::CallByName(plat::CreateObject(kGenerador), "booBAS_COL", plat::CallType::Method, a));
}

void PresentadorResumen::Marcar(const char* p_strAnexo) {
  goGestorObjetos->AsignarValor("DECLARACION", p_strAnexo, Variant(std::string("X")), Declaracion());
}

// Loads the people of one type into p_colPartes and marks their annex. With no keys it returns
// early, leaving both the collection and the mark untouched.
void PresentadorResumen::CargarPartes(const char* p_strTipo, const char* p_strAnexo, plat::ColRef& p_colPartes) {
  plat::ColRef claves = plat::Collection::create();
  if (!booClaves(claves, p_strTipo) || claves->Count() == 0) return;
  ValoresObjeto declaracion = Declaracion(), declarante = Declarante();
  for (long i = 1; i <= claves->Count(); ++i) {
    // Each key row is itself a collection whose first column holds the key.
    const std::string clave = plat::CStr(claves->Item(i).as<plat::Collection>()->Item(1));
    ValoresObjeto parte = plat::Collection::create();
    std::unique_ptr<clsParteAnexo> clase;
    if (std::string(p_strTipo) == "S") clase = std::make_unique<clsSocio>();
    else clase = std::make_unique<clsParticipe>();
    // The blank record is prepared first, and the stored values for this key are then loaded into
    // it.
    clase->booNUEVO(parte);
    clase->booBAS_MEM(parte, declaracion, declarante, clave);
    p_colPartes->Add(Variant(parte));
  }
  // Reached only after the whole loop, so an error while loading a person leaves the annex
  // unmarked.
  Marcar(p_strAnexo);
}

// Returns true at the first box found filled in, so one entry is enough to need the annex.
bool PresentadorResumen::booAnexoIntracomunitario() {
  auto& v = *goGestorValidar;
  const ValoresObjeto d = Declaracion();
  for (int n = 1; n <= 14; ++n) {
    // Pads the number to two digits: 1 gives G_PAIS_01 and 14 gives G_PAIS_14. The plain box
    // counts with either answer, its _DES and _REV companions only when affirmative.
    const std::string pais = std::string("G_PAIS_") + (n < 10 ? "0" : "") + std::to_string(n);
    if (v.booCasillaAfirmativa(pais, d) || v.booCasillaNegativa(pais, d) || v.booCasillaAfirmativa(pais + "_DES", d) ||
        v.booCasillaAfirmativa(pais + "_REV", d))
      return true;
  }
  if (!v.booCasillaSinContestar("E_BIENES_LIM", d)) return true;
  for (const char* c : {"E_BIENES_DES", "E_BIENES_REV", "BIE_IM_ESP_DES", "BIE_IM_ESP_REV"}) {
    if (v.booCasillaAfirmativa(c, d)) return true;
  }
  return !v.booCasillaSinContestar("RG_IVA_OPC_SUJ", d) || !v.booCasillaSinContestar("SUP_LIM_ECUS", d);
}

// Clears all six marks and then sets those the current data call for, so the clearing must stay
// first. The two collections are filled along the way for the final check in ImprimirDeclaracion.
void PresentadorResumen::MarcarAnexos(plat::ColRef& p_colSocios, plat::ColRef& p_colParticipes) {
  plat::Trap t("Marcar Anexos");
  // The marks are printed boxes: a mark left from an earlier print would
  // claim an annex whose data are gone.
  t.step([&] {
    for (const char* a : {"ANEXO_1", "ANEXO_2", "ANEXO_3", "ANEXO_4", "ANEXO_5", "ANEXO_6"})
      goGestorObjetos->AsignarValor("DECLARACION", a, Variant(std::string()), Declaracion());
  });
  t.step([&] { CargarPartes("S", "ANEXO_1", p_colSocios); });
  t.step([&] { CargarPartes("P", "ANEXO_2", p_colParticipes); });
  t.step([&] {
    if (goGestorValidar->booValidarExportador(Datos, plat::Collection::create())) Marcar("ANEXO_3");
  });
  t.step([&] {
    plat::ColRef claves = plat::Collection::create();
    // PF_MIEMBRO decides which keys are looked up for this annex: type "E" when affirmative, "A"
    // otherwise.
    const char* tipo = goGestorValidar->booCasillaAfirmativa("PF_MIEMBRO", Declaracion()) ? "E" : "A";
    if (booClaves(claves, tipo) && claves->Count() > 0) Marcar("ANEXO_4");
  });
  t.step([&] {
    if (booAnexoIntracomunitario()) Marcar("ANEXO_5");
  });
  t.step([&] {
    for (const char* p : {"DA_SIG_1", "DA_SIG_2", "DN_SIG_1", "DN_SIG_2", "OBSERVACIONES"}) {
      if (!goGestorObjetos->booVacio("DECLARACION", p, Declaracion())) {
        Marcar("ANEXO_6");
        // Leaves only this step; the first field with content settles the mark.
        return;
      }
    }
  });
}

void PresentadorResumen::ImprimirDeclaracion() {
  plat::trapped("Imprimir declaración", [&] {
    plat::ColRef socios = plat::Collection::create(), participes = plat::Collection::create();
    plat::ObjectRef generador = plat::CreateObject(kGenerador);
    // Must precede the check, which receives the two collections filled here, and the print, which
    // receives the Datos holding the marks.
    MarcarAnexos(socios, participes);
    std::int16_t codigo = 0;
    bool lista = false;
    if (goGestorValidar->booValidarDeclaracionDefinitiva(Datos, codigo, socios, participes, lista)) {
      std::vector<Variant> a{Variant(strIdioma), Variant(Datos)};
      plat::CallByName(generador, "booImprimirDeclaracion", plat::CallType::Method, a);
      return;
    }
    std::string texto;
    // The check sets lista to say where the text of codigo is kept. With lista true and code 7,
    // entry K_7 of ERRORES is read in the current language; otherwise the message manager supplies
    // the text.
    if (lista) {
      auto error = plat::asCollection(plat::asCollection(gcolListas->Item("ERRORES"))->Item("K_" + std::to_string(codigo)));
      texto = plat::CStr(error->Item(strIdioma == "E" ? "DES_EUS" : "DES_CAS"));
    } else {
      texto = goGestorMensajes->strMensaje("VAL", codigo, strIdioma);
    }
    plat::MsgBox(texto, plat::style::kInformation, vista_.strTitulo());
  });
}
