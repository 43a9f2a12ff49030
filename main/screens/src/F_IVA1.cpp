/*
 * Builds the first of two VAT pages of the declaration and holds the rules that set or close its
 * boxes. Diseno lays the controls out as data, the form is constructed from that layout, and a
 * presenter is then connected that works on the form through two view interfaces. The presenter
 * keeps the screen and the shared Datos collection in step: PAN_MEM stores the page and MEM_PAN
 * shows it again. Accepting publishes Datos through DatosGrabados and unloads the page, which is
 * how the caller learns that there is something to show.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones2.h"
#include "platform/text.h"
#include "shell/ReglasTextBox.h"
#include "shell/VarGlobal.h"
#include "validation/clsGestorValidar036.h"

namespace {

constexpr PresentadorPantalla::Constantes kConstantes = {"F_IVA1", "Carga de Pantalla", "ctlSino", true, true};
constexpr PresentadorSeccion::ConstantesSeccion kSeccion = {-1, true, false, 0, "cmd_Click", nullptr};

// The boxes of the simplified and agriculture regimes, open to the group only.
const char* const kRegimenes[] = {"IVA_RS_REN",    "IVA_RS_REV",    "IVA_RS_EXC",
                                  "IVA_RSAGP_REN", "IVA_RSAGP_REV", "IVA_RSAGP_EXC"};

class PresentadorIVA1 : public PresentadorSeccion {
 public:
  PresentadorIVA1(VistaPantalla& v, VistaSeccion& s) : PresentadorSeccion(v, s, kConstantes, kSeccion) {}

  // The date box is held to six characters at least, whichever box was left.
  void SalirTexto(std::int32_t) override {
    // The index of the box that was left is ignored, so leaving the percentage box (txt 0) also
    // checks the date in txt 1.
    plat::trapped("txt_LostFocus", [&] {
      // Without a pending change the round trip through memory is skipped and the boxes stay as
      // they are.
      if (!booCambiado) return;
      const std::string fecha = Texto(1);
      if (!booFechaAdmisible(fecha)) Texto(1, "");
      // An inadmissible date has been blanked just above, so memory takes the blank and not the
      // refused text. Reading the data back then makes the page show what was stored. Swapping the
      // two calls would overwrite the user's entry with the old data.
      PAN_MEM(Datos);
      MEM_PAN(Datos);
    });
  }

 protected:
  // "&Siguiente_": the page into memory; the second page validates and saves.
  void Aceptar() override {
    plat::trapped(TituloBotones(), [&] {
      // Cleared first, so that an error raised by PAN_MEM leaves no result behind. DatosGrabados
      // is set after the page has been stored, and F_IVA2 tests it for empty once this page has
      // closed.
      DatosGrabados = nullptr;
      PAN_MEM(Datos);
      // This is the same collection and not a copy, so the caller sees the edits through the
      // instances it put in.
      DatosGrabados = Datos;
      vista_.Descargar();
    });
  }

  void ReglasEntreMarcas(plat::Trap& t) override {
    // Asked once, so that the tables and the closing of the six regime boxes stay alternatives: a
    // declarant in the group gets the first, anyone else the second.
    const bool grupo = booGrupo();
    if (grupo) t.step([&] { Tablas(); });
    // The page's own rules run after the tables: for their boxes they decide.
    t.step([&] { GranEmpresa(); });
    t.step([&] { Exportadores(); });
    if (!grupo)
      t.step([&] {
        for (const char* c : kRegimenes) vista_.DesHabilitar("DECLARACION", c);
      });
    // These two boxes hang on INI_ADQ_BIE alone, whatever the group.
    t.step([&] { Adquisicion(); });
    // Last: for the heading's boxes the activity code overrides the tables.
    t.step([&] { Servicios().HabilitarSegunEpigrafe(Datos); });
  }

 private:
  // Community of property, natural person or civil company; a failing test counts.
  bool booGrupo() {
    // Starts as true because an error inside the block skips the assignment. If the first test
    // answers no and the second raises, the result is still true, and the declarant is treated as
    // one of the group. A first test that answers yes ends the chain, so the later ones are not
    // asked.
    bool grupo = true;
    plat::silently([&] {
      grupo = goGestorValidar->booDeclaranteComBienes(Datos) || goGestorValidar->booDeclarantePF(Datos) ||
              goGestorValidar->booDeclaranteSocCivil(Datos);
    });
    return grupo;
  }

  bool booSi(const char* p_strCasilla) { return goGestorValidar->booCasillaAfirmativa(p_strCasilla, Declaracion()); }

  // Three outcomes: without an affirmative INI_DEC the box is left as it is; when the fiscal
  // domicile test fails it is set to "S"; when that test holds it is closed, unless the declarant
  // is a mercantile or a cooperative company.
  void GranEmpresa() {
    if (!booSi("INI_DEC")) return;
    if (!goGestorValidar->booDomFiscalArreka(Declarante())) {
      Casilla("IVA_GRAN_EMP", "S");
      // Returning here keeps the box enabled after the "S", since the company test below could
      // otherwise close it.
      return;
    }
    if (!goGestorValidar->booDeclaranteSocMercantil(Datos) && !goGestorValidar->booDeclaranteSocCooperativa(Datos))
      vista_.DesHabilitar("DECLARACION", "IVA_GRAN_EMP");
  }

  // One of the two requests only, joining first; nothing is enabled again here.
  void Exportadores() {
    // If both requests are affirmative, this branch wins: IVA_BAJA_REXP becomes "N" and is closed,
    // and the second test is not reached. The opposite box gets its "N" before it is disabled.
    if (booSi("IVA_ALTA_REXP")) {
      Casilla("IVA_BAJA_REXP", "N");
      vista_.DesHabilitar("DECLARACION", "IVA_BAJA_REXP");
    } else if (booSi("IVA_BAJA_REXP")) {
      Casilla("IVA_ALTA_REXP", "N");
      vista_.DesHabilitar("DECLARACION", "IVA_ALTA_REXP");
    }
  }

  // Opens or closes the provisional percentage and the start date together. Both directions are
  // needed, because the answer can change while the page is open. The values themselves are not
  // touched here.
  void Adquisicion() {
    const bool si = booSi("INI_ADQ_BIE");
    for (const char* c : {"IVA_PORC_PROV_DED", "IVA_FECHA_INI_ES"}) {
      if (si) vista_.Habilitar("DECLARACION", c);
      else vista_.DesHabilitar("DECLARACION", c);
    }
  }
};

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_IVA1";
  s.caption = "IVA_";
  s.width = 10920;
  s.height = 6510;
  s.startUpPosition = 2;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const double ancho = 10800;
  // Everything below hangs from the height that the header reports, plus a gap of 60, so a taller
  // header pushes down the frame and the button alike.
  const double arriba = disenos::CabeceraSeccion(c, ancho) + 60;
  const char* f = "fra";
  c.push_back(Control("Frame", "fra", 1, 60, arriba, ancho, 5010, "I.V.A. _", "", -1, {{"FontBold", true}}));
  // The regimes: a row label, then its options, each beside its box number.
  struct Regimen {
    std::int32_t etiqueta;
    const char* texto;
    double alto;
    std::int32_t primera, opciones;
  };
  // Heights add up down the frame: 285 + 390 + 390 + 285 = 1350, so from y = 300 the questions
  // start at 1650. The last two numbers of a row are its first option and its option count, which
  // must stay inside the ten entries of kOpciones and kMarcas.
  static const Regimen kFilas[] = {
      {3, "Régimen especial simplificado_", 285, 0, 3},
      {4, "Régimen especial de la agricultura, ganadería y pesca_", 390, 3, 3},
      {5, "Régimen de bienes usados, objetos de arte, antigüedades y objetos de colección_", 390, 6, 2},
      {6, "Régimen agencias de viajes_", 285, 8, 2},
  };
  static const char* const kOpciones[10] = {"Renuncia_", "Revocación_", "Exclusión_", "Renuncia_", "Revocación_",
                                            "Exclusión_", "Opción_",     "Renuncia_",  "General_",  "Especial_"};
  static const char* const kMarcas[10] = {"IVA_RS_REN",    "IVA_RS_REV",   "IVA_RS_EXC",   "IVA_RSAGP_REN",
                                          "IVA_RSAGP_REV", "IVA_RSAGP_EXC", "IVA_RMBG_OPC", "IVA_RMBG_REN",
                                          "IVA_RAV_GEN",   "IVA_RAV_ESP"};
  double y = 300;
  for (const auto& r : kFilas) {
    c.push_back(Control("Label", "lbl", r.etiqueta, 120, y, 4260, r.alto, r.texto, f, 1, {{"WordWrap", true}}));
    for (std::int32_t k = 0; k < r.opciones; ++k) {
      // One running index ties together the caption, the property name, the box number and the
      // checkbox. The second row starts at 3, so its middle option is i = 4: "Revocación_" with
      // IVA_RSAGP_REV, at x = 6540. The two arrays must therefore keep the same order.
      const std::int32_t i = r.primera + k;
      const double x = 4440 + 2100.0 * k;
      c.push_back(disenos::Partida(i, kMarcas[i], x, y + 30, f, 1));
      c.push_back(Control("CheckBox", "chk", i, x + 480, y, 1560, 255, kOpciones[i], f, 1));
    }
    y += r.alto;
  }
  struct Pregunta {
    const char* texto;
    const char* propiedad;
    double alto;
  };
  static const Pregunta kPreguntas[7] = {
      {"- IVA operaciones relativas a materiales de recuperación, no exención por superar límite art.20. Uno 27a) de "
       "la NF del IVA_",
       "IVA_MR_27_A", 390},
      {"- IVA operaciones relativas a materiales de recuperación, no exención por superar límite art.20. Uno 27c) de "
       "la NF del IVA_",
       "IVA_MR_27_C", 390},
      {"- ¿Tiene la condición de Gran Empresa? (Volumen de operaciones en el ejercicio anterior superior a "
       "6.010.121,04 eruros)_",
       "IVA_GRAN_EMP", 390},
      {"- ¿Está obligado a presentar declaración por el IVA en el QRN?_", "IVA_OBL_QRN", 285},
      {"- ¿Solicita el alta en el Registro de Exportadores y otros Operadores Económicos?", "IVA_ALTA_REXP", 390},
      {"- ¿Solicita la baja en el Registro de Exportadores y otros Operadores Económicos?", "IVA_BAJA_REXP", 390},
      {"- Opción prorrata especial_", "IVA_OPC_PROR", 285},
  };
  // Box numbers go on from the ten regime options, so question i takes 10 + i, while its label is
  // 7 + i and its yes/no control i. The third question, IVA_GRAN_EMP, gets box 12, label 9 and
  // control 2.
  for (std::int32_t i = 0; i < 7; ++i) {
    const auto& p = kPreguntas[i];
    c.push_back(Control("Label", "lbl", 7 + i, 120, y, 7920, p.alto, p.texto, f, 1, {{"WordWrap", true}}));
    c.push_back(disenos::Partida(10 + i, p.propiedad, 8100, y + 30, f, 1));
    c.push_back(Control("chkSiNo", "ctlSino", i, 8640, y - 15, 1515, 285, "", f, 1));
    y += p.alto;
  }
  c.push_back(Control("Label", "lbl", 14, 120, y, 7920, 390,
                      "- Porcentaje provisional de deducción, propuesto a efectos del IVA (art. 111 NF del IVA)_", f, 1,
                      {{"WordWrap", true}}));
  c.push_back(disenos::Partida(17, "IVA_PORC_PROV_DED", 8100, y + 30, f, 1));
  c.push_back(Control("ctlTextBox", "txt", 0, 8640, y, 1035, 315, "", f, 1));
  y += 390;
  c.push_back(Control("Label", "lbl", 15, 120, y, 7920, 390,
                      "- Fecha estimada de inicio efectivo de la realización habitual de las entregas de bienes ó "
                      "prestaciones de servicios_",
                      f, 1, {{"WordWrap", true}}));
  // Index 1 matters: SalirTexto reads the date from this box. Unlike the rows above it, this one
  // has no box number beside it.
  c.push_back(Control("ctlTextBox", "txt", 1, 8640, y, 1215, 315, "", f, 1));
  // Sits 45 below the frame, which is 5010 high. It is the one button on this page and has index
  // 0.
  c.push_back(Control("CommandButton", "cmd", 0, 9420, arriba + 5055, 1335, 405, "&Siguiente_"));
  return s;
}

}  // namespace

// The form is passed twice because it serves as both views of the presenter, whose ownership goes
// to the form.
F_IVA1::F_IVA1() : FormularioSeccion(Diseno(), "ctlSino") {
  ConectarSeccion(std::make_unique<PresentadorIVA1>(*this, *this));
}
