/*
 * Walks transform trees depth first and compares object names exactly, case included. The single
 * searches stop at the first hit, while the collecting ones share Collect and differ only in the
 * test they hand it. The object versions convert the transform results, so both keep the same
 * order. A null start gives null or an empty list, and the pointers returned still belong to the
 * tree.
 */
#include "uikit/UIHelper/Utils/TransformUtils.h"

namespace UIHelper::Utils {

namespace {

// Tests t itself before its children, which is why the starting transform can be among the
// results. It does not check t for null; the callers do that before the first step.
template <class Match> void Collect(engine::Transform* t, const Match& match, std::vector<engine::Transform*>& out) {
  if (match(t->gameObject()->name)) out.push_back(t);
  for (engine::Transform* child : t->children()) Collect(child, match, out);
}

// Looks only at children, so the parent's own image and text are left out at the top level, and
// each deeper object is visited once, by its parent's loop.
void CollectImagesAndTexts(engine::Transform* parent, std::vector<engine::ui::Image*>& images,
                           std::vector<engine::ui::Text*>& texts) {
  for (engine::Transform* child : parent->children()) {
    if (auto* image = child->gameObject()->GetComponent<engine::ui::Image>()) images.push_back(image);
    if (auto* text = child->gameObject()->GetComponent<engine::ui::Text>()) texts.push_back(text);
    CollectImagesAndTexts(child, images, texts);
  }
}

}  // namespace

engine::Transform* TransformUtils::GetTransformRecursive(engine::Transform* parent, std::string_view name) {
  if (!parent) return nullptr;
  // The whole subtree of one child is searched before the next child: with children B and X, where
  // B holds another X, the deeper X under B is returned.
  for (engine::Transform* child : parent->children()) {
    if (child->gameObject()->name == name) return child;
    if (engine::Transform* found = GetTransformRecursive(child, name)) return found;
  }
  return nullptr;
}

engine::GameObject* TransformUtils::GetGameObjectRecursive(engine::Transform* parent, std::string_view name) {
  engine::Transform* t = GetTransformRecursive(parent, name);
  // A search without a hit gives null here too, so the result needs a check before use.
  return t ? t->gameObject() : nullptr;
}

std::vector<engine::Transform*> TransformUtils::GetAllTransformsRecursive(engine::Transform* transform,
                                                                         std::string_view name) {
  std::vector<engine::Transform*> out;
  if (transform) Collect(transform, [&](const std::string& n) { return n == name; }, out);
  return out;
}

std::vector<engine::GameObject*> TransformUtils::GetAllGameObjectsRecursive(engine::Transform* transform,
                                                                           std::string_view name) {
  std::vector<engine::GameObject*> out;
  // Collect lists only transforms it has visited, so there is no null to skip and the two lists
  // have equal length.
  for (engine::Transform* t : GetAllTransformsRecursive(transform, name)) out.push_back(t->gameObject());
  return out;
}

std::vector<engine::Transform*> TransformUtils::GetAllTransformsRecursiveStartWith(engine::Transform* transform,
                                                                                  std::string_view subName) {
  std::vector<engine::Transform*> out;
  // A prefix test: "Item" finds "Item", "Item1" and "ItemList", but not "MyItem" or "item1". An
  // empty prefix matches the whole subtree.
  if (transform) Collect(transform, [&](const std::string& n) { return std::string_view(n).starts_with(subName); }, out);
  return out;
}

std::vector<engine::GameObject*> TransformUtils::GetAllGameObjectsRecursiveStartWith(engine::Transform* transform,
                                                                                    std::string_view subName) {
  std::vector<engine::GameObject*> out;
  for (engine::Transform* t : GetAllTransformsRecursiveStartWith(transform, subName)) out.push_back(t->gameObject());
  return out;
}

std::pair<std::vector<engine::ui::Image*>, std::vector<engine::ui::Text*>> TransformUtils::GetAllImagesAndTexts(
    engine::Transform* parent) {
  // The two lists are filled independently, so equal indexes need not belong to the same object: a
  // child with only a text adds to the second list alone.
  std::pair<std::vector<engine::ui::Image*>, std::vector<engine::ui::Text*>> out;
  if (parent) CollectImagesAndTexts(parent, out.first, out.second);
  return out;
}

}  // namespace UIHelper::Utils
