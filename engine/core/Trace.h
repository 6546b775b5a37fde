#pragma once
// Notable events of a run (scenes loaded, forms and popups shown and closed, advert
// requests, analytics events) for the headless driver's trace and for tests. Nothing
// listens unless a sink is added, so emitting is cheap.
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Trace {
 public:
  using Sink = std::function<void(std::string_view event, const nlohmann::ordered_json& fields)>;
  static bool active();
  static void Emit(std::string_view event, nlohmann::ordered_json fields = nlohmann::ordered_json::object());
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

}  // namespace engine
