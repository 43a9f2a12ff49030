/*
 * Lays out the dialog where the causes for filing are ticked, with frames for start, change, end
 * and identification number nested in one outer frame. Marcas and Campo turn short tables into
 * controls, and the check box indices run from 0 to 12 across the frames without restarting, so a
 * mark is identified by its index alone. The constructor also publishes the presenter's acceptance
 * flag as a property of the form, which has to be set up before ownership of the presenter is
 * handed over.
 */
#include "DisenosSeccion.h"
#include "pantallas/PantallasSecciones1.h"
#include "pantallas/PresentadorCausas.h"

namespace {

using plat::forms::ControlSpec;

constexpr double kMarco = 9375;

// One row of the tables given to Marcas; indice numbers both the check box and its box label, so
// it must be unique on the whole form.
struct Marca {
  std::int32_t indice;
  const char* propiedad;
  const char* titulo;
  double x, y, ancho;
};

// A cause mark chk(i) with its box label lblPartida(i) in frame fra(m).
void Marcas(std::vector<ControlSpec>& c, std::int32_t m, std::initializer_list<Marca> marcas) {
  for (const auto& k : marcas) {
    c.push_back(disenos::Partida(k.indice, k.propiedad, k.x, k.y + 45, "fra", m));
    c.push_back(Control("CheckBox", "chk", k.indice, k.x + 480, k.y, k.ancho, 285, k.titulo, "fra", m));
  }
}

// A date or text row: lbl(l) then txt(t) in frame fra(m).
void Campo(std::vector<ControlSpec>& c, std::int32_t m, std::int32_t l, std::int32_t t, const char* titulo,
           double x, double y, double anchoTitulo, double anchoTexto) {
  // The label sits 30 lower than the box so that their texts line up. For the start date the box
  // begins at 600 + 1800 + 60 = 2460.
  c.push_back(Control("Label", "lbl", l, x, y + 30, anchoTitulo, 255, titulo, "fra", m));
  c.push_back(Control("ctlTextBox", "txt", t, x + anchoTitulo + 60, y, anchoTexto, 315, "", "fra", m));
}

plat::forms::FormSpec Diseno() {
  plat::forms::FormSpec s;
  s.name = "F_CAUSA";
  s.caption = "Causa de presentación_";
  s.width = 9615;
  s.height = 7065;
  s.startUpPosition = 1;
  s.keyPreview = true;
  s.properties = {{"BorderStyle", std::int16_t{1}}, {"MinButton", false}, {"MaxButton", false}};
  auto& c = s.controls;
  const double arriba = disenos::CabeceraSeccion(c, 9495, false) + 45;
  c.push_back(Control("Frame", "fra", 1, 60, arriba, 9495, 5700, "Causa de presentación_"));
  // A mark at x 120 has its check box at 600, so this width of 8655 ends it at 9255, 120 short of
  // the frame's edge.
  const double ancho = kMarco - 720;
  c.push_back(Control("Frame", "fra", 2, 60, 240, kMarco, 1260, "Comienzo_", "fra", 1));
  Marcas(c, 2,
         {{0, "INI_DEC", "Declaración de inicio de actividad_", 120, 240, ancho},
          {1, "INI_ADQ_BIE",
           "Declaración de inicio por adquisición de bienes o servicios con la intención de destinarlos al desarrollo "
           "de la actividad_",
           120, 540, ancho}});
  Campo(c, 2, 3, 1, "Fecha de inicio_", 600, 840, 1800, 1335);
  c.push_back(Control("Frame", "fra", 3, 60, 1560, kMarco, 1860, "Modificación_", "fra", 1));
  // Half the frame without its margins, 4507.5. The right column starts at 4627.5, and the left
  // check boxes, 3907.5 wide from 600, end at 4507.5, so the columns stay 120 apart.
  const double mitad = (kMarco - 360) / 2;
  Marcas(c, 3,
         {{2, "MOD_DATOS",
           "Modificación de datos consignados en declaración anterior, o modificación de obligaciones periódicas_",
           120, 240, ancho},
          {3, "MOD_SOL_ALT_BAJ",
           "Solicitud de alta o baja en el Registro de Exportadores y otros Operadores Económicos_", 120, 540, ancho},
          {4, "MOD_DET_OPER_INTRA", "Determinadas operaciones intracomunitarias_", 120, 840, mitad - 600},
          {5, "MOD_DOM_FISCAL", "Del domicilio fiscal_", 120 + mitad, 840, mitad - 600},
          {6, "MOD_PART_CUOTAS", "De partícipes ó cuotas de participación_", 120, 1140, mitad - 600},
          {7, "MOD_OTROS_DATOS", "Otros datos censales_", 120 + mitad, 1140, mitad - 600}});
  Campo(c, 3, 4, 2, "Fecha de modificación_", 600, 1440, 1800, 1335);
  c.push_back(Control("Frame", "fra", 4, 60, 3480, kMarco, 660, "Cese_", "fra", 1));
  Marcas(c, 4, {{8, "CESE_ACT", "Cese_", 120, 255, 1500}});
  Campo(c, 4, 5, 3, "Fecha de cese_", 2340, 240, 1320, 1335);
  Campo(c, 4, 6, 4, "Causa_", 5280, 240, 720, kMarco - 6180);
  c.push_back(Control("Frame", "fra", 5, 60, 4200, kMarco, 1440,
                      "Solicitud del número de identificación fiscal (NIF) y/o tarjeta identificativa_", "fra", 1));
  Marcas(c, 5,
         {{9, "SOL_NIF", "Solicitud de nº de identificación fiscal (NIF)_", 120, 240, ancho},
          {10, "SOL_EXTR_NUE_TARJ", "Solicitud por extravío de nueva tarjeta acreditativa del NIF_", 120, 540, ancho},
          {11, "SOL_MOD_RZ_FJ_DS", "Solicitud por modificación de razón social, forma jurídica o domicilio social_",
           120, 840, ancho},
          {12, "SOL_OTROS_MOT", "Solicitud por otros motivos_", 120, 1140, ancho}});
  // The outer frame is 5700 high, so the buttons come 60 below it and follow the header's height
  // through arriba.
  c.push_back(Control("CommandButton", "cmd", 0, 6720, arriba + 5760, 1335, 405, "&Aceptar_"));
  c.push_back(Control("CommandButton", "cmd", 1, 8160, arriba + 5760, 1335, 405, "&Cancelar_"));
  return s;
}

}  // namespace

F_CAUSA::F_CAUSA() : FormularioSeccion(Diseno(), nullptr) {
  auto p = std::make_unique<PresentadorCausas>(*this, *this);
  // The plain pointer is taken before the move leaves p empty. The object itself stays at the same
  // address, so the property's lambda can go on using it while the base holds the presenter.
  PresentadorCausas* causas = p.get();
  // The flag is read at each query, not copied here, and the null setter leaves callers without a
  // way to write it.
  exposeProperty("booAceptado", [causas] { return plat::Variant(causas->booAceptado); }, nullptr);
  ConectarSeccion(std::move(p));
}
