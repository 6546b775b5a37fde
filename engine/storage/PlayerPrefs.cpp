/*
 * Keeps one process-wide map of typed values behind a mutex and mirrors it to a JSON file. The
 * calls that read or change values take the lock, load the file if that has not happened yet, and
 * then work on the map. A change marks the store dirty and rewrites the whole file, unless writes
 * are held. Helpers that take a Store neither lock nor check for the lock, so their caller must
 * already hold it. A file that cannot be used is set aside before anything is written in its
 * place.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/JsonRecord.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = std::variant<int, float, std::string>;

// In the file each value keeps its type: {"key": {"type": "int", "value": 3}, ...}.
constexpr const char* kTypeNames[] = {"int", "float", "string"};

// The mutex guards the fields below it. dirty means that memory holds something the file does not;
// it stays set after a failed write, so a later change or Save tries again.
struct Store {
  std::mutex mutex;
  bool loaded = false;
  bool dirty = false;
  bool held = false;  // changes wait in memory (HoldWrites)
  // False when an unreadable file could not be moved aside: writing would destroy it.
  bool writable = true;
  std::filesystem::path path;
  // std::less<> lets find take a string_view without building a std::string for each lookup.
  std::map<std::string, Value, std::less<>> values;
};

// A function-local static is built on the first call, and the language makes that safe when
// several threads arrive together.
Store& TheStore() {
  static Store store;
  return store;
}

// JSON has no infinities or NaN; those are kept as text.
Json FloatToJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return f;
}

bool FloatFromJson(const Json& j, float& out) {
  if (j.is_number()) {
    double d = j.get<double>();
    // The limit is the largest finite float. A number such as 1e39 is finite as a double but has
    // no float value, so the entry counts as bad instead of being cast out of range.
    if (std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "nan") out = NAN;
  else if (s == "inf") out = INFINITY;
  else if (s == "-inf") out = -INFINITY;
  else return false;
  return true;
}

// Writes out only when it returns true. The type name decides how the value is read, so a value of
// 3 under "string" is refused and not converted.
bool ValueFromJson(const Json& entry, Value& out) {
  if (!entry.is_object()) return false;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return false;
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") {
    // Unsigned numbers must be tested first, because is_number_integer is true for them as well.
    // Read as int64, 18446744073709551615 would become -1 and pass the range check below; here it
    // is compared unsigned and refused.
    if (value->is_number_unsigned()) {
      auto u = value->get<std::uint64_t>();
      if (u > INT32_MAX) return false;
      out = static_cast<int>(u);
      return true;
    }
    if (!value->is_number_integer()) return false;
    auto i = value->get<std::int64_t>();
    if (i < INT32_MIN || i > INT32_MAX) return false;
    out = static_cast<int>(i);
    return true;
  }
  if (name == "float") {
    float f = 0;
    if (!FloatFromJson(*value, f)) return false;
    out = f;
    return true;
  }
  if (name == "string") {
    if (!value->is_string()) return false;
    out = value->get<std::string>();
    return true;
  }
  return false;
}

std::string StoreText(const Store& s) {
  Json root = Json::object();
  for (const auto& [key, value] : s.values) {
    Json v = std::visit(
        [](const auto& x) -> Json {
          if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>) return FloatToJson(x);
          else return x;
        },
        value);
    // The variant's index picks the name, so kTypeNames must stay in the order of Value's
    // alternatives: a float has index 1 and is written as "float".
    root[key] = {{"type", kTypeNames[value.index()]}, {"value", std::move(v)}};
  }
  // Text that is not valid UTF-8 cannot go into JSON as it is; the bad bytes become U+FFFD
  // rather than losing the whole write.
  return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The caller holds the mutex and has loaded the store, since the path is set there. dirty is
// cleared only after the write has succeeded.
bool SaveLocked(Store& s) {
  if (!s.writable) {
    Log::Error("Preferences not saved: the unreadable " + s.path.string() + " is still in the way");
    return false;
  }
  if (!WriteFileAtomic(s.path, StoreText(s))) return false;
  s.dirty = false;
  return true;
}

// Reading a file the store cannot use: it is moved aside, so that the next write does not
// destroy what the player had.
void SetAside(Store& s, const std::string& why) {
  Log::Error("The preference file " + s.path.string() + " cannot be read (" + why + ")");
  // Once writable is false, SaveLocked refuses every write until Reset; values can still be read
  // and changed in memory.
  if (!KeepAside(s.path)) s.writable = false;
}

void LoadLocked(Store& s) {
  if (s.loaded) return;
  // Set before reading, so a file that fails to load is handled once and not again on each call.
  // After such a failure the store goes on empty.
  s.loaded = true;
  s.path = DataFolder::File("prefs.json");
  std::error_code ec;
  if (!std::filesystem::exists(s.path, ec)) return;  // first run
  std::optional<std::string> text = ReadFile(s.path);
  if (!text) {
    SetAside(s, "the file cannot be opened");
    return;
  }
  Json root;
  try {
    root = Json::parse(*text);
  } catch (const Json::exception& e) {
    SetAside(s, ShortJsonError(e.what()));
    return;
  }
  if (!root.is_object()) {
    SetAside(s, "it does not hold an object");
    return;
  }
  std::vector<std::string> bad;
  for (const auto& [key, entry] : root.items()) {
    Value v;
    if (ValueFromJson(entry, v)) s.values.emplace(key, std::move(v));
    else bad.push_back(key);
  }
  if (bad.empty()) return;
  // Keep the file as it was, and go on with the values that could be read.
  std::string list;
  for (const auto& key : bad) list += (list.empty() ? "\"" : ", \"") + key + "\"";
  SetAside(s, "bad values for " + list);
  // The old file has just been set aside, so the readable values are written back at once, even
  // while writes are held. Otherwise they would exist only in memory until the next change.
  if (s.writable) SaveLocked(s);
}

// Stores the value under the key, replacing one of another type, and writes the file unless writes
// are held.
template <class T>
void SetValue(std::string_view key, T value) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) {
    s.values.emplace(std::string(key), Value(std::move(value)));
  } else {
    // Null when the key holds another type, so setting the int 3 over the string "3" counts as a
    // change. While the store is dirty, even an equal value goes on to the write below, which
    // retries an earlier failed one.
    const T* old = std::get_if<T>(&it->second);
    // Unchanged and already on disk: nothing to write. (NaN never equals, so it is written.)
    if (old && *old == value && !s.dirty) return;
    it->second = std::move(value);
  }
  s.dirty = true;
  if (!s.held) SaveLocked(s);
}

// Returns a copy made under the lock, so the result does not depend on later changes to the map.
template <class T>
T GetValue(std::string_view key, T defaultValue) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : defaultValue;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { SetValue<int>(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetValue<float>(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  SetValue<std::string>(key, std::string(value));
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetValue<int>(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  return GetValue<float>(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return GetValue<std::string>(key, std::string(defaultValue));
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return s.values.find(key) != s.values.end();
}

// Deleting a missing key leaves the file untouched.
void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
  if (!s.held) SaveLocked(s);
}

void PlayerPrefs::DeleteAll() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  // Loading first matters even though the values are thrown away: it sets the path, and it keeps a
  // later call from reading the old values back in.
  LoadLocked(s);
  s.values.clear();
  s.dirty = true;
  if (!s.held) SaveLocked(s);
}

// Does not look at held, so it also writes in the middle of a hold.
bool PlayerPrefs::Save() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return !s.dirty || SaveLocked(s);
}

// A flag and not a count: one ReleaseWrites ends the hold however many times this was called.
void PlayerPrefs::HoldWrites() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.held = true;
}

bool PlayerPrefs::ReleaseWrites() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  if (!s.held) return true;
  // The hold ends even if the write below fails; the store then stays dirty for the next attempt.
  // A dirty store has been loaded, so no load is needed here.
  s.held = false;
  return !s.dirty || SaveLocked(s);
}

// Changes that have not been written are dropped, and a hold ends without a write.
void PlayerPrefs::Reset() {
  Store& s = TheStore();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.dirty = false;
  s.held = false;
  s.writable = true;
  s.path.clear();
  s.values.clear();
}

}  // namespace engine
