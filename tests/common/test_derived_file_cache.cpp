// The cache of bytes derived from a source file: taken only for the very
// version of the source it was written for, under its own key, whole.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "common/derived_file_cache.h"

using namespace zorvanta;
namespace fs = std::filesystem;

namespace {

// Fixture giving each process its own scratch folder with one source file; the cache folder
// "parsed" inside it is made by the cache, not by the fixture.
class DerivedFileCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and remove_all clears whatever an earlier run
        // left under the same name.
        dir_ = fs::temp_directory_path() / ("zorvanta-cache-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        source_ = (dir_ / "ursi21.asc").string();
        writeSource("1.0 2.0 3.0\n");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void writeSource(const std::string& text) { std::ofstream(source_, std::ios::binary) << text; }
    std::string folder() const { return (dir_ / "parsed").string(); }
    // Writes "derived" for the source as it stands and reads it back through `change`.
    std::optional<std::string> afterChange(const std::function<void(DerivedFileCache&)>& change) {
        DerivedFileCache cache(folder());
        // Dereferencing the stamp assumes the source exists, which SetUp guarantees.
        cache.write(source_, "map 3", *StampOf(source_), "derived");
        change(cache);
        const auto stamp = StampOf(source_);
        // A second cache object over the same folder stands for the next process, so a hit must
        // come from disk. If the change left no stampable source, the result is empty.
        return stamp ? DerivedFileCache(folder()).read(source_, "map 3", *stamp, 1024)
                     : std::nullopt;
    }
    fs::path dir_;
    std::string source_;
};

}  // namespace

TEST_F(DerivedFileCacheTest, TakenOnlyForTheSameSourceKeyAndWholeFile) {
    struct Case {
        const char* what;
        std::function<void(DerivedFileCache&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"nothing changed: the next process takes it", [](DerivedFileCache&) {}, true},
        {"the source rewritten with other numbers",
         [this](DerivedFileCache&) { writeSource("1.0 2.0 3.5 4.0\n"); }, false},
        {"the source touched",
         [this](DerivedFileCache&) {
             // Only the modification time moves, by five seconds; the bytes stay the same, yet the
             // case expects the entry to be refused.
             fs::last_write_time(source_, fs::last_write_time(source_) + std::chrono::seconds(5));
         },
         false},
        {"the source replaced by another file",
         [this](DerivedFileCache&) {
             // Same text as the original, written as a separate file and renamed over it, so only
             // the file's identity differs.
             const std::string other = source_ + ".new";
             std::ofstream(other) << "1.0 2.0 3.0\n";
             fs::rename(other, source_);
         },
         false},
        {"the cache cut short",
         [this](DerivedFileCache& c) {
             const std::string f = c.fileFor(source_, "map 3");
             // Drops the last two bytes of the stored entry, so it is no longer whole.
             fs::resize_file(f, fs::file_size(f) - 2);
         },
         false},
        {"a byte of the cache overwritten",
         [this](DerivedFileCache& c) {
             std::fstream f(c.fileFor(source_, "map 3"),
                            std::ios::in | std::ios::out | std::ios::binary);
             // Keeps the length but changes the final byte.
             f.seekp(-1, std::ios::end);
             f.put('X');
         },
         false},
    };
    for (const Case& c : cases) {
        // All cases share one test, so SetUp is rerun here to wipe the folder and restore the
        // source before each case.
        SetUp();
        const auto bytes = afterChange(c.change);
        EXPECT_EQ(bytes.has_value(), c.kept) << c.what;
        if (c.kept && bytes) EXPECT_EQ(*bytes, "derived") << c.what;
    }
}

TEST_F(DerivedFileCacheTest, AnotherKeyIsAnotherCache) {
    DerivedFileCache cache(folder());
    const SourceStamp stamp = *StampOf(source_);
    cache.write(source_, "map 3", stamp, "three");
    cache.write(source_, "map 2", stamp, "two");
    EXPECT_EQ(cache.read(source_, "map 3", stamp, 1024), "three");
    EXPECT_EQ(cache.read(source_, "map 2", stamp, 1024), "two");
    EXPECT_FALSE(cache.read(source_, "list", stamp, 1024));
    // A cap of 2 bytes is below the size of the stored entry, so the read declines rather than
    // truncating.
    EXPECT_FALSE(cache.read(source_, "map 3", stamp, 2));  // larger than the reader's cap
}

// A link planted at the cache's name is replaced, never written through;
// without a folder, or with one that cannot be made, nothing is kept and
// nothing fails.
TEST_F(DerivedFileCacheTest, WritesNeverFollowALinkAndNeverFail) {
    DerivedFileCache cache(folder());
    const SourceStamp stamp = *StampOf(source_);
    // The folder must exist before a link can be planted inside it.
    fs::create_directories(folder());
    const fs::path victim = dir_ / "victim";
    std::ofstream(victim) << "keep me";
    // Plants a link where the cache will write, pointing at a file that must survive.
    fs::create_symlink(victim, cache.fileFor(source_, "map 3"));
    cache.write(source_, "map 3", stamp, "derived");
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(fs::is_symlink(cache.fileFor(source_, "map 3")));
    EXPECT_EQ(cache.read(source_, "map 3", stamp, 1024), "derived");

    // An empty folder path disables the cache: writes are silently dropped and reads miss.
    DerivedFileCache none("");
    none.write(source_, "map 3", stamp, "derived");
    EXPECT_FALSE(none.read(source_, "map 3", stamp, 1024));
    // The folder cannot be created because its parent is a regular file, so this write must fail
    // quietly.
    DerivedFileCache underAFile(source_ + "/parsed");  // a folder under a regular file
    underAFile.write(source_, "map 3", stamp, "derived");
    EXPECT_FALSE(underAFile.read(source_, "map 3", stamp, 1024));
    EXPECT_FALSE(StampOf((dir_ / "missing").string()));
    EXPECT_FALSE(StampOf(dir_.string()));  // a folder is no source
}
