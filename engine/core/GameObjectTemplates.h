/*
 * Finds components by type on an object, below it or above it; the component versions forward to
 * their game object. Matching is by dynamic_cast, so a base class finds derived ones, and the
 * wider searches rest on the single-object look-ups, which pass over components marked for
 * destruction.
 */
#pragma once
// Template bodies of the object model; included by Transform.h once every class is whole.

namespace engine {
// gameObject_ is null until the component is attached, so this must not be called from a
// constructor.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine

namespace engine {

template <class T> T* GameObject::GetComponent() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
  return out;
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole branch.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  // Depth first: a match deep under the first child wins over one directly on the second.
  for (Transform* child : transform_->children())
    if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_->children()) {
    auto more = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
  // Starts at the object itself and pays no heed to active state.
  for (Transform* t = transform_; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace engine
