/*
 * Keeps one program-wide table from name to shared material, which registering fills and loading
 * reads.
 */
#include "minigames/glass_bridge/GlassMaterials.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace Brenvik3 {

namespace {
// The table is built on the first call, so registration works however early it happens.
std::map<std::string, std::shared_ptr<engine::Material>>& Table() {
  static std::map<std::string, std::shared_ptr<engine::Material>> table;
  return table;
}
}  // namespace

void GlassMaterials::Register(const std::string& name, std::shared_ptr<engine::Material> material) {
  // A repeated name replaces the earlier entry; pointers already handed out keep the old material
  // alive.
  Table()[name] = std::move(material);
}

std::shared_ptr<engine::Material> GlassMaterials::Load(const std::string& name) {
  auto it = Table().find(name);
  if (it != Table().end()) return it->second;
  engine::Log::Warning("No material named " + name);
  return nullptr;
}

}  // namespace Brenvik3
