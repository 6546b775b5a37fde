/*
 * Finds objects by name below a transform and hands back the transform, its object or one of its
 * components. The lookups all end in the first GetTransformRecursive, which never matches the
 * starting transform itself and gives null for a null start or no match.
 */
#include "minigames/glass_bridge/TransformUtils.h"

#include "engine/render/WorldText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Brenvik3 {

using engine::Transform;

Transform* TransformUtils::GetTransformRecursive(Transform* parent, const std::string& name) {
  if (!parent) return nullptr;
  if (Transform* direct = parent->Find(name)) return direct;
  for (int i = 0; i < parent->childCount(); ++i)
    if (Transform* t = parent->GetChild(i)->Find(name)) return t;
  // Children and grandchildren are already checked, so the search restarts from each grandchild. A
  // match four levels down under the first grandchild therefore wins over one three levels down
  // under the second.
  for (int i = 0; i < parent->childCount(); ++i) {
    Transform* child = parent->GetChild(i);
    for (int k = 0; k < child->childCount(); ++k)
      if (Transform* t = GetTransformRecursive(child->GetChild(k), name)) return t;
  }
  return nullptr;
}

Transform* TransformUtils::GetTransformRecursive(engine::GameObject* parentObj, const std::string& name) {
  return parentObj ? GetTransformRecursive(parentObj->transform(), name) : nullptr;
}

// Follows a path of names, each searched below the previous hit: {"panel", "title"} finds a
// "title" somewhere under "panel". An empty list returns root itself.
Transform* TransformUtils::GetTransformRecursive(Transform* root, const std::vector<std::string>& names) {
  Transform* at = root;
  for (const std::string& n : names) {
    at = GetTransformRecursive(at, n);
    if (!at) return nullptr;
  }
  return at;
}

engine::GameObject* TransformUtils::GetGameObjectRecursive(Transform* parent, const std::string& name) {
  Transform* t = GetTransformRecursive(parent, name);
  return t ? t->gameObject() : nullptr;
}

engine::GameObject* TransformUtils::GetGameObjectRecursive(engine::GameObject* parentObj, const std::string& name) {
  Transform* t = GetTransformRecursive(parentObj, name);
  return t ? t->gameObject() : nullptr;
}

// The first object with the name decides: if it has no such component the result is null, even
// when a later namesake has one.
engine::ui::Text* TransformUtils::GetTextRecursive(Transform* parent, const std::string& name) {
  return GetRecursive<engine::ui::Text>(parent, name);
}
engine::ui::Button* TransformUtils::GetButtonRecursive(Transform* parent, const std::string& name) {
  return GetRecursive<engine::ui::Button>(parent, name);
}
engine::ui::Image* TransformUtils::GetImageRecursive(Transform* parent, const std::string& name) {
  return GetRecursive<engine::ui::Image>(parent, name);
}
engine::WorldText* TransformUtils::GetWorldTextRecursive(Transform* parent, const std::string& name) {
  return GetRecursive<engine::WorldText>(parent, name);
}

}  // namespace Brenvik3
