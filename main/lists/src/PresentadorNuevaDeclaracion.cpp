/*
 * Asks for the name of a new declaration, completes its header and saves it. Cargar builds a blank
 * declaration in Datos and shows it; Aceptar checks the name, writes the header, saves and closes.
 * The opener learns the outcome from booAceptar and takes the result from Datos.
 */
#include "lists/PresentadorNuevaDeclaracion.h"

#include "objects/clsgestorObjetos.h"
#include "platform/box.h"
#include "platform/error.h"
#include "platform/text.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "shell/Orvane_MAIN.h"
#include "validation/clsGestorValidar036.h"

using plat::Collection;
using plat::Variant;

PresentadorNuevaDeclaracion::PresentadorNuevaDeclaracion(VistaNuevaDeclaracion& p_Vista, listas::Gestores p_Gestores)
    : vista_(p_Vista), gestores_(std::move(p_Gestores)) {}

void PresentadorNuevaDeclaracion::Cargar() {
  plat::Trap t({}, true);
  // Comes first because booMEM_PAN below copies Datos to the controls. InicializarInterfaz
  // likewise precedes the lookup of this screen's interface.
  t.step([&] { declaracion_.booNUEVA(Datos); });
  t.step([&] { listas::RotularPantalla(gestores_, vista_.Formulario(), kPantalla, strIdioma); });
  t.step([&] { gestores_.pantallas->InicializarInterfaz(vista_.Formulario(), *gestores_.objetos, kPantalla, strIdioma); });
  t.step([&] {
    plat::trapped("MEM->PAN", [&] {
      gestores_.pantallas->Interfaces()->ItemAs<clsInterfazPantalla>(kPantalla)->booMEM_PAN(
          vista_.Formulario(), Datos, *gestores_.objetos, strIdioma);
    });
  });
  t.step([&] { vista_.FocoNombre(); });
}

void PresentadorNuevaDeclaracion::Comando(std::int32_t p_intIndice) {
  if (p_intIndice == 0) Aceptar();
  else if (p_intIndice == 1) plat::trapped("cmd_Click", [&] { vista_.Descargar(); });
}

void PresentadorNuevaDeclaracion::Aceptar() {
  plat::Trap t("cmd_Click");
  std::string nombre;
  t.step([&] { nombre = plat::Trim(vista_.strNombre()); });
  // The name is already trimmed, so one made only of spaces also counts as empty. The form stays
  // open with the focus back on the name.
  if (nombre.empty()) {
    t.step([&] {
      plat::MsgBox(ObtenerMensaje("PAN", 18, strIdioma), plat::style::kInformation, vista_.strTitulo());
    });
    t.step([&] { vista_.FocoNombre(); });
    return;
  }
  t.step([&] { EscribirCabecera(nombre); });
  // The true asks for an insertion. The form unloads whatever the result, so booAceptar is what
  // tells the opener whether a declaration was created.
  t.step([&] { booAceptar = declaracion_.booMEM_BAS(Datos, true, strIdioma); });
  t.step([&] { vista_.Descargar(); });
}

// In this order, each of its memory type: the date and time are the
// creation's, in the memory forms, whatever the machine's settings.
void PresentadorNuevaDeclaracion::EscribirCabecera(const std::string& p_strNombre) {
  // A handle to the collection inside Datos, so the values assigned below are the ones booMEM_BAS
  // saves.
  plat::ColRef declaracion = Datos->ItemAs<Collection>("DECLARACION");
  std::string fecha, hora;
  clsDeclaracion::FechaHoraNueva(fecha, hora);
  auto& o = *gestores_.objetos;
  o.AsignarValor("DECLARACION", "NOMBRE_DECLARACION", Variant(p_strNombre), declaracion);
  o.AsignarValor("DECLARACION", "MODELO", Variant(std::string("036")), declaracion);
  o.AsignarValor("DECLARACION", "EJERCICIO", Variant(std::int32_t{clsGestorValidar036::kAnoEjercicio}), declaracion);
  o.AsignarValor("DECLARACION", "FECHA", Variant(fecha), declaracion);
  o.AsignarValor("DECLARACION", "HORA", Variant(hora), declaracion);
}
