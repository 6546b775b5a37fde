#pragma once
// Materials of the glass bridge loaded by name, as its scene data registers them.
#include <memory>
#include <string>

namespace engine {
class Material;
}

namespace Brenvik3 {

class GlassMaterials {
 public:
  static void Register(const std::string& name, std::shared_ptr<engine::Material> material);
  // Null (and a warning) when nothing has that name.
  static std::shared_ptr<engine::Material> Load(const std::string& name);
};

}  // namespace Brenvik3
