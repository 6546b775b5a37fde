/*
 * Claims a folder for one process: a throwaway probe file shows that it can be written to, then a
 * non-blocking flock is taken on a file kept inside it. The open descriptor in fd_ is what holds
 * the lock until Release closes it. The lock file stays behind on disk, since its existence means
 * nothing.
 */
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

void SetWhy(std::string* why, int err) {
  if (why) *why = std::strerror(err);
}

}  // namespace

bool FolderLock::CanWrite(const std::filesystem::path& folder, std::string* why) {
  // Permission bits alone do not say it: a read-only mount or a full disk refuse too.
  const std::filesystem::path probe = folder / (".write-probe-" + std::to_string(getpid()));
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetWhy(why, errno);
    return false;
  }
  const bool wrote = ::write(fd, "x", 1) == 1;
  // Saved at once, because close and unlink may overwrite errno.
  const int err = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) SetWhy(why, err);
  return wrote;
}

FolderLock::Result FolderLock::Acquire(const std::filesystem::path& folder, std::string* why) {
  // Any lock already held goes first, so a failed Acquire leaves held() false.
  Release();
  if (!CanWrite(folder, why)) return Result::NotWritable;
  int fd = ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    SetWhy(why, errno);
    return Result::NotWritable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    SetWhy(why, err);
    return err == EWOULDBLOCK ? Result::InUse : Result::NotWritable;
  }
  fd_ = fd;
  return Result::Locked;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
