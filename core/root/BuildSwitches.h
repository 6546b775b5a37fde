#pragma once
// Build switches that a shipped game fixes when it is built and this one reads as settings,
// so that one program plays both ways: `--marketing` on the command line, or "build.json" in
// the data folder ({"marketing": true}). Off unless one of them turns it on.
#include <optional>

class BuildSwitches {
 public:
  static constexpr const char* kFileName = "build.json";

  // The command line's choice for this process; unset, the file decides.
  static void SetMarketing(std::optional<bool> on);
  // Read each time the root is made: the command line's choice, else the file's, else off.
  // A file that cannot be understood is reported and leaves the switch off.
  static bool Marketing();
};
