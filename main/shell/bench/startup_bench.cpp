// Start of the main program to its first window, the MDI main window, beside a
// bare Qt MDI window, paired in one loop: each round starts both (the order
// swapped every round), and each ends as soon as its event loop has shown the
// window. The main program runs from a copy of the program folder whose first
// run is done, with its own configuration folder. Every run is bounded: one
// that has not ended within the bound (a dialog or box waiting for an answer)
// is killed and fails the benchmark. Counters: the medians of both and of the
// per-round ratios, the peak memory of each (KB), and the shared objects the
// dynamic loader maps for each at its start.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "paired.h"

extern char** environ;

namespace {

constexpr int kBoundMs = 30000;

struct Salida {
  bool ok = false;
  std::string fallo;  // why the run failed, for the benchmark's error
  long peakKb = 0;
};

// Runs the program to its end, or kills it once the bound has passed.
Salida run(const std::string& program, const std::vector<std::string>& extraEnv, std::string* out = nullptr) {
  Salida s;
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) envs.emplace_back(*e);
  envs.emplace_back("QT_QPA_PLATFORM=offscreen");
  for (const auto& e : extraEnv) envs.push_back(e);
  std::vector<char*> envp;
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string prog = program;
  char* argv[] = {prog.data(), nullptr};

  int pipefd[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (out) {
    if (pipe2(pipefd, O_CLOEXEC) != 0) {
      s.fallo = "no pipe";
      return s;
    }
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (out) close(pipefd[1]);
  if (rc != 0) {
    if (out) close(pipefd[0]);
    s.fallo = program + " could not be started";
    return s;
  }
  // The child's end, or the pipe's, is awaited with the bound left.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBoundMs);
  bool terminado = false, vencido = false;
  while (!terminado && !vencido) {
    const auto queda =
        std::chrono::duration_cast<std::chrono::milliseconds>(limite - std::chrono::steady_clock::now()).count();
    if (queda <= 0) {
      vencido = true;
      break;
    }
    pollfd fds[2] = {{pidfd, POLLIN, 0}, {out ? pipefd[0] : -1, POLLIN, 0}};
    if (poll(fds, 2, static_cast<int>(queda)) < 0) continue;
    if (out && (fds[1].revents & (POLLIN | POLLHUP))) {
      char buf[4096];
      const ssize_t n = read(pipefd[0], buf, sizeof buf);
      if (n > 0) out->append(buf, static_cast<size_t>(n));
      else fds[1].fd = -1;
    }
    if (fds[0].revents & POLLIN) terminado = true;
  }
  if (vencido) kill(pid, SIGKILL);
  int status = 0;
  rusage uso{};
  wait4(pid, &status, 0, &uso);
  if (pidfd >= 0) close(pidfd);
  if (out) {
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out->append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
  }
  s.peakKb = uso.ru_maxrss;
  if (vencido) {
    s.fallo = program + " did not show its window and end within " + std::to_string(kBoundMs / 1000) +
              " s (a dialog or box waiting?): killed";
  } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    s.fallo = program + " did not end cleanly (status " + std::to_string(status) + ")";
  } else {
    s.ok = true;
  }
  return s;
}

// What `ldd` lists: the loader prints the objects it maps and stops.
double librariesOf(const std::string& program) {
  std::string out;
  run(program, {"LD_TRACE_LOADED_OBJECTS=1"}, &out);
  double n = 0;
  for (char c : out) n += c == '\n';
  return n;
}

// The program INI as a finished first start leaves it: "PrimeraVez" = "N" in
// section "Instalacion", the rest kept, line ends as they were.
bool marcarPrimeraVezHecha(const std::filesystem::path& ini) {
  std::ifstream in(ini, std::ios::binary);
  if (!in) return false;
  std::stringstream todo;
  todo << in.rdbuf();
  std::string texto = todo.str(), linea, salida;
  const std::string fin = texto.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::istringstream lineas(texto);
  bool enSeccion = false, escrita = false;
  auto clave = [](const std::string& l, const char* k) {
    const std::size_t n = std::char_traits<char>::length(k);
    if (l.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(l[i])) != std::tolower(static_cast<unsigned char>(k[i])))
        return false;
    return true;
  };
  while (std::getline(lineas, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    if (!linea.empty() && linea.front() == '[') {
      if (enSeccion && !escrita) salida += "PrimeraVez=N" + fin, escrita = true;
      enSeccion = clave(linea, "[Instalacion]");
    } else if (enSeccion && clave(linea, "PrimeraVez=")) {
      linea = "PrimeraVez=N";
      escrita = true;
    }
    salida += linea + fin;
  }
  if (!escrita) salida += (enSeccion ? "" : "[Instalacion]" + fin) + "PrimeraVez=N" + fin;
  std::ofstream o(ini, std::ios::binary | std::ios::trunc);
  o << salida;
  o.close();
  return static_cast<bool>(o);
}

// A copy of the program folder in a temporary folder, made once, its first
// run done, so the program goes straight to its main window.
struct Copia {
  std::filesystem::path base, programa, config, cajas;
  bool lista = false;
  Copia() {
    base = std::filesystem::temp_directory_path() / ("orvane_bench_" + std::to_string(getpid()));
    programa = base / "programa";
    config = base / "config";
    cajas = base / "cajas.log";
    std::error_code ec;
    std::filesystem::create_directories(config, ec);
    std::filesystem::copy(std::filesystem::path(ORVANE_MAIN_PROGRAM).parent_path(), programa,
                          std::filesystem::copy_options::recursive, ec);
    // The INI is found as the program finds it, without regard to case.
    auto minusculas = [](std::string t) {
      for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return t;
    };
    const std::string nombre = minusculas(std::filesystem::path(ORVANE_MAIN_PROGRAM).filename().string() + ".ini");
    std::filesystem::path ini = programa / nombre;
    for (const auto& e : std::filesystem::directory_iterator(programa, ec))
      if (minusculas(e.path().filename().string()) == nombre) ini = e.path();
    lista = !ec && marcarPrimeraVezHecha(ini);
  }
  ~Copia() {
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
  // The first box the program showed, empty when none.
  std::string primeraCaja() const {
    std::ifstream in(cajas);
    std::string l;
    std::getline(in, l);
    return l;
  }
};

void BM_StartUpToMdiWindow(benchmark::State& state) {
  static Copia copia;
  if (!copia.lista) {
    state.SkipWithError("the program folder could not be copied with its first run done");
    return;
  }
  const std::string programa = (copia.programa / std::filesystem::path(ORVANE_MAIN_PROGRAM).filename()).string();
  // A box is recorded and answered, never waited for: one shown fails the run.
  const std::vector<std::string> env = {"ORVANE_QUIT_AFTER_MS=0", "XDG_CONFIG_HOME=" + copia.config.string(),
                                        "ORVANE_BOX_LOG=" + copia.cajas.string()};
  std::string fallo;
  std::vector<double> picoNuestro, picoAncla;
  auto uno = [&](const std::string& p, const std::vector<std::string>& e, std::vector<double>& pico) {
    if (!fallo.empty()) return;
    const Salida s = run(p, e);
    if (!s.ok) fallo = s.fallo;
    pico.push_back(static_cast<double>(s.peakKb));
  };
  bench::paired(
      state, "a bare Qt MDI window (bare_mdi)", 1, [&] { uno(programa, env, picoNuestro); },
      [&] { uno(ORVANE_BARE_MDI, {}, picoAncla); });
  if (fallo.empty() && !copia.primeraCaja().empty()) fallo = "the program showed a box: " + copia.primeraCaja();
  if (!fallo.empty()) {
    state.SkipWithError(fallo.c_str());
    return;
  }
  state.counters["ours_peak_kb"] = bench::median(picoNuestro);
  state.counters["anchor_peak_kb"] = bench::median(picoAncla);
  state.counters["ours_libs"] = librariesOf(programa);
  state.counters["anchor_libs"] = librariesOf(ORVANE_BARE_MDI);
}
BENCHMARK(BM_StartUpToMdiWindow)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
