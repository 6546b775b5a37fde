/*
 * Sends each event or user property to three places in turn: the in-memory list, the JSON lines
 * file and the trace. The list belongs to the current world through AnalyticsLog; with no world, a
 * process-wide list takes its place. One mutex covers sending, reading and clearing, and the
 * helpers that touch the list or the file expect it to be held already.
 */
#include "sdk/Analytics.h"

#include <fstream>
#include <mutex>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/DataFolder.h"

namespace sdk {
namespace {

// What the current world has sent; a world is one run of the game.
class AnalyticsLog : public engine::System {
 public:
  std::vector<AnalyticsRecord> records;
};

std::mutex& Mutex() {
  static std::mutex m;
  return m;
}

std::vector<AnalyticsRecord>& Records() {
  if (engine::World* w = engine::World::current()) return w->GetSystem<AnalyticsLog>().records;
  static std::vector<AnalyticsRecord> outside;
  return outside;
}

engine::DateTime Now() {
  if (engine::World* w = engine::World::current()) return w->clock.Now();
  return engine::SystemLocalNow();
}

void Append(const nlohmann::ordered_json& line) {
  const auto path = engine::DataFolder::File(Analytics::kFileName);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (!out) {
    engine::Log::Error("Analytics: cannot append to " + path.string());
    return;
  }
  // Indent -1 keeps the record on one line, and the replace handler turns invalid UTF-8 into a
  // replacement character, where the default handler would throw.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
}

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  return status == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

nlohmann::ordered_json Parameter::ToJson() const {
  return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value_);
}

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // A repeated parameter name keeps its first place but takes the last value here: level=1 then
  // level=2 gives {"level":2}, while the in-memory record holds both.
  for (const Parameter& p : parameters) params[p.name()] = p.ToJson();
  // Held to the end of the call, so that list, file and trace get concurrent events in the same
  // order.
  std::lock_guard lock(Mutex());
  Records().push_back({AnalyticsRecord::Type::Event, name, parameters, {}});
  Append({{"time", Now().ToString()}, {"event", name}, {"params", params}});
  engine::Trace::Emit("analytics", {{"name", name}, {"params", params}});
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  std::lock_guard lock(Mutex());
  Records().push_back({AnalyticsRecord::Type::UserProperty, name, {}, value});
  Append({{"time", Now().ToString()}, {"user_property", name}, {"value", value}});
  engine::Trace::Emit("user_property", {{"name", name}, {"value", value}});
}

std::string Analytics::GetAnalyticsInstanceId() { return "app-instance-" + engine::Device::deviceUniqueIdentifier(); }

std::vector<AnalyticsRecord> Analytics::Recorded() {
  std::lock_guard lock(Mutex());
  return Records();
}

void Analytics::ClearRecorded() {
  std::lock_guard lock(Mutex());
  Records().clear();
}

}  // namespace sdk
