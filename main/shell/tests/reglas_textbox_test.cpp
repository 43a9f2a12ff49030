// The formatted text box's rules without a widget: accepted sets, the key
// filter, text that arrives other than by a key, leaving a number field.
#include <gtest/gtest.h>

#include <functional>

#include "shell/ReglasTextBox.h"

namespace {

// ajuste runs after Formato, so the flags a row sets are the last word. The default is an empty
// std::function, which would throw if called, hence the test before the call.
ReglasTextBox reglas(const std::string& formato, const std::function<void(ReglasTextBox&)>& ajuste = {}) {
  ReglasTextBox r;
  r.Formato(formato);
  if (ajuste) ajuste(r);
  return r;
}

// An omitted selInicio puts the caret at the end of the text: campo("123", 3) has the caret at 3
// and nothing selected. Position 0 therefore has to be passed explicitly. A max of 0 stands for no
// limit.
EstadoCampo campo(std::string texto, std::int32_t max = 0, std::size_t selInicio = std::string::npos,
                  std::size_t selLongitud = 0) {
  EstadoCampo e{std::move(texto), 0, selLongitud, max};
  // The length is read from e.texto because texto was moved from on the line above.
  e.selInicio = selInicio == std::string::npos ? e.texto.size() : selInicio;
  return e;
}

TEST(ReglasTextBox, FormatIsTrimmedUpperCasedAndFallsBackToTexto) {
  struct Row { const char* in; const char* out; };
  for (const Row& r : {Row{" numero ", "NUMERO"}, Row{"Importe", "IMPORTE"}, Row{"fecha", "FECHA"},
                       Row{"HORA", "HORA"}, Row{"codigo", "CODIGO"}, Row{"FECHAS", "TEXTO"}, Row{"", "TEXTO"}}) {
    SCOPED_TRACE(r.in);
    ReglasTextBox x;
    // The start value differs from TEXTO, so the last two rows show that an unknown or empty
    // format is overwritten, not ignored. FECHAS also shows that the whole word must match, not
    // just its beginning.
    x.strFormato = "NUMERO";
    x.Formato(r.in);
    EXPECT_EQ(x.strFormato, r.out);
  }
}

TEST(ReglasTextBox, AcceptedCharactersByFormatAndFlags) {
  // An empty out means that no set applies, not that everything is refused: KeyFilter has the same
  // "no class" box accept '%'.
  struct Row { const char* name; ReglasTextBox r; std::string out; };
  const Row rows[] = {
      {"number", reglas("NUMERO"), "0123456789,."},
      {"amount with sign", reglas("IMPORTE", [](auto& r) { r.booSigno = true; }), "0123456789,.-"},
      {"code", reglas("CODIGO"), "0123456789"},
      {"text, any character", reglas("TEXTO"), ""},
      {"date", reglas("FECHA"), ""},
      {"time", reglas("HORA"), ""},
      {"text, every class in order", reglas("TEXTO", [](auto& r) {
         // Without this the box takes any character and the set comes back empty, as in the plain
         // TEXTO row. Once cleared, the set is built in a fixed order: digits, capitals, small
         // letters, cedillas, the blank, then strOtrosCaracteres as given.
         r.booCualquierCaracter = false;
         r.booAlfabeticos = r.booDigitos = r.booEspacios = true;
         r.strOtrosCaracteres = "-/";
       }), "0123456789ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÇç -/"},
      {"text, no class", reglas("TEXTO", [](auto& r) { r.booCualquierCaracter = false; }), ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.r.strCaracteresAceptados(), row.out);
  }
}

TEST(ReglasTextBox, ReservedCharactersAndLineBreaksAreRefusedInEveryFormat) {
  for (const char* f : {"TEXTO", "NUMERO", "IMPORTE", "CODIGO", "FECHA", "HORA"})
    for (int c : {60, 62, 91, 93, 39, 34, 124, 10, 13}) {
      SCOPED_TRACE(std::string(f) + " code " + std::to_string(c));
      // The filter returns the code to insert, which may differ from the one typed, or -1 when the
      // key is refused.
      EXPECT_EQ(intFiltrarTecla(reglas(f), campo(""), c), -1);
    }
}

// Above 126 a box takes Ñ and Ç; an accented vowel becomes its plain letter,
// so a name typed or pasted keeps every letter; anything else is refused.
TEST(ReglasTextBox, AccentedVowelsBecomePlainLettersAndOnlyEnieAndCedillaStay) {
  auto mayusculas = [](ReglasTextBox& r) { r.booMayusculas = true; };
  // This box has a set without accented vowels, yet Á must come out as A. That holds only if the
  // accent is removed before the set is consulted.
  auto letras = [](ReglasTextBox& r) {
    r.booCualquierCaracter = false;
    r.booAlfabeticos = r.booEspacios = true;
    r.booMayusculas = true;
  };
  struct Row { const char* name; ReglasTextBox r; std::string in, out; };
  // The first two rows run without booMayusculas, so they show that removing an accent leaves the
  // case alone. In the enie row the small letters turn into capitals because of letras, not
  // because of the accent rule.
  const Row rows[] = {
      {"capitals", reglas("TEXTO"), "ÀÁÂÃÄÅÈÉÊËÌÍÎÏÒÓÔÕÖÙÚÛÜÝ", "AAAAAAEEEEIIIIOOOOOUUUUY"},
      {"small letters keep their case", reglas("TEXTO"), "àáâãäåèéêëìíîïòóôõöùúûüýÿ", "aaaaaaeeeeiiiiooooouuuuyy"},
      {"upper-cased box", reglas("TEXTO", mayusculas), "Muñoz Álvarez, Güell", "MUÑOZ ALVAREZ, GUELL"},
      {"letters only", reglas("TEXTO", letras), "MUÑOZ ÁLVAREZ", "MUÑOZ ALVAREZ"},
      {"enie and cedilla stay", reglas("TEXTO", letras), "ñÑçÇ", "ÑÑÇÇ"},
      {"other signs refused", reglas("TEXTO"), "ºª€\x7fÆØßþ×", ""},
      {"a province typed", reglas("TEXTO", mayusculas), "álava", "ALAVA"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(strFiltrarInsercion(row.r, campo(""), row.in), row.out);
  }
  // Keys arrive as single-byte codes, and 0xC1 is Á in Latin-1. The key path has to give the same
  // plain letter as the inserted text above.
  EXPECT_EQ(intFiltrarTecla(reglas("TEXTO", mayusculas), campo(""), 0xC1), 'A') << "a typed key";
  EXPECT_EQ(intFiltrarTecla(reglas("TEXTO"), campo(""), -1), -1) << "outside the code page";
}

// A date box keeps what the date reader takes, six digits and anything
// longer; a shorter text that is no date is dropped.
TEST(ReglasTextBox, DateTextsEveryDateBoxKeeps) {
  struct Row { const char* texto; bool queda; };
  // Length decides the odd cases. 31/2/03 has seven characters and stays although February has no
  // such day, and so does 1-6-03x. 0/1/03 has six characters but is neither six digits nor a date,
  // so it goes. Empty text is kept.
  const Row rows[] = {
      {"", true},           {"5/2/03", true},      {"1/3/03", true},      {"5.2.03", true},
      {"5-2-03", true},     {"15/2/03", true},     {"05/02/2003", true},  {"5/2/2003", true},
      {"15-06-2003", true}, {"123456", true},      {"31/2/03", true},     {"1-6-03x", true},
      {"12345", false},     {"5/2/3", false},      {"abcdef", false},     {"5/2/0", false},
      {"0/1/03", false},    {"5/0/03", false},     {"5/2", false},        {"1/1/1", false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.texto);
    EXPECT_EQ(booFechaAdmisible(r.texto), r.queda);
  }
}

TEST(ReglasTextBox, KeyFilter) {
  // Unlike the box of the same name in the accent test, this one leaves booMayusculas off, so ñ is
  // expected back as 0xF1 and not as 0xD1.
  auto letras = [](ReglasTextBox& r) {
    r.booCualquierCaracter = false;
    r.booAlfabeticos = true;
  };
  auto mayusculas = [](ReglasTextBox& r) { r.booMayusculas = true; };
  struct Row { const char* name; ReglasTextBox r; EstadoCampo c; int code; int out; };
  // Backspace and Tab pass even in a full field. For other keys the selection counts as free room:
  // "abc" with a maximum of 3 and one character selected keeps two, so 'd' fits.
  const Row rows[] = {
      {"Backspace at the maximum", reglas("NUMERO"), campo("123", 3), 8, 8},
      {"Tab at the maximum", reglas("NUMERO"), campo("123", 3), 9, 9},
      {"full field, nothing selected", reglas("TEXTO"), campo("abc", 3), 'd', -1},
      {"full field, a selection", reglas("TEXTO"), campo("abc", 3, 1, 1), 'd', 'd'},
      {"maximum 0 is no limit", reglas("TEXTO"), campo(std::string(300, 'a'), 0), 'd', 'd'},
      {"upper case", reglas("TEXTO", mayusculas), campo(""), 'a', 'A'},
      {"upper case enie", reglas("TEXTO", mayusculas), campo(""), 0xF1, 0xD1},
      {"upper case blank", reglas("TEXTO", mayusculas), campo(""), ' ', ' '},
      {"upper case before the set", reglas("TEXTO", [](auto& r) {
         r.booCualquierCaracter = false;
         // Only the capital is in the set, so a typed 'x' is accepted only if it is upper-cased
         // before the set is checked.
         r.strOtrosCaracteres = "X";
         r.booMayusculas = true;
       }), campo(""), 'x', 'X'},
      {"upper case only in text", reglas("FECHA", mayusculas), campo(""), 'a', 'a'},
      {"set compared by case", reglas("TEXTO", [](auto& r) {
         r.booCualquierCaracter = false;
         // The counterpart without upper-casing: the set holds 'x' alone, and 'X' is refused
         // because the comparison does not fold case.
         r.strOtrosCaracteres = "x";
       }), campo(""), 'X', -1},
      {"letters take enie", reglas("TEXTO", letras), campo(""), 0xF1, 0xF1},
      {"letters refuse a digit", reglas("TEXTO", letras), campo(""), '5', -1},
      {"no class takes anything", reglas("TEXTO", [](auto& r) { r.booCualquierCaracter = false; }),
       campo(""), '%', '%'},
      {"number digit", reglas("NUMERO"), campo("12"), '3', '3'},
      {"number letter", reglas("NUMERO"), campo("12"), 'a', -1},
      {"number points and commas anywhere", reglas("NUMERO"), campo("1,2.", 0, 0), ',', ','},
      {"minus without sign", reglas("IMPORTE"), campo(""), '-', -1},
      {"minus with sign", reglas("IMPORTE", [](auto& r) { r.booSigno = true; }), campo("5", 0, 0), '-', '-'},
      {"code comma", reglas("CODIGO"), campo(""), ',', -1},
      {"date takes anything", reglas("FECHA"), campo(""), 'x', 'x'},
      {"control character where a set applies", reglas("NUMERO"), campo(""), 1, -1},
      {"control character in free text", reglas("TEXTO"), campo(""), 1, 1},
      {"forbidden in text", reglas("TEXTO", [](auto& r) { r.strProhibidos = "%"; }), campo(""), '%', -1},
      {"forbidden digit in a number", reglas("NUMERO", [](auto& r) { r.strProhibidos = "5"; }), campo(""),
       '5', -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(intFiltrarTecla(row.r, row.c, row.code), row.out);
  }
}

// Digits beyond lngNumeroMaximoDigitos - lngDecimales would be lost on
// leaving: the number field refuses them instead.
TEST(ReglasTextBox, IntegerDigitsBeyondTheFieldAreRefused) {
  // Leaves 6 - 2 = 4 integer digits.
  const ReglasTextBox importe = reglas("IMPORTE", [](auto& r) {
    r.lngNumeroMaximoDigitos = 6;
    r.lngDecimales = 2;
  });
  // 2 - 2 leaves no integer digits, which is taken as no limit at all and not as a field that
  // refuses every digit.
  const ReglasTextBox sinLimite = reglas("NUMERO", [](auto& r) {
    r.lngNumeroMaximoDigitos = 2;
    r.lngDecimales = 2;
  });
  struct Row { const char* name; ReglasTextBox r; EstadoCampo c; int code; int out; };
  // What counts is the text as it would be after the key. "1234,5" with 9 typed at the start would
  // have five integer digits, so it is refused. In "12.345" the single point is the decimal mark
  // and the integer part is 12; a second point turns both into grouping, the integer part becomes
  // 12345, and the point itself is refused.
  const Row rows[] = {
      {"fourth digit", importe, campo("123"), '4', '4'},
      {"fifth digit", importe, campo("1234"), '5', -1},
      {"a comma after four", importe, campo("1234"), ',', ','},
      {"decimals are not counted", importe, campo("1234,"), '5', '5'},
      {"a digit before the comma", importe, campo("1234,5", 0, 0), '9', -1},
      {"a second point makes the points grouping", importe, campo("12.345"), '.', -1},
      {"replacing the selection", importe, campo("1234", 0, 0, 4), '9', '9'},
      {"no limit when digits are not above decimals", sinLimite, campo("123456789"), '1', '1'},
      {"no limit when the maximum is 0", reglas("NUMERO"), campo("123456789"), '1', '1'},
      {"the text only counts in number formats",
       reglas("CODIGO", [](auto& r) { r.lngNumeroMaximoDigitos = 2; }), campo("12"), '3', '3'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(intFiltrarTecla(row.r, row.c, row.code), row.out);
  }
}

TEST(ReglasTextBox, InsertedTextPassesTheKeyFilterCharacterByCharacter) {
  const ReglasTextBox importe = reglas("IMPORTE", [](auto& r) {
    r.lngNumeroMaximoDigitos = 6;
    r.lngDecimales = 2;
  });
  struct Row { const char* name; ReglasTextBox r; EstadoCampo c; std::string in, out; };
  // Each character is judged against the field as the earlier ones left it. From "123456,789" the
  // 5 and 6 are refused, but the comma still passes and the digits after it are no longer integer
  // digits, giving "1234,789". The third decimal stays here; strTextoAlSalir is what cuts it. With
  // one character of "abc" selected, x takes its place and y and z find the field full.
  const Row rows[] = {
      {"number with stray characters", reglas("NUMERO"), campo(""), "12|a\r\n34", "1234"},
      {"integer digits beyond the field", importe, campo(""), "123456,789", "1234,789"},
      {"upper case", reglas("TEXTO", [](auto& r) { r.booMayusculas = true; }), campo(""), "abc ñ", "ABC Ñ"},
      {"cut at the maximum", reglas("TEXTO"), campo("abc", 5), "defgh", "de"},
      {"a selection makes room once", reglas("TEXTO"), campo("abc", 3, 1, 1), "xyz", "x"},
      {"a whole selection", reglas("TEXTO"), campo("abc", 3, 0, 3), "xyz", "xyz"},
      {"tab and backspace are no characters", reglas("TEXTO"), campo(""), "a\tb\bc", "abc"},
      {"accents and reserved characters", reglas("TEXTO"), campo(""), "año é <b>", "año e b"},
      {"nothing taken", reglas("CODIGO"), campo("12", 0, 0, 2), "ab", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The result is only the part to insert, not the whole field. Tab and Backspace, which
    // intFiltrarTecla lets through as keys, are dropped here.
    EXPECT_EQ(strFiltrarInsercion(row.r, row.c, row.in), row.out);
  }
}

TEST(ReglasTextBox, LeavingANumberFieldCutsDecimalsAndKeepsTheIntegerPart) {
  auto digitos = [](std::int32_t maximo, std::int32_t decimales) {
    // Captured by value because the returned lambda runs after digitos has returned, when
    // references to its parameters would dangle.
    return [=](ReglasTextBox& r) {
      r.lngNumeroMaximoDigitos = maximo;
      r.lngDecimales = decimales;
    };
  };
  const ReglasTextBox importe = reglas("IMPORTE", digitos(6, 2));
  const ReglasTextBox numero = reglas("NUMERO", digitos(5, 0));
  // nullopt means the text stays as it is, so a caller can tell "no change" from a new text.
  struct Row { const char* name; ReglasTextBox r; std::string in; std::optional<std::string> out; };
  // Only surplus decimals cause a rewrite, and a rewrite also drops the grouping: "1.234,891"
  // becomes "1234,89" while "1.234,89" is left alone. An integer part that is too long is never
  // shortened. A missing one becomes 0, so "-,555" gives "-0,55". With no decimals allowed the
  // comma goes too.
  const Row rows[] = {
      {"extra decimals", importe, "12345,678", "12345,67"},
      {"fits", importe, "12,5", std::nullopt},
      {"no integer digits", importe, "-,555", "-0,55"},
      {"grouping dropped when cut", importe, "1.234,891", "1234,89"},
      {"grouping kept when it fits", importe, "1.234,89", std::nullopt},
      {"plus sign kept", importe, "+1,999", "+1,99"},
      {"over-long integer set by the program", numero, "1234567", std::nullopt},
      {"over-long integer with extra decimals", importe, "1234567,891", "1234567,89"},
      {"no decimals allowed", numero, "123,45", "123"},
      {"only decimals", numero, ",5", "0"},
      {"no limit", reglas("NUMERO", digitos(0, 0)), "1,23456", std::nullopt},
      {"digits not above decimals", reglas("NUMERO", digitos(2, 2)), "1,23456", std::nullopt},
      {"blanks only", importe, "   ", std::nullopt},
      {"text format", reglas("TEXTO", digitos(6, 2)), "1,234", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(strTextoAlSalir(row.r, row.in), row.out);
  }
}

TEST(ReglasTextBox, CodeNumberRoundsHalvesToEven) {
  struct Row { const char* in; std::int32_t out; };
  // Exact halves go to the even neighbour, 12.5 to 12 and 13.5 to 14, while 12.51 is above the
  // half and gives 13. Reading stops at the first stray character, so 7X is 7. Negative or too
  // large values give 0: 2147483647.5 would round up to 2147483648, which no longer fits 32 bits.
  for (const Row& r : {Row{"12", 12}, Row{"12.5", 12}, Row{"13.5", 14}, Row{"12.51", 13}, Row{"12.500", 12},
                       Row{"12.4999", 12}, Row{"7X", 7}, Row{".51", 1}, Row{".5", 0}, Row{"ABC", 0},
                       Row{"", 0}, Row{"-5", 0}, Row{"2147483647", 2147483647}, Row{"2147483647.5", 0},
                       Row{"99999999999", 0}}) {
    SCOPED_TRACE(r.in);
    EXPECT_EQ(lngNumeroInicial(r.in), r.out);
  }
}

}  // namespace
