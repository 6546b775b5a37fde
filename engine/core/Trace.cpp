/*
 * Passes each event to the registered sinks in the order they were added, and returns at once when
 * there are none. Ids come from a rising counter, so a removed id is not handed out again.
 */
#include "engine/core/Trace.h"

#include <vector>

namespace engine {
namespace {
std::vector<std::pair<int, Trace::Sink>>& Sinks() {
  static std::vector<std::pair<int, Trace::Sink>> s;
  return s;
}
int nextSink = 1;
}  // namespace

bool Trace::active() { return !Sinks().empty(); }

void Trace::Emit(std::string_view event, nlohmann::ordered_json fields) {
  if (Sinks().empty()) return;
  // A sink removed by an earlier one still gets this event, and one added meanwhile first hears
  // the next.
  auto copy = Sinks();  // a sink may remove itself
  for (auto& [id, sink] : copy) sink(event, fields);
}

int Trace::AddSink(Sink sink) {
  int id = nextSink++;
  Sinks().emplace_back(id, std::move(sink));
  return id;
}

void Trace::RemoveSink(int id) {
  std::erase_if(Sinks(), [id](const auto& p) { return p.first == id; });
}

}  // namespace engine
