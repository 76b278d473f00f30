// Runs command-mode sessions through the real binary and compares bytes.
//
// A case file holds several cases:
//
//   === name                 starts a case
//   --- args                 one argument per line
//   --- env                  NAME=value per line (the environment is otherwise
//                            PATH only, with HOME the case's folder, headless,
//                            in the C locale: LC_ALL=C, which a case may set)
//   --- file NAME [flags]    a file put in the case's folder first
//   --- input [flags]        what standard input carries
//   --- output [flags]       what standard output must carry
//   --- stderr [flags]       what standard error must carry (else not checked)
//   --- expect-file NAME [flags]   a file the session must leave
//   --- missing-file NAME    a file the session must not leave
//   --- exit                 the expected exit code (0 when absent)
//
// Content sections are their lines, each ended by "\n", less trailing blank
// lines. Flags: "noeol" drops
// the last "\n", "crlf" turns every "\n" into CR LF, "repeat=N" repeats the
// content N times. In content, \x{HH ...}
// stands for the bytes with those hexadecimal values.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One "---" block of a case. While parse reads, content holds the raw lines; finish later replaces
// it with the final bytes. The name is filled for file, expect-file and missing-file and stays
// empty for the other kinds.
struct Section {
    std::string kind;
    std::string name;
    std::vector<std::string> flags;
    std::string content;
};

struct Case {
    std::string name;
    // Line number of the "===" header, counted from 1, so that a FAIL message can point at
    // path:line.
    int line = 0;
    std::vector<Section> sections;
};

// Replaces byte escapes by their bytes: "a\x{0d 0a}b" gives a, CR, LF, b. The words between the
// braces are read as hexadecimal numbers separated by blanks. An escape without a closing brace is
// copied as it stands.
std::string decode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 3, "\\x{") == 0) {
            size_t end = text.find('}', i);
            if (end != std::string::npos) {
                std::istringstream hex(text.substr(i + 3, end - i - 3));
                std::string byte;
                while (hex >> byte) out += static_cast<char>(std::stoi(byte, nullptr, 16));
                // The loop's own ++i then steps past the closing brace.
                i = end;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Turns raw section lines into final bytes, and the order matters. Trimming comes before decoding,
// so newlines written as \x{0a} are not taken for blank lines. The noeol flag acts before repeat:
// "ab\n" with noeol and repeat=2 gives "abab". The crlf flag comes last and so also converts
// decoded and repeated newlines.
std::string finish(const Section& s, std::string text) {
    // Blank lines that separate cases are not content.
    while (text.size() >= 2 && text.ends_with("\n\n")) text.pop_back();
    // The loop above stops at one newline, so a section made of blank lines alone still has to be
    // emptied here.
    if (text == "\n") text.clear();
    text = decode(text);
    auto has = [&](const char* f) {
        return std::find(s.flags.begin(), s.flags.end(), f) != s.flags.end();
    };
    if (has("noeol") && !text.empty() && text.back() == '\n') text.pop_back();
    for (const std::string& flag : s.flags) {
        if (flag.rfind("repeat=", 0) != 0) continue;
        std::string once = text;
        // One copy is already in place, so N-1 are appended; N of 1 or less leaves the text as it
        // is.
        for (int n = std::stoi(flag.substr(7)); n > 1; --n) text += once;
    }
    if (has("crlf")) {
        std::string crlf;
        for (char c : text) {
            if (c == '\n') crlf += '\r';
            crlf += c;
        }
        text = crlf;
    }
    return text;
}

// Splits a case file into cases, with section pointing at the block that is collecting lines. Text
// before the first "===" is dropped. Headers count at the start of a line, so content that begins
// with "--- " has to hide it, for instance as \x{2d}. A file that cannot be opened yields no
// cases.
std::vector<Case> parse(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Case> cases;
    std::string line;
    int number = 0;
    Section* section = nullptr;
    while (std::getline(in, line)) {
        ++number;
        if (line.rfind("=== ", 0) == 0) {
            if (section) section->content = finish(*section, section->content);
            cases.push_back({line.substr(4), number, {}});
            section = nullptr;
        } else if (line.rfind("--- ", 0) == 0 && !cases.empty()) {
            // The previous section must be finished before the push_back below, which may move the
            // vector's elements and leave this pointer dangling. It is taken afresh after the
            // push.
            if (section) section->content = finish(*section, section->content);
            std::istringstream words(line.substr(4));
            Section s;
            words >> s.kind;
            if (s.kind == "file" || s.kind == "expect-file" || s.kind == "missing-file")
                words >> s.name;
            std::string flag;
            while (words >> flag) s.flags.push_back(flag);
            cases.back().sections.push_back(s);
            section = &cases.back().sections.back();
        } else if (section) {
            // getline removed the newline. Putting it back also gives one to a last line that had
            // none in the file.
            section->content += line + "\n";
        }
    }
    if (section) section->content = finish(*section, section->content);
    return cases;
}

// A trailing newline adds no extra entry, and empty text gives no entries. A blank line in the
// middle is kept, so "a\n\nb\n" passes an empty second argument.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Shows bytes readably: control and non-ASCII bytes as \x{HH}.
std::string show(const std::string& bytes) {
    std::string out;
    // Unsigned, so that a byte such as 0xe3 prints as e3 and is not sign-extended.
    for (unsigned char c : bytes) {
        if (c == '\n') {
            out += "\n";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            // Six characters and the terminator fit the buffer. The result uses the notation
            // decode reads, so it can be pasted into a case file.
            std::snprintf(hex, sizeof hex, "\\x{%02x}", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

struct Outcome {
    std::string out;
    std::string err;
    int exit_code = -1;
};

// Reads until end of file, which arrives once every process has closed the pipe's write end. A
// read interrupted by a signal is tried again; another error ends with what has arrived so far.
std::string drain(int fd) {
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got < 0 && errno == EINTR) {
            continue;
        } else {
            return text;
        }
    }
}

// Runs one session with its three standard streams on pipes. A second child feeds the input while
// this process collects the output, so neither side waits for the other to finish first.
Outcome run(const std::string& binary, const fs::path& dir, const std::vector<std::string>& args,
            const std::vector<std::string>& env, const std::string& input) {
    int in_pipe[2], out_pipe[2], err_pipe[2];
    // Without pipes no case can run, so the whole runner stops with 2 instead of counting a failed
    // case.
    if (pipe(in_pipe) || pipe(out_pipe) || pipe(err_pipe)) std::exit(2);
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        dup2(err_pipe[1], 2);
        // The originals go once they are duplicated. If the session kept in_pipe[1], it would hold
        // its own input open and never see end of file.
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            close(fd);
        // Codes 126 and 127 show up as the session's exit code when the folder change or execve
        // fails. _exit leaves alone the output buffers copied from the parent, which would
        // otherwise be written twice.
        if (chdir(dir.c_str()) != 0) _exit(126);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // The alarm outlives execve, so a session that hangs is ended by SIGALRM after 30 seconds
        // unless it handles that signal.
        alarm(30);
        execve(binary.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(in_pipe[0]);
    // While this process held a write end, drain would wait for ever.
    close(out_pipe[1]);
    close(err_pipe[1]);
    // Input is written by a child of ours so a session that stops reading
    // early cannot block us.
    pid_t writer = fork();
    if (writer == 0) {
        close(out_pipe[0]);
        close(err_pipe[0]);
        // in_pipe[0] was closed here before this fork. Once the session stops reading for good,
        // write therefore fails and the loop ends, instead of the signal killing the writer.
        signal(SIGPIPE, SIG_IGN);
        size_t done = 0;
        while (done < input.size()) {
            ssize_t put = write(in_pipe[1], input.data() + done, input.size() - done);
            if (put <= 0) break;
            // A pipe may take part of the data, so the next write continues from what was
            // accepted.
            done += static_cast<size_t>(put);
        }
        _exit(0);
    }
    // The writer now holds the last write end, and its exit is what gives the session end of file.
    close(in_pipe[1]);
    Outcome outcome;
    // Standard error is small; read standard output first, then the rest.
    outcome.out = drain(out_pipe[0]);
    outcome.err = drain(err_pipe[0]);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int status = 0;
    // Waiting comes after draining: a session blocked on a full pipe would not exit. Both children
    // are collected so that none remains as a zombie.
    waitpid(pid, &status, 0);
    waitpid(writer, nullptr, 0);
    // A session ended by a signal reports 128 plus its number, as shells do: SIGKILL, 9, gives
    // 137.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Appends to the report instead of replacing it, so one failed case can list several differences.
bool check(const std::string& what, const std::string& expected, const std::string& actual,
           std::string& report) {
    if (expected == actual) return true;
    report += "  " + what + " differs\n  --- expected\n" + show(expected) + "\n  --- actual\n" +
              show(actual) + "\n";
    return false;
}

// NAME=value in place of the variable's default, if it has one.
void set_env(std::vector<std::string>& env, const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    auto same = [&](const std::string& e) { return e.starts_with(name); };
    std::erase_if(env, same);
    env.push_back(entry);
}

bool run_case(const std::string& binary, const Case& c, std::string& report) {
    fs::path dir = fs::temp_directory_path() / ("movra-transcript-XXXXXX");
    std::string templ = dir.string();
    if (!mkdtemp(templ.data())) return false;
    dir = templ;
    std::vector<std::string> args;
    std::vector<std::string> env{
        "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"),
        "HOME=" + dir.string(), "MOVRA_DISPLAY=headless", "LC_ALL=C"};
    std::string input;
    int expected_exit = 0;
    for (const Section& s : c.sections) {
        if (s.kind == "args") {
            for (const std::string& a : lines_of(s.content)) args.push_back(a);
        } else if (s.kind == "env") {
            for (const std::string& e : lines_of(s.content)) set_env(env, e);
        } else if (s.kind == "file") {
            fs::create_directories((dir / s.name).parent_path());
            std::ofstream(dir / s.name, std::ios::binary) << s.content;
        } else if (s.kind == "input") {
            input = s.content;
        } else if (s.kind == "exit") {
            expected_exit = std::stoi(s.content);
        }
    }
    Outcome outcome = run(binary, dir, args, env, input);
    bool ok = true;
    bool output_checked = false;
    for (const Section& s : c.sections) {
        if (s.kind == "output") {
            output_checked = true;
            ok &= check("standard output", s.content, outcome.out, report);
        } else if (s.kind == "stderr") {
            ok &= check("standard error", s.content, outcome.err, report);
        } else if (s.kind == "expect-file") {
            if (!fs::exists(dir / s.name)) {
                report += "  file " + s.name + " is missing\n";
                ok = false;
            } else {
                ok &= check("file " + s.name, s.content, read_all(dir / s.name), report);
            }
        } else if (s.kind == "missing-file" && fs::exists(dir / s.name)) {
            report += "  file " + s.name + " should not exist\n";
            ok = false;
        }
    }
    if (!output_checked) ok &= check("standard output", "", outcome.out, report);
    if (outcome.exit_code != expected_exit) {
        report += "  exit code " + std::to_string(outcome.exit_code) + ", expected " +
                  std::to_string(expected_exit) + "\n";
        if (!outcome.err.empty()) report += "  stderr: " + show(outcome.err) + "\n";
        ok = false;
    }
    std::error_code ignored;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir, ignored);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: run_transcripts MOVRA CASEFILE...\n";
        return 2;
    }
    // The session changes folder before execve, so a relative path would be looked up in the
    // case's folder.
    std::string binary = fs::absolute(argv[1]).string();
    int passed = 0, failed = 0;
    for (int i = 2; i < argc; ++i) {
        for (const Case& c : parse(argv[i])) {
            std::string report;
            if (run_case(binary, c, report)) {
                ++passed;
            } else {
                ++failed;
                std::cout << "FAIL " << argv[i] << ":" << c.line << " " << c.name << "\n" << report;
            }
        }
    }
    std::cout << passed << " passed, " << failed << " failed\n";
    // A run in which no case passed also returns 1, so an empty case file does not count as
    // success.
    return failed == 0 && passed > 0 ? 0 : 1;
}
