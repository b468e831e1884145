/*
 * Exercises the file functions on a real directory that each test gets fresh and removes
 * afterwards. Failures inside a write are produced by InjectedFault, which is active while the
 * object is in scope. The tests then look at the directory listing as well as the content, so a
 * leftover temporary file also counts as a failure.
 */
#include "core/File.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/Error.h"

using namespace file;
using namespace std::string_literals;

namespace {

using Names = std::vector<std::string>;

class FileTest : public testing::Test {
protected:
    // mkdtemp replaces the trailing X characters in place, so m_root names the real directory only
    // after this call.
    void SetUp() override { ASSERT_NE(mkdtemp(m_root.data()), nullptr); }
    void TearDown() override { RemoveAll(m_root); }
    std::string At(std::string_view name) const { return Join(m_root, name); }

    std::string m_root = testing::TempDir() + "morvane-file-XXXXXX";
};

} // namespace

TEST_F(FileTest, Paths) {
    EXPECT_EQ(Join("a/", "/b"), "a/b");
    EXPECT_EQ(Join("/", "b"), "/b");
    EXPECT_EQ(Parent("/b"), "/");
    EXPECT_EQ(Extension("a.d/b"), "");
    EXPECT_EQ(Extension("a/b.tar.gz"), ".gz");
    EXPECT_TRUE(IsSafeRelativePath("a/..b/c.."));
    // The `s` suffix keeps the zero byte inside "a\0b"; a plain literal would end at "a" and be a
    // good path.
    for (const std::string& bad : {""s, "/a"s, "\\a"s, ".."s, "a/../b"s, "a\\..\\b"s, "a/.."s, "a\0b"s})
        EXPECT_FALSE(IsSafeRelativePath(bad)) << bad;
}

TEST_F(FileTest, WritesReadsAndLists) {
    WriteAtomically(At("d/e/one"), "\xEF\xBB\xBFhello");
    Copy(At("d/e/one"), At("two"));
    Append(At("two"), "!");
    Rename(At("two"), At("a/two"));
    Append(At("top"), "");

    EXPECT_EQ(ReadText(At("a/two")), "hello!");
    // The copy keeps the three bytes of the byte order mark, which only ReadText drops. Offset 4
    // is therefore the "e" of "hello".
    EXPECT_EQ(ReadRange(At("a/two"), 4, 3), ToBytes("ell"));
    EXPECT_EQ(List(m_root), Names{"top"});
    EXPECT_EQ(List(m_root + '/', Depth::Recursive), (Names{"a/two", "d/e/one", "top"}));
    EXPECT_EQ(ListDirectories(m_root), (Names{"a", "d"}));
    EXPECT_TRUE(Remove(At("top")));
    EXPECT_FALSE(Remove(At("top")));
}

TEST_F(FileTest, ReportsFailures) {
    WriteAtomically(At("one"), "12345");
    EXPECT_THROW(ReadBytes(m_root), IoError);
    // The file has 5 bytes and this range would end at 6. The next one would overflow if offset
    // and length were simply added.
    EXPECT_THROW(ReadRange(At("one"), 3, 3), IoError);
    EXPECT_THROW(ReadRange(At("one"), 1, INT64_MAX), IoError);
    EXPECT_THROW(WriteAtomically(At("one/below"), "x"), IoError);
    // Cut at the zero byte, this name would be "one"; the listing below shows that file was not
    // removed.
    EXPECT_THROW(Remove(At("one\0.txt"s)), IoError);
    EXPECT_EQ(TryReadText(At("missing")), std::nullopt);
    EXPECT_EQ(List(m_root), Names{"one"});
}

TEST_F(FileTest, AnInterruptedWriteKeepsTheOldContent) {
    for (const auto kind : {InjectedFault::Kind::Once, InjectedFault::Kind::Crash}) {
        WriteAtomically(At("save"), "old");
        int failures = 0;
        // Each pass makes the next step of the write fail, until the fault number exceeds the
        // steps there are and the write succeeds.
        for (;; ++failures) {
            try {
                const InjectedFault fault(failures + 1, kind);
                WriteAtomically(At("save"), "new");
                EXPECT_FALSE(fault.fired());
                break;
            } catch (const IoError&) {
                EXPECT_EQ(ReadText(At("save")), "old");
            }
            // After a simulated crash the temporary file may remain, so it is cleared first; after
            // an ordinary failure the writer must have tidied up itself.
            if (kind == InjectedFault::Kind::Crash)
                RemoveLeftovers(m_root);
            EXPECT_EQ(List(m_root), Names{"save"});
        }
        // Guards against a loop that ends early because hardly any step was reached by the faults.
        EXPECT_GE(failures, 4);
        EXPECT_EQ(ReadText(At("save")), "new");
    }
}

TEST_F(FileTest, AWriterThatLostBytesCannotCommit) {
    AtomicWriter writer(At("save"));
    const InjectedFault fault(1);
    EXPECT_THROW(writer.Write(AsBytes("lost")), IoError);
    EXPECT_THROW(writer.Commit(), IoError);
    EXPECT_FALSE(Exists(At("save")));
}
