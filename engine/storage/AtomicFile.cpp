/*
 * Replaces a file as a whole: the bytes go to a temporary file beside it, which is synced, closed
 * and only then renamed over the path, so a reader finds either the old contents or the new. It
 * also reads whole files and moves unreadable ones to a numbered name. Failed system calls come
 * back as false or nullopt. Process-wide switches can make a chosen step fail or leave out the
 * syncs.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<AtomicWriteFault> gFault{AtomicWriteFault::None};
std::atomic<unsigned> gTempCounter{0};
std::atomic<bool> gFlush{true};

// Sets errno as a failing system call would, so a simulated fault takes the same error path as a
// real one.
bool Faulty(AtomicWriteFault step) {
  if (gFault.load(std::memory_order_relaxed) != step) return false;
  errno = EIO;
  return true;
}

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  // A write may take fewer bytes than asked: if 4 of 10 go through, the next round offers the
  // remaining 6. An interrupted call is simply repeated.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes the rename itself survive a power cut. A failure here is not worth failing the
// write for: the new contents are in place either way.
void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the working directory.
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetAtomicWriteFaultForTests(AtomicWriteFault fault) { gFault.store(fault); }

void SetAtomicWriteFlushForBenchmarks(bool flush) { gFlush.store(flush); }

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  try {
    const std::filesystem::path folder = path.parent_path();
    // Unique per process and call, so that two writers never share a temporary file.
    std::string tempName = ".";
    tempName += path.filename().string();
    tempName += '.';
    tempName += std::to_string(::getpid());
    tempName += '.';
    tempName += std::to_string(gTempCounter.fetch_add(1));
    tempName += ".tmp";
    // In the target's own folder because a rename cannot cross file systems.
    const std::filesystem::path temp = folder / tempName;
    auto fail = [&](const char* what, int err, bool removeTemp) {
      if (removeTemp) ::unlink(temp.c_str());
      Log::Error("Cannot write " + path.string() + ": " + what + " failed: " + ErrnoText(err));
      return false;
    };

    // O_EXCL refuses a name that already exists. The file would then belong to someone else, which
    // is why this failure does not remove it.
    int fd = Faulty(AtomicWriteFault::Open) ? -1
                                            : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail("creating the temporary file", errno, false);
    if (Faulty(AtomicWriteFault::Write) || !WriteAll(fd, bytes)) {
      // Saved first, since close may overwrite errno.
      int err = errno;
      ::close(fd);
      return fail("writing", err, true);
    }
    const bool flush = gFlush.load(std::memory_order_relaxed);
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // incomplete contents.
    if (Faulty(AtomicWriteFault::Sync) || (flush && ::fsync(fd) != 0)) {
      int err = errno;
      ::close(fd);
      return fail("syncing", err, true);
    }
    // Some file systems report a delayed write error only here, so the result counts. The
    // descriptor is not closed again after a failure.
    if (::close(fd) != 0) return fail("closing", errno, true);
    // Leaves the finished temporary file behind and the target untouched, as a process stopped at
    // this point would.
    if (gFault.load() == AtomicWriteFault::Crash) return false;  // the process "died" here
    if (Faulty(AtomicWriteFault::Rename) || ::rename(temp.c_str(), path.c_str()) != 0)
      return fail("renaming the temporary file", errno, true);
    if (flush) SyncFolder(folder);
    return true;
  } catch (const std::exception& e) {
    // Only a failed allocation can get here.
    Log::Error("Cannot write " + path.string() + ": " + e.what());
    return false;
  }
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing file is an ordinary outcome and is not logged. The caller can tell it from an
    // empty file, which gives an empty string.
    if (errno != ENOENT) Log::Warning("Cannot open " + path.string() + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  std::string out;
  struct stat st {};
  // The size only saves reallocations; the loop reads until the end of the file whatever it said.
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Warning("Cannot read " + path.string() + ": " + ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& path) {
  const std::string base = path.string() + ".unreadable-";
  // Takes the first free number: with copies 1 and 2 present, the file becomes 3.
  for (int n = 1; n < 100000; ++n) {
    const std::string target = base + std::to_string(n);
    // A hard link fails when the name is taken, so nothing earlier is ever replaced.
    if (::link(path.c_str(), target.c_str()) == 0) {
      ::unlink(path.c_str());
      Log::Warning("Kept the unreadable file " + path.string() + " as " + target);
      return target;
    }
    if (errno == EEXIST) continue;
    if (errno == EPERM || errno == ENOTSUP || errno == EXDEV || errno == EMLINK) {
      // A file system without hard links: check, then rename.
      std::error_code ec;
      if (std::filesystem::exists(target, ec)) continue;
      if (::rename(path.c_str(), target.c_str()) == 0) {
        Log::Warning("Kept the unreadable file " + path.string() + " as " + target);
        return target;
      }
    }
    // Also reached when the path itself does not exist, as the link then fails with ENOENT.
    Log::Error("Cannot keep aside " + path.string() + ": " + ErrnoText(errno));
    return std::nullopt;
  }
  Log::Error("Cannot keep aside " + path.string() + ": too many unreadable copies");
  return std::nullopt;
}

}  // namespace engine
