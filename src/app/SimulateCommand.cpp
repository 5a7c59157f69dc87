/*
 * Plays one seed in this process, or runs one child process per seed and merges their detail CSVs
 * into a report. Run checks the request first, because Single and Sweep rely on its limits, then
 * picks one of the two by the number of runs. A sweep's child is this same command with one run:
 * it prints "@progress" lines on standard error, which the parent reads through a pipe, and leaves
 * its CSVs in its own seed folder. The exit code carries the result from child to parent: 0 won
 * through, 3 stalled but with its files written, anything else failed.
 */
#include "app/SimulateCommand.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/ReportCommand.h"
#include "app/SimulationProgress.h"
#include "app/SimulationRecord.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that children get the
// parent's environment.
extern char** environ;

namespace ostrel {

namespace fs = std::filesystem;

namespace {

int Refuse(const std::string& why) {
    std::cerr << "ostrel simulate: " << why << "\n";
    return 2;
}

// A failed open or write leaves the stream in a failed state, so the one test after the flush
// covers every step.
bool WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

std::string Fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Text wider than the column comes back uncut: a long number pushes its row to the right but loses
// no digits.
std::string PadLeft(const std::string& text, size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Prints one row per record and the totals. A stalled level shows "stall" and "-" in place of win
// time and survivors; its lost battles and purchases still count in the totals, but it is left out
// of the levels won.
void PrintTable(const SimulationOutcome& outcome, double wallSeconds) {
    std::cout << "level  attempts  units bought  win s  survivors\n";
    int attempts = 0, bought = 0;
    for (const SimulationRecord& r : outcome.records) {
        attempts += r.attempts;
        bought += r.unitsBought;
        std::cout << PadLeft(std::to_string(r.level), 5) << PadLeft(std::to_string(r.attempts), 10)
                  << PadLeft(std::to_string(r.unitsBought), 14)
                  << PadLeft(r.stalled ? std::string("stall") : Fixed(r.winSeconds), 7)
                  << PadLeft(r.stalled ? std::string("-") : std::to_string(r.survivors), 11) << "\n";
    }
    int won = static_cast<int>(std::count_if(outcome.records.begin(), outcome.records.end(),
                                             [](const SimulationRecord& r) { return !r.stalled; }));
    // Game seconds per wall second: 3600 s of game time in 12 s gives 300.00. A wall time of zero
    // gives 0 rather than a division by zero.
    double speed = wallSeconds > 0 ? outcome.gameSeconds / wallSeconds : 0;
    std::cout << "total: " << won << " levels won, " << attempts << " battles lost, " << bought
              << " units bought, " << outcome.battles << " battles, " << Fixed(outcome.gameSeconds)
              << " s of game time in " << Fixed(wallSeconds) << " s (" << Fixed(speed)
              << " game s per wall s)\n";
}

std::string RunDir(unsigned seed) {
    return "seed-" + std::to_string(seed);
}

// One child of a sweep: its process, its standard error and what it last said.
struct Child {
    unsigned seed = 0;
    pid_t pid = -1;
    // Read end of the child's pipe; -1 before the start and after the close, which is how Sweep's
    // poll loop tells the children it still has to listen to.
    int errFd = -1;
    std::string pending;  // a line not yet ended
    std::string messages; // what it said that is not progress
    double fraction = 0;
    int battles = 0;
    double gameSeconds = 0;
    // Stays -1 until the child has been waited for or could not be started; from 0 up, the
    // progress display counts the run as complete.
    int exitCode = -1;
};

// Starts the program in args[0] with its standard error on a pipe and its standard output
// discarded. On success child.pid and child.errFd are set and the caller must close the one and
// wait for the other; on failure both pipe ends are closed here and errFd stays -1.
bool Spawn(Child& child, const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    // The child needs neither original pipe end once the write end has been duplicated onto its
    // standard error.
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    // The pointers lead into the strings of args, which therefore must stay alive and unchanged
    // until posix_spawn returns.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int rc = posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copy of the write end, or reading the pipe would never reach end
    // of file after the child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        return false;
    }
    child.errFd = fds[0];
    return true;
}

// Takes in one line from a child. "@progress 1 11 51 30 812.50" matches all five numbers and gives
// a fraction of 10 / 50 = 0.2, 30 battles and 812.5 game seconds; a line that does not match in
// full is kept as a message, for Sweep to print if the run ends with a code other than 0.
void Hear(Child& child, const std::string& line) {
    int start = 0, level = 0, to = 0, battles = 0;
    double seconds = 0;
    if (std::sscanf(line.c_str(), "@progress %d %d %d %d %lf", &start, &level, &to, &battles, &seconds) ==
        5) {
        // A run whose goal is not above its start level has no span to divide by and counts as
        // complete.
        child.fraction = to > start ? std::clamp(double(level - start) / (to - start), 0.0, 1.0) : 1.0;
        child.battles = battles;
        child.gameSeconds = seconds;
    } else {
        child.messages += line + "\n";
    }
}

} // namespace

std::string SimulateCommand::Check(const SimulateRequest& request) {
    if (request.run.toLevel < 0 || request.run.toLevel > MAX_LEVEL)
        return "--to " + std::to_string(request.run.toLevel) + " is not a level from 0 to " +
               std::to_string(MAX_LEVEL);
    if (request.runs < 1 || request.runs > MAX_RUNS)
        return "--runs " + std::to_string(request.runs) + " is not a count from 1 to " +
               std::to_string(MAX_RUNS);
    // Zero passes, since Sweep takes it as the number of cores.
    if (request.jobs < 0 || request.jobs > 1024)
        return "--jobs " + std::to_string(request.jobs) + " is not from 1 to 1024";
    // The sum is made in 64 bits so that it cannot wrap: seed 4294967295 is accepted with one run,
    // but with two the last seed would be 4294967296 and is refused.
    if (static_cast<unsigned long long>(request.run.seed) + request.runs - 1 > 0xffffffffull)
        return "--seed " + std::to_string(request.run.seed) + " with --runs " + std::to_string(request.runs) +
               " goes past the last seed";
    if (request.run.inPlace && !request.run.dataDir) return "--in-place needs --data-dir";
    if (request.run.inPlace && request.runs > 1)
        return "--in-place plays on one folder, so it takes one run only";
    std::error_code ec;
    for (const fs::path& patch : request.run.overrides)
        if (!fs::is_regular_file(patch, ec)) return "--override " + patch.string() + " is not a file";
    // A folder that does not exist yet passes, because Single and Sweep create it.
    if (fs::exists(request.outDir, ec) && !fs::is_directory(request.outDir, ec))
        return "--out " + request.outDir.string() + " is not a folder";
    return {};
}

int SimulateCommand::Run(const SimulateRequest& request) {
    if (std::string error = Check(request); !error.empty()) return Refuse(error);
    return request.runs > 1 ? Sweep(request) : Single(request);
}

// Plays the run, writes its files, then prints the table. A stalled run also gets its files and
// table before 3 is returned, because a sweep's parent merges that detail CSV; a refused run
// writes nothing.
int SimulateCommand::Single(const SimulateRequest& request) {
    // With progress lines the bar is muted, as the parent parses this stream, but the object still
    // measures the wall time.
    SimulationProgress progress(stderr, request.quiet || request.progressLines);
    SimulationOutcome outcome = SimulationRun::Run(request.run, [&](const SimulationTick& tick) {
        if (request.progressLines) {
            std::fprintf(stderr, "@progress %d %d %d %d %.2f\n", tick.startLevel, tick.level, tick.toLevel,
                         tick.battles, tick.gameSeconds);
            // The parent shows each line as it arrives, so none may wait in a buffer.
            std::fflush(stderr);
            return;
        }
        SimulationStatus status;
        int span = tick.toLevel - tick.startLevel;
        status.fraction = span > 0 ? double(tick.level - tick.startLevel) / span : 1.0;
        status.reached = "level " + std::to_string(tick.level) + " of " + std::to_string(tick.toLevel);
        status.battles = tick.battles;
        status.gameSeconds = tick.gameSeconds;
        progress.Show(status, tick.levelWon);
    });
    progress.Finish();
    double wall = progress.WallSeconds();
    if (outcome.exitCode == 2) return Refuse(outcome.error);

    std::error_code ec;
    fs::create_directories(request.outDir, ec);
    if (!WriteFile(request.outDir / SimulationDetailCsv::FILE_NAME,
                   SimulationDetailCsv::Format(outcome.records)))
        return Refuse("cannot write into " + request.outDir.string());
    // The text is empty when the run did not finish, and then no SimulationData.csv is written.
    if (!outcome.csv.empty()) {
        fs::path csv = request.outDir / "SimulationData.csv";
        // An in-place run may have its data folder as output folder too. The file is then already
        // where it belongs and is not written over; if the comparison fails, as when csv does not
        // exist yet, same is false and the file is written. Check has made sure that dataDir is
        // set here.
        bool same =
            request.run.inPlace && fs::equivalent(csv, *request.run.dataDir / "SimulationData.csv", ec);
        if (!same && !WriteFile(csv, outcome.csv)) return Refuse("cannot write " + csv.string());
    }
    if (!request.quiet) PrintTable(outcome, wall);
    if (outcome.exitCode == 3) {
        std::cerr << "ostrel simulate: stall (seed " << request.run.seed << "): " << outcome.error << "\n";
        return 3;
    }
    return 0;
}

// Keeps up to jobs children running, reads their standard error until each one ends, then merges
// the detail CSVs. A single failed run refuses the whole sweep without a report; stalled runs are
// merged and turn the result into 3.
int SimulateCommand::Sweep(const SimulateRequest& request) {
    std::error_code ec;
    fs::path program = request.program.empty() ? fs::read_symlink("/proc/self/exe", ec) : request.program;
    if (ec) return Refuse("cannot find this program to run the sweep's processes: " + ec.message());
    fs::create_directories(request.outDir, ec);
    if (!fs::is_directory(request.outDir, ec)) return Refuse("cannot make --out " + request.outDir.string());
    // hardware_concurrency may return 0 when it cannot tell, hence the lower bound of one process.
    int jobs = request.jobs > 0 ? request.jobs : std::max(1u, std::thread::hardware_concurrency());

    std::vector<Child> children(request.runs);
    for (int i = 0; i < request.runs; ++i)
        children[i].seed = request.run.seed + i;
    // Builds a child's command line. The program path comes first because Spawn starts args[0],
    // and each child gets its own output folder, such as "seed-7", so that runs do not overwrite
    // each other's files. In-place play is not passed on, as Check refuses it for more than one
    // run.
    auto argsOf = [&](const Child& child) {
        std::vector<std::string> args = {program.string()};
        if (request.run.contentDir) args.insert(args.end(), {"--content", request.run.contentDir->string()});
        args.insert(args.end(),
                    {"simulate", "--seed", std::to_string(child.seed), "--to",
                     std::to_string(request.run.toLevel), "--scene", request.run.scene, "--out",
                     (request.outDir / RunDir(child.seed)).string(), "--quiet", "--progress-lines"});
        if (request.run.dataDir) args.insert(args.end(), {"--data-dir", request.run.dataDir->string()});
        for (const fs::path& patch : request.run.overrides)
            args.insert(args.end(), {"--override", fs::absolute(patch).string()});
        return args;
    };

    SimulationProgress progress(stderr, request.quiet);
    size_t next = 0;
    int running = 0, done = 0;
    auto show = [&](bool newLine) {
        SimulationStatus status;
        for (const Child& c : children) {
            // Every run weighs the same: with four runs, one ended and one half way, the bar
            // stands at 0.25 + 0.125 = 0.375.
            status.fraction += (c.exitCode >= 0 ? 1.0 : c.fraction) / children.size();
            status.battles += c.battles;
            status.gameSeconds += c.gameSeconds;
        }
        status.reached = std::to_string(done) + " of " + std::to_string(children.size()) + " runs done";
        progress.Show(status, newLine);
    };
    while (done < static_cast<int>(children.size())) {
        while (running < jobs && next < children.size()) {
            Child& child = children[next++];
            // A child that cannot start counts as done with code 2 at once, without having taken a
            // job slot, so the loop goes on to the next seed.
            if (!Spawn(child, argsOf(child))) {
                child.exitCode = 2;
                child.messages = "cannot start " + program.string() + ": " + std::strerror(errno) + "\n";
                ++done;
                continue;
            }
            ++running;
        }
        // Rebuilt on each pass, since children start and end in between; owners[i] is the child
        // behind fds[i].
        std::vector<pollfd> fds;
        std::vector<Child*> owners;
        for (Child& c : children)
            if (c.errFd >= 0) {
                fds.push_back({c.errFd, POLLIN, 0});
                owners.push_back(&c);
            }
        // Nothing is open only when every start has failed, and the outer loop then ends without a
        // wait in poll.
        if (fds.empty()) continue;
        // The wait ends after half a second at the latest, so the display below moves on even
        // while the children are silent. An interrupted poll is no error: no revents are set and
        // the next pass polls again.
        if (poll(fds.data(), fds.size(), 500) < 0 && errno != EINTR) return Refuse("poll failed");
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = *owners[i];
            char buffer[4096];
            ssize_t n = read(c.errFd, buffer, sizeof buffer);
            if (n > 0) {
                c.pending.append(buffer, n);
                // A read may end in the middle of a line, so only text up to a line feed is handed
                // on and the rest waits in pending for the next read.
                for (size_t end; (end = c.pending.find('\n')) != std::string::npos;) {
                    Hear(c, c.pending.substr(0, end));
                    c.pending.erase(0, end + 1);
                }
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            // End of file or a read error: the child has closed its standard error. Any last line
            // without a line feed is still heard, then the wait collects the exit code and leaves
            // no zombie behind.
            close(c.errFd);
            c.errFd = -1;
            if (!c.pending.empty()) Hear(c, c.pending);
            int status = 0;
            waitpid(c.pid, &status, 0);
            // A child ended by a signal gets 128 plus its number, as in a shell: signal 9 gives
            // 137, which counts as a failed run below.
            c.exitCode =
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            --running;
            ++done;
            show(true);
        }
        show(false);
    }
    progress.Finish();

    int refused = 0, stalled = 0;
    std::vector<fs::path> details;
    for (const Child& c : children) {
        if (c.exitCode == 0 || c.exitCode == 3)
            details.push_back(request.outDir / RunDir(c.seed) / SimulationDetailCsv::FILE_NAME);
        if (c.exitCode == 3) ++stalled;
        if (c.exitCode != 0 && c.exitCode != 3) ++refused;
        if (c.exitCode != 0) {
            std::string said =
                c.messages.empty() ? "exit code " + std::to_string(c.exitCode) + "\n" : c.messages;
            std::cerr << "seed " << c.seed << ": " << said;
        }
    }
    if (refused > 0)
        return Refuse(std::to_string(refused) + " of " + std::to_string(children.size()) + " runs failed");
    // No target is named, so the report looks for the one in the content folder.
    int reported = ReportCommand::Run(details, request.outDir, request.quiet, {}, request.run.contentDir);
    if (reported != 0) return reported;
    if (stalled > 0) {
        std::cerr << "ostrel simulate: " << stalled << " of " << children.size() << " runs stalled\n";
        return 3;
    }
    return 0;
}

} // namespace ostrel
