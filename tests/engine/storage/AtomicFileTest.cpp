/*
 * Checks writing files so that a reader finds either the old contents or the new, and setting an
 * unreadable file aside. Each test works in its own temporary folder and looks at the bytes, the
 * names left in the folder and the log. Faults are switched on through a global setting that makes
 * a write fail at a chosen step.
 */
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/core/Log.h"

using namespace engine;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  // The fault setting outlives a test, so it is cleared here even when a failed ASSERT leaves the
  // test early.
  void TearDown() override { SetAtomicWriteFaultForTests(AtomicWriteFault::None); }
  TempFolder temp;
};

TEST_F(AtomicFileTest, WriteThenReadGivesTheSameBytes) {
  const auto file = temp.path() / "data.bin";
  // The length of 5 is given because the string holds a zero byte, where a plain literal would be
  // cut short. The empty case shows that an empty file reads as an empty string, not as a missing
  // one.
  const std::string cases[] = {"", "hello", std::string("a\0b\xff\n", 5), std::string(100000, 'z')};
  for (const std::string& bytes : cases) {
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
    EXPECT_EQ(ReadFile(file), bytes);
  }
  // Nothing but the file itself is left behind.
  EXPECT_EQ(temp.Names(), std::vector<std::string>{"data.bin"});
}

TEST_F(AtomicFileTest, ReadingAMissingFileIsQuiet) {
  LogCapture log;
  // A missing file and a folder both give nullopt; they differ in the log, since a file that is
  // not there yet is normal.
  EXPECT_EQ(ReadFile(temp.path() / "none"), std::nullopt);
  EXPECT_TRUE(log.entries().empty());
}

TEST_F(AtomicFileTest, ReadingAFolderIsLogged) {
  LogCapture log;
  EXPECT_EQ(ReadFile(temp.path()), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AtomicFileTest, FailedWriteKeepsTheOldFileAndCleansUp) {
  const auto file = temp.path() / "prefs.json";
  const AtomicWriteFault faults[] = {AtomicWriteFault::Open, AtomicWriteFault::Write, AtomicWriteFault::Sync,
                                     AtomicWriteFault::Rename};
  for (AtomicWriteFault fault : faults) {
    // Writing "old" again each round also shows that the failure before it does not block later
    // writes.
    ASSERT_TRUE(WriteFileAtomic(file, "old"));
    SetAtomicWriteFaultForTests(fault);
    LogCapture log;
    EXPECT_FALSE(WriteFileAtomic(file, "new")) << static_cast<int>(fault);
    // Cleared before the checks, so the next round's first write succeeds.
    SetAtomicWriteFaultForTests(AtomicWriteFault::None);
    EXPECT_EQ(ReadText(file), "old");
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"}) << "the temporary file is removed";
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Cannot write " + file.string()));
  }
}

TEST_F(AtomicFileTest, CrashBeforeRenameLeavesTheOldFileReadable) {
  const auto file = temp.path() / "prefs.json";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  SetAtomicWriteFaultForTests(AtomicWriteFault::Crash);
  EXPECT_FALSE(WriteFileAtomic(file, "new"));
  SetAtomicWriteFaultForTests(AtomicWriteFault::None);
  EXPECT_EQ(ReadFile(file), "old");
  // The two names are the file and the temporary one. Unlike the other faults, this one skips the
  // clean-up.
  ASSERT_EQ(temp.Names().size(), 2u) << "the stray temporary file stays, as after a real crash";
  // The next write goes through beside it.
  EXPECT_TRUE(WriteFileAtomic(file, "newer"));
  EXPECT_EQ(ReadFile(file), "newer");
}

TEST_F(AtomicFileTest, WriteIntoAMissingFolderFails) {
  LogCapture log;
  // Missing parent folders are not created; the write reports one error and returns false.
  EXPECT_FALSE(WriteFileAtomic(temp.path() / "no" / "such" / "file", "x"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AtomicFileTest, KeepAsideNeverOverwritesAnEarlierCopy) {
  const auto file = temp.path() / "prefs.json";
  WriteText(file, "first");
  EXPECT_EQ(KeepAside(file), temp.path() / "prefs.json.unreadable-1");
  // The file is moved, not copied, so its old name is free for a new one.
  EXPECT_FALSE(std::filesystem::exists(file));

  WriteText(file, "second");
  // A copy left by an earlier run is stepped over too.
  WriteText(temp.path() / "prefs.json.unreadable-2", "third");
  LogCapture log;
  // Numbers 1 and 2 are taken, so the next free one is 3. Reusing 2 would lose the "third" text
  // checked below.
  EXPECT_EQ(KeepAside(file), temp.path() / "prefs.json.unreadable-3");
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Warning, "prefs.json.unreadable-3"));

  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-1"), "first");
  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-2"), "third");
  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-3"), "second");
}

TEST_F(AtomicFileTest, KeepAsideOfAMissingFileFails) {
  LogCapture log;
  // With nothing to move there is no new path to return, and unlike reading a missing file this
  // counts as an error.
  EXPECT_EQ(KeepAside(temp.path() / "none"), std::nullopt);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
