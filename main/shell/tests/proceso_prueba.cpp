// A child for the process tests: writes its arguments, one a line, to the
// file named by the first; "DORMIR" waits half a second first, "ESPERAR"
// until the file "<first>.puerta" exists (20 s at most), "ABORTAR" dies by a
// signal.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

int main(int argc, char** argv) {
  if (argc < 2) return 1;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "DORMIR") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    if (std::strcmp(argv[i], "ESPERAR") == 0)
      for (int n = 0; n < 2000 && !std::ifstream(argv[1] + std::string(".puerta")); ++n)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (std::strcmp(argv[i], "ABORTAR") == 0) std::raise(SIGKILL);
  }
  std::ofstream out(argv[1] + std::string(".tmp"), std::ios::binary);
  for (int i = 2; i < argc; ++i) out << argv[i] << '\n';
  out.close();
  std::rename((argv[1] + std::string(".tmp")).c_str(), argv[1]);
  return 0;
}
