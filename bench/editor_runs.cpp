// Whole-process runs of the line editor against GNU ed on a generated
// 32,767-line picture script, both given the same input: wall and CPU time
// (user + system) of the best run, and the peak resident memory.
//
// A child's peak counts what it had of this process when it was made, so
// this process never holds the large texts: they are written to files, which
// the children read as their standard input.
//
//   editor_runs MOVRA [ED] [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// About 40 bytes a line, picture commands with varying numbers.
void write_script(std::FILE* out, int lines) {
    static const char* const shapes[] = {
        "PSETA (%d,%d) LINER (%d,%d) (%d,-%d)\n",  "SARCL (%d,%d) (%d,%d) (%d,%d)\n",
        "RECTLA (%d,%d) (%d,%d) POINTR (%d,%d)\n", "POLYL (%d,%d) (%d,%d) (%d,%d) (%d,0)\n",
        "LINEA (%d,%d) (%d,%d) SETCOLOR %d,%d\n",  "PSETR (%d,%d) LINER (%d,%d) (%d,%d)\n",
    };
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 256);
    };
    for (int i = 0; i < lines; ++i) {
        int a = next(), b = next(), c = next(), d = next(), e = next(), f = next(), g = next();
        std::fprintf(out, shapes[i % 6], a, b, c, d, e, f, g);
    }
}

// A file of its own in /tmp, written by write; removed when the run ends.
struct TempFile {
    std::string path;
    template <typename Write>
    explicit TempFile(const char* name, Write write) : path(std::string("/tmp/") + name) {
        path += "_XXXXXX";
        int fd = mkstemp(path.data());
        std::FILE* file = fd < 0 ? nullptr : fdopen(fd, "wb");
        if (!file) std::exit(2);
        write(file);
        if (std::fclose(file) != 0) std::exit(2);
    }
    ~TempFile() { unlink(path.c_str()); }
};

struct Result {
    double seconds;     // wall
    double cpu_seconds; // user + system
    long peak_kb;
    bool ok;
};

double cpu_of(const rusage& usage) {
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs argv with the file input as its standard input, its output discarded.
Result run(const std::vector<std::string>& argv, const std::string& input) {
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.c_str(), O_RDONLY), out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, cpu_of(usage), usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// The best of several runs.
Result best(const std::vector<std::string>& argv, const std::string& input, int repeats) {
    Result result = run(argv, input);
    for (int i = 1; i < repeats; ++i) {
        Result r = run(argv, input);
        result.seconds = std::min(result.seconds, r.seconds);
        result.cpu_seconds = std::min(result.cpu_seconds, r.cpu_seconds);
        result.peak_kb = std::max(result.peak_kb, r.peak_kb);
        result.ok = result.ok && r.ok;
    }
    return result;
}

bool all_ok = true;

void report(const char* name, const Result& m, const Result* e) {
    auto mb = [](long kb) { return static_cast<double>(kb) / 1024.0; };
    if (e)
        std::printf("%-40s %9.4f %9.4f %6.2f %9.4f %9.4f %6.2f %8.2f %8.2f", name, m.seconds,
                    e->seconds, m.seconds / e->seconds, m.cpu_seconds, e->cpu_seconds,
                    m.cpu_seconds / e->cpu_seconds, mb(m.peak_kb), mb(e->peak_kb));
    else
        std::printf("%-40s %9.4f %9s %6s %9.4f %9s %6s %8.2f", name, m.seconds, "", "",
                    m.cpu_seconds, "", "", mb(m.peak_kb));
    const bool ok = m.ok && (!e || e->ok);
    std::printf("%s\n", ok ? "" : "  (failed)");
    all_ok = all_ok && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: editor_runs MOVRA [ED] [REPEATS]\n");
        return 2;
    }
    std::string movra = argv[1];
    std::string ed = argc > 2 ? argv[2] : "ed";
    int repeats = argc > 3 ? std::atoi(argv[3]) : 3;
    std::printf("%-40s %9s %9s %6s %9s %9s %6s %8s %8s\n", "run (32,767 lines)", "movra s", "ed s",
                "ratio", "movra cpu", "ed cpu", "ratio", "movra MB", "ed MB");
    // Starting on a file and quitting: the whole process, start-up included,
    // so the best of more runs; an empty file is start-up alone.
    const TempFile empty("editor_runs_empty", [](std::FILE*) {});
    const TempFile script("editor_runs_script", [](std::FILE* f) { write_script(f, 32767); });
    const TempFile quit("editor_runs_quit", [](std::FILE* f) { std::fputs("q\n", f); });
    const int start_repeats = std::max(repeats, 200);
    const Result m_empty = best({movra, empty.path}, quit.path, start_repeats);
    const Result e_empty = best({ed, "-s", empty.path}, quit.path, start_repeats);
    report("start on an empty file, quit", m_empty, &e_empty);
    const Result m_start = best({movra, script.path}, quit.path, start_repeats / 10);
    const Result e_start = best({ed, "-s", script.path}, quit.path, start_repeats / 10);
    report("start on the file, quit", m_start, &e_start);
    struct Work {
        const char* name;
        const char* command;
    } const works[] = {
        {"load only", ""},
        {"(a) g/LINER/s/LINER/LINEA/", "g/LINER/s/LINER/LINEA/\n"},
        {"(b) g/./m0", "g/./m0\n"},
        {"(c) 1,$s/\\([0-9]*\\),\\([0-9]*\\)/\\2,\\1/g",
         "1,$s/\\([0-9]*\\),\\([0-9]*\\)/\\2,\\1/g\n"},
        {"(d) v/POLY/d", "v/POLY/d\n"},
    };
    for (const Work& w : works) {
        // The script typed in after "a", the command, and the quit.
        auto input = [&](const char* quit_text) {
            return [&w, quit_text](std::FILE* f) {
                std::fputs("a\n", f);
                write_script(f, 32767);
                std::fprintf(f, ".\n%s%s", w.command, quit_text);
            };
        };
        const TempFile for_movra("editor_runs_movra", input("q\ny\n"));
        const TempFile for_ed("editor_runs_ed", input("Q\n"));
        const Result m = best({movra, "-"}, for_movra.path, repeats);
        const Result e = best({ed, "-s"}, for_ed.path, repeats);
        report(w.name, m, &e);
    }
    // Scripted window input holds its events for the whole run: a text
    // event of 1 MB must cost about its size.
    const TempFile events("editor_runs_events", [](std::FILE* f) {
        std::fputs("text ", f);
        for (int i = 0; i < 1 << 20; ++i) std::fputc('x', f);
        std::fputc('\n', f);
    });
    const TempFile xc("editor_runs_xc", [](std::FILE* f) { std::fputs("xc\n", f); });
    setenv("MOVRA_DISPLAY", "headless", 1);
    setenv("MOVRA_EVENTS", events.path.c_str(), 1);
    report("headless, a 1 MB text event", run({movra, "-"}, xc.path), nullptr);
    unsetenv("MOVRA_EVENTS");
    unsetenv("MOVRA_DISPLAY");
    return all_ok ? 0 : 1;
}
