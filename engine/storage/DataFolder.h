#pragma once
// Where the player's files live: $XDG_DATA_HOME/tollivex, else ~/.local/share/tollivex,
// unless --data-dir or a test has set another folder.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
 public:
  // Overrides the folder; an empty path goes back to the default.
  static void Set(const std::filesystem::path& path);
  // The folder in use, created if it does not exist yet (a failure is logged).
  static std::filesystem::path Path();
  // Path() / name.
  static std::filesystem::path File(std::string_view name);
  // The folder the environment gives, ignoring any override.
  static std::filesystem::path Default();
};

}  // namespace engine
