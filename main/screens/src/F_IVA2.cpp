/*
 * Builds the second VAT page, which asks for the resulting tax situation, and lets the user go
 * back to the first page. Its rules open or close the regime questions from the activity code, the
 * tables and the kind of declarant. Going back creates a fresh F_IVA1, hands it the same
 * DECLARANTE and DECLARACION instances and shows it modally; edits made there thus reach this
 * page's data directly. Afterwards this page is redrawn from memory if the first one reported a
 * result.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones2.h"
#include "platform/text.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

using plat::Variant;

namespace {

constexpr PresentadorPantalla::Constantes kConstantes = {"F_IVA2", "Carga de Pantalla", "ctlSino", true, true};
constexpr PresentadorSeccion::ConstantesSeccion kSeccion = {-1, true, true, 0, "cmd_click", nullptr};

// The three regimes the activity code opens, closed for anyone outside the group.
const char* const kPorEpigrafe[] = {"IVA_REQ", "IVA_AGP", "IVA_RS"};

class PresentadorIVA2 : public PresentadorSeccion {
 public:
  PresentadorIVA2(VistaPantalla& v, VistaSeccion& s) : PresentadorSeccion(v, s, kConstantes, kSeccion) {}

  void ClickBoton(std::int32_t p_intIndice) override {
    // Index 2 is the "Anterior_" button placed in Diseno; the other indices keep the behaviour of
    // the base class.
    if (p_intIndice == 2) Anterior();
    else PresentadorSeccion::ClickBoton(p_intIndice);
  }

 protected:
  void ReglasEntreMarcas(plat::Trap& t) override {
    // Stays true if one of the tests raises, because the assignment is then skipped. A declarant
    // that cannot be classified is handled as one of the group and gets the tables.
    bool grupo = true;
    plat::silently([&] {
      grupo = goGestorValidar->booDeclaranteComBienes(Datos) || goGestorValidar->booDeclarantePF(Datos) ||
              goGestorValidar->booDeclaranteSocCivil(Datos);
    });
    // Here the activity code comes first, so the tables decide last.
    t.step([&] { Servicios().HabilitarSegunEpigrafe(Datos); });
    if (grupo) {
      t.step([&] { Tablas(); });
      return;
    }
    // Outside the group the three regimes are answered "N" and then closed, so no earlier "S"
    // stays behind in a box the user can no longer reach. This follows the activity code step,
    // whose effect on these three boxes it overrides.
    t.step([&] {
      for (const char* c : kPorEpigrafe) Casilla(c, "N");
      for (const char* c : kPorEpigrafe) vista_.DesHabilitar("DECLARACION", c);
    });
  }

 private:
  // A new first page over these very instances; its "&Siguiente_" is shown
  // here without running this page's rules again.
  void Anterior() {
    plat::trapped(TituloBotones(), [&] {
      DatosGrabados = nullptr;
      plat::ObjectRef pagina = vista_.CrearPantalla("F_IVA1");
      auto* d = dynamic_cast<plat::Dispatch*>(pagina.get());
      // The page is driven by member name through Dispatch, so an object without that interface is
      // refused before anything is handed over.
      if (!d) plat::raise(plat::err::kTypeMismatch);
      auto datos = d->get("Datos").as<plat::Collection>();
      // The keys must be these two names, since the data is looked up by them. Filling the
      // collection and setting the language come before the modal call, because the page works
      // with them while it is shown.
      datos->Add(Datos->Item("DECLARANTE"), std::string("DECLARANTE"));
      datos->Add(Datos->Item("DECLARACION"), std::string("DECLARACION"));
      d->let("strIdioma", Variant(strIdioma));
      vista_.MostrarModal(pagina);
      // Page one sets DatosGrabados when its "&Siguiente_" succeeds. If it is still empty, the
      // boxes here are left as they stand.
      if (!d->get("DatosGrabados").isEmpty()) MEM_PAN(Datos);
    });
  }
};

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_IVA2";
  s.caption = "IVA_";
  s.width = 10410;
  s.height = 5160;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const double ancho = 10290;
  const double arriba = disenos::CabeceraSeccion(c, ancho) + 60;
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 1, 60, arriba, ancho, 3600, "I.V.A. _", "", -1, {{"FontBold", true}}));
  c.push_back(Control("Label", "lbl", 3, 120, 300, 10050, 390,
                      "Como resultado de las actuaciones realizadas en este apartado, ¿cuál es su situación tributaria?_",
                      f, 1, {{"FontBold", true}, {"WordWrap", true}}));
  static const char* const kFilas[7][2] = {
      {"¿Está incluido en el régimen general?_", "IVA_RG"},
      {"¿Está incluido en el régimen especial comercio minorista de recargo de equivalencia? _", "IVA_REQ"},
      {"¿Está incluido en el régimen especial de la agricultura, ganadería y pesca?_", "IVA_AGP"},
      {"¿Está incluido en el régimen especial simplificado?_", "IVA_RS"},
      {"¿Está incluido en el régimen especial de bienes usados, objetos de arte, antigüedades y objetos de "
       "colección?_",
       "IVA_INC_MBG"},
      {"¿Está incluido en el régimen especial de agencias de viajes?_", "IVA_INC_AV"},
      {"¿Realiza operaciones no sujetas o exentas sin derecho a deducir en el IVA?_", "IVA_OP_ND"},
  };
  // Row i uses label 4 + i, and i for both the box number and the yes/no control. The row for
  // IVA_AGP is i = 2: label 6, y = 1530. The last row starts at 3150 and its label ends at 3540,
  // inside the frame height of 3600; an eighth row would need a taller frame and lower buttons.
  for (std::int32_t i = 0; i < 7; ++i) {
    const double y = 720 + 405.0 * i;
    c.push_back(Control("Label", "lbl", 4 + i, 120, y, 7680, 390, kFilas[i][0], f, 1, {{"WordWrap", true}}));
    c.push_back(disenos::Partida(i, kFilas[i][1], 7920, y + 30, f, 1));
    c.push_back(Control("chkSiNo", "ctlSino", i, 8460, y - 15, 1515, 285, "", f, 1));
  }
  const double botones = arriba + 3645;
  // The index decides what a button does, not its place: from left to right they are 2, 0 and 1.
  c.push_back(Control("CommandButton", "cmd", 2, 5700, botones, 1335, 405, "Anterior_"));
  c.push_back(Control("CommandButton", "cmd", 0, 7260, botones, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 8820, botones, 1335, 405, "&Cancelar_"));
  return s;
}

}  // namespace

// Unlike F_IVA1, this form takes a screen factory and a modal runner and moves both to its base,
// as Anterior has to create a page and show it modally.
F_IVA2::F_IVA2(std::shared_ptr<FabricaPantallas> p_Fabrica, std::shared_ptr<EjecutorModal> p_Ejecutor)
    : FormularioSeccion(Diseno(), "ctlSino", std::move(p_Fabrica), std::move(p_Ejecutor)) {
  ConectarSeccion(std::make_unique<PresentadorIVA2>(*this, *this));
}
