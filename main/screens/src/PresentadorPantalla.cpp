/*
 * Carries the behaviour shared by the data screens: loading, moving values between memory and
 * controls, picking from lists and checking typed text. Cargar runs the fixed sequence, and
 * derived presenters hook into it through Preparar, MEM_PAN and TrasMostrar. PAN_MEM reads the
 * screen into a collection and MEM_PAN shows one. booCargando marks the time when controls are
 * being filled, and booCambiado tells whether there is anything to refresh.
 */
#include "pantallas/PresentadorPantalla.h"

#include "objects/clsgestorObjetos.h"
#include "platform/error.h"
#include "platform/text.h"
#include "shell/ReglasTextBox.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

PresentadorPantalla::PresentadorPantalla(VistaPantalla& p_Vista, const Constantes& p_Constantes)
    : strNombre(p_Constantes.nombre), vista_(p_Vista), c_(p_Constantes) {}

void PresentadorPantalla::Cargar() {
  // Each step runs after a failed one: a half-loaded screen still opens.
  plat::Trap t(c_.tituloCarga);
  t.step([&] { vista_.Rotular(strIdioma); });
  t.step([&] { vista_.PrepararEnlaces(strIdioma); });
  if (c_.numerosPartida) t.step([&] { vista_.CargarNumerosPartida(); });
  if (c_.siNo)
    t.step([&] {
      for (std::int32_t i = 0; i < vista_.Elementos(c_.siNo); ++i) vista_.IdiomaSiNo(c_.siNo, i, strIdioma);
    });
  // Preparar precedes MEM_PAN so that values it assigns are displayed; TrasMostrar follows, to
  // adjust controls that are already filled.
  t.step([&] { Preparar(); });
  t.step([&] { MEM_PAN(Datos); });
  t.step([&] { TrasMostrar(); });
}

// Sets the flag even while loading, which is why MEM_PAN clears it only after the values are
// shown.
void PresentadorPantalla::CambioTexto(std::int32_t) { booCambiado = true; }

void PresentadorPantalla::ClickBoton(std::int32_t p_intIndice) {
  if (p_intIndice == 0) Aceptar();
  else if (p_intIndice == 1) Cancelar();
}

void PresentadorPantalla::ClickLista(std::int32_t p_intIndice) {
  const auto& listas = Listas();
  // The default list is empty, so on a screen without lists every click ends here.
  if (p_intIndice < 0 || static_cast<std::size_t>(p_intIndice) >= listas.size()) return;
  Elegir(listas[static_cast<std::size_t>(p_intIndice)]);
}

// 13 is Enter. The key goes by reference so that the view can change it while sending the Tab.
void PresentadorPantalla::Tecla(std::int16_t& p_intTecla) {
  if (!c_.enterComoTab || p_intTecla != 13) return;
  plat::silently([&] { vista_.EnviarTab(p_intTecla); });
}

void PresentadorPantalla::MEM_PAN(const DatosDeclaracion& p_Datos) {
  booCargando = true;
  MostrarEnlaces(p_Datos);
  booCargando = false;
  booCambiado = false;
}

void PresentadorPantalla::Cancelar() { vista_.Descargar(); }

const std::vector<ListaCodigos>& PresentadorPantalla::Listas() const {
  static const std::vector<ListaCodigos> ninguna;
  return ninguna;
}

void PresentadorPantalla::MostrarEnlaces(const DatosDeclaracion& p_Datos) {
  plat::trapped("MEM->PAN", [&] { vista_.MostrarValores(p_Datos, strIdioma); });
}

void PresentadorPantalla::LeerEnlaces(const DatosDeclaracion& p_Datos) {
  plat::trapped("PAN->MEM", [&] { vista_.LeerValores(p_Datos, strIdioma); });
}

// Works on a new, empty draft, so that PAN_MEM and the derivations in MEM_PAN act on the draft and
// not on the collection in Datos. Without a change nothing is read or redrawn.
void PresentadorPantalla::Refrescar() {
  if (!booCambiado) return;
  DatosDeclaracion borrador = plat::Collection::create();
  PAN_MEM(borrador);
  MEM_PAN(borrador);
}

// ponerCodigo decides whether the code or the description goes into the property; the code is
// handed over in both cases. Leaving the list without a choice changes nothing.
void PresentadorPantalla::Elegir(const ListaCodigos& p_Lista) {
  plat::trapped("cmdL_Click", [&] {
    std::string codigo, descripcion;
    const std::string titulo = strIdioma == "E" ? p_Lista.tituloEus : p_Lista.tituloCas;
    if (!vista_.booElegirDeLista(Lista(p_Lista.lista), strIdioma, codigo, descripcion, titulo)) return;
    vista_.booEscribirEnlazado(p_Lista.objeto, p_Lista.propiedad, p_Lista.ponerCodigo ? codigo : descripcion,
                               &codigo, true);
  });
}

void PresentadorPantalla::EnfocarError(const std::string& p_strObjeto, const std::string& p_strPropiedad) {
  if (plat::Trim(p_strPropiedad).empty()) return;
  vista_.Enfocar(p_strObjeto, plat::Trim(p_strPropiedad));
}

// Pads on the left to nine characters: "1234567Z" becomes "01234567Z". A blank stays blank instead
// of turning into nine zeros, and a longer text is returned only trimmed.
std::string PresentadorPantalla::strRellenarNIF(std::int32_t p_intIndice) {
  std::string nif = plat::Trim(Texto(p_intIndice));
  if (nif.empty()) return nif;
  if (nif.size() < 9) {
    nif = std::string(9 - nif.size(), '0') + nif;
    Texto(p_intIndice, nif);
  }
  return nif;
}

// The padding comes first so that the validator sees the full length. A wrong number clears the
// box; a blank one is not checked.
void PresentadorPantalla::ComprobarNIF(std::int32_t p_intIndice) {
  const std::string nif = strRellenarNIF(p_intIndice);
  if (!nif.empty() && !goGestorValidar->booNIFCorrecto(nif)) Texto(p_intIndice, "");
}

void PresentadorPantalla::ComprobarSiglas(std::int32_t p_intIndice) {
  if (!goGestorValidar->booValidarSiglas(Lista("SIGLAS"), Texto(p_intIndice))) Texto(p_intIndice, "");
}

void PresentadorPantalla::ComprobarProvincia(std::int32_t p_intIndice) {
  ComprobarNombreDeLista("PROVINCIAS", p_intIndice);
}

void PresentadorPantalla::ComprobarPais(std::int32_t p_intIndice) { ComprobarNombreDeLista("PAISES", p_intIndice); }

// Searches both language columns, ignoring case and accents, but answers with the name in the
// current language. A name typed in the other language is therefore translated. The first match
// wins; no match or no list gives an empty text.
std::string PresentadorPantalla::strNombreDeLista(const std::string& p_strLista, const std::string& p_strTexto) const {
  const std::string buscado = plat::UCase(strSinAcentos(plat::Trim(p_strTexto)));
  // Without this exit, a blank text would match an entry whose description is blank.
  if (buscado.empty()) return "";
  const char* propia = strIdioma == "E" ? "DES_EUS" : "DES_CAS";
  const plat::ColRef lista = Lista(p_strLista);
  if (!lista) return "";
  // Collection positions start at 1.
  for (long n = 1; n <= lista->Count(); ++n) {
    const plat::ColRef entrada = plat::asCollection(lista->Item(n));
    for (const char* columna : {"DES_CAS", "DES_EUS"})
      if (plat::UCase(strSinAcentos(plat::CStr(entrada->Item(columna)))) == buscado)
        return plat::CStr(entrada->Item(propia));
  }
  return "";
}

void PresentadorPantalla::ComprobarNombreDeLista(const std::string& p_strLista, std::int32_t p_intIndice) {
  const std::string texto = Texto(p_intIndice);
  // An unknown name comes back empty, so the box is cleared. Writing only on a difference spares a
  // needless change event.
  const std::string nombre = strNombreDeLista(p_strLista, texto);
  // The list's own spelling is what the rules and the sheets compare.
  if (nombre != texto) Texto(p_intIndice, nombre);
}

std::string PresentadorPantalla::Texto(std::int32_t p_intIndice) const { return vista_.Texto("txt", p_intIndice); }

void PresentadorPantalla::Texto(std::int32_t p_intIndice, const std::string& p_strValor) {
  vista_.Texto("txt", p_intIndice, p_strValor);
}

std::string PresentadorPantalla::strValor(const ValoresObjeto& p_Instancia, const std::string& p_strPropiedad) {
  return plat::CStr(p_Instancia->Item(p_strPropiedad));
}

void PresentadorPantalla::Asignar(const std::string& p_strObjeto, const std::string& p_strPropiedad,
                                  const plat::Variant& p_Valor, const ValoresObjeto& p_Instancia) {
  goGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_Valor, p_Instancia);
}

ValoresObjeto PresentadorPantalla::Instancia(const DatosDeclaracion& p_Datos, const std::string& p_strObjeto) {
  return p_Datos->ItemAs<plat::Collection>(p_strObjeto);
}

plat::ColRef PresentadorPantalla::Lista(const std::string& p_strNombre) {
  return gcolListas->ItemAs<plat::Collection>(p_strNombre);
}
