/*
 * Searches a hierarchy by object name, two levels at a time, and answers null on a miss. The
 * overload that takes a Transform and one name does the walking. The others delegate to it, so
 * they share its search order and its handling of a null parent.
 */
#include "core/helpers/Corrabel/Common/TransformUtils.h"

#include "engine/core/Transform.h"

namespace Corrabel::Common {

engine::Transform* TransformUtils::GetTransformRecursive(engine::Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  for (engine::Transform* c : parent->children())
    if (c->gameObject()->name == name) return c;
  // A separate pass after the children, so that a direct child wins even over a grandchild whose
  // parent comes earlier in the list.
  for (engine::Transform* c : parent->children())
    for (engine::Transform* g : c->children())
      if (g->gameObject()->name == name) return g;
  // Levels one and two hold no match by now, so the recursion starts from the grandchildren. Each
  // one's subtree is finished before the next: a match at level four below the first grandchild
  // beats one at level three below the second.
  for (engine::Transform* c : parent->children())
    for (engine::Transform* g : c->children())
      if (engine::Transform* found = GetTransformRecursive(g, name)) return found;
  return nullptr;
}

engine::Transform* TransformUtils::GetTransformRecursive(engine::GameObject* parent, std::string_view name) {
  return parent ? GetTransformRecursive(parent->transform(), name) : nullptr;
}

engine::Transform* TransformUtils::GetTransformRecursive(engine::Transform* root,
                                                         const std::vector<std::string>& names) {
  // With an empty list the loop never runs and root itself is returned.
  engine::Transform* at = root;
  for (const std::string& name : names) {
    at = GetTransformRecursive(at, name);
    if (!at) return nullptr;
  }
  return at;
}

engine::GameObject* TransformUtils::GetGameObjectRecursive(engine::Transform* parent, std::string_view name) {
  engine::Transform* t = GetTransformRecursive(parent, name);
  return t ? t->gameObject() : nullptr;
}

}  // namespace Corrabel::Common
