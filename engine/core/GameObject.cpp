/*
 * Creates game objects, ties components to them and looks objects up by name, path or tag. An
 * object registers with the current world before its transform is attached, and every component
 * passes through AttachComponent, which sets the owner, changes the version and tells the world.
 * SetActive only records the object's own flag and leaves the rest to the world. The look-ups
 * return only objects active in the hierarchy.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t) : name(std::move(n)) {
  World* w = World::current();
  if (!w) {
    Log::Error("GameObject '" + name + "' made with no world");
    std::abort();
  }
  w->Register(this);
  // Set before the pointer is moved away, so transform() already works while the world is told of
  // the component.
  transform_ = t.get();
  AttachComponent(std::move(t));
}

GameObject::~GameObject() {
  // Components go in reverse order of addition; the transform last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  if (!transform) transform = std::make_unique<Transform>();
  auto* go = new GameObject(std::move(name), std::move(transform));
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

void GameObject::ComponentsChanged() {
  // One counter serves all objects and the first value given is 1, so 0 is never a version handed
  // out here.
  static std::uint64_t next = 0;
  componentsVersion_ = ++next;
}

// Only the root's flag counts; one set on a child is ignored while it has a parent.
bool GameObject::isPersistent() const {
  Transform* t = transform_;
  while (t->parent()) t = t->parent();
  return t->gameObject()->persistent_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (World* w = World::current()) w->OnActiveChanged(this);
}

void GameObject::SetHooks(Behaviour* b, unsigned char hooks) { b->hooks_ = hooks; }
void GameObject::SetContactHooks(Component* c, unsigned char hooks) { c->contactHooks_ = hooks; }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  ComponentsChanged();
  if (World* w = World::current()) w->OnComponentAdded(raw);
}

void GameObject::SendMessage(std::string_view method) const {
  // Indexed, not iterated: a called method may add components, which can reallocate the vector;
  // those added are visited in the same pass.
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (auto* b = dynamic_cast<Behaviour*>(components_[i].get()); b && b->HasMethod(method))
      CallSafely(b, method, [&] { b->CallMethod(method); });
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
  World* w = World::current();
  if (!w) return nullptr;
  std::size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    // For "A/B/C" each active root named A is asked for "B/C", so a second A is tried when the
    // first has no active match.
    for (GameObject* r : w->roots())
      if (r->name == first && r->activeInHierarchy() && !r->IsDestroyRequested())
        if (Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1));
            t && t->gameObject()->activeInHierarchy())
          return t->gameObject();
    return nullptr;
  }
  GameObject* found = nullptr;
  w->ForEachObject([&](GameObject* o) {
    // The walk goes on after a match, so !found keeps the first one.
    if (!found && o->name == nameOrPath && o->activeInHierarchy() && !o->IsDestroyRequested()) found = o;
  });
  return found;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
  World* w = World::current();
  GameObject* found = nullptr;
  if (w)
    w->ForEachObject([&](GameObject* o) {
      if (!found && o->tag == t && o->activeInHierarchy() && !o->IsDestroyRequested()) found = o;
    });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
  std::vector<GameObject*> out;
  if (World* w = World::current())
    w->ForEachObject([&](GameObject* o) {
      if (o->tag == t && o->activeInHierarchy() && !o->IsDestroyRequested()) out.push_back(o);
    });
  return out;
}

}  // namespace engine
