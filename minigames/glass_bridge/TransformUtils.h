/*
 * Declares stateless lookups, so they can be called without an instance and keep no results
 * between calls. Repeated use walks the hierarchy again, which is why callers do well to store
 * what they find.
 */
#pragma once
// Find-by-name searches below a transform: direct children first, then grandchildren, then
// each grandchild's whole subtree in order.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class WorldText;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace Brenvik3 {

class TransformUtils {
 public:
  static engine::Transform* GetTransformRecursive(engine::Transform* parent, const std::string& name);
  static engine::Transform* GetTransformRecursive(engine::GameObject* parentObj, const std::string& name);
  // Intermediate levels may be left out of the list, because each name is searched at any depth
  // below the last.
  static engine::Transform* GetTransformRecursive(engine::Transform* root, const std::vector<std::string>& names);
  static engine::GameObject* GetGameObjectRecursive(engine::Transform* parent, const std::string& name);
  static engine::GameObject* GetGameObjectRecursive(engine::GameObject* parentObj, const std::string& name);
  static engine::ui::Text* GetTextRecursive(engine::Transform* parent, const std::string& name);
  static engine::ui::Button* GetButtonRecursive(engine::Transform* parent, const std::string& name);
  static engine::ui::Image* GetImageRecursive(engine::Transform* parent, const std::string& name);
  static engine::WorldText* GetWorldTextRecursive(engine::Transform* parent, const std::string& name);
  // T must be a complete type where this is instantiated; the forward declarations above are
  // enough for the named wrappers, whose bodies live in the source file.
  template <class T>
  static T* GetRecursive(engine::Transform* parent, const std::string& name) {
    engine::Transform* t = GetTransformRecursive(parent, name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
};

}  // namespace Brenvik3
