/*
 * Holds a process-wide table from scene name to build index and builder. Registering a name again
 * replaces its entry, and lookups report an unknown name as null or -1 without logging.
 */
#include "engine/core/SceneRegistry.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {

struct SceneEntry {
  int buildIndex;
  SceneBuilder builder;
};

std::map<std::string, SceneEntry>& Scenes() {
  static std::map<std::string, SceneEntry> scenes;
  return scenes;
}

}  // namespace

void SceneRegistry::Register(const std::string& name, int buildIndex, SceneBuilder builder) {
  Scenes()[name] = SceneEntry{buildIndex, std::move(builder)};
}

bool SceneRegistry::Has(const std::string& name) { return Scenes().count(name) != 0; }

const SceneBuilder* SceneRegistry::Find(const std::string& name) {
  auto it = Scenes().find(name);
  // Points into the map, whose nodes stay put when other scenes are added; registering the same
  // name again changes the builder behind the pointer.
  return it == Scenes().end() ? nullptr : &it->second.builder;
}

std::string SceneRegistry::NameOfIndex(int buildIndex) {
  // The map runs in name order, so of two scenes sharing an index the alphabetically first is
  // returned.
  for (auto& [name, e] : Scenes())
    if (e.buildIndex == buildIndex) return name;
  return {};
}

int SceneRegistry::IndexOf(const std::string& name) {
  auto it = Scenes().find(name);
  return it == Scenes().end() ? -1 : it->second.buildIndex;
}

std::vector<std::string> SceneRegistry::Names() {
  std::vector<std::pair<int, std::string>> order;
  // Negative indices become 2^30 to sort last, and pairs with equal numbers fall back to the name:
  // B at 0, A at -1 and C at -1 come out as B, A, C.
  for (auto& [name, e] : Scenes()) order.emplace_back(e.buildIndex < 0 ? 1 << 30 : e.buildIndex, name);
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (auto& [index, name] : order) names.push_back(name);
  return names;
}

}  // namespace engine
