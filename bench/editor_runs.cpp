// Whole-process timings of the line editor against GNU ed on a generated
// 32,767-line picture script, both fed the same text through a pipe.
//
//   editor_runs MOVRA [ED] [REPEATS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// About 40 bytes a line, picture commands with varying numbers.
std::string generate_script(int lines) {
    // Each format takes six of the seven arguments passed, except the POLYL one, which takes all
    // seven; printf evaluates and ignores a surplus argument. A new shape may therefore use at
    // most seven %d and nothing else.
    static const char* const shapes[] = {
        "PSETA (%d,%d) LINER (%d,%d) (%d,-%d)\n",  "SARCL (%d,%d) (%d,%d) (%d,%d)\n",
        "RECTLA (%d,%d) (%d,%d) POINTR (%d,%d)\n", "POLYL (%d,%d) (%d,%d) (%d,%d) (%d,0)\n",
        "LINEA (%d,%d) (%d,%d) SETCOLOR %d,%d\n",  "PSETR (%d,%d) LINER (%d,%d) (%d,%d)\n",
    };
    std::string text;
    // The fixed seed makes each call with the same count return the same text, so both editors and
    // both uses in main work on equal input. The unsigned arithmetic wraps modulo 2^32 by
    // definition. The first draw is 54236 % 256 = 220, and results range from 0 to 255.
    unsigned seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 256);
    };
    char line[128];
    for (int i = 0; i < lines; ++i) {
        int a = next(), b = next(), c = next(), d = next(), e = next(), f = next(), g = next();
        std::snprintf(line, sizeof line, shapes[i % 6], a, b, c, d, e, f, g);
        text += line;
    }
    return text;
}

// The cost of one child process, or the merged figures of several from best(). peak_kb is
// ru_maxrss, which Linux gives in kilobytes; ok means a normal exit with status 0, so death by a
// signal counts as failure.
struct Result {
    double seconds;
    long peak_kb;
    bool ok;
};

// Starts argv as a child with input on its standard input, and lets a second child do the feeding
// while the parent drains the output. Feeding from the parent could deadlock: the editor blocks on
// a full output pipe and stops reading, and the parent then blocks in write.
Result run(const std::vector<std::string>& argv, const std::string& input) {
    int in[2], out[2];
    if (pipe(in) || pipe(out)) std::exit(2);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        // Error messages go into the same drained pipe, so they neither reach the terminal nor
        // block the child.
        dup2(out[1], 2);
        close(in[0]);
        // If the child kept this write end, it would never see end of file on its own input.
        close(in[1]);
        close(out[0]);
        close(out[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only if execvp fails. _exit skips the stdio flush, which would otherwise print
        // the parent's buffered report lines a second time; status 127 turns into ok = false.
        _exit(127);
    }
    // Both ends are closed before the second fork so the writer does not inherit them: a copy of
    // out[1] held there would delay the end of file that the read loop waits for.
    close(in[0]);
    close(out[1]);
    pid_t writer = fork();
    if (writer == 0) {
        close(out[0]);
        size_t done = 0;
        while (done < input.size()) {
            // A pipe may accept only part of the data, hence the loop. If the editor quits early,
            // SIGPIPE by default ends the writer here, and the parent ignores its status.
            ssize_t put = write(in[1], input.data() + done, input.size() - done);
            if (put <= 0) break;
            done += static_cast<size_t>(put);
        }
        _exit(0);
    }
    // With the parent's copy closed, the editor sees end of file as soon as the writer exits.
    close(in[1]);
    char sink[65536];
    while (read(out[0], sink, sizeof sink) > 0) {
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so the writer's memory does not enter the peak.
    // The writer is then reaped too, and the clock is read only after both are gone.
    wait4(pid, &status, 0, &usage);
    waitpid(writer, nullptr, 0);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return {seconds, usage.ru_maxrss, WIFEXITED(status) && WEXITSTATUS(status) == 0};
}

// The best of several runs.
Result best(const std::vector<std::string>& argv, const std::string& input, int repeats) {
    // The first run is unconditional, so a repeat count of 0 or less, such as atoi gives for a
    // word, still means one run.
    Result result = run(argv, input);
    for (int i = 1; i < repeats; ++i) {
        Result r = run(argv, input);
        // Time keeps the minimum, since other load can only add to it; memory keeps the maximum,
        // and one failed run marks the whole result. Times of 0.31, 0.28 and 0.35 give 0.28.
        if (r.seconds < result.seconds) result.seconds = r.seconds;
        result.peak_kb = std::max(result.peak_kb, r.peak_kb);
        result.ok = result.ok && r.ok;
    }
    return result;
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
    // Append mode ends at a line holding only a dot, which no generated line is.
    const std::string load = "a\n" + generate_script(32767) + ".\n";
    // The command is added after the load text, so each time includes the loading; the first
    // entry, with no command, is the baseline to compare against.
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
    std::printf("%-44s %10s %10s %8s %12s\n", "run (32,767 lines)", "movra s", "ed s", "ratio",
                "movra peak");
    bool all_ok = true;
    auto report = [&](const char* name, const Result& m, const Result& e) {
        // A ratio below 1 means the first program was faster: 0.120 s against 0.240 s prints
        // 0.500. A peak of 20480 KB prints as 20.0 MB.
        std::printf("%-44s %10.3f %10.3f %8.3f %9.1f MB%s\n", name, m.seconds, e.seconds,
                    m.seconds / e.seconds, static_cast<double>(m.peak_kb) / 1024.0,
                    m.ok && e.ok ? "" : "  (failed)");
        all_ok = all_ok && m.ok && e.ok;
    };
    // Starting on the script and quitting: the whole process, start-up
    // included, so the best of more runs.
    char path[] = "/tmp/editor_runs_XXXXXX";
    // mkstemp writes the chosen name over the X's, so path has to be a writable array.
    int fd = mkstemp(path);
    const std::string script = generate_script(32767);
    if (fd < 0 || write(fd, script.data(), script.size()) != static_cast<ssize_t>(script.size()))
        return 2;
    close(fd);
    const int start_repeats = std::max(repeats, 20);
    report("start on the file, quit", best({movra, path}, "q\n", start_repeats),
           best({ed, "-s", path}, "q\n", start_repeats));
    unlink(path);
    for (const Work& w : works) {
        Result m = best({movra, "-"}, load + w.command + "q\ny\n", repeats);
        // ed's Q leaves without asking about the unsaved buffer, where q would first refuse.
        Result e = best({ed, "-s"}, load + w.command + "Q\n", repeats);
        report(w.name, m, e);
    }
    // Scripted window input holds its events for the whole run: a text
    // event of 1 MB must cost about its size.
    const std::string events = "movra_bench_events.txt";
    if (std::FILE* file = std::fopen(events.c_str(), "wb")) {
        std::fprintf(file, "text %s\n", std::string(1 << 20, 'x').c_str());
        std::fclose(file);
    }
    // Set in the parent because the child inherits its environment through fork and execvp; unset
    // afterwards so the settings cover this run only.
    setenv("MOVRA_DISPLAY", "headless", 1);
    setenv("MOVRA_EVENTS", events.c_str(), 1);
    Result h = run({movra, "-"}, "xc\n");
    unsetenv("MOVRA_EVENTS");
    unsetenv("MOVRA_DISPLAY");
    std::remove(events.c_str());
    std::printf("%-44s %10.3f %10s %8s %9.1f MB%s\n", "headless, a 1 MB text event", h.seconds, "",
                "", static_cast<double>(h.peak_kb) / 1024.0, h.ok ? "" : "  (failed)");
    // 1 means some run failed; 2 is kept for bad usage or a failed setup.
    return all_ok && h.ok ? 0 : 1;
}
