/*
 * Checks how a failed file operation turns into a critical error and what the user's answer then
 * does to it. The operation reports failure by returning false with errno set; with_critical_retry
 * translates errno to a table code, prints the question for that code and reads a key. The string
 * given to TestApp is the whole keyboard input, so a test's answers are used up in order and the
 * echoed dialogue can be compared exactly.
 */
#include "editor/critical_error.hpp"

#include "test_console.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(CriticalError, MapsDiskAndDeviceFailuresToTheTableCodes) {
    // A code of -1 marks an errno that is no critical error. The direction matters for EIO: 10
    // when writing, 11 when reading.
    struct Case {
        int error;
        bool writing;
        int code;
    };
    const Case cases[] = {
        {EROFS, true, 0},    {ENXIO, false, 2},  {ENODEV, true, 2},  {ENOMEDIUM, false, 2},
        {EIO, true, 10},     {EIO, false, 11},   {ENOSPC, true, 12}, {EDQUOT, true, 12},
        {ENOENT, false, -1}, {EACCES, true, -1}, {EPERM, true, -1},  {EISDIR, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(critical_error_code(c.error, c.writing), c.code) << c.error;
}

TEST(CriticalError, TextsOfTheTable) {
    EXPECT_STREQ(critical_error_text(0), "Write protect");
    EXPECT_STREQ(critical_error_text(2), "Not ready");
    EXPECT_STREQ(critical_error_text(11), "Read fault");
    EXPECT_STREQ(critical_error_text(12), "Disk");
    // A code such as 40 gets the same general text as code 12.
    EXPECT_STREQ(critical_error_text(40), "Disk");
}

TEST(CriticalError, AsksUntilAnAnswerAndRetries) {
    TestApp t("xrI");
    int calls = 0;
    bool ok = with_critical_retry(t.app.editor, false, "/media/floppy/a.npc", [&] {
        ++calls;
        errno = ENXIO;
        return false;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.take_output(), "\r\nNot ready error reading drive /media/floppy:\r\n"
                               "Abort, Retry, Ignore? x\r\n"
                               "Abort, Retry, Ignore? r\r\n"
                               "\r\nNot ready error reading drive /media/floppy:\r\n"
                               "Abort, Retry, Ignore? I\r\n");
}

TEST(CriticalError, OrdinaryFailuresAndSuccessAskNothing) {
    // The waiting R would be echoed if a question were asked, so the empty output shows that
    // EACCES goes straight back to the caller.
    TestApp t("R");
    EXPECT_FALSE(with_critical_retry(t.app.editor, true, "a.npc", [] {
        errno = EACCES;
        return false;
    }));
    EXPECT_TRUE(with_critical_retry(t.app.editor, true, "a.npc", [] { return true; }));
    EXPECT_EQ(t.take_output(), "");
}

TEST(CriticalError, EndOfInputGivesUp) {
    TestApp t("");
    EXPECT_FALSE(with_critical_retry(t.app.editor, true, "a.npc", [] {
        errno = EROFS;
        return false;
    }));
    // End of input is echoed as \x1a and ends the retries with false, not with an exception. A
    // path without a directory is reported as drive ".".
    EXPECT_EQ(t.take_output(),
              "\r\nWrite protect error writing drive .:\r\nAbort, Retry, Ignore? \x1a\r\n");
}

TEST(CriticalError, AbortEndsTheProgramWithCodeOne) {
    TestApp t("a");
    try {
        with_critical_retry(t.app.editor, true, "/dev/full", [] {
            errno = ENOSPC;
            return false;
        });
        ADD_FAILURE() << "Abort returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    // A path under /dev is called a device, not a drive, and its name is padded to eight columns:
    // "full" and four spaces.
    EXPECT_EQ(t.take_output(),
              "\r\nDisk error writing device full    \r\nAbort, Retry, Ignore? a\r\n");
}

} // namespace
