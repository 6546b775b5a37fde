/*
 * Keeps one process-wide table of layer names, filled with the built-in ones on first use, and
 * converts between names, indices and bit masks.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::Count>& Names() {
  static std::array<std::string, Layers::Count> names = [] {
    std::array<std::string, Layers::Count> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

void Layers::Set(int index, std::string name) {
  if (index < 0 || index >= Count) return;
  Names()[static_cast<std::size_t>(index)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them, layer 3 in the initial table.
  if (name.empty()) return -1;
  auto& n = Names();
  for (int i = 0; i < Layers::Count; ++i)
    if (n[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Layers::Count) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // "Water" and "UI" are layers 4 and 5, giving 16 | 32 = 48.
  for (std::string_view n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
  return mask;
}

}  // namespace engine
