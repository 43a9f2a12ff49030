#pragma once
// A folder picker: the mounted volumes in the drive list, the folders from
// the root down to the current one and its subfolders in the folder list;
// a click enters a folder.
#include <string>
#include <vector>

#include "forms/form.h"

class F_SELECDIRECT : public plat::forms::Form {
 public:
  F_SELECDIRECT();
  bool booAceptado = false;
  std::string strPath;
  // The volume to start on; empty: the current folder's.
  std::string strArchivoDefecto;
  std::string strIdioma = "C";
  // The drive list's volumes (root paths), the mounted ones when made.
  std::vector<std::string> Unidades;

  // The folder the folder list shows as current.
  const std::string& strCarpetaActual() const { return m_strCarpeta; }
  // The folders the folder list shows, in its order.
  const std::vector<std::string>& Carpetas() const { return m_Carpetas; }

 protected:
  void loadEvent() override;

 private:
  void CambioUnidad();
  void ClickCarpeta();
  // Fills the folder list with the folder's branch; raises when it cannot be read.
  void MostrarCarpeta(const std::string& p_strRuta);
  std::string m_strCarpeta;
  std::vector<std::string> m_Carpetas;
  std::int32_t m_intUnidad = -1;
  bool m_booRellenando = false;
};
