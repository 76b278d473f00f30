/*
 * Checks that UTF-8 bytes become characters, that malformed input is counted without stopping the
 * decoder, and that the encoder's output decodes back. The decoder carries an unfinished character
 * from one feed to the next, so each case starts with a fresh one.
 */
#include "platform/utf8_decoder.hpp"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string characters;
    int refused;
};

class Utf8DecoderCases : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8DecoderCases, DecodesAndCountsEachRefusedCharacterOnce) {
    const DecodeCase& c = GetParam();
    Utf8Decoder decoder;
    std::u32string characters;
    int refused = 0;
    decoder.feed(c.bytes, characters, refused);
    EXPECT_EQ(characters, c.characters);
    EXPECT_EQ(refused, c.refused);
}

// In shift_jis_bytes, 82 and a0 cannot start a character, and e9 is cut short by the newline,
// which still comes through: three refusals. A surrogate or a value beyond Unicode counts once for
// its whole sequence, not once per byte.
INSTANTIATE_TEST_SUITE_P(
    Typed, Utf8DecoderCases,
    ::testing::Values(DecodeCase{"ascii", "ok", U"ok", 0},
                      DecodeCase{"kana_and_emoji", "\xe3\x81\x82\xf0\x9f\x98\x80",
                                 U"\u3042\U0001F600", 0},
                      DecodeCase{"shift_jis_bytes", "\x82\xa0ok\xe9\n", U"ok\n", 3},
                      DecodeCase{"broken_off", "\xe3\x81z", U"z", 1},
                      DecodeCase{"overlong", "\xc0\xaf\xe0\x80\xaf", U"", 3},
                      DecodeCase{"surrogate", "\xed\xa0\x80!", U"!", 1},
                      DecodeCase{"beyond_unicode", "\xf4\x90\x80\x80", U"", 1}),
    [](const ::testing::TestParamInfo<DecodeCase>& param) { return param.param.name; });

// An unfinished character is neither output nor refused; it waits for its remaining bytes.
TEST(Utf8Decoder, ACharacterMayArriveInPieces) {
    Utf8Decoder decoder;
    std::u32string characters;
    int refused = 0;
    decoder.feed("\xe3", characters, refused);
    decoder.feed("\x81", characters, refused);
    EXPECT_TRUE(characters.empty());
    decoder.feed("\x82", characters, refused);
    EXPECT_EQ(characters, U"\u3042");
    EXPECT_EQ(refused, 0);
}

TEST(Utf8Decoder, EncodesEveryLength) {
    // These take one, two, three and four bytes in UTF-8.
    for (char32_t c : {U'a', U'\u00e9', U'\u3042', U'\U0001F600'}) {
        Utf8Decoder decoder;
        std::u32string back;
        int refused = 0;
        decoder.feed(utf8_encode(c), back, refused);
        EXPECT_EQ(back, std::u32string(1, c));
    }
}

} // namespace
