#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void()>;

// Scenes known to the game, by name and build index. Shared by all worlds of a process.
class SceneRegistry {
 public:
  static void Register(const std::string& name, int buildIndex, SceneBuilder builder);
  static bool Has(const std::string& name);
  static const SceneBuilder* Find(const std::string& name);
  static std::string NameOfIndex(int buildIndex);
  static int IndexOf(const std::string& name);
  // Every registered scene: those with a build index in its order, then the others by name.
  static std::vector<std::string> Names();
};

}  // namespace engine
