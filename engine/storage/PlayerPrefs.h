#pragma once
// The preference store: int, float and string values by key, kept in "prefs.json" in the data
// folder, read on first use. Every change is written to disk at once (atomically), so it
// survives a crash; that costs about 0.7 ms for a record of 4 KB, most of it the sync (and
// tens of milliseconds on a busy disk), unless writes are held for a moment.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  // A missing key, or one holding another type, gives the default.
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the store if a change has not reached the disk yet (after a failed write, or
  // while writes are held). False when the write failed.
  static bool Save();

  // While held, changes stay in memory and reach the disk together when released (or at a
  // Save). A window holds them over its first frame, which then does not wait on the disk.
  static void HoldWrites();
  // Ends the hold and writes what changed meanwhile; false when that write failed.
  static bool ReleaseWrites();

  // For tests: forgets the values in memory; the next call reads the file again.
  static void Reset();
};

}  // namespace engine
