#pragma once
// The input rules of the formatted text box, apart from its widget: which
// character a field takes and what leaving a number field writes back.
// Texts are Windows-1252; positions count bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct ReglasTextBox {
  std::string strFormato = "TEXTO";
  bool booSigno = false;
  bool booMayusculas = false;
  std::int32_t lngNumeroMaximoDigitos = 0;
  std::int32_t lngDecimales = 0;
  bool booCualquierCaracter = true;
  bool booAlfabeticos = false;
  bool booDigitos = false;
  bool booEspacios = false;
  std::string strOtrosCaracteres;
  std::string strProhibidos;

  // Trimmed and upper-cased; anything but the six formats gives TEXTO.
  void Formato(const std::string& formato);
  // Empty: every character is accepted.
  std::string strCaracteresAceptados() const;
  bool booEsNumero() const { return strFormato == "NUMERO" || strFormato == "IMPORTE"; }
  // Integer digits a number may hold; 0 or less: no limit.
  std::int32_t lngLimiteEntero() const { return lngNumeroMaximoDigitos - lngDecimales; }
};

// The field as a key finds it. maxLength 0: no limit.
struct EstadoCampo {
  std::string texto;
  std::size_t selInicio = 0;
  std::size_t selLongitud = 0;
  std::int32_t maxLength = 0;
};

// The byte the field inserts for a typed Windows-1252 code, or -1 when the
// key is refused. Backspace and Tab answer themselves; -1 as code (a
// character outside the code page) is refused.
int intFiltrarTecla(const ReglasTextBox& reglas, const EstadoCampo& campo, int codigo);

// What the field inserts in place of its selection for a pasted, dropped or
// composed text: each character as if typed after the previous accepted one.
std::string strFiltrarInsercion(const ReglasTextBox& reglas, EstadoCampo campo, const std::string& texto);

// The text a number field gets on losing the focus, or nothing when it stays
// as typed.
std::optional<std::string> strTextoAlSalir(const ReglasTextBox& reglas, const std::string& texto);

// The text with every accented vowel as its plain letter (Ñ and Ç kept).
std::string strSinAcentos(const std::string& texto);

// Whether a date box keeps the text it is left with: a date the date reader
// takes (one- or two-digit day and month, two- or four-digit year, any of its
// separators), six digits, or anything longer, which the checks report.
bool booFechaAdmisible(const std::string& texto);

// The number strCodigo starts with (digits, an optional point and digits),
// rounded half to even; 0 when it starts with none or leaves the 32-bit range.
std::int32_t lngNumeroInicial(const std::string& codigo);
