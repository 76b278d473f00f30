#include "core/messages.hpp"

#include <clocale>
#include <libintl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr const char* domain = "movra";

bool is_folder(const std::string& path) {
    return access(path.c_str(), X_OK) == 0;
}

// The catalogs beside the program: locale/ in the build tree, else
// ../share/locale/ of the prefix it was installed under (wherever that is).
std::string catalog_folder() {
    char exe[4096];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    std::string folder(exe, static_cast<size_t>(n));
    folder.erase(folder.rfind('/') + 1);
    if (is_folder(folder + "locale")) return folder + "locale";
    return folder + "../share/locale";
}

} // namespace

void messages_init(const char* catalogs) {
    if (!std::setlocale(LC_MESSAGES, "")) return;
    const std::string folder = catalogs ? catalogs : catalog_folder();
    if (folder.empty()) return;
    bindtextdomain(domain, folder.c_str());
    // The translations as they are stored: the screen and the console take
    // Shift-JIS, whatever the locale's own character set.
    bind_textdomain_codeset(domain, "CP932");
}

const char* tr(const char* text) {
    // An empty msgid would give the catalog's header.
    return *text ? dgettext(domain, text) : text;
}
