// The sheets of the print module: layout tables in, page definitions out.
// Every position of DEF_IMP.TXT comes from a frame of the layout, by the page
// printer's own rule for where a text lands, so a value sits in its box by
// construction; the pictures are drawn from the same layout (pictures.cpp).
#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "datagen.h"
#include "output/GruposAnexos.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/text.h"

namespace datagen {
namespace {

[[noreturn]] void fail(const std::string& text) { plat::raise(plat::err::kInvalidCall, text); }

// A4 in twips, and the band along the edges nothing may enter (6 mm).
constexpr long kPageW = 11906, kPageH = 16838, kMargin = 341;
// Room a frame leaves around its text: at least this much on each side.
constexpr double kRoomX = 20, kRoomY = 10;
// The barcode picture's corner inside its frame.
constexpr long kBarcodeInset = 150;

long number(const std::string& s, const std::string& where, const char* column) {
  long v = 0;
  if (s.empty()) return 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec != std::errc{} || r.ptr != s.data() + s.size()) fail(where + ": " + column + " debe ser un número");
  return v;
}

const anexos::GrupoAnexo* groupOf(const std::string& object) {
  for (const auto* g : {&anexos::kSocios, &anexos::kParticipes, &anexos::kActividades, &anexos::kEntidades})
    if (plat::equalsNoCase(g->objeto, object)) return g;
  return nullptr;
}

bool isBarcode(const std::string& object, const std::string& property) {
  return plat::equalsNoCase(object, "OTROS") && plat::UCase(property).rfind("PDF_BMP_", 0) == 0;
}

std::string kindOf(const std::string& object, const Property& p) {
  if (isBarcode(object, p["CAMPO"])) return "B";
  const std::string& t = p["TIPO_DATO"];
  if (t == "IMPORTE") return "I";
  if (t == "ENTERO" || t == "PORCENTAJE" || t == "REAL" || p["TIPO"] == "LNG") return "N";
  return "T";
}

std::string alignOf(const std::string& kind, const Property& p) {
  const std::string& t = p["TIPO_DATO"];
  if (kind == "I" || kind == "N" || t == "CODIGO" || t == "EPIGRAFE" || t == "FECHA") return "D";
  if (t == "MARCA" || t == "LOGICO") return "C";
  return "I";
}

// Whether a text a property holds may be cut at its frame: free texts only.
bool freeText(const std::string& kind, const Property& p) {
  return kind == "T" && p["TIPO_DATO"] == "TEXTO";
}

bool inside(const Rect& in, const Rect& out) {
  return in.x >= out.x && in.y >= out.y && in.x + in.w <= out.x + out.w && in.y + in.h <= out.y + out.h;
}

void checkOnPage(const Rect& r, const std::string& where) {
  if (r.x < kMargin || r.y < kMargin || r.x + r.w > kPageW - kMargin || r.y + r.h > kPageH - kMargin)
    fail(where + ": fuera del margen de la hoja");
}

long captionHeight() { return 130; }

Rect captionRect(const SheetElement& e) {
  if (e.caption == 'A') return {e.r.x, e.r.y - captionHeight(), std::max(e.r.w, e.captionWidth), captionHeight()};
  if (e.caption == 'D') return {e.r.x + e.r.w + 60, e.r.y, e.captionWidth, e.r.h};
  return {};
}

std::vector<SheetElement> readLayout(const std::string& path, const Model& print) {
  static const std::set<std::string> kinds = {"BANDA", "TEXTO", "COLUMNA", "TITULO", "HOJA", "EMBLEMA", "RAYA", "ROTULO",
                                              "CASILLA", "MIEMBRO", "HUECO", "LINEAS", "MARCO", "BARRAS"};
  Table t = readTable(path);
  std::vector<SheetElement> out;
  for (size_t i = 0; i < t.rows.size(); ++i) {
    SheetElement e;
    e.where = path + ":" + std::to_string(t.lines[i]);
    e.kind = t.cell(i, "ELEMENTO");
    if (!kinds.count(e.kind)) fail(e.where + ": elemento desconocido '" + e.kind + "'");
    e.r = {number(t.cell(i, "X"), e.where, "X"), number(t.cell(i, "Y"), e.where, "Y"),
           number(t.cell(i, "ANCHO"), e.where, "ANCHO"), number(t.cell(i, "ALTO"), e.where, "ALTO")};
    e.object = t.cell(i, "OBJETO");
    e.property = t.cell(i, "PROPIEDAD");
    e.length = number(t.cell(i, "LONGITUD"), e.where, "LONGITUD");
    const std::string& rot = t.cell(i, "ROTULO");
    if (rot.size() > 1 || (rot.size() == 1 && rot != "A" && rot != "D" && rot != "-"))
      fail(e.where + ": ROTULO debe ser A, D o -");
    e.caption = rot.empty() ? '-' : rot[0];
    e.captionWidth = number(t.cell(i, "ANCHO_ROTULO"), e.where, "ANCHO_ROTULO");
    e.desCas = t.cell(i, "DES_CAS");
    e.desEus = t.cell(i, "DES_EUS");
    if (!e.property.empty() && e.kind != "HUECO") {
      const Property* p = print.find(e.object, e.property);
      if (!p) fail(e.where + ": " + e.object + "." + e.property + " no existe en el modelo de impresión");
      if (e.desCas.empty()) e.desCas = (*p)["DES_CAS"];
      if (e.desEus.empty()) e.desEus = (*p)["DES_EUS"];
      long box = number((*p)["PARTIDA"], e.where, "PARTIDA");
      e.box = box > 9000 ? box - 9798 : box;
    }
    out.push_back(std::move(e));
  }
  return out;
}

// The page printer's position of a text whose top of line cell must be at `top`.
long fieldY(double top, const TextMetrics& m) { return std::lround(top) - 10 - m.h; }

SheetField makeField(const Sheet& s, const SheetElement& e, const Model& print, const TextMetrics& m,
                     bool header) {
  const Property* p = print.find(e.object, e.property);
  std::string full = e.object + "." + e.property;
  if (print.find(e.object, e.property + "_SI"))
    fail(e.where + ": " + full + " se imprime por sus compañeros _SI y _NO, no por sí mismo");
  SheetField f;
  f.page = s.page;
  f.object = plat::UCase(e.object);
  f.property = plat::UCase(e.property);
  f.counter = number((*p)["CONTADOR"], e.where, "CONTADOR");
  if (f.counter == 0) fail(e.where + ": " + full + " no tiene contador");
  f.kind = kindOf(e.object, *p);
  f.align = alignOf(f.kind, *p);
  f.description = (*p)["DES_CAS"];
  f.frame = e.r;
  f.pitch = e.pitch;
  f.members = e.members;
  if (s.fields == "ANEXO") f.mark = e.kind == "MIEMBRO" ? "X" : "N";
  else f.mark = (s.fields == "VITAL" && !header) ? "S" : "N";
  if (e.kind == "MIEMBRO" && s.fields != "ANEXO")
    fail(e.where + ": un campo repetido solo cabe en una hoja de anexo");
  if (f.kind == "B") {
    if (e.kind != "BARRAS") fail(e.where + ": " + full + " es una imagen: va en un elemento BARRAS");
    f.x = e.r.x + kBarcodeInset;
    f.y = fieldY(e.r.y + kBarcodeInset, m);
    f.length = 0;
    return f;
  }
  long longest = printLength(*p);
  f.length = e.length ? e.length : longest;
  if (f.length < longest && !freeText(f.kind, *p))
    fail(e.where + ": " + full + " necesita " + std::to_string(longest) + " caracteres y el campo tiene " +
         std::to_string(f.length));
  double width = f.length * m.advance;
  if (e.r.w - width < 2 * kRoomX || e.r.h - m.cell < 2 * kRoomY)
    fail(e.where + ": el marco de " + full + " no alcanza para " + std::to_string(f.length) + " caracteres");
  f.x = e.r.x + std::lround((e.r.w - width) / 2);
  f.y = fieldY(e.r.y + (e.r.h - m.cell) / 2, m);
  return f;
}

void checkText(const std::string& text, const std::string& where) {
  for (char c : text)
    if (c == '@' || c == '\t' || c == '\r' || c == '\n')
      fail(where + ": un campo de la definición de páginas no puede llevar \"@\", tabuladores ni saltos de línea");
}

}  // namespace

long printLength(const Property& p) {
  // Numbers keep room for a sign: a value the checks let through with one
  // would otherwise lose its first digit or the sign itself.
  const std::string& t = p["TIPO_DATO"];
  if (t == "IMPORTE") return 23;  // -922.337.203.685.477,58
  if (t == "PORCENTAJE" || t == "REAL") {
    long dec = 0;
    const std::string& d = p["DECIMALES"];
    std::from_chars(d.data(), d.data() + d.size(), dec);
    return 16 + (dec ? dec + 1 : 0);
  }
  if (t == "FECHA") return 10;
  if (t == "LOGICO") return 1;
  if (t == "ENTERO" || p["TIPO"] == "LNG") return 11;  // -2147483648
  long n = 0;
  const std::string& num = p["NUM"];
  std::from_chars(num.data(), num.data() + num.size(), n);
  return n;
}

std::vector<Sheet> readSheets(const std::string& folder, const Model& print) {
  const TextMetrics m = pageTextMetrics();
  std::vector<SheetElement> header = readLayout(plat::fs::join(folder, "CABECERA.tsv"), print);
  Table index = readTable(plat::fs::join(folder, "HOJAS.tsv"));
  std::vector<Sheet> out;
  std::set<std::string> pages;
  for (size_t i = 0; i < index.rows.size(); ++i) {
    std::string where = index.file + ":" + std::to_string(index.lines[i]);
    Sheet s;
    s.page = index.cell(i, "PAGINA");
    s.vital = index.cell(i, "VITAL");
    s.fields = index.cell(i, "CAMPOS");
    s.desCas = index.cell(i, "DES_CAS");
    s.desEus = index.cell(i, "DES_EUS");
    if (!pages.insert(s.page).second) fail(where + ": página repetida " + s.page);
    if (s.vital != "S" && s.vital != "N") fail(where + ": VITAL debe ser S o N");
    if (s.fields != "FIJO" && s.fields != "VITAL" && s.fields != "ANEXO")
      fail(where + ": CAMPOS debe ser FIJO, VITAL o ANEXO");
    checkText(s.page + s.desCas + s.picture(), where);
    s.elements = header;
    size_t own = s.elements.size();
    for (auto& e : readLayout(plat::fs::join(folder, s.page + ".tsv"), print)) s.elements.push_back(std::move(e));

    // Slots first: members take their group's pitch and count from them.
    std::vector<const SheetElement*> holes;
    for (auto& e : s.elements) {
      if (e.kind != "HUECO" && e.kind != "MIEMBRO") continue;
      const anexos::GrupoAnexo* g = groupOf(e.object);
      if (!g) fail(e.where + ": " + e.object + " no es un grupo de los anexos");
      if (s.page != "36" + std::string(g->pagina)) fail(e.where + ": el grupo " + e.object + " no va en esta hoja");
      e.pitch = g->paso;
      e.members = g->miembrosPorPagina;
      if (e.kind == "HUECO") holes.push_back(&e);
    }
    for (size_t k = 0; k < s.elements.size(); ++k) {
      SheetElement& e = s.elements[k];
      bool isHeader = k < own;
      Rect whole = e.r;
      whole.h += (e.members - 1) * e.pitch;
      if (e.kind != "RAYA" && e.kind != "LINEAS") checkOnPage(whole, e.where);
      if (e.caption != '-') {
        Rect c = captionRect(e);
        c.h += (e.members - 1) * e.pitch;
        checkOnPage(c, e.where + " (rótulo)");
      }
      if (e.kind == "MIEMBRO" &&
          std::none_of(holes.begin(), holes.end(), [&](const SheetElement* h) {
            return plat::equalsNoCase(h->object, e.object) && inside(e.r, h->r);
          }))
        fail(e.where + ": " + e.property + " no cae en el primer hueco de " + e.object);
      if (e.kind == "CASILLA" || e.kind == "MIEMBRO" || e.kind == "BARRAS") {
        if (e.property.empty()) fail(e.where + ": falta la propiedad");
        s.campos.push_back(makeField(s, e, print, m, isHeader));
      } else if (e.kind == "LINEAS") {
        if (s.fields != "ANEXO") fail(e.where + ": las líneas de observaciones van en una hoja de anexo");
        const long n = anexos::kLineasObservacionPorPagina, len = anexos::kLongitudLineaObservacion,
                   pitch = anexos::kObservaciones.paso;
        e.r.w = std::lround(std::ceil(len * m.advance)) + 100;
        e.r.h = n * pitch;
        e.length = len;
        checkOnPage(e.r, e.where);
        const Property* p = print.find(e.object, e.property);
        SheetField f;
        f.page = s.page;
        f.object = plat::UCase(e.object);
        f.property = plat::UCase(e.property);
        f.counter = 0;  // the annex gives each line its own text, by no counter
        f.perPage = n;
        f.kind = "T";
        f.align = "I";
        f.mark = "X";
        f.length = len;
        f.description = (*p)["DES_CAS"];
        f.frame = {e.r.x, e.r.y, e.r.w, pitch};
        f.pitch = pitch;
        f.members = n;
        f.x = e.r.x + 50;
        f.y = fieldY(e.r.y + (pitch - m.cell) / 2, m);
        s.campos.push_back(f);
      }
    }
    long repeated = 0, lines = 0;
    for (const auto& f : s.campos) {
      if (f.mark == "X") ++repeated;
      if (f.perPage) ++lines;
    }
    if (lines && repeated != 1) fail(index.file + ": la hoja " + s.page + " debe tener una sola línea repetida");
    for (const auto& f : s.campos) checkText(f.description + f.object + f.property, where);
    out.push_back(std::move(s));
  }
  return out;
}

std::string pageDefinitionsText(const std::vector<Sheet>& sheets) {
  std::vector<std::string> lines;
  for (const auto& s : sheets) {
    lines.push_back(plat::Join({"P", s.page, s.desCas, s.picture(), s.vital}, "@"));
    for (const auto& f : s.campos)
      lines.push_back(plat::Join({"C", f.page, std::to_string(f.y), std::to_string(f.x), "", std::to_string(f.counter),
                                  "", f.perPage ? std::to_string(f.perPage) : "", f.kind, f.align, f.mark,
                                  f.object, f.property, std::to_string(f.length), f.description, "N"},
                                 "@"));
  }
  return plat::Join(lines, "\r\n");
}

}  // namespace datagen
