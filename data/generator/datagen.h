#pragma once
// Builds the installed data tree (databases, print-module files, relation
// tables, help pages, pictures) from the UTF-8 text tables in data/. Every failure is a plat::Error
// whose description names the file and, where it applies, the line.
#include <map>
#include <string>
#include <vector>

namespace datagen {

// One tab-separated table: its header and rows, texts already Windows-1252.
struct Table {
  std::string file;                       // where it came from (for messages)
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<long> lines;                // source line of each row
  long column(const std::string& name) const;  // -1 when absent
  const std::string& cell(size_t row, const std::string& name) const;
};

// Reads a .tsv file: UTF-8, LF (a CR before the LF is tolerated), header row,
// every row as wide as the header. Refuses characters outside Windows-1252.
Table readTable(const std::string& path);

// UTF-8 text to Windows-1252, refusing what the code page lacks; `where`
// names the place for the error ("file:line").
std::string toCp1252Strict(const std::string& utf8, const std::string& where);

// The 22 columns of an object definition, in the order the object manager
// reads them.
const std::vector<std::string>& objectColumns();

// One property row of the object model, its 22 cells by column name.
struct Property {
  std::map<std::string, std::string> cells;
  long line = 0;
  const std::string& operator[](const std::string& c) const { return cells.at(c); }
};

// The object model as each program sees it.
struct Model {
  std::vector<std::string> objects;                    // in order of first row
  std::map<std::string, std::vector<Property>> props;  // object -> rows, ORDEN order
  const Property* find(const std::string& object, const std::string& property) const;
};

// Reads data/model/OBJETOS.tsv: the 22 columns except ORDEN (numbered from
// the file order), AMBITO ("P" main program, "I" print module, "PI" both) and
// the print module's overrides IMP_TIPO, IMP_OBLIGATORIO, IMP_VAL_DEF,
// IMP_TAG and IMP_TIPO_DATO (empty: as the main program; "~": the empty text).
void readModel(const std::string& path, Model& main, Model& print);

// Checks that must hold in any model: numeric cells, unique box numbers,
// known memory and data types.
void checkModel(const Model& m, const std::string& what);

struct Options {
  std::string source;   // the data/ folder
  std::string program;  // the program folder to fill
};

// The whole build. Throws plat::Error on the first fault.
void generate(const Options& o);

// Text of a print-module file from its table: rows joined by "|", CR LF
// between lines, none after the last.
std::string printFileText(const Table& t);

// The pictures the windows load by name from the program folder's _img/.
struct Picture {
  const char* name;
  int width, height;  // pixels
};
const std::vector<Picture>& pictures();

// Draws every picture as PNG into the folder (a file already equal is left alone).
void drawPictures(const std::string& folder);

// --- sheets (data/sheets/) ---------------------------------------------------

// A rectangle in twips from the page's top-left corner.
struct Rect {
  long x = 0, y = 0, w = 0, h = 0;
};

// One element of a sheet's layout table (or of the header every sheet gets).
struct SheetElement {
  std::string kind;      // BANDA, TEXTO, COLUMNA, TITULO, HOJA, EMBLEMA, RAYA, ROTULO, CASILLA,
                         // MIEMBRO, HUECO, LINEAS, MARCO, BARRAS
  Rect r;
  std::string object, property;
  long length = 0;       // characters of a field (0: not a field)
  char caption = '-';    // 'A' above the frame, 'D' at its right, '-' none
  long captionWidth = 0;
  std::string desCas, desEus;  // the caption, the model's when the table leaves it empty
  long box = 0;          // the number the screens show (0: none)
  long pitch = 0, members = 1;   // HUECO and the members in it: the group's layout
  std::string where;     // file:line
};

// One "C" line of DEF_IMP.TXT.
struct SheetField {
  std::string page;
  long x = 0, y = 0, counter = 0, perPage = 0, length = 0;
  std::string kind, align, mark, object, property, description;
  Rect frame;            // slot 0's for repeated fields
  long pitch = 0, members = 1;
};

struct Sheet {
  std::string page, vital, fields, desCas, desEus;  // fields: FIJO, VITAL or ANEXO
  std::vector<SheetElement> elements;               // the header's first
  std::vector<SheetField> campos;
  std::string picture() const { return page + ".SVG"; }
};

// How the page printer sets a text: the top of its line cell is h twips
// below Y + 10, h = 161 - the height of "[" (halves to even), in the 8-point
// fixed-pitch font it prints with.
struct TextMetrics {
  long h = 0;
  double cell = 0;     // twips
  double advance = 0;  // twips a character
};
TextMetrics pageTextMetrics();

// The longest print text (object manager's print view) a property can have.
long printLength(const Property& p);

// Reads data/sheets/: HOJAS.tsv, CABECERA.tsv and one table per sheet;
// resolves captions, box numbers, lengths, counters and positions.
std::vector<Sheet> readSheets(const std::string& folder, const Model& print);
// DEF_IMP.TXT from the sheets ("@"-separated, CR LF, no last line end).
std::string pageDefinitionsText(const std::vector<Sheet>& sheets);
// Draws each sheet's picture (an SVG drawing of A4, in twips) into the folder.
void drawSheets(const std::vector<Sheet>& sheets, const std::string& folder);
// The print module's icon: 16, 32 and 48 px images in one ICO file.
std::string iconFileBytes();

// F_ENT.TXT / F_PDF_036.TXT rows: an empty CPO_CON of a field that names an
// object and a property takes that property's counter from the model.
void resolveCounters(Table& formats, const Model& model);

}  // namespace datagen
