#pragma once
// Finding objects by name below a parent, nearest levels first.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Corrabel::Common {

class TransformUtils {
 public:
  // A direct child called name; else a grandchild, child by child; else the same search
  // below each grandchild in turn. Null when there is none.
  static engine::Transform* GetTransformRecursive(engine::Transform* parent, std::string_view name);
  static engine::Transform* GetTransformRecursive(engine::GameObject* parent, std::string_view name);
  // Each name searched below the previous find; null as soon as one step finds nothing.
  static engine::Transform* GetTransformRecursive(engine::Transform* root, const std::vector<std::string>& names);
  static engine::GameObject* GetGameObjectRecursive(engine::Transform* parent, std::string_view name);

  template <class T>
  static T* GetRecursive(engine::Transform* parent, std::string_view name) {
    engine::Transform* t = GetTransformRecursive(parent, name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  static engine::ui::Text* GetTextRecursive(engine::Transform* parent, std::string_view name) {
    return GetRecursive<engine::ui::Text>(parent, name);
  }
  static engine::ui::Button* GetButtonRecursive(engine::Transform* parent, std::string_view name) {
    return GetRecursive<engine::ui::Button>(parent, name);
  }
  static engine::ui::Image* GetImageRecursive(engine::Transform* parent, std::string_view name) {
    return GetRecursive<engine::ui::Image>(parent, name);
  }
};

}  // namespace Corrabel::Common
