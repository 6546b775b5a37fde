/*
 * Holds a process-wide table of sprites by name, which owns them and hands out plain pointers.
 * Registering a known name overwrites that object and marks the interface changed.
 */
#include "engine/ui/Sprite.h"

#include <map>
#include <memory>

#include "engine/ui/UiSetting.h"

namespace engine {
namespace {

// The transparent std::less<> lets Find look up a string_view without building a string.
std::map<std::string, std::unique_ptr<Sprite>, std::less<>>& Registry() {
  static std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;
  return sprites;
}

}  // namespace

const Sprite* Sprites::Register(Sprite sprite) {
  auto& reg = Registry();
  auto it = reg.find(sprite.name);
  if (it != reg.end()) {
    // Images already showing it draw it anew.
    *it->second = std::move(sprite);
    ui::MarkInterfaceChanged();
    return it->second.get();
  }
  // Copied first, since the sprite is moved from on the next line.
  std::string name = sprite.name;
  auto owned = std::make_unique<Sprite>(std::move(sprite));
  Sprite* raw = owned.get();
  reg.emplace(std::move(name), std::move(owned));
  return raw;
}

const Sprite* Sprites::Find(std::string_view name) {
  auto& reg = Registry();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second.get();
}

}  // namespace engine
