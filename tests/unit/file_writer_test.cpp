/*
 * Checks that a FileWriter changes its target only through finish: until then the old text stays
 * readable, and a writer dropped earlier leaves no trace. Each test works in its own folder, where
 * counting the entries reveals a forgotten temporary file.
 */
#include "platform/dos_file.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A fresh folder for one test, removed afterwards.
class FileWriterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the real name over the X's, so it needs a string it may change.
        std::string templ = (fs::temp_directory_path() / "movra-writer-XXXXXX").string();
        ASSERT_NE(mkdtemp(templ.data()), nullptr);
        dir = templ;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }
    void put(const std::string& name, const std::string& text) const {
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

    fs::path dir;
};

TEST_F(FileWriterTest, ReplacesTheOldFileOnlyWhenFinished) {
    put("out.npc", "old");
    // A mode unlike the usual 0644, to show that it is carried over.
    chmod(path("out.npc").c_str(), 0640);
    {
        FileWriter writer(path("out.npc"));
        for (int i = 0; i < 20000; ++i) writer.write("line\r\n");
        EXPECT_EQ(get("out.npc"), "old");
        // Starts as the opposite of what finish must report.
        bool opened = false;
        ASSERT_TRUE(writer.finish(opened));
        EXPECT_TRUE(opened);
    }
    // Six bytes a line: the CR LF given is written as it is.
    EXPECT_EQ(get("out.npc").size(), 20000u * 6);
    struct stat info {};
    ASSERT_EQ(stat(path("out.npc").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileWriterTest, AWriterNotFinishedLeavesTheOldFileAndNoTemporary) {
    put("out.npc", "old");
    {
        FileWriter writer(path("out.npc"));
        writer.write("new");
    }
    // The writer's destructor has run by now.
    EXPECT_EQ(get("out.npc"), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(FileWriterTest, AFileWithOtherLinksIsWrittenWholeAndKeepsThem) {
    put("a.npc", "old");
    ASSERT_EQ(link(path("a.npc").c_str(), path("b.npc").c_str()), 0);
    FileWriter writer(path("a.npc"));
    writer.write("new");
    bool opened = false;
    ASSERT_TRUE(writer.finish(opened));
    // Read through the other name: a rename over a.npc would have left "old" here.
    EXPECT_EQ(get("b.npc"), "new");
}

TEST_F(FileWriterTest, AMissingFolderIsAFailureThatMakesNothing) {
    FileWriter writer(path("no/out.npc"));
    writer.write("new");
    // Starts true, so finish has to clear it.
    bool opened = true;
    EXPECT_FALSE(writer.finish(opened));
    EXPECT_FALSE(opened);
    EXPECT_EQ(entries(), 0u);
}

} // namespace
