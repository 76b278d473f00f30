#include "render/render_command.hpp"

#include "buffer/text_buffer.hpp"
#include "platform/dos_file.hpp"
#include "platform/png_encoder.hpp"
#include "render/script_render.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage = "usage: movra --render IN OUT.png [--size WxH]\n";
constexpr int32_t max_side = 4096;

struct Request {
    std::string in, out;
    int32_t width = 512, height = 384;
};

// "WxH" with each side 1 to 4096.
bool parse_size(std::string_view text, Request& r) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view digits, int32_t& v) {
        if (digits.empty() || digits.size() > 4) return false;
        v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return v >= 1 && v <= max_side;
    };
    return side(text.substr(0, x), r.width) && side(text.substr(x + 1), r.height);
}

std::optional<Request> parse(std::span<char* const> args) {
    Request r;
    int files = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--size") {
            if (++i == args.size() || !parse_size(args[i], r)) return std::nullopt;
        } else if (files == 0) {
            r.in = a, ++files;
        } else if (files == 1) {
            r.out = a, ++files;
        } else {
            return std::nullopt;
        }
    }
    if (files != 2) return std::nullopt;
    return r;
}

std::string path_of(const std::string& name, const char* standard) {
    return name == "-" ? standard : name;
}

// The script's lines into the buffer; false (errno set) when IN cannot be read.
bool load(const std::string& in, TextBuffer& tb, std::vector<RenderWarning>& warnings) {
    auto reader = DosTextReader::open(path_of(in, "/dev/stdin"));
    if (!reader) return false;
    std::string piece;
    while (reader->next_piece(piece)) {
        if (piece.empty() || piece.back() != '\n') piece += '\n';
        if (tb.last_line == max_lines || insert_lines(tb, piece) != Status::done) {
            warnings.push_back(
                {max_lines, "more lines than a script holds: the rest is not drawn"});
            break;
        }
    }
    if (reader->failed()) return false;
    return true;
}

void report(const std::string& in, const std::vector<RenderWarning>& warnings) {
    for (const RenderWarning& w : warnings)
        std::fprintf(stderr, "%s: line %d: %s\n", in.c_str(), w.line, w.text.c_str());
}

} // namespace

int render_command(std::span<char* const> args) {
    const std::optional<Request> r = parse(args);
    if (!r) {
        std::fputs(usage, stderr);
        return 1;
    }
    // A NAPLPS stream, told apart from a script by its bytes, is to be
    // imported into script lines here.
    TextBuffer tb;
    std::vector<RenderWarning> warnings;
    if (!load(r->in, tb, warnings)) {
        std::fprintf(stderr, "movra: %s: %s\n", r->in.c_str(), std::strerror(errno));
        return 2;
    }
    Presentation p(r->width, r->height);
    if (tb.last_line > 0) render_script(p, tb, 1, tb.last_line, RenderHooks{}, warnings);
    report(r->in, warnings);
    const std::string png = encode_png(r->width, r->height, displayed_rgb(p));
    bool opened = false;
    if (png.empty() || !write_whole_file(path_of(r->out, "/dev/stdout"), png, opened)) {
        std::fprintf(stderr, "movra: %s: %s\n", r->out.c_str(),
                     png.empty() ? "cannot make the picture" : std::strerror(errno));
        return 2;
    }
    return 0;
}
