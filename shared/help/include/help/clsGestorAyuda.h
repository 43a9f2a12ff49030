#pragma once
// Opens a help page, chosen by topic and language, with the desktop's program
// for it, optionally at a bookmark.
#include <string>

#include "platform/variant.h"

class clsGestorAyuda : public plat::Object {
 public:
  std::string strRuta() const { return strRuta_; }
  void strRuta(const std::string& v) { strRuta_ = v; }

  // Opens p_strRuta/p_strNombre_p_strIdioma.HTML, at the bookmark when it is
  // not blank. Topic and language are plain names (letters, digits, "_") and
  // the page must lie inside the folder; otherwise, as for a missing page, a
  // box names the page not found. A page the desktop will not open gives a
  // box saying that no program opens HTML pages. The boxes speak the page's
  // language ("E" Basque, else Spanish). The result is always empty.
  plat::Variant Ayuda(const std::string& p_strRuta, const std::string& p_strNombre, const std::string& p_strIdioma,
                      std::string& p_strMarcador);
  // Ayuda on the folder strRuta; every failure is ignored.
  void MostrarAyuda(const std::string& p_strNombre, const std::string& p_strIdioma, std::string& p_strMarcador);

 private:
  // The desktop's answer in the shell's codes: above 32 opened, 2 no such
  // page, 31 nothing opens it.
  long lngEjecutar(const std::string& p_strPagina, const std::string& p_strMarcador);
  std::string strRuta_;
};
