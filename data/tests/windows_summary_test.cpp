// The declaration summary in the window checks: opened over a new
// declaration, with the main window first, on a copy of the user database.
#if defined(ORVANE_HAVE_ORVANE_SCREENS)

#include "window_checks.h"

#if defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && defined(ORVANE_HAVE_TORMUND) && \
    defined(ORVANE_HAVE_ORVANE_SHELL) && defined(ORVANE_HAVE_KESTRIN)

#include <filesystem>

#include "pantallas/F_RES_036.h"
#include "platform/files.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using namespace datatest;
using plat::Variant;
using plat::forms::Form;

namespace {

// The summary marks its sections in the user database: a copy of its own.
void Preparar() {
  if (!goGestorValidar) {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
    goGestorValidar->colTablas(plat::Collection::create());
    // The section tests read the activity-code table.
    auto lista = [](std::initializer_list<const char*> nombres) {
      auto c = plat::Collection::create();
      for (const char* n : nombres) c->Add(Variant(std::string(n)));
      return c;
    };
    clsInterfazAlmacDAO36 bdl;
    bdl.booConectar(programFile("Orvane_BDL.MDB"), false, true);
    plat::ColRef campos = lista({"CODIGO", "EPI_PAN", "TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT", "IVA_SIM",
                                 "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"});
    plat::ColRef tablas = lista({"LISTA_EPIGRAFES"}), opciones = plat::Collection::create(), orden = lista({"CODIGO"});
    plat::ColRef filas = plat::Collection::create();
    bdl.booRecuperarDatos(campos, tablas, opciones, orden, filas);
    bdl.CerrarBD();
    goGestorValidar->booAlmacenarEpigrafes(filas);
    // As the section screens' checks leave it: the later ones find it made.
    plat::fs::setProgramFolder(programDir());
    booCargarTablasRelaciones();
  }
  if (!goInterfazEscritura) {
    static plat::testing::TempDir carpeta;
    static const std::string copia = carpeta.file("Orvane_BDE.MDB");
    std::filesystem::copy_file(plat::fs::native(programFile("Orvane_BDE.MDB")), plat::fs::native(copia),
                               std::filesystem::copy_options::overwrite_existing);
    goInterfazEscritura = std::make_shared<clsInterfazAlmacDAO36>();
    goInterfazEscritura->booConectar(copia, false, false);
  }
  if (plat::forms::Forms().empty()) Form::make<Mdi>()->load();
}

Window Resumen() {
  return {"F_RES_036", [](const std::string& idioma) {
            Preparar();
            auto f = Form::make<F_RES_036>();
            f->Presentador().strIdioma = idioma;
            for (const char* o : {"DECLARANTE", "DECLARACION"}) {
              auto instancia = plat::Collection::create();
              goGestorObjetos->booCrearObjeto(o, instancia);
              f->Presentador().Datos->Add(Variant(instancia), std::string(o));
            }
            f->load();
            return std::static_pointer_cast<Form>(f);
          }};
}

const Window kResumen[] = {Resumen()};

INSTANTIATE_TEST_SUITE_P(Resumen, WindowChecks, ::testing::ValuesIn(kResumen), WindowName);
INSTANTIATE_TEST_SUITE_P(Resumen, CaptionsUncovered, ::testing::ValuesIn(kResumen), WindowName);

}  // namespace

#endif
#endif
