// The causes, income-tax and company-tax screens in the window checks: each
// opened over a new declaration as the summary opens it, with the main
// window first and a summary in second place answering the order guard.
#if defined(ORVANE_HAVE_ORVANE_SCREENS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL) && defined(ORVANE_HAVE_KESTRIN)

#include "pantallas/PantallasSecciones1.h"
#include "platform/files.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "validation/clsGestorValidar036.h"

using namespace datatest;
using plat::Variant;
using plat::forms::Form;

namespace {

// The summary's place in the open windows: every section pending.
class Resumen : public Form {
 public:
  Resumen() : Form(plat::forms::FormSpec{"F_RES_036", plat::forms::FormKind::Dialog, "Resumen", 3000, 2000}) {
    expose("booDatosGrabados", [](std::vector<Variant>&) { return Variant(false); });
  }
};

void Ventanas() {
  if (!goGestorValidar) {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  // Another window's checks may have made the library without its relation tables.
  if (!goGestorValidar->colTablas() || !goGestorValidar->colTablas()->Exists("KTI_036")) {
    goGestorValidar->colTablas(plat::Collection::create());
    plat::fs::setProgramFolder(programDir());
    booCargarTablasRelaciones();
  }
  if (!plat::forms::Forms().empty()) return;
  Form::make<Mdi>()->load();
  Form::make<Resumen>()->load();
}

template <class T>
Window Seccion(const char* nombre) {
  return {nombre, [](const std::string& idioma) {
            Ventanas();
            std::shared_ptr<Form> f = Form::make<T>();
            f->let("strIdioma", Variant(idioma));
            auto datos = f->get("Datos").as<plat::Collection>();
            for (const char* o : {"DECLARANTE", "DECLARACION"}) {
              auto instancia = plat::Collection::create();
              goGestorObjetos->booCrearObjeto(o, instancia);
              datos->Add(Variant(instancia), std::string(o));
            }
            f->load();
            return f;
          }};
}

const Window kSecciones[] = {
    Seccion<F_CAUSA>("F_CAUSA"),
    Seccion<F_IRPF>("F_IRPF"),
    Seccion<F_SOC>("F_SOC"),
};

INSTANTIATE_TEST_SUITE_P(Secciones1, WindowChecks, ::testing::ValuesIn(kSecciones), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones1, CaptionsUncovered, ::testing::ValuesIn(kSecciones), WindowName);

}  // namespace

#endif
#endif
