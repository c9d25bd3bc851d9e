// The whole quellix-cli process on the 250-system example: start-up, settings, reading the file,
// estimating every system and writing the JSON text, as a user's run costs it. Each iteration
// starts the built binary and takes its CPU time (user + system) and peak resident memory from
// the kernel's accounting of that child.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    bool succeeded = false;
    double cpuSeconds = 0;
    long peakKiloBytes = 0;
};

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
}

// Runs `args` with standard output and error thrown away. The peak memory the kernel reports for
// an exec'd child is at least what this process held when it started the child, so this process
// is kept small (nothing is loaded here that the figure would have to carry).
ChildRun runChild(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0)
        if (errno != EINTR)
            return {};
    ChildRun run;
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakKiloBytes = usage.ru_maxrss;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The benchmark's time is the child's CPU time; the counters give its median and the largest peak
// memory of any run.
void BM_CliEstimateJson250Systems(benchmark::State& state) {
    const std::string project = std::string(QUELLIX_EXAMPLES_DIR) + "/stress-250-systems.QLXProj";
    std::vector<double> cpuSeconds;
    long peakKiloBytes = 0;
    for (auto _ : state) {
        const ChildRun run = runChild({QUELLIX_CLI_BINARY, "estimate", project, "--json"});
        if (!run.succeeded) {
            state.SkipWithError("quellix-cli estimate --json did not run to a successful end");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
        cpuSeconds.push_back(run.cpuSeconds);
        peakKiloBytes = std::max(peakKiloBytes, run.peakKiloBytes);
    }
    state.counters["cpu_ms_median"] = median(cpuSeconds) * 1e3;
    state.counters["peak_rss_MB"] = static_cast<double>(peakKiloBytes) / 1024.0;
}
BENCHMARK(BM_CliEstimateJson250Systems)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
