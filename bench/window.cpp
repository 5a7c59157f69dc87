// What the game's window costs beside the least a window costs: `ostrel play` and the empty window
// (bench/window/EmptyWindow.cpp) started in turn, each a fresh process, timed from the start of the process
// to its "first frame" line (printed once its first frame is swapped onto the screen) and measured for
// its peak memory (the child's maximum resident set, from wait4); then the frame times `ostrel play
// --bench` reports. Both run on the same display: DISPLAY when set, else one Xvfb server that xvfb-run
// starts for this whole program. With neither, every figure is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace ostrel {
namespace {

constexpr int RUNS = 11;      // measured runs of each program, alternating
constexpr int BENCH_RUNS = 3; // runs of ostrel play --bench
constexpr int TIMEOUT_MS = 120000;
constexpr const char* SIZE = "540x960";
constexpr const char* FIRST_FRAME = "first frame\n";
// Set in the copy of this program that runs under xvfb-run, so that it does not start another.
constexpr const char* UNDER_XVFB = "OSTREL_BENCH_UNDER_XVFB";

std::filesystem::path ContentDir() {
    const char* dir = std::getenv("OSTREL_CONTENT_DIR");
    return dir ? std::filesystem::path(dir) : std::filesystem::path(OSTREL_SOURCE_DIR) / "content";
}

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

std::optional<std::filesystem::path> OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= folders.size();) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::filesystem::path candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return std::nullopt;
}

// One run of a program: when its first frame showed and when it ended (seconds from its start), its peak
// resident memory, its exit status and what it printed.
struct ChildRun {
    double firstFrame = -1;
    double exited = -1;
    double peakMb = 0;
    int status = -1;
    std::string out;
    bool Ok() const { return firstFrame >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }
};

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs `args` with its standard output read here (standard error stays this program's) and waits for it.
ChildRun Run(const std::vector<std::string>& args) {
    ChildRun run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return run;
    }
    char buffer[4096];
    for (;;) {
        pollfd waiting{fds[0], POLLIN, 0};
        if (poll(&waiting, 1, TIMEOUT_MS) <= 0) {
            kill(pid, SIGKILL); // hung: no figure from it
            break;
        }
        ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        run.out.append(buffer, static_cast<size_t>(got));
        if (run.firstFrame < 0 && run.out.find(FIRST_FRAME) != std::string::npos)
            run.firstFrame = Since(start);
    }
    close(fds[0]);
    rusage usage{};
    if (wait4(pid, &run.status, 0, &usage) == pid) {
        run.exited = Since(start);
        run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    }
    return run;
}

// A fresh, empty data folder for one run of the game, removed with it.
class FreshFolder {
public:
    FreshFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostrel-bench-window-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~FreshFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

std::vector<std::string> Play(const FreshFolder& data, std::vector<std::string> extra) {
    std::vector<std::string> args{OSTREL_BINARY, "--content",  ContentDir().string(), "play", "--size", SIZE,
                                  "--mute",      "--data-dir", data.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

bool SkippedWithoutDisplay(benchmark::State& state) {
    if (HasDisplay()) return false;
    state.SkipWithError("skipped: no display (no DISPLAY and no xvfb-run)");
    for (auto _ : state) {
    }
    return true;
}

void BM_WindowStart(benchmark::State& state) {
    if (SkippedWithoutDisplay(state)) return;
    std::vector<double> emptyStart, emptyPeak, emptyExit, gameStart, gamePeak, gameExit;
    std::string failed;
    for (auto _ : state) {
        // One pair first, not counted: the programs' files come into the page cache.
        for (int i = -1; i < RUNS && failed.empty(); ++i) {
            ChildRun empty = Run({EMPTY_WINDOW_BINARY, SIZE});
            FreshFolder data;
            ChildRun game = Run(Play(data, {"--frames", "1", "--mark-first-frame"}));
            if (!empty.Ok()) failed = "the empty window did not show a frame";
            if (!game.Ok()) failed = "ostrel play did not show a frame";
            if (i < 0 || !failed.empty()) continue;
            emptyStart.push_back(empty.firstFrame);
            emptyPeak.push_back(empty.peakMb);
            emptyExit.push_back(empty.exited);
            gameStart.push_back(game.firstFrame);
            gamePeak.push_back(game.peakMb);
            gameExit.push_back(game.exited);
        }
    }
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    // Medians of each program's runs; the ratios are of the medians.
    state.counters["empty_start_s"] = Median(emptyStart);
    state.counters["empty_exit_s"] = Median(emptyExit);
    state.counters["empty_peak_mb"] = Median(emptyPeak);
    state.counters["ostrel_start_s"] = Median(gameStart);
    state.counters["ostrel_exit_s"] = Median(gameExit);
    state.counters["ostrel_peak_mb"] = Median(gamePeak);
    state.counters["start_ratio"] = Median(gameStart) / Median(emptyStart);
    state.counters["peak_ratio"] = Median(gamePeak) / Median(emptyPeak);
    state.counters["runs"] = RUNS;
}
BENCHMARK(BM_WindowStart)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_PlayBenchFrames(benchmark::State& state) {
    if (SkippedWithoutDisplay(state)) return;
    std::vector<double> means, p99s;
    std::string failed;
    for (auto _ : state) {
        for (int i = 0; i < BENCH_RUNS && failed.empty(); ++i) {
            FreshFolder data;
            ChildRun bench = Run(Play(data, {"--bench"}));
            size_t at = bench.out.find("\nframe ");
            double mean = 0, p99 = 0;
            if (!WIFEXITED(bench.status) || WEXITSTATUS(bench.status) != 0 || at == std::string::npos ||
                std::sscanf(bench.out.c_str() + at, "\nframe mean %lf ms p99 %lf ms", &mean, &p99) != 2) {
                failed = "ostrel play --bench printed no frame times";
                continue;
            }
            means.push_back(mean);
            p99s.push_back(p99);
        }
    }
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        return;
    }
    state.counters["frame_mean_ms"] = Median(means);
    state.counters["frame_p99_ms"] = Median(p99s);
    state.counters["runs"] = BENCH_RUNS;
}
BENCHMARK(BM_PlayBenchFrames)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// Without a display, this program runs again under xvfb-run (one Xvfb server for all its runs) and
// returns what that copy returns; true when it did. When xvfb-run is missing or fails, the figures here
// are skipped.
bool RanUnderXvfb(int argc, char** argv) {
    if (HasDisplay() || std::getenv(UNDER_XVFB)) return false;
    std::optional<std::filesystem::path> xvfbRun = OnPath("xvfb-run");
    if (!xvfbRun) return false;
    setenv(UNDER_XVFB, "1", 1);
    std::vector<std::string> args{xvfbRun->string(), "-a", "-s", "-screen 0 1280x1024x24",
                                  std::filesystem::read_symlink("/proc/self/exe").string()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    std::vector<char*> childArgv;
    for (const std::string& a : args)
        childArgv.push_back(const_cast<char*>(a.c_str()));
    childArgv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, childArgv[0], nullptr, nullptr, childArgv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_window: xvfb-run failed: the window figures are skipped\n");
        return false;
    }
    return true;
}

} // namespace
} // namespace ostrel

int main(int argc, char** argv) {
    if (ostrel::RanUnderXvfb(argc, argv)) return 0;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
