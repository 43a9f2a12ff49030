// Start of the main program to its first window, the MDI main window, beside a
// bare Qt MDI window, in the same run: each iteration starts both, and each
// ends as soon as its event loop has shown the window. The main program runs
// from a copy of the program folder, with its own configuration folder. The
// counter "libraries" is the number of shared objects the dynamic loader maps
// for the program.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

extern char** environ;

namespace {

int run(const std::string& program, const std::vector<std::string>& extraEnv, std::string* out = nullptr) {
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
    if (pipe(pipefd) != 0) return -1;
    posix_spawn_file_actions_adddup2(&actions, pipefd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipefd[0]);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", 0, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 1, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, prog.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (out) {
    close(pipefd[1]);
    char buf[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buf, sizeof buf)) > 0) out->append(buf, static_cast<size_t>(n));
    close(pipefd[0]);
  }
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `ldd` lists: the loader prints the objects it maps and stops.
double librariesOf(const std::string& program) {
  std::string out;
  run(program, {"LD_TRACE_LOADED_OBJECTS=1"}, &out);
  double n = 0;
  for (char c : out) n += c == '\n';
  return n;
}

using Clock = std::chrono::steady_clock;

double secondsOf(const std::string& program, const std::vector<std::string>& env, bool& ok) {
  auto t0 = Clock::now();
  ok = run(program, env) == 0 && ok;
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// A copy of the program folder in a temporary folder, made once.
struct Copia {
  std::filesystem::path base, programa, config;
  Copia() {
    base = std::filesystem::temp_directory_path() / ("orvane_bench_" + std::to_string(getpid()));
    programa = base / "programa";
    config = base / "config";
    std::filesystem::create_directories(config);
    std::filesystem::copy(std::filesystem::path(ORVANE_MAIN_PROGRAM).parent_path(), programa,
                          std::filesystem::copy_options::recursive);
  }
  ~Copia() {
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
};

// Each iteration starts the bare MDI window and the main program one after
// the other, so both see the same machine load; the ratio is of their medians.
void BM_StartUpToMdiWindow(benchmark::State& state) {
  static Copia copia;
  const std::string programa = (copia.programa / std::filesystem::path(ORVANE_MAIN_PROGRAM).filename()).string();
  const std::vector<std::string> env = {"ORVANE_QUIT_AFTER_MS=0", "XDG_CONFIG_HOME=" + copia.config.string()};
  std::vector<double> bare, ours;
  bool ok = true;
  for (auto _ : state) {
    bare.push_back(secondsOf(ORVANE_BARE_MDI, {}, ok));
    ours.push_back(secondsOf(programa, env, ok));
  }
  if (!ok) {
    state.SkipWithError("a program did not end cleanly");
    return;
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  double b = median(bare), o = median(ours);
  state.counters["bare_mdi_ms"] = b * 1e3;
  state.counters["orvane_ms"] = o * 1e3;
  state.counters["ratio"] = o / b;
  state.counters["bare_libs"] = librariesOf(ORVANE_BARE_MDI);
  state.counters["orvane_libs"] = librariesOf(programa);
}
BENCHMARK(BM_StartUpToMdiWindow)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
