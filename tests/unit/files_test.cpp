/*
 * Checks the editor's file commands against real files: reading into the buffer, writing it out,
 * finding scripts along PATH, remembering a file name, and saving the buffer when a signal ends
 * the program. Each FilesTest has a folder of its own, and its entry count shows whether a
 * temporary file was left. Whatever changes the whole process, such as a user id, a size limit or
 * a fatal signal, happens in a forked child, which reports back only through its wait status and
 * the files it leaves.
 */
#include "editor/files.hpp"

#include "editor/hangup.hpp"
#include "platform/dos_file.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp fills in the X's in place, so the name must be a string of our own.
        std::string templ = (fs::temp_directory_path() / "movra-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& text) const {
        // Lets a name such as bin/y.scr make its folder on the way.
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    std::string get(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    size_t entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
    // The pieces a reader gives of a file that holds text.
    std::vector<std::string> pieces_of(const std::string& text) const {
        put("pieces.npc", text);
        std::vector<std::string> pieces;
        auto reader = DosTextReader::open(path("pieces.npc"));
        // A text of its own, because an empty list is a valid result for an empty file.
        if (!reader) return {"(not opened)"};
        for (std::string piece; reader->next_piece(piece);) pieces.push_back(piece);
        return pieces;
    }

    fs::path dir;
};

TEST_F(FilesTest, ReadingStopsAtTheLineLimitAndKeepsWhatWasRead) {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "SLINER 1,2\r\n";
    put("big.npc", text);
    TestApp t;
    // Too many lines is an error, yet the 32767 already read stay in the buffer and are counted in
    // the output.
    EXPECT_EQ(read_file(t.app.editor, 0, path("big.npc")), Status::error);
    EXPECT_EQ(t.take_output(), "32767 lines\n");
    EXPECT_EQ(t.app.buffer.last_line, 32767);
    EXPECT_EQ(t.app.buffer.current_line, 32767);
}

// Line ends, NULs, long lines and Ctrl-Z, with the reader's 64 KiB blocks
// ending at each of the first bytes of the interesting part in turn.
TEST_F(FilesTest, ReadingGivesTheSamePiecesWhereverABlockEnds) {
    // The NULs are added as one-character strings because a literal would end at the first of
    // them.
    const std::string tail = "ab\r\ncd\rxy\r" + std::string(1, '\0') + "z" + std::string(1, '\0') +
                             "w\n" + std::string(300, 'q') + "\nend\x1aignored\n";
    // CR LF becomes a line end, a CR without LF stays even when a dropped NUL follows it, 300 q's
    // split into 255 and 45, and Ctrl-Z ends the text.
    const std::vector<std::string> expected = {"ab\n", "cd\rxy\rzw\n", std::string(255, 'q'),
                                               std::string(45, 'q') + "\n", "end\n"};
    // The tail starts between 24 bytes before the end of the first block and one byte after it, so
    // the block's edge moves across the line ends and NULs.
    for (size_t filler = 65536 - 24; filler <= 65536 + 1; ++filler) {
        std::string text;
        while (text.size() + 100 < filler) text += std::string(99, 'x') + "\n";
        // Brings the text to exactly filler bytes. For 65512 the loop stops at 65500, and this
        // line adds 11 y's and a line end.
        text += std::string(filler - text.size() - 1, 'y') + "\n";
        // Rounds up to count the shorter last line: 65512 bytes are 656 lines.
        const size_t filler_lines = (filler + 99) / 100;
        put("pieces.npc", text + tail);
        auto reader = DosTextReader::open(path("pieces.npc"));
        ASSERT_TRUE(reader);
        std::vector<std::string> pieces;
        for (std::string piece; reader->next_piece(piece);) pieces.push_back(piece);
        EXPECT_FALSE(reader->failed());
        // Has to stop the test on a mismatch, because the iterator below steps over filler_lines
        // pieces.
        ASSERT_EQ(pieces.size(), filler_lines + expected.size()) << filler;
        EXPECT_EQ(std::vector<std::string>(pieces.begin() + static_cast<long>(filler_lines),
                                           pieces.end()),
                  expected)
            << "filler of " << filler << " bytes";
    }
}

TEST_F(FilesTest, WritesCrLfAndReplacesKeepingPermissions) {
    put("a.npc", "old\r\n");
    chmod(path("a.npc").c_str(), 0640);
    TestApp t;
    insert_lines(t.app.buffer, "one\ntwo\n");
    EXPECT_EQ(write_file(t.app.editor, 1, 2, path("a.npc")), Status::done);
    EXPECT_EQ(t.take_output(), "2 lines\n");
    EXPECT_EQ(get("a.npc"), "one\r\ntwo\r\n");
    struct stat info {};
    ASSERT_EQ(stat(path("a.npc").c_str(), &info), 0);
    // The mask takes in the set-id and sticky bits as well as the plain permissions.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(entries(), 1u); // no temporary file left
}

TEST_F(FilesTest, WritingThroughALinkReplacesTheFileItNames) {
    put("real.npc", "old\r\n");
    // The target is relative to the link's folder, not to the working folder, so the write has to
    // resolve it from there.
    fs::create_symlink("real.npc", dir / "link.npc");
    TestApp t;
    insert_lines(t.app.buffer, "new\n");
    EXPECT_EQ(write_file(t.app.editor, 1, 1, path("link.npc")), Status::done);
    // A rename onto the link's own name would have turned it into a plain file.
    EXPECT_TRUE(fs::is_symlink(dir / "link.npc"));
    EXPECT_EQ(get("real.npc"), "new\r\n");
}

// Lowers the file-size limit (the soft one, so it can be lifted again).
void limit_file_size(rlim_t bytes) {
    struct rlimit limit {};
    // Fetches the hard limit too, so that setrlimit hands it back unchanged instead of setting it
    // to zero.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(FilesTest, AWriteOverTheFileSizeLimitLeavesTheOldFile) {
    enum class Links { one, two };
    // One link and two links take different ways of writing, and a write that fails must leave the
    // old text in both.
    for (Links links : {Links::one, Links::two}) {
        put("a.npc", "old\r\n");
        if (links == Links::two) fs::create_hard_link(dir / "a.npc", dir / "b.npc");
        // The limit holds for a whole process, so only a child gets it.
        pid_t child = fork();
        if (child == 0) {
            TestApp t;
            install_hangup_handler(t.app.buffer);
            // Going over the limit raises SIGXFSZ, whose default action kills the process; the
            // parent expects a normal exit, so the signal must have been dealt with by then.
            limit_file_size(4096);
            // With CR LF these are 100 lines of 102 bytes, 10200 in all, well over the 4096
            // allowed.
            for (int i = 0; i < 100; ++i) insert_lines(t.app.buffer, std::string(100, 'x') + "\n");
            Status status = write_file(t.app.editor, 1, 100, path("a.npc"));
            bool counted = t.take_output() == "100 lines\n";
            // _exit keeps the child from running the test program's exit handlers and flushing its
            // copied output a second time.
            _exit(status == Status::error && counted ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(get("a.npc"), "old\r\n");
        EXPECT_EQ(fs::hard_link_count(dir / "a.npc"), links == Links::two ? 2u : 1u);
        EXPECT_EQ(entries(), links == Links::two ? 2u : 1u); // no temporary file left
        // Lets the next round make the link anew; in the first round there is nothing to remove,
        // which is no error.
        fs::remove(dir / "b.npc");
    }
}

TEST_F(FilesTest, AFileWithOtherLinksIsWrittenInPlace) {
    // Longer than the new text, so writing in place must also cut the file: 19 bytes become 5.
    put("a.npc", "a longer old line\r\n");
    fs::create_hard_link(dir / "a.npc", dir / "b.npc");
    TestApp t;
    insert_lines(t.app.buffer, "new\n");
    EXPECT_EQ(write_file(t.app.editor, 1, 1, path("a.npc")), Status::done);
    EXPECT_EQ(get("b.npc"), "new\r\n");
    EXPECT_EQ(fs::hard_link_count(dir / "a.npc"), 2u);
    EXPECT_EQ(entries(), 2u);
}

// The user that root takes on to meet the protection of files: nobody,
// which a fresh system has too; none when we are not root.
const passwd* another_user() {
    // The result lies in storage owned by the C library, which a later lookup may overwrite.
    return geteuid() == 0 ? getpwnam("nobody") : nullptr;
}

// Runs body in a child as the user nobody when we are root, else as
// ourselves; its exit code, or 77 when that user cannot be taken on.
int as_another_user(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = another_user();
            // The groups go first: once setuid has given up root, the process may no longer change
            // them.
            if (!nobody || setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 ||
                setuid(nobody->pw_uid) != 0)
                _exit(77);
        }
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal gives more than 128, which cannot be taken for the 0, 1 or 77 of
    // a body.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Gives the files to the user that as_another_user takes on.
void give_to_another_user(const std::vector<fs::path>& paths) {
    const passwd* user = another_user();
    // Without root the child runs as ourselves and the files are already ours.
    if (!user) return;
    for (const fs::path& path : paths) {
        ASSERT_EQ(chown(path.c_str(), user->pw_uid, user->pw_gid), 0) << path;
    }
}

// A writable file whose folder takes no temporary file, or whose owner a
// replacement would change, is written in place and keeps its owner.
TEST_F(FilesTest, AFileThatARenameWouldNotKeepIsWrittenInPlace) {
    bool root = geteuid() == 0;
    // Another user cannot create in a folder of root's that is 0755, nor
    // give a new file root's name in one that is 0777; we cannot in 0555.
    std::vector<fs::perms> folders{root ? fs::perms(0755) : fs::perms(0555)};
    // Only root can test this one: for an ordinary user, a new file in an open folder would have
    // the same owner as the old one.
    if (root) folders.push_back(fs::perms(0777));
    for (fs::perms folder : folders) {
        put("a.npc", "old\r\n");
        // Writable by everyone, so that only the folder stands in the way of a replacement.
        fs::permissions(dir / "a.npc", fs::perms(0666));
        // Comes after the file is made, because an ordinary user could not create it in a 0555
        // folder.
        fs::permissions(dir, folder);
        int code = as_another_user([&] {
            if (access(dir.c_str(), X_OK) != 0) return 77;
            TestApp t;
            insert_lines(t.app.buffer, "new\n");
            return write_file(t.app.editor, 1, 1, path("a.npc")) == Status::done ? 0 : 1;
        });
        // Opened again before any check can leave the test, so that the next round can write and
        // TearDown can remove the folder.
        fs::permissions(dir, fs::perms(0700));
        if (code == 77) GTEST_SKIP() << "the folder is out of another user's reach";
        EXPECT_EQ(code, 0);
        EXPECT_EQ(get("a.npc"), "new\r\n");
        struct stat info {};
        ASSERT_EQ(stat(path("a.npc").c_str(), &info), 0);
        // As root this shows the file was not replaced, since a new one would belong to nobody.
        EXPECT_EQ(info.st_uid, geteuid());
        EXPECT_EQ(entries(), 1u);
    }
}

// A file's text and the pieces a reader gives of it.
struct PieceCase {
    std::string text;
    std::vector<std::string> pieces;
};

// A last line without its line end is given one, so that nothing put after
// it runs into it; a long one still comes as 255 characters and the rest.
TEST_F(FilesTest, ALastLineWithoutItsEndGetsOne) {
    const std::string full(255, 'x');
    // A full piece of 255 holds no line end, so the end follows as a piece of its own. NULs count
    // toward the 255 though they are dropped, and a final CR stays before the added end. An empty
    // text gives no piece at all. The literal with Ctrl-Z is split because the a and f of "after"
    // would be read as more hex digits.
    const PieceCase cases[] = {
        {"one\r\ntwo", {"one\n", "two\n"}},
        {"two\x1a"
         "after",
         {"two\n"}},
        {"cr\r", {"cr\r\n"}},
        {full, {full, "\n"}},
        {full + "y", {full, "y\n"}},
        {full + "\r\n", {full, "\n"}},
        {"x" + std::string(254, '\0'), {"x", "\n"}},
        {"", {}},
        {"\x1a", {}},
    };
    for (const PieceCase& c : cases)
        EXPECT_EQ(pieces_of(c.text), c.pieces) << testing::PrintToString(c.text);
}

TEST_F(FilesTest, DroppedNulBytesCountTowardAPiecesLength) {
    const std::string nuls(255, '\0');
    // An x and 254 NULs fill a piece of 255, so y starts the next. A full piece of nothing but
    // NULs comes as an empty line, while 254 NULs at the end of the file give nothing.
    const PieceCase cases[] = {
        {"x" + nuls.substr(1) + "y\n", {"x", "y\n"}},
        {nuls + "\r\n", {"\n", "\n"}},
        {"a\r" + nuls.substr(2) + "b\n", {"a\r", "b\n"}},
        {"a\n" + nuls.substr(1), {"a\n"}},
    };
    for (const PieceCase& c : cases) EXPECT_EQ(pieces_of(c.text), c.pieces);
}

// Root may read and write any file: the tests below meet a file's own
// protection as another user, who owns the folder and the file.
TEST_F(FilesTest, AReadOnlyFileIsNotReplaced) {
    put("ro.npc", "old\r\n");
    chmod(path("ro.npc").c_str(), 0444);
    // The folder goes along, so its user could rename a new file over the old one; only the file's
    // own mode speaks against the write.
    give_to_another_user({dir, dir / "ro.npc"});
    const int code = as_another_user([&] {
        if (access(dir.c_str(), X_OK) != 0) return 77;
        TestApp t;
        insert_lines(t.app.buffer, "new\n");
        return write_file(t.app.editor, 1, 1, path("ro.npc")) == Status::error ? 0 : 1;
    });
    // Here an unreachable folder fails the test instead of skipping it.
    ASSERT_NE(code, 77) << "the user nobody cannot be taken on or cannot reach " << dir;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(get("ro.npc"), "old\r\n");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FilesTest, AnUnreadableFileIsAnErrorWithoutTheDialogue) {
    put("secret.npc", "x\r\n");
    chmod(path("secret.npc").c_str(), 0);
    give_to_another_user({dir, dir / "secret.npc"});
    const int code = as_another_user([&] {
        if (access(dir.c_str(), X_OK) != 0) return 77;
        TestApp t;
        const bool refused = read_file(t.app.editor, 0, path("secret.npc")) == Status::error;
        // Checks for no output as well, since an ordinary read reports its line count. The child
        // can only pass this on as an exit code.
        return refused && t.take_output().empty() ? 0 : 1;
    });
    ASSERT_NE(code, 77) << "the user nobody cannot be taken on or cannot reach " << dir;
    EXPECT_EQ(code, 0);
}

TEST_F(FilesTest, ScriptsAreFoundAlongPathByTheirBaseName) {
    put("bin/y.scr", "xs512\n");
    // Makes folder/y.scr a directory, which the search must pass over.
    put("folder/y.scr/inside", "");
    std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Four entries before a match: a missing folder, an empty entry, the folder where y.scr is a
    // directory, and at last bin with a trailing slash.
    setenv("PATH", (path("missing") + "::" + path("folder") + ":" + path("bin") + "/").c_str(), 1);
    TestApp t;
    EXPECT_EQ(open_script(t.app.editor, "x/y.scr"), Status::done);
    std::string line;
    EXPECT_TRUE(read_script_line(t.app.editor, line));
    EXPECT_EQ(line, "xs512\n");
    EXPECT_FALSE(t.app.command.echo);
    EXPECT_TRUE(t.app.command.stop_on_error);
    EXPECT_EQ(open_script(t.app.editor, "x/none.scr"), Status::error);
    // Nothing follows the slash, so there is no base name to look for.
    EXPECT_EQ(open_script(t.app.editor, "x/"), Status::error);
    setenv("PATH", saved.c_str(), 1);
}

TEST(TakeFileName, NeedsASpaceOrARememberedName) {
    TestApp t;
    std::string name;
    const char* text = "\n";
    EXPECT_EQ(take_file_name(t.app.editor.files, text, name), Status::error);
    text = "a.npc\n";
    EXPECT_EQ(take_file_name(t.app.editor.files, text, name), Status::error);
    text = " \t\n";
    EXPECT_EQ(take_file_name(t.app.editor.files, text, name), Status::error);
    text = " \tmy file.npc  \n";
    EXPECT_EQ(take_file_name(t.app.editor.files, text, name), Status::done);
    // Blanks before the name are skipped, those after it are kept.
    EXPECT_EQ(name, "my file.npc  ");
    EXPECT_EQ(t.app.files.remembered_name, "my file.npc  ");
    text = " other.npc\n";
    EXPECT_EQ(take_file_name(t.app.editor.files, text, name), Status::done);
    // Only the first name is remembered; a later one is used without replacing it.
    EXPECT_EQ(t.app.files.remembered_name, "my file.npc  ");
    text = "\n";
    EXPECT_EQ(take_file_name(t.app.editor.files, text, name), Status::done);
    // The name still held other.npc from the call before, so this shows the remembered one coming
    // back.
    EXPECT_EQ(name, "my file.npc  ");
    EXPECT_EQ(current_file_name(t.app.files), "my file.npc  ");
    // With nothing remembered there is a default name.
    EXPECT_EQ(current_file_name(TestApp().app.files), "MOVRA.NPC");
}

// Runs a child that holds lines, changed or not, in folder, installs the
// rescue handlers and runs trigger; returns its wait status, with standard
// error in home/stderr.txt.
int rescue_child(const fs::path& folder, const fs::path& home, bool modified,
                 const std::function<void(TestApp&)>& trigger, bool remove_folder = false) {
    pid_t child = fork();
    if (child == 0) {
        FILE* err = std::freopen((home / "stderr.txt").c_str(), "w", stderr);
        // The codes from 100 up tell a failed preparation apart from the death by signal that the
        // callers expect.
        if (!err || chdir(folder.c_str()) != 0) _exit(100);
        // The child already stands in the folder, so it keeps a working folder in which no file
        // can be created.
        if (remove_folder) fs::remove(folder);
        setenv("HOME", home.c_str(), 1);
        TestApp t;
        insert_lines(t.app.buffer, "CAN\nNSR\n");
        // Set after the insertion, so that the case decides and not the editing before it.
        t.app.buffer.modified = modified;
        install_hangup_handler(t.app.buffer);
        trigger(t);
        // Reached only if the trigger did not end the process.
        _exit(101);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

int hang_up_child(const fs::path& folder, const fs::path& home, bool modified, int sig,
                  bool remove_folder = false) {
    // raise returns only after the handler has, so coming back from it means the child survived
    // and ends with 101.
    return rescue_child(
        folder, home, modified, [sig](TestApp&) { raise(sig); }, remove_folder);
}

TEST_F(FilesTest, AHangUpSavesAChangedBuffer) {
    for (int sig : {SIGHUP, SIGTERM}) {
        int status = hang_up_child(dir, dir, true, sig);
        // The child must die of the signal itself, not exit normally after saving, so that its
        // parent sees the true cause.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
        EXPECT_EQ(get("movra.hup"), "CAN\r\nNSR\r\n");
        EXPECT_EQ(get("stderr.txt"), "movra: buffer saved in movra.hup\n");
        // Otherwise the second signal could pass on the file saved by the first.
        fs::remove(dir / "movra.hup");
    }
}

TEST_F(FilesTest, AHangUpWithoutChangesWritesNothing) {
    int status = hang_up_child(dir, dir, false, SIGHUP);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
    EXPECT_FALSE(fs::exists(dir / "movra.hup"));
    EXPECT_EQ(get("stderr.txt"), "");
}

TEST_F(FilesTest, AHangUpSavesInHomeWhenTheWorkingFolderFails) {
    fs::create_directory(dir / "gone");
    int status = hang_up_child(dir / "gone", dir, true, SIGHUP, true);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP);
    EXPECT_EQ(get("movra.hup"), "CAN\r\nNSR\r\n");
    // The message gives the full path here, as the file is not in the working folder.
    EXPECT_EQ(get("stderr.txt"), "movra: buffer saved in " + path("movra.hup") + "\n");
}

TEST_F(FilesTest, AClosedStandardOutputEndsLikeAHangUp) {
    int status = rescue_child(dir, dir, true, [](TestApp&) {
        int other[2], output[2];
        if (pipe(other) != 0 || pipe(output) != 0) _exit(102);
        // With both reading ends closed, a write to either pipe fails with EPIPE and raises
        // SIGPIPE.
        close(other[0]);
        close(output[0]);
        // Another pipe without a reader (a w to a FIFO) only fails its write.
        if (write(other[1], "x", 1) != -1 || errno != EPIPE) _exit(103);
        // From here standard output is a pipe without a reader, so the next write must end the
        // process after saving.
        dup2(output[1], STDOUT_FILENO);
        if (write(STDOUT_FILENO, "x", 1) < 0) _exit(104);
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status;
    EXPECT_EQ(get("movra.hup"), "CAN\r\nNSR\r\n");
    EXPECT_EQ(get("stderr.txt"), "movra: buffer saved in movra.hup\n");
}

TEST_F(FilesTest, AHangUpDuringAWriteRemovesItsTemporaryFile) {
    put("a.npc", "old\r\n");
    int status = rescue_child(dir, dir, true, [](TestApp& t) {
        // The file-size limit stops the write halfway: the hang-up comes there.
        struct sigaction action {};
        // Takes the place of whatever handler rescue_child's installation set for this signal. It
        // lifts the limit first, since the rescue file would otherwise hit it as well.
        action.sa_handler = [](int) {
            limit_file_size(RLIM_INFINITY);
            raise(SIGTERM);
        };
        sigaction(SIGXFSZ, &action, nullptr);
        limit_file_size(4096);
        // With the two lines already there this makes 10210 bytes, so the write is cut off at
        // 4096.
        for (int i = 0; i < 100; ++i) insert_lines(t.app.buffer, std::string(100, 'x') + "\n");
        write_file(t.app.editor, 1, t.app.buffer.last_line, "a.npc");
    });
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    EXPECT_EQ(get("a.npc"), "old\r\n");
    // The rescue file has the lines from the start of the buffer, whatever had reached the
    // interrupted file.
    EXPECT_TRUE(get("movra.hup").starts_with("CAN\r\nNSR\r\nxxx"));
    // The hang-up cuts write_file short, so its temporary file has to be removed on the way out.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".movra-")) << entry.path();
}

} // namespace
