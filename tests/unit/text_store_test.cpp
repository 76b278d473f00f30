#include "buffer/text_buffer.hpp"
#include "buffer/text_store.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(TextStore, PacksTextsOneAfterAnother) {
    TextStore store;
    char* first = store.take(41);
    char* second = store.take(41);
    char* third = store.take(3);
    char* fourth = store.take(40);
    EXPECT_EQ(second - first, 44); // 41 bytes take a slot of 44
    EXPECT_EQ(third - second, 44);
    EXPECT_EQ(fourth - third, 8); // the smallest slot
}

TEST(TextStore, AGivenBackSlotIsTakenAgainBySameSize) {
    TextStore store;
    char* slot = store.take(40);
    store.take(40);
    store.give_back(slot, 40);
    EXPECT_NE(store.take(41), slot); // a slot of 44
    EXPECT_EQ(store.take(37), slot); // 40, as was given back
}

// Texts of every size, some given back and taken again, never overlap:
// each keeps its bytes while the others are written.
TEST(TextStore, TextsKeepTheirBytes) {
    TextStore store;
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> size(1, 700); // beyond the largest slot too
    struct Kept {
        char* at;
        std::string bytes;
    };
    std::vector<Kept> kept;
    for (int i = 0; i < 20000; ++i) {
        if (!kept.empty() && i % 3 == 0) {
            const size_t which = rng() % kept.size();
            store.give_back(kept[which].at, kept[which].bytes.size());
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(which));
            continue;
        }
        std::string bytes(size(rng), static_cast<char>('a' + i % 26));
        char* at = store.take(bytes.size());
        ASSERT_NE(at, nullptr);
        std::memcpy(at, bytes.data(), bytes.size());
        kept.push_back({at, bytes});
    }
    for (const Kept& k : kept) {
        ASSERT_EQ(std::string(k.at, k.bytes.size()), k.bytes);
        store.give_back(k.at, k.bytes.size());
    }
}

// Lines edited over and over take the slots their old texts gave back.
TEST(TextStore, ABufferEditedAgainNeedsNoMoreBlocks) {
    TextBuffer tb;
    std::string lines;
    for (int i = 0; i < 3000; ++i) lines += "LINEA (" + std::to_string(i % 97) + ",10)\n";
    insert_lines(tb, lines);
    auto replace_all = [&](const char* tail) {
        for (int16_t n = 1; n <= tb.last_line; ++n) {
            tb.current_line = n;
            std::string text(line_record(tb, n)->view());
            replace_current_line(tb, text.substr(0, text.find(')')) + tail);
        }
    };
    replace_all(") SETCOLOR 1,2\n");
    char* probe = tb.texts.take(1);
    for (int round = 0; round < 5; ++round) {
        replace_all(")\n");
        replace_all(") SETCOLOR 1,2\n");
    }
    // Nothing new was carved: the next slot of the last block is still next.
    char* after = tb.texts.take(1);
    EXPECT_EQ(after - probe, 8); // the smallest slot
}

} // namespace
