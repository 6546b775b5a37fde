#pragma once
// Stand-in for the remote-configuration service. What the server holds and how a fetch
// behaves come from "remote_config.json" in the data folder (or the file set with
// SetServerFile), read when a fetch starts, so the game's switches change without a rebuild.
// No file: the fetch fails. Fetched values take effect only once activated. Reads of a key
// the active configuration lacks give false, 0 or empty text. See docs/services.md.
//
// The service's state belongs to the current world: one world is one run of the game.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "sdk/Task.h"

namespace sdk {

struct ConfigSettings {
  std::uint64_t FetchTimeoutInMilliseconds = 30000;
  std::uint64_t MinimumFetchInternalInMilliseconds = 43200000;
  bool IsDeveloperMode = false;
};

class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(std::string text) : text_(std::move(text)) {}
  bool BooleanValue() const;         // "true"/"1" (any case) is true, anything else false
  std::int64_t LongValue() const;    // a whole number, else 0
  const std::string& StringValue() const { return text_; }

 private:
  std::string text_;
};

class RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";

  static RemoteConfig& DefaultInstance();

  ConfigSettings configSettings() const;
  // The settings take effect when the task ends.
  TaskPtr SetConfigSettingsAsync(const ConfigSettings& settings);
  // Asks the server unless a fetch in this run succeeded less than `cacheExpirationSeconds` ago.
  TaskPtr FetchAsync(double cacheExpirationSeconds);
  // Makes the last fetched values the active ones when the task ends (the next frame).
  TaskPtr ActivateAsync();
  ConfigValue GetValue(const std::string& key) const;

  // Where the server's contents are read from (empty: remote_config.json in the data
  // folder). Kept for the whole process; the headless driver sets it for a run.
  static void SetServerFile(const std::filesystem::path& path);
  static std::filesystem::path ServerFile();

  // The service's state, kept by the current world.
  struct State;
  explicit RemoteConfig(State& state) : state_(state) {}

 private:
  State& state_;
};

}  // namespace sdk
