/*
 * Turns a command line into one PNG: the arguments become a Request, the input is loaded into a
 * PictureSource, its script is rendered into a Presentation of the requested size, and the
 * displayed colours are encoded and written. Warnings are printed only after rendering, which adds
 * its own to those from loading, but before the output is attempted, so they appear even when
 * writing fails.
 */
#include "render/render_command.hpp"

#include "platform/dos_file.hpp"
#include "platform/png_encoder.hpp"
#include "render/picture_source.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* usage =
    "usage: movra --render IN OUT.png [--size WxH] [--palette standard|pc]\n";
constexpr int32_t max_side = 4096;

struct Request {
    std::string in, out;
    int32_t width = 512, height = 384;
    DefaultMap palette = DefaultMap::standard;
};

// "WxH" with each side 1 to 4096.
bool parse_size(std::string_view text, Request& r) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    auto side = [](std::string_view digits, int32_t& v) {
        // Four digits at most keep the sum within 9999, so it cannot overflow; leading zeros count
        // as digits, so 0512 gives 512 but 00512 is refused.
        if (digits.empty() || digits.size() > 4) return false;
        v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        return v >= 1 && v <= max_side;
    };
    // The split is at the first x, so a second one falls into the height's text and fails there.
    // The width may already be stored when the height fails; parse then drops the whole request.
    return side(text.substr(0, x), r.width) && side(text.substr(x + 1), r.height);
}

std::optional<Request> parse(std::span<char* const> args) {
    Request r;
    int files = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--size") {
            // The bounds test steps onto the value and must come first, as it keeps args[i] from
            // being read past the end.
            if (++i == args.size() || !parse_size(args[i], r)) return std::nullopt;
        } else if (a == "--palette") {
            const std::string_view name = ++i < args.size() ? args[i] : "";
            if (name != "standard" && name != "pc") return std::nullopt;
            r.palette = name == "pc" ? DefaultMap::pc : DefaultMap::standard;
        } else if (files == 0) {
            // Whatever is not one of the two options counts as a file name, so options may stand
            // before, between or after the names.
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

// A name of - becomes the stream's device path, so reading and writing need no special case;
// messages keep the name as typed.
std::string path_of(const std::string& name, const char* standard) {
    return name == "-" ? standard : name;
}

// The lines of IN; false (errno set) when IN cannot be read.
bool load(const std::string& in, PictureSource& s) {
    std::string bytes;
    if (!read_whole_file(path_of(in, "/dev/stdin"), bytes)) return false;
    load_picture(bytes, s);
    return true;
}

// Warnings as import and export give them; a stream's drawing warnings name
// the lines of the script it imports as.
void report(const std::string& in, const PictureSource& s) {
    for (const naplps::Message& m : s.import_warnings)
        std::fprintf(stderr, "%s: byte %zu: %s\n", in.c_str(), m.where, m.text.c_str());
    const char* of = s.stream ? " of its script" : "";
    for (const RenderWarning& w : s.warnings)
        std::fprintf(stderr, "%s: line %d%s: %s\n", in.c_str(), w.line, of, w.text.c_str());
}

} // namespace

int render_command(std::span<char* const> args) {
    const std::optional<Request> r = parse(args);
    if (!r) {
        std::fputs(usage, stderr);
        return 1;
    }
    PictureSource s;
    if (!load(r->in, s)) {
        std::fprintf(stderr, "movra: %s: %s\n", r->in.c_str(), std::strerror(errno));
        return 2;
    }
    Presentation p(r->width, r->height, r->palette);
    // A script without lines has no range to render; the presentation is then written as it was
    // constructed.
    if (s.tb.last_line > 0) render_script(p, s.tb, 1, s.tb.last_line, s.warnings);
    report(r->in, s);
    const std::string png = encode_png(r->width, r->height, displayed_rgb(p));
    bool opened = false;
    // An empty result from the encoder skips the write, and the message tests for it again because
    // errno describes only a failed write.
    if (png.empty() || !write_whole_file(path_of(r->out, "/dev/stdout"), png, opened)) {
        std::fprintf(stderr, "movra: %s: %s\n", r->out.c_str(),
                     png.empty() ? "cannot make the picture" : std::strerror(errno));
        return 2;
    }
    return 0;
}
