#include "engine/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FolderState {
  std::mutex mutex;
  std::filesystem::path override;
  std::filesystem::path reported;  // the folder whose creation failure was logged
};

FolderState& State() {
  static FolderState state;
  return state;
}

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataFolder::Default() {
  // The XDG rules say a relative value is to be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "tollivex";
  return HomeFolder() / ".local" / "share" / "tollivex";
}

void DataFolder::Set(const std::filesystem::path& path) {
  FolderState& s = State();
  std::lock_guard lock(s.mutex);
  s.override = path;
}

std::filesystem::path DataFolder::Path() {
  std::filesystem::path folder;
  {
    FolderState& s = State();
    std::lock_guard lock(s.mutex);
    folder = s.override;
  }
  if (folder.empty()) folder = Default();
  // Made on every call: a folder removed while the game runs comes back.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    // Once per folder: the start-up says what it means, and every file write says it again.
    FolderState& s = State();
    std::unique_lock lock(s.mutex);
    if (s.reported != folder) {
      s.reported = folder;
      lock.unlock();
      Log::Error("Cannot create the data folder " + folder.string() + ": " + ec.message());
    }
  }
  return folder;
}

std::filesystem::path DataFolder::File(std::string_view name) { return Path() / name; }

}  // namespace engine
