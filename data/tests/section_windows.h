#pragma once
// The section screens in the window checks: the started program's tables
// prepared once, whatever an earlier window check left, and each screen
// opened over a new declaration as the summary opens it.
#if defined(ORVANE_HAVE_ORVANE_SCREENS) && defined(ORVANE_HAVE_TEMBREL) && defined(ORVANE_HAVE_MARLOX) && \
    defined(ORVANE_HAVE_TORMUND) && defined(ORVANE_HAVE_ORVANE_SHELL) && defined(ORVANE_HAVE_KESTRIN)
// What a section's window check needs is in the build.
#define ORVANE_SECTION_WINDOWS

#include "window_checks.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shell/Mdi.h"
#include "shell/Orvane_MAIN.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace datatest {

// What a section's windows need of the started program beyond the managers
// and the main window.
struct StartedProgram {
  bool summary = false;        // a summary in second place, answering the order guard
  bool activityCodes = false;  // the activity-code table the headings read
};

// The summary's place in the open windows: every section pending.
class SummaryStandIn : public plat::forms::Form {
 public:
  SummaryStandIn()
      : Form(plat::forms::FormSpec{"F_RES_036", plat::forms::FormKind::Dialog, "Resumen", 3000, 2000}) {
    expose("booDatosGrabados", [](std::vector<plat::Variant>&) { return plat::Variant(false); });
  }
};

inline void prepareStartedProgram(const StartedProgram& p) {
  if (!goGestorValidar) {
    goGestorValidar = std::make_shared<clsGestorValidar036>();
    goGestorValidar->booInicializar(goGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE");
  }
  plat::ColRef tablas = goGestorValidar->colTablas();
  if (!tablas) goGestorValidar->colTablas(tablas = plat::Collection::create());
  plat::fs::setProgramFolder(programDir());
  // Another window's checks may have made the library without the relation tables.
  const char* relaciones[] = {"KTI_036", "KTO_036", "KTP_036"};
  bool todas = true;
  for (const char* k : relaciones) todas = todas && tablas->Exists(k);
  if (!todas) {
    for (const char* k : relaciones)
      if (tablas->Exists(k)) tablas->Remove(k);
    booCargarTablasRelaciones();
  }
  if (p.activityCodes && !tablas->Exists("EPIGRAFES")) {
    auto lectura = std::make_shared<clsInterfazAlmacDAO36>();
    lectura->booConectar(programFile("Orvane_BDL.MDB"), false, true);
    goInterfazLectura = lectura;
    booCargarEpigrafes();
    // The table is read at its first use: here, while the database is open.
    goGestorValidar->colTablas();
    goInterfazLectura.reset();
    lectura->CerrarBD();
  }
  if (!plat::forms::Forms().empty()) return;
  plat::forms::Form::make<Mdi>()->load();
  if (p.summary) plat::forms::Form::make<SummaryStandIn>()->load();
}

// A section screen over a new declarant and declaration; `declarant` fills
// the declarant's instance before the load.
template <class T>
Window sectionWindow(const char* screen, StartedProgram program,
                     std::function<void(const plat::ColRef& declarant)> declarant = {}) {
  return {screen, [program, declarant](const std::string& idioma) {
            prepareStartedProgram(program);
            std::shared_ptr<plat::forms::Form> f = plat::forms::Form::make<T>();
            f->let("strIdioma", plat::Variant(idioma));
            auto datos = f->get("Datos").as<plat::Collection>();
            for (const char* o : {"DECLARANTE", "DECLARACION"}) {
              auto instancia = plat::Collection::create();
              goGestorObjetos->booCrearObjeto(o, instancia);
              datos->Add(plat::Variant(instancia), std::string(o));
            }
            if (declarant) declarant(datos->ItemAs<plat::Collection>("DECLARANTE"));
            f->load();
            return f;
          }};
}

}  // namespace datatest

#endif
