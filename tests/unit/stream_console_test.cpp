#include "platform/console.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A wait that watches the window too asks the byte stream without blocking:
// nothing yet, then its bytes, then its end as 0x1A.
TEST(StreamConsole, ReadyKeyNeverBlocks) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    int out = open("/dev/null", O_WRONLY);
    auto console = make_stream_console(fds[0], out);
    EXPECT_EQ(console->ready_key(), 0);
    ASSERT_EQ(write(fds[1], "ab", 2), 2);
    EXPECT_EQ(console->ready_key(), 'a');
    EXPECT_EQ(console->ready_key(), 'b');
    EXPECT_EQ(console->ready_key(), 0);
    close(fds[1]);
    EXPECT_EQ(console->ready_key(), 0x1a);
    EXPECT_EQ(console->ready_key(), 0x1a);
    EXPECT_EQ(console->poll_key(), 0); // a playback is never stopped by it
    close(fds[0]);
    close(out);
}

} // namespace
