// The window checks over the NIF request dialog, the observations dialog and
// the outside activities list: each made as its caller makes it and loaded
// in the language given. The list reads the program folder's user
// database, opened read-only.
#if defined(ORVANE_HAVE_ORVANE_LISTS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include "lists/F_ACT_FUERA_LISTA.h"
#include "lists/F_OBS.h"
#include "lists/F_SOL_NIF.h"
#include "mapping/clsGestorConexSQL.h"
#include "shell/Mdi.h"
#include "validation/clsGestorValidar036.h"

using namespace datatest;
using plat::ColRef;
using plat::Collection;
using plat::Variant;
using plat::forms::Form;

namespace {

// The main window the list needs, holding the list connections, the user
// database and the validation manager while it is loaded.
class MarcoDialogos : public Form {
 public:
  MarcoDialogos()
      : Form(plat::forms::FormSpec{"MDI_DIALOGOS", plat::forms::FormKind::MDIForm, "MDI", 12000, 9000}) {}

 protected:
  void loadEvent() override {
    auto bdl = std::make_shared<clsInterfazAlmacDAO36>();
    bdl->booConectar(programFile("Orvane_BDL.MDB"), false, true);
    goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    goGestorConexSQL->booCargarConexiones(bdl);
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazEscritura->booConectar(programFile("Orvane_BDE.MDB"), false, true);
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  void unloadEvent(std::int16_t&) override {
    goGestorValidar.reset();
    goGestorConexSQL.reset();
    goInterfazEscritura.reset();
  }
};

// The box numbers as the main window writes them, without loading one.
class NumerosPartida : public VentanaPrincipal {
 public:
  void CargarNumerosPartida(Form& p_Form) override { Form::make<Mdi>()->CargarNumerosPartida(p_Form); }
};

ColRef Nuevo(const char* objeto) {
  ColRef o = Collection::create();
  goGestorObjetos->booCrearObjeto(objeto, o);
  return o;
}

std::shared_ptr<Form> Abrir(const std::shared_ptr<Form>& f, const std::string& idioma,
                            std::initializer_list<const char*> objetos) {
  plat::fs::setProgramFolder(programDir());  // its pictures
  std::vector<Variant> a{Variant(idioma)};
  plat::CallByName(f, "strIdioma", plat::CallType::Let, a);
  if (objetos.size()) {
    ColRef datos = plat::CallByName(f, "Datos").as<Collection>();
    for (const char* o : objetos) datos->Add(Variant(Nuevo(o)), std::string(o));
  }
  f->load();
  return f;
}

const Window kDialogos[] = {
    {"F_SOL_NIF", [](const std::string& idioma) { return Abrir(Form::make<F_SOL_NIF>(), idioma, {}); }},
    {"F_OBS",
     [](const std::string& idioma) { return Abrir(Form::make<F_OBS>(), idioma, {"DECLARANTE", "DECLARACION"}); }},
    {"F_ACT_FUERA_LISTA",
     [](const std::string& idioma) {
       if (!goGestorValidar) Form::make<MarcoDialogos>()->load();
       ServiciosActFuera servicios = ServiciosActFuera::Globales();
       servicios.principal = std::make_shared<NumerosPartida>();
       return Abrir(Form::make<F_ACT_FUERA_LISTA>(servicios), idioma,
                    {"DECLARANTE", "DECLARACION", "ACTIVIDAD", "ENTIDAD"});
     }},
};

INSTANTIATE_TEST_SUITE_P(ListDialogs, WindowChecks, ::testing::ValuesIn(kDialogos), WindowName);
INSTANTIATE_TEST_SUITE_P(ListDialogs, CaptionsUncovered, ::testing::ValuesIn(kDialogos), WindowName);

}  // namespace

#endif
#endif
