#include "help/clsGestorAyuda.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "platform/box.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/qt.h"
#include "platform/text.h"

namespace {

constexpr long kAbierto = 33, kNoEncontrado = 2, kSinAsociacion = 31;

// What is missing, in the language of the page asked for ("E" Basque, else
// Spanish): the page itself, or a program of the desktop for HTML pages.
std::string textoDe(long r, const std::string& p_strPagina, const std::string& p_strIdioma) {
  const bool eus = plat::UCase(plat::Trim(p_strIdioma)) == "E";
  if (r == kSinAsociacion)
    return eus ? "Mahaigain honetan ez dago HTML orriak irekitzeko programarik; ezin da laguntza-orri hau ireki: " +
                     p_strPagina
               : "No hay en este escritorio ningún programa que abra páginas HTML; no se puede abrir la página de "
                 "ayuda " + p_strPagina;
  return eus ? "Ez da aurkitu laguntza-orria: " + p_strPagina : "No se encuentra la página de ayuda " + p_strPagina;
}

// Letters, digits and "_" only: nothing of the caller's text can name
// another folder or reach a shell.
bool nombreLlano(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    auto u = static_cast<unsigned char>(c);
    bool letra = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_';
    if (!letra) return false;
  }
  return true;
}

bool dentroDe(const std::filesystem::path& pagina, const std::filesystem::path& carpeta) {
  std::error_code e1, e2;
  auto p = std::filesystem::canonical(pagina, e1), c = std::filesystem::canonical(carpeta, e2);
  if (e1 || e2) return false;
  auto r = p.lexically_relative(c);
  return !r.empty() && *r.begin() != "..";
}

}  // namespace

long clsGestorAyuda::lngEjecutar(const std::string& p_strPagina, const std::string& p_strMarcador) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(plat::fs::native(p_strPagina).string()));
  if (!plat::Trim(p_strMarcador).empty()) url.setFragment(plat::toQ(plat::Trim(p_strMarcador)));
  return QDesktopServices::openUrl(url) ? kAbierto : kSinAsociacion;
}

plat::Variant clsGestorAyuda::Ayuda(const std::string& p_strRuta, const std::string& p_strNombre,
                                    const std::string& p_strIdioma, std::string& p_strMarcador) {
  long r = 0;
  const std::string pagina = p_strRuta + "/" + p_strNombre + "_" + p_strIdioma + ".HTML";
  plat::trapped("Gestor Ayuda", [&] {
    if (!nombreLlano(p_strNombre) || !nombreLlano(p_strIdioma) || !plat::fs::isFile(pagina) ||
        !dentroDe(plat::fs::native(pagina), plat::fs::native(p_strRuta))) {
      r = kNoEncontrado;
      return;
    }
    r = lngEjecutar(pagina, p_strMarcador);
  });
  if (r <= 32) plat::MsgBox(textoDe(r, pagina, p_strIdioma), plat::style::kOKOnly);
  return {};
}

void clsGestorAyuda::MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma,
                                  std::string& p_strMarcador) {
  plat::silently([&] { Ayuda(strRuta_, p_strNombre, p_strIdioma, p_strMarcador); });
}
