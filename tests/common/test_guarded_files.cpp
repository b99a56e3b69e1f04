#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/guarded_files.h"

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

class Folder : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("zorvanta-gf-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
        put("victim.txt", "precious");
    }
    void TearDown() override { fs::remove_all(root_); }
    void put(const char* name, const std::string& text) {
        std::ofstream(root_ / name, std::ios::binary) << text;
    }
    std::string get(const char* name) {
        std::ifstream f(root_ / name, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::string path(const char* name) { return (root_ / name).string(); }
    fs::path root_;
};

}  // namespace

// What a reader takes: a regular file within its cap, nothing else, and a
// FIFO neither at the open nor at the read makes it wait.
TEST_F(Folder, ReaderTakesOnlyARegularFileWithinTheCap) {
    put("plain.txt", "12345");
    fs::create_symlink(root_ / "victim.txt", root_ / "link.txt");
    ASSERT_EQ(mkfifo(path("fifo.txt").c_str(), 0600), 0);
    fs::create_directory(root_ / "folder");
    struct Case {
        const char* name;
        long long cap;
        ReadFault fault;
    };
    const Case cases[] = {
        {"plain.txt", 5, ReadFault::None},        {"plain.txt", 4, ReadFault::TooLarge},
        {"link.txt", 100, ReadFault::NotRegular}, {"fifo.txt", 100, ReadFault::NotRegular},
        {"folder", 100, ReadFault::NotRegular},   {"absent.txt", 100, ReadFault::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileBytes r = ReadGuardedFile(path(c.name), c.cap);
        EXPECT_EQ(r.fault, c.fault) << r.why;
        EXPECT_EQ(r.bytes.has_value(), c.fault == ReadFault::None);
        if (c.fault != ReadFault::None) {
            EXPECT_NE(r.why.find(c.name), std::string::npos) << r.why;
        }
    }
    EXPECT_EQ(*ReadGuardedFile(path("plain.txt"), 5).bytes, "12345");
}

// Kernel tables announce a size of 0 and are read to their end all the same.
TEST_F(Folder, ProcFilesAreReadToTheirEnd) {
    const FileBytes r = ReadGuardedFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(r.bytes) << r.why;
    EXPECT_NE(r.bytes->find("Name:"), std::string::npos);
}

// A link planted under the target's name or under any name a writer of the
// old kind used beside it (name.new, name.part, name.tmp) is never written
// through; the target ends as a regular file of ours.
TEST_F(Folder, WriterNeverWritesThroughAPlantedLink) {
    for (const char* planted : {"out.txt", "out.txt.new", "out.txt.part", "out.txt.tmp"})
        fs::create_symlink(root_ / "victim.txt", root_ / planted);
    EXPECT_EQ(WriteReplacingFile(path("out.txt"), "ours"), std::nullopt);
    EXPECT_EQ(get("victim.txt"), "precious");
    EXPECT_FALSE(fs::is_symlink(root_ / "out.txt"));
    EXPECT_EQ(get("out.txt"), "ours");
    // Nothing of the writer is left beside the target.
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_)) ++files;
    EXPECT_EQ(files, 5u);  // victim, out.txt, three planted links
}

TEST_F(Folder, WriterReplacesAFifoWithoutWaiting) {
    ASSERT_EQ(mkfifo(path("out.txt").c_str(), 0600), 0);
    EXPECT_EQ(WriteReplacingFile(path("out.txt"), "ours"), std::nullopt);
    EXPECT_EQ(get("out.txt"), "ours");
}

TEST_F(Folder, DiscardedWriteLeavesTheOldFile) {
    put("out.txt", "old");
    {
        ReplacingWriter w(path("out.txt"));
        ASSERT_TRUE(w.ok()) << w.why();
        EXPECT_TRUE(w.write("half"));
    }
    EXPECT_EQ(get("out.txt"), "old");
    size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(root_)) ++files;
    EXPECT_EQ(files, 2u);
    // A folder that does not exist: a reason, no file.
    const auto why = WriteReplacingFile(path("no/such/out.txt"), "x");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("out.txt"), std::string::npos);
}
