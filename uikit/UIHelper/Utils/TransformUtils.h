#pragma once
// Searches of a transform tree by name.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UIHelper::Utils {

class TransformUtils {
 public:
  // Depth first below parent (parent excluded), each child before its own subtree: the first
  // transform called name, or null.
  static engine::Transform* GetTransformRecursive(engine::Transform* parent, std::string_view name);
  static engine::GameObject* GetGameObjectRecursive(engine::Transform* parent, std::string_view name);
  template <class T> static T* GetRecursive(engine::Transform* parent, std::string_view name) {
    engine::Transform* t = GetTransformRecursive(parent, name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }

  // Every match in the subtree, the given transform included, in pre-order.
  static std::vector<engine::Transform*> GetAllTransformsRecursive(engine::Transform* transform, std::string_view name);
  static std::vector<engine::GameObject*> GetAllGameObjectsRecursive(engine::Transform* transform, std::string_view name);
  static std::vector<engine::Transform*> GetAllTransformsRecursiveStartWith(engine::Transform* transform,
                                                                           std::string_view subName);
  static std::vector<engine::GameObject*> GetAllGameObjectsRecursiveStartWith(engine::Transform* transform,
                                                                             std::string_view subName);
  // The T of every match; null for a match without one.
  template <class T> static std::vector<T*> GetAllRecursive(engine::Transform* transform, std::string_view name) {
    return ComponentsOf<T>(GetAllTransformsRecursive(transform, name));
  }
  template <class T>
  static std::vector<T*> GetAllRecursiveStartWith(engine::Transform* transform, std::string_view subName) {
    return ComponentsOf<T>(GetAllTransformsRecursiveStartWith(transform, subName));
  }

  // The images and labels of the descendants (parent excluded), child by child: the child's
  // image, its label, then its own descendants'.
  static std::pair<std::vector<engine::ui::Image*>, std::vector<engine::ui::Text*>> GetAllImagesAndTexts(
      engine::Transform* parent);

 private:
  template <class T> static std::vector<T*> ComponentsOf(const std::vector<engine::Transform*>& found) {
    std::vector<T*> out;
    out.reserve(found.size());
    for (engine::Transform* t : found) out.push_back(t->gameObject()->GetComponent<T>());
    return out;
  }
};

}  // namespace UIHelper::Utils
