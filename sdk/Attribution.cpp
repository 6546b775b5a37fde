/*
 * Records each named event in memory, as a JSON line in a file and in the trace, in that order.
 * The list lives in the current world's AttributionLog, or in a process-wide list when there is no
 * world. The device id is passed on from the device layer, and nothing is stored for it here.
 */
#include "sdk/Attribution.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/storage/DataFolder.h"

namespace sdk {
namespace {

class AttributionLog : public engine::System {
 public:
  std::vector<AttributionEvent> events;
};

std::vector<AttributionEvent>& Events() {
  if (engine::World* w = engine::World::current()) return w->GetSystem<AttributionLog>().events;
  static std::vector<AttributionEvent> outside;
  return outside;
}

engine::DateTime Now() {
  if (engine::World* w = engine::World::current()) return w->clock.Now();
  return engine::SystemLocalNow();
}

}  // namespace

std::string Attribution::GetDeviceId() { return engine::Device::deviceUniqueIdentifier(); }

void Attribution::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
  Events().push_back({name, values});
  nlohmann::ordered_json v = nlohmann::ordered_json::object();
  // The map hands its keys over sorted, so the JSON has them in that order.
  for (const auto& [key, value] : values) v[key] = value;
  const auto path = engine::DataFolder::File(kFileName);
  if (std::ofstream out(path, std::ios::app | std::ios::binary); out) {
    nlohmann::ordered_json line{{"time", Now().ToString()}, {"event", name}, {"values", v}};
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    // Only the file line is lost: the event is already in memory and still goes to the trace.
    engine::Log::Error("Attribution: cannot append to " + path.string());
  }
  engine::Trace::Emit("attribution", {{"name", name}, {"values", v}});
}

std::vector<AttributionEvent> Attribution::Recorded() { return Events(); }

void Attribution::ClearRecorded() { Events().clear(); }

}  // namespace sdk
