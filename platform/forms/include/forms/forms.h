#pragma once
// The forms layer: the Windows forms toolkit over Qt Widgets.
//
//   using namespace plat::forms;
//   class F_EJEMPLO : public Form {
//    public:
//     F_EJEMPLO() : Form(FormSpec{"F_EJEMPLO", FormKind::Dialog, "Ejemplo_", 4800, 1800, 0, 0, 2,
//                                 /*keyPreview*/ true, {},
//                                 {{"TextBox", "txt", 0, 120, 120, 2000, 285},
//                                  {"CommandButton", "cmd", 0, 120, 600, 1200, 375, "&Aceptar_"},
//                                  {"CommandButton", "cmd", 1, 1440, 600, 1200, 375, "&Cancelar"}}}) {
//       exposeProperty("strNombre", [this] { return Variant(name()); }, nullptr);
//       on("cmd", Event::Click, [this](std::int32_t i) { if (i == 1) unload(); });
//     }
//    protected:
//     void keyPressEvent(std::int16_t& k) override { if (k == 13) { sendTab(); k = 0; } }
//   };
//   auto f = Form::make<F_EJEMPLO>();      // Initialize
//   f->load();                             // the controls, then Load
//   auto txt = f->control("TXT", 0);       // any case; a missing one raises 730/340/343
//   plat::CallByName(txt, "Text", plat::CallType::Let, args);  // 438 for no such member
//   f->showModal();                        // returns once the form unloaded (its controls
//                                          // are gone, its own members stay readable)
//
// Sizes are twips (looks.h), texts Windows-1252, events run synchronously:
// a program's assignment has raised its Change or Click before it returns.
#include "forms/control.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/grid.h"
#include "forms/keys.h"
#include "forms/kinds.h"
#include "forms/looks.h"
