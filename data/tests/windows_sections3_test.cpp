// The withholdings, other-taxes and exporters screens in the window checks:
// each opened over a new declaration as the summary opens it, with the main
// window first for the box numbers and the heading's boxes.
#if defined(ORVANE_HAVE_ORVANE_SCREENS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL) && defined(ORVANE_HAVE_KESTRIN)

#include "pantallas/PantallasSecciones3.h"
#include "platform/files.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "validation/clsGestorValidar036.h"

using namespace datatest;
using plat::Variant;
using plat::forms::Form;

namespace {

void VentanaPrincipal() {
  // Another window test may have made the validation library without the
  // tables the relation rules and the heading's boxes read.
  if (!goGestorValidar) {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  if (!goGestorValidar->colTablas()) goGestorValidar->colTablas(plat::Collection::create());
  if (!goGestorValidar->colTablas()->Exists("KTI_036")) {
    for (const char* k : {"KTO_036", "KTP_036"})
      if (goGestorValidar->colTablas()->Exists(k)) goGestorValidar->colTablas()->Remove(k);
    plat::fs::setProgramFolder(programDir());
    booCargarTablasRelaciones();
  }
  // The heading's boxes read the activity headings, as the started program holds them.
  if (!goGestorValidar->colTablas()->Exists("EPIGRAFES")) {
    auto lectura = std::make_shared<clsInterfazAlmacDAO36>();
    lectura->booConectar(programFile("Orvane_BDL.MDB"), false, true);
    goInterfazLectura = lectura;
    booCargarEpigrafes();
    goInterfazLectura.reset();
    lectura->CerrarBD();
  }
  if (plat::forms::Forms().empty()) Form::make<Mdi>()->load();
}

template <class T>
Window Seccion(const char* nombre) {
  return {nombre, [](const std::string& idioma) {
            VentanaPrincipal();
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
    Seccion<F_RETEN>("F_RETEN"),
    Seccion<F_OTR_IMP>("F_OTR_IMP"),
    Seccion<F_EXPORT>("F_EXPORT"),
};

INSTANTIATE_TEST_SUITE_P(Secciones3, WindowChecks, ::testing::ValuesIn(kSecciones), WindowName);
INSTANTIATE_TEST_SUITE_P(Secciones3, CaptionsUncovered, ::testing::ValuesIn(kSecciones), WindowName);

}  // namespace

#endif
#endif
