// The activity-heading screen and the two VAT pages in the window checks:
// each opened over a new declaration as the summary opens it, with the main
// window first (box numbers, relation tables and activity code) and the
// activity-code table loaded.
#if defined(ORVANE_HAVE_ORVANE_SCREENS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL) && defined(ORVANE_HAVE_KESTRIN)

#include "pantallas/PantallasSecciones2.h"
#include "platform/files.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "validation/clsGestorValidar036.h"

using namespace datatest;
using plat::Variant;
using plat::forms::Form;

namespace {

// Whatever an earlier window check left: the relation tables and the
// activity-code table are loaded when missing.
void Ventanas() {
  if (!goGestorValidar) {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  if (!goGestorValidar->colTablas()) goGestorValidar->colTablas(plat::Collection::create());
  plat::fs::setProgramFolder(programDir());
  if (!goGestorValidar->colTablas()->Exists("KTP_036")) booCargarTablasRelaciones();
  if (!goGestorValidar->colTablas()->Exists("EPIGRAFES")) {
    auto lectura = std::make_shared<clsInterfazAlmacDAO36>();
    lectura->booConectar(programFile("Orvane_BDL.MDB"), false, true);
    goInterfazLectura = lectura;
    booCargarEpigrafes();
    goInterfazLectura.reset();
    lectura->CerrarBD();
  }
  if (!plat::forms::Forms().empty()) return;
  Form::make<Mdi>()->load();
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
    Seccion<F_EPIGRAFES>("F_EPIGRAFES"),
    Seccion<F_IVA1>("F_IVA1"),
    Seccion<F_IVA2>("F_IVA2"),
};

INSTANTIATE_TEST_SUITE_P(Secciones2, WindowChecks, ::testing::ValuesIn(kSecciones), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones2, CaptionsUncovered, ::testing::ValuesIn(kSecciones), WindowName);

}  // namespace

#endif
#endif
