#include "shell/ReglasTextBox.h"

#include <algorithm>
#include <limits>

#include "general/clsValFecha.h"
#include "helpers/ZEL_FOR.h"
#include "platform/text.h"

void ReglasTextBox::Formato(const std::string& formato) {
  const std::string f = plat::UCase(plat::Trim(formato));
  for (const char* conocido : {"FECHA", "HORA", "TEXTO", "NUMERO", "IMPORTE", "CODIGO"})
    if (f == conocido) {
      strFormato = f;
      return;
    }
  strFormato = "TEXTO";
}

std::string ReglasTextBox::strCaracteresAceptados() const {
  if (booEsNumero()) return booSigno ? "0123456789,.-" : "0123456789,.";
  if (strFormato == "CODIGO") return "0123456789";
  if (strFormato != "TEXTO" || booCualquierCaracter) return {};
  std::string s;
  if (booDigitos) s += "0123456789";
  if (booAlfabeticos) s += "ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÇç";
  if (booEspacios) s += ' ';
  return s + strOtrosCaracteres;
}

namespace {

// Characters that break the system's files and statements, and line breaks.
bool booReservado(int codigo) {
  switch (codigo) {
    case '<': case '>': case '[': case ']': case '\'': case '"': case '|': case 10: case 13: return true;
    default: return false;
  }
}

std::string strConInsercion(const EstadoCampo& campo, char c) {
  const std::size_t inicio = std::min(campo.selInicio, campo.texto.size());
  const std::size_t fin = std::min(inicio + campo.selLongitud, campo.texto.size());
  return campo.texto.substr(0, inicio) + c + campo.texto.substr(fin);
}

// A number field takes no character that leaves more integer digits than it
// can hold: leaving the field would otherwise have to drop digits.
bool booCabeEntero(const ReglasTextBox& reglas, const std::string& texto) {
  if (!reglas.booEsNumero() || reglas.lngLimiteEntero() <= 0) return true;
  std::string signo, entera, decimal;
  voidTrocearNumeroPantalla(texto, signo, entera, decimal);
  return entera.size() <= static_cast<std::size_t>(reglas.lngLimiteEntero());
}

// An accented vowel as its plain letter, so a name keeps every letter in the
// characters the box takes; Ñ and Ç are letters of their own.
int intSinAcento(int codigo) {
  // From À (0xC0) to ÿ (0xFF); "-" keeps the character.
  static const char kPlanas[] = "AAAAAA--EEEEIIII--OOOOO--UUUUY--aaaaaa--eeeeiiii--ooooo--uuuuy-y";
  if (codigo < 0xC0 || codigo > 0xFF) return codigo;
  const char plana = kPlanas[codigo - 0xC0];
  return plana == '-' ? codigo : static_cast<unsigned char>(plana);
}

bool booLetraPropia(int codigo) { return codigo == 0xF1 || codigo == 0xD1 || codigo == 0xE7 || codigo == 0xC7; }

}  // namespace

int intFiltrarTecla(const ReglasTextBox& reglas, const EstadoCampo& campo, int codigo) {
  if (codigo == 8 || codigo == 9) return codigo;
  if (codigo < 0 || codigo > 255) return -1;
  codigo = intSinAcento(codigo);
  if (codigo < 127 ? booReservado(codigo) : !booLetraPropia(codigo)) return -1;
  if (campo.maxLength > 0 && campo.texto.size() >= static_cast<std::size_t>(campo.maxLength) &&
      campo.selLongitud == 0)
    return -1;
  char c = static_cast<char>(codigo);
  if (reglas.strFormato == "TEXTO" && reglas.booMayusculas) c = plat::UCase(std::string(1, c))[0];
  const std::string aceptados = reglas.strCaracteresAceptados();
  if (!aceptados.empty() && aceptados.find(c) == std::string::npos) return -1;
  if (reglas.strProhibidos.find(c) != std::string::npos) return -1;
  if (!booCabeEntero(reglas, strConInsercion(campo, c))) return -1;
  return static_cast<unsigned char>(c);
}

std::string strFiltrarInsercion(const ReglasTextBox& reglas, EstadoCampo campo, const std::string& texto) {
  std::string insertado;
  for (char b : texto) {
    // No key inserts a control character: Backspace and Tab are commands.
    if (static_cast<unsigned char>(b) < 32) continue;
    const int c = intFiltrarTecla(reglas, campo, static_cast<unsigned char>(b));
    if (c < 0) continue;
    campo.texto = strConInsercion(campo, static_cast<char>(c));
    campo.selInicio = std::min(campo.selInicio, campo.texto.size()) + 1;
    campo.selLongitud = 0;
    insertado += static_cast<char>(c);
  }
  return insertado;
}

std::optional<std::string> strTextoAlSalir(const ReglasTextBox& reglas, const std::string& texto) {
  const std::string t = plat::Trim(texto);
  if (t.empty() || !reglas.booEsNumero() || reglas.lngLimiteEntero() <= 0) return std::nullopt;
  std::string signo, entera, decimal;
  voidTrocearNumeroPantalla(t, signo, entera, decimal);
  const std::size_t decimales = reglas.lngDecimales > 0 ? static_cast<std::size_t>(reglas.lngDecimales) : 0;
  // An integer part longer than the field allows can only come from the
  // program (typing refuses it); it is kept whole rather than changed in
  // magnitude.
  if (decimal.size() <= decimales) return std::nullopt;
  decimal.resize(decimales);
  std::string nuevo = signo + (entera.empty() ? "0" : entera);
  if (!decimal.empty()) nuevo += "," + decimal;
  return nuevo;
}

std::string strSinAcentos(const std::string& texto) {
  std::string s = texto;
  for (char& c : s) c = static_cast<char>(intSinAcento(static_cast<unsigned char>(c)));
  return s;
}

bool booFechaAdmisible(const std::string& texto) {
  if (texto.size() > 6) return true;
  if (texto.size() == 6 && std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return true;
  if (texto.empty()) return true;
  clsValFecha fecha;
  fecha.strValor(texto);
  return fecha.booVal_Correcto() && (fecha.intNum_Digitos_Ano() == 2 || fecha.intNum_Digitos_Ano() == 4);
}

std::int32_t lngNumeroInicial(const std::string& codigo) {
  std::size_t i = 0;
  std::int64_t entero = 0;
  bool digitos = false;
  for (; i < codigo.size() && codigo[i] >= '0' && codigo[i] <= '9'; ++i, digitos = true) {
    entero = entero * 10 + (codigo[i] - '0');
    if (entero > std::numeric_limits<std::int32_t>::max()) return 0;
  }
  std::string fraccion;
  if (i < codigo.size() && codigo[i] == '.')
    for (++i; i < codigo.size() && codigo[i] >= '0' && codigo[i] <= '9'; ++i, digitos = true)
      fraccion += codigo[i];
  if (!digitos) return 0;
  if (!fraccion.empty()) {
    const bool restoCero = fraccion.find_first_not_of('0', 1) == std::string::npos;
    if (fraccion[0] > '5' || (fraccion[0] == '5' && (!restoCero || entero % 2 == 1))) ++entero;
  }
  return entero > std::numeric_limits<std::int32_t>::max() ? 0 : static_cast<std::int32_t>(entero);
}
