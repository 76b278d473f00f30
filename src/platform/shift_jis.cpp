/*
 * Wraps one iconv descriptor per Transcoder. convert drains its input through a 256-byte buffer,
 * stepping over each byte iconv rejects, and transcode does this once with a temporary Transcoder.
 */
#include "platform/shift_jis.hpp"

#include <cerrno>

namespace {

const iconv_t no_conversion = reinterpret_cast<iconv_t>(-1);

} // namespace

Transcoder::Transcoder(const char* to, const char* from) : cd_(iconv_open(to, from)) {}

Transcoder::~Transcoder() {
    if (cd_ != no_conversion) iconv_close(cd_);
}

bool Transcoder::convert(std::string_view in, std::string& out, std::string_view replacement) {
    if (cd_ == no_conversion) {
        out.append(in);
        return true;
    }
    bool all = true;
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
        char buffer[256];
        char* dst = buffer;
        size_t dst_left = sizeof buffer;
        size_t result = iconv(cd_, &src, &src_left, &dst, &dst_left);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        // E2BIG only means that buffer is full: src has moved on, and the next round continues
        // from there.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            out.append(replacement);
            all = false;
            ++src;
            --src_left;
            // Resets the conversion state, so the skipped byte does not affect what follows.
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return all;
}

std::string transcode(const char* to, const char* from, std::string_view text) {
    Transcoder transcoder(to, from);
    std::string out;
    transcoder.convert(text, out, "");
    return out;
}
