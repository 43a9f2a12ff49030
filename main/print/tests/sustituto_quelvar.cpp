// Stands in for the print module as ZIVEDI/quelvar: records how it was
// called and what the request files held, waits (for a file of the test's,
// when its order names one), then answers as the test's
// order file in its folder says (an errors file put in place by rename, an
// exit status, or death by a signal).
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string leer(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string valor(const std::string& texto, const std::string& clave) {
  std::string::size_type i = texto.find(clave + "=");
  if (i == std::string::npos) return "";
  i += clave.size() + 1;
  return texto.substr(i, texto.find_first_of("\r\n", i) - i);
}

std::string modo(const std::string& ruta) {
  struct stat st{};
  if (::stat(ruta.c_str(), &st) != 0) return "none";
  char buf[8];
  buf[0] = static_cast<char>('0' + ((st.st_mode >> 6) & 7));
  buf[1] = static_cast<char>('0' + ((st.st_mode >> 3) & 7));
  buf[2] = static_cast<char>('0' + (st.st_mode & 7));
  buf[3] = 0;
  return buf;
}

int numero(const std::string& s) {
  int n = 0;
  std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path carpeta = fs::read_symlink("/proc/self/exe").parent_path();
  const std::string orden = leer(carpeta / "orden.txt");
  std::ofstream llamada(carpeta / "llamada.txt", std::ios::binary);
  llamada << "argc=" << argc << "\n";
  for (int i = 1; i < argc; ++i) llamada << "arg=" << argv[i] << "\n";
  if (argc > 1) {
    const std::string parametros = leer(argv[1]);
    const std::string datos = valor(parametros, "FICHERODATOS");
    const std::string errores = valor(parametros, "FICHEROERRORES");
    llamada << "modo_carpeta=" << modo(fs::path(argv[1]).parent_path().string()) << "\n";
    llamada << "modo_parametros=" << modo(argv[1]) << "\nmodo_datos=" << modo(datos)
            << "\nmodo_errores=" << modo(errores) << "\n";
    std::ofstream(carpeta / "parametros.txt", std::ios::binary) << parametros;
    std::ofstream(carpeta / "datos.txt", std::ios::binary) << leer(datos);
    llamada.flush();
    // "esperar=<name>": goes on once the test has made that file in its folder.
    const std::string senal_fichero = valor(orden, "esperar");
    for (int i = 0; !senal_fichero.empty() && i < 500 && !fs::exists(carpeta / senal_fichero); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const fs::path respuesta = carpeta / "respuesta.txt";
    if (fs::exists(respuesta)) {
      fs::copy_file(respuesta, errores + ".nuevo", fs::copy_options::overwrite_existing);
      fs::rename(errores + ".nuevo", errores);
    }
  }
  llamada << "fin\n";
  llamada.close();
  const std::string senal = valor(orden, "senal");
  if (!senal.empty()) ::raise(numero(senal));
  const std::string estado = valor(orden, "estado");
  return estado.empty() ? 0 : numero(estado);
}
