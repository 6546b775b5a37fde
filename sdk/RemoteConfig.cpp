/*
 * Answers configuration fetches from a local JSON file and serves typed lookups from the activated
 * values. Values pass through two stages: a completed fetch fills `fetched`, activation copies
 * that whole map into `active`, and lookups read `active` alone. A caller therefore fetches,
 * activates and then reads, waiting for each task to end before the next step. The file is read
 * when the fetch is asked for, but its result is stored only when the task ends. The state lives
 * in a system of the current world, or in one process-wide instance when there is no world.
 */
#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace sdk {

using Values = std::map<std::string, std::string>;

struct RemoteConfig::State {
  ConfigSettings settings;
  Values fetched, active;
  // Needed beside lastFetchAt: a bare 0 there would look like a recent success during the first
  // seconds of a run.
  bool hasFetched = false;
  double lastFetchAt = 0;  // real seconds of the last successful fetch
};

namespace {

std::filesystem::path& ServerPath() {
  static std::filesystem::path p;
  return p;
}

// The service of the current world.
class RemoteConfigService : public engine::System {
 public:
  // Must stay declared before `config`, which is built with a reference to it.
  RemoteConfig::State state;
  RemoteConfig config{state};
};

// How the server answers one fetch.
struct Answer {
  // Faulted from the start, so a return that sets only an error still makes the fetch fail.
  TaskStatus outcome = TaskStatus::Faulted;
  double seconds = 0.5;  // never when negative
  std::string error;
  Values values;
};

// Strings lose their JSON quotes and other values keep their JSON spelling: true becomes "true"
// and 5 becomes "5", which BooleanValue and LongValue read back.
std::string TextOf(const nlohmann::json& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

Answer AskServer(const ConfigSettings& settings) {
  Answer a;
  const std::filesystem::path path = RemoteConfig::ServerFile();
  std::optional<std::string> text = engine::ReadFile(path);
  if (!text) {
    a.error = "no server configuration (" + path.filename().string() + ")";
    return a;
  }
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  auto refuse = [&](const std::string& why) {
    engine::Log::Error("Remote configuration: " + path.string() + ": " + why + "; the fetch fails");
    a.error = why;
    return a;
  };
  if (j.is_discarded() || !j.is_object()) return refuse("not a JSON object");
  if (auto it = j.find("seconds"); it != j.end()) {
    if (!it->is_number() || it->get<double>() < 0) return refuse("\"seconds\" must be a number of seconds");
    a.seconds = it->get<double>();
  }
  std::string fetch = "success";
  if (auto it = j.find("fetch"); it != j.end()) {
    if (!it->is_string()) return refuse("\"fetch\" must be text");
    fetch = it->get<std::string>();
  }
  if (auto it = j.find("values"); it != j.end()) {
    if (!it->is_object()) return refuse("\"values\" must be an object");
    for (auto& [key, value] : it->items()) a.values[key] = TextOf(value);
  }
  if (fetch == "success") {
    a.outcome = TaskStatus::Completed;
  } else if (fetch == "fail") {
    a.error = "the server refused the fetch";
  } else if (fetch == "timeout") {
    a.outcome = TaskStatus::Canceled;
    // Replaces any "seconds" from the file: the default 30000 ms cancels the task after 30 s.
    a.seconds = static_cast<double>(settings.FetchTimeoutInMilliseconds) / 1000.0;
    a.error = "the fetch timed out";
  } else if (fetch == "never") {
    // A negative delay makes Task::Start leave the task running for good, so its continuations do
    // not run.
    a.seconds = -1;
  } else {
    return refuse("\"fetch\" must be success, fail, timeout or never, not \"" + fetch + "\"");
  }
  return a;
}

double RealNow() {
  engine::World* w = engine::World::current();
  return w ? w->time.realtimeSinceStartup : 0.0;
}

}  // namespace

bool ConfigValue::BooleanValue() const {
  std::string t = text_;
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
  return t == "true" || t == "1";
}

std::int64_t ConfigValue::LongValue() const {
  std::int64_t v = 0;
  const char* b = text_.data();
  const char* e = b + text_.size();
  // The whole text must be digits with an optional minus: "12" gives 12, while "12a", " 12",
  // "+12", empty text and a number too large for 64 bits give 0.
  auto [p, ec] = std::from_chars(b, e, v);
  return ec == std::errc() && p == e ? v : 0;
}

RemoteConfig& RemoteConfig::DefaultInstance() {
  if (engine::World* w = engine::World::current()) return w->GetSystem<RemoteConfigService>().config;
  static RemoteConfigService outside;
  return outside.config;
}

ConfigSettings RemoteConfig::configSettings() const { return state_.settings; }

TaskPtr RemoteConfig::SetConfigSettingsAsync(const ConfigSettings& settings) {
  State* s = &state_;
  return Task::Start(0, TaskStatus::Completed, {}, [s, settings] { s->settings = settings; });
}

TaskPtr RemoteConfig::FetchAsync(double cacheExpirationSeconds) {
  State* s = &state_;
  // With a success at 100 s and an expiry of 60, a call at 150 s keeps the values and one at 160 s
  // asks again. An expiry of 0 asks again too.
  if (s->hasFetched && RealNow() - s->lastFetchAt < cacheExpirationSeconds)
    return Task::Start(0, TaskStatus::Completed);  // the cached values stand
  Answer a = AskServer(s->settings);
  if (a.outcome != TaskStatus::Completed) return Task::Start(a.seconds, a.outcome, a.error);
  // The age of the cache counts from the answer's arrival, not from the request. A failed fetch
  // takes the branch above and leaves the earlier values and their time alone.
  return Task::Start(a.seconds, TaskStatus::Completed, {}, [s, values = std::move(a.values)] {
    s->fetched = values;
    s->hasFetched = true;
    s->lastFetchAt = RealNow();
  });
}

TaskPtr RemoteConfig::ActivateAsync() {
  State* s = &state_;
  // Replaces the whole map, so a key absent from the latest fetch disappears. Before a first
  // successful fetch this leaves `active` empty.
  return Task::Start(0, TaskStatus::Completed, {}, [s] { s->active = s->fetched; });
}

ConfigValue RemoteConfig::GetValue(const std::string& key) const {
  auto it = state_.active.find(key);
  return it == state_.active.end() ? ConfigValue() : ConfigValue(it->second);
}

void RemoteConfig::SetServerFile(const std::filesystem::path& path) { ServerPath() = path; }

std::filesystem::path RemoteConfig::ServerFile() {
  return ServerPath().empty() ? engine::DataFolder::File(kFileName) : ServerPath();
}

}  // namespace sdk
