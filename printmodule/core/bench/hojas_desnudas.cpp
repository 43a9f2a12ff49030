// The anchor of the print module's benchmark: a bare Qt process that draws
// documents of the installed sheets into PDF files, removes them again, writes
// the bytes they held on its output and ends.
//   hojas_desnudas <folder> <pages of each document, "8,8,..."> <sheet>...
// Each document's pages take the sheets in turn from the first.
#include <QGuiApplication>
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "hojas_desnudas.h"
#include "platform/text.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) return 2;
  const std::string carpeta = plat::fromUtf8(argv[1]);
  std::vector<std::string> hojas;
  for (int i = 3; i < argc; ++i) hojas.push_back(plat::fromUtf8(argv[i]));
  std::vector<bench::HojasDesnudas::Documento> documentos;
  const std::string paginas = argv[2];
  for (size_t i = 0; i < paginas.size() && !hojas.empty();) {
    int n = 0;
    auto r = std::from_chars(paginas.data() + i, paginas.data() + paginas.size(), n);
    if (r.ec != std::errc{}) return 2;
    auto& d = documentos.emplace_back();
    for (int p = 0; p < n; ++p) {
      plat::RecordingPagePrinter::Item hoja;
      hoja.picture = true;
      hoja.text = hojas[static_cast<size_t>(p) % hojas.size()];
      d.pages.push_back({1, {hoja}});
    }
    i = static_cast<size_t>(r.ptr - paginas.data()) + 1;
  }
  // The bytes written, for the benchmark's bytes a page.
  std::string bytes = std::to_string(static_cast<long long>(bench::HojasDesnudas().imprimir(documentos, carpeta)));
  std::fputs((bytes + "\n").c_str(), stdout);
  return 0;
}
