#include "core/messages.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

// The catalogs of the build, in the locale the variables give, for one test.
class Messages : public ::testing::Test {
  protected:
    void use(const char* locale) {
        setenv("LC_ALL", locale, 1);
        messages_init(MOVRA_CATALOGS);
    }
    void TearDown() override { use("C"); }
};

struct Shown {
    const char* text; // as the code has it
    const char* locale;
    const char* bytes; // as the screen or the console gets them
};

constexpr const char* quit = "\x8f\x49\x97\xb9\x82\xb5\x82\xc4\x82\xe0\x82\xa2\x82\xa2\x82\xc5"
                             "\x82\xb7\x82\xa9\x81\x48(y/n) ";
constexpr const char* rotation = "\x95\xb6\x8e\x9a\x95\xfb\x8c\xfc";
constexpr const char* dot_dash = "3:\x88\xEA\x93_\x8D\xBD\x90\xFC"; // "_" as a trail byte
constexpr const char* facing_right = "3: \x89\x45\x8c\xfc\x82\xab";

TEST_F(Messages, EachTextInEachLocale) {
    const Shown cases[] = {
        {quit, "C", quit},
        {quit, "POSIX", quit},
        {quit, "en_US.UTF-8", "Quit without writing? (y/n) "},
        {rotation, "C", rotation},
        {rotation, "en_US.UTF-8", "Rotation"},
        {dot_dash, "C", dot_dash},
        {dot_dash, "en_US.UTF-8", "3:Dot-dash"},
        {facing_right, "en_US.UTF-8", "3: Facing right"},
        {"SCROLL ON", "en_US.UTF-8", "SCROLL ON"},
        {"", "en_US.UTF-8", ""},
    };
    for (const Shown& c : cases) {
        use(c.locale);
        EXPECT_EQ(std::string(tr(c.text)), c.bytes) << c.locale;
    }
}

// Every translation fits the columns of its text (a Shift-JIS byte is a
// column), line by line.
TEST_F(Messages, TranslationsFitTheirTextsColumns) {
    struct Fit {
        const char* text;
        size_t columns;
    };
    const Fit fits[] = {{quit, 28}, {rotation, 8}, {dot_dash, 12}, {facing_right, 15}};
    use("en_US.UTF-8");
    for (const Fit& f : fits) EXPECT_LE(std::string(tr(f.text)).size(), f.columns) << tr(f.text);
}

} // namespace
