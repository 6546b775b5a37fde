/*
 * Exercises the folder lock as other users of the same folder would meet it: a second FolderLock
 * object in the same process, a child process that is killed while holding, and folders that
 * refuse writes. Acquire reports Locked, InUse or NotWritable, and the lock ends with Release,
 * with the object's destructor or with the holder's death. After a kill the lock file stays in the
 * folder, so its presence alone does not mean that the folder is taken.
 */
#include "engine/storage/FolderLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>
#include <thread>

#include "tests/engine/storage/TempFolder.h"

using engine::FolderLock;

namespace {

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstReleases) {
  storage_test::TempFolder dir;
  FolderLock first, second;
  ASSERT_EQ(first.Acquire(dir.path()), FolderLock::Result::Locked);
  std::string why;
  EXPECT_EQ(second.Acquire(dir.path(), &why), FolderLock::Result::InUse);
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(second.held());
  first.Release();
  EXPECT_EQ(second.Acquire(dir.path()), FolderLock::Result::Locked);
  // Another folder is free whatever this one does.
  storage_test::TempFolder other;
  EXPECT_EQ(first.Acquire(other.path()), FolderLock::Result::Locked);
}

TEST(FolderLock, TheLockGoesWithItsOwner) {
  storage_test::TempFolder dir;
  {
    FolderLock scoped;
    ASSERT_EQ(scoped.Acquire(dir.path()), FolderLock::Result::Locked);
  }
  FolderLock after;
  EXPECT_EQ(after.Acquire(dir.path()), FolderLock::Result::Locked);
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  storage_test::TempFolder dir;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock held;
    // The child leaves through _exit, so it does not return into the test runner or run the
    // destructors and exit handlers copied from the parent.
    if (held.Acquire(dir.path()) != FolderLock::Result::Locked) _exit(3);
    for (;;) pause();
  }
  FolderLock mine;
  FolderLock::Result r = FolderLock::Result::Locked;
  // Until the child holds it; the file left behind must not keep the folder locked.
  for (int i = 0; i < 500; ++i) {
    r = mine.Acquire(dir.path());
    // InUse is the sign that the child has the lock. The wait is bounded to 500 tries with 10 ms
    // between them, about five seconds.
    if (r == FolderLock::Result::InUse) break;
    mine.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(r, FolderLock::Result::InUse);
  kill(child, SIGKILL);
  int status = 0;
  // The kill takes effect asynchronously. Waiting for the child makes sure it has ended, and its
  // open files are closed, before the lock is tried again.
  waitpid(child, &status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / FolderLock::kFileName));
  EXPECT_EQ(mine.Acquire(dir.path()), FolderLock::Result::Locked);
}

TEST(FolderLock, AFolderThatCannotBeWrittenIsSaidSo) {
  storage_test::TempFolder dir;
  // A file where the folder should be refuses every write, also for root.
  const std::filesystem::path notAFolder = dir.path() / "file";
  { std::ofstream(notAFolder) << "x"; }
  // Read-only bits refuse them too, except for root.
  const std::filesystem::path readOnly = dir.path() / "readonly";
  std::filesystem::create_directory(readOnly);
  chmod(readOnly.c_str(), 0500);
  std::vector<std::filesystem::path> folders = {notAFolder};
  if (geteuid() != 0) folders.push_back(readOnly);
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.string());
    std::string why;
    EXPECT_FALSE(FolderLock::CanWrite(folder, &why));
    EXPECT_FALSE(why.empty());
    FolderLock lock;
    EXPECT_EQ(lock.Acquire(folder), FolderLock::Result::NotWritable);
    EXPECT_FALSE(lock.held());
  }
  chmod(readOnly.c_str(), 0700);
  EXPECT_TRUE(FolderLock::CanWrite(readOnly));
  // The probe leaves nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(readOnly));
}

}  // namespace
