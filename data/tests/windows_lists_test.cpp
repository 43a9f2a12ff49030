// The window checks over the lists and the new declaration dialog: each made
// as its caller makes it and loaded in the language given. The lists read
// the program folder's user database, opened read-only.
#if defined(ORVANE_HAVE_ORVANE_LISTS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL)

#include "lists/VentanasListas.h"
#include "mapping/clsGestorConexSQL.h"

using namespace datatest;
using plat::ColRef;
using plat::Collection;
using plat::Variant;
using plat::forms::Form;

namespace {

// The main window the children need, holding the list connections and the
// user database while it is loaded.
class MarcoListas : public Form {
 public:
  MarcoListas() : Form(plat::forms::FormSpec{"MDI_LISTAS", plat::forms::FormKind::MDIForm, "MDI", 12000, 9000}) {}

 protected:
  void loadEvent() override {
    auto bdl = std::make_shared<clsInterfazAlmacDAO36>();
    bdl->booConectar(programFile("Orvane_BDL.MDB"), false, true);
    goGestorConexSQL = std::make_shared<clsGestorConexSQL>();
    goGestorConexSQL->booCargarConexiones(bdl);
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazEscritura->booConectar(programFile("Orvane_BDE.MDB"), false, true);
  }
  void unloadEvent(std::int16_t&) override {
    goGestorConexSQL.reset();
    goInterfazEscritura.reset();
  }
};

void Marco() {
  for (const auto& f : plat::forms::Forms())
    if (f->kind() == plat::forms::FormKind::MDIForm) return;
  Form::make<MarcoListas>()->load();
}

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
  ColRef datos = plat::CallByName(f, "Datos").as<Collection>();
  for (const char* o : objetos) datos->Add(Variant(Nuevo(o)), std::string(o));
  f->load();
  return f;
}

const Window kListas[] = {
    {"F_DECLARANTE_LISTA",
     [](const std::string& idioma) {
       Marco();
       return Abrir(Form::make<F_DECLARANTE_LISTA>(listas::ServiciosPredeterminados()), idioma, {"DECLARANTE"});
     }},
    {"F_DECLARACION_LISTA",
     [](const std::string& idioma) {
       Marco();
       return Abrir(Form::make<F_DECLARACION_LISTA>(listas::ServiciosPredeterminados()), idioma,
                    {"DECLARANTE", "DECLARACION"});
     }},
    {"F_NEW_DEC",
     [](const std::string& idioma) {
       return Abrir(Form::make<F_NEW_DEC>(listas::Gestores::Globales()), idioma, {"DECLARANTE"});
     }},
    {"F_SOCIOS_LISTA",
     [](const std::string& idioma) {
       Marco();
       return Abrir(Form::make<F_ANEXO_LISTA>(kSocios, listas::ServiciosPredeterminados()), idioma,
                    {"DECLARANTE", "DECLARACION", "SOCIO"});
     }},
    {"F_PARTICIPES_LISTA",
     [](const std::string& idioma) {
       Marco();
       return Abrir(Form::make<F_ANEXO_LISTA>(kParticipes, listas::ServiciosPredeterminados()), idioma,
                    {"DECLARANTE", "DECLARACION", "PARTICIPE"});
     }},
};

INSTANTIATE_TEST_SUITE_P(Lists, WindowChecks, ::testing::ValuesIn(kListas), WindowName);
INSTANTIATE_TEST_SUITE_P(Lists, CaptionsUncovered, ::testing::ValuesIn(kListas), WindowName);

}  // namespace

#endif
#endif
