#pragma once
// The 32 object layers: a process-wide name table and masks built from names.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class Layers {
 public:
  static constexpr int Count = 32;
  // Names a layer (0..31); an empty name clears it.
  static void Set(int index, std::string name);
};

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}  // NOLINT: masks read as ints in game code
  constexpr operator int() const { return value; }

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names are skipped.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names> static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace engine
