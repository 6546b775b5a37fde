#pragma once
// Keeps a data folder to one running copy of the program: an exclusive lock on a file in the
// folder, held while the FolderLock lives. The system drops it when the process ends, however
// it ends, so a crash never leaves the folder locked.
//
//   engine::FolderLock lock;
//   switch (lock.Acquire(folder)) { case FolderLock::Result::InUse: ... refuse to start }
#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Result {
    Locked,        // the folder is ours until the lock is released
    InUse,         // another copy holds it
    NotWritable,   // no file can be made in the folder: nothing would be saved either
  };

  static constexpr const char* kFileName = ".lock";

  FolderLock() = default;
  ~FolderLock() { Release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // why: the system's reason when the result is not Locked.
  Result Acquire(const std::filesystem::path& folder, std::string* why = nullptr);
  void Release();
  bool held() const { return fd_ >= 0; }

  // Whether a new file can be written in folder (a probe file is made and removed).
  static bool CanWrite(const std::filesystem::path& folder, std::string* why = nullptr);

 private:
  int fd_ = -1;
};

}  // namespace engine
