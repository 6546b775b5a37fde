/*
 * Links each tile to its neighbours once at the start, then uses the tag as the single record of
 * whether it is intact. Breaking changes only the tag, so the links stay and the flood fill skips
 * broken tiles as it meets them.
 */
#include "minigames/snow_drop/Sut_Dat_Brick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace sut_dat {

void Sut_Dat_Brick::Start() {
  // Neighbour centres lie about 1.72 to 1.74 away with the map's default offsets, beyond the
  // radius, but the sphere also catches colliders it only touches.
  _colliders = engine::Physics::OverlapSphere(transform()->position(), 1.5f);
  for (engine::Collider* c : _colliders) {
    if (!c || c->gameObject() == gameObject()) continue;
    if (c->gameObject()->CompareTag("WallEndMap") || !c->gameObject()->CompareTag("Wall")) continue;
    colliders.emplace_back(c);
  }
  for (auto& c : colliders)
    if (auto* s = c->GetComponent<Sut_Dat_Brick>()) scripts.emplace_back(s);
  _colliders.clear();
}

void Sut_Dat_Brick::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag("EditorOnly")) Break();
}

void Sut_Dat_Brick::Break() {
  gameObject()->tag = "Fire";
  if (graphicBrick) graphicBrick->SetActive(false);
  if (auto* c = GetComponent<engine::Collider>()) c->SetIsTrigger(true);
}

bool Sut_Dat_Brick::isBroken() const { return gameObject()->CompareTag("Fire"); }

void Sut_Dat_Brick::detectConnect(const std::function<void()>& dosomething,
                                  std::vector<engine::Ref<engine::GameObject>>& objs) {
  // An explicit stack: a floor of thousands of tiles must not run the call stack out.
  std::vector<Sut_Dat_Brick*> todo{this};
  // A tile can be pushed by several neighbours before its turn, hence the second isCheck test
  // after the pop. Marks are not cleared here, so a new fill needs them reset first.
  while (!todo.empty()) {
    Sut_Dat_Brick* b = todo.back();
    todo.pop_back();
    if (b->isCheck) continue;
    b->isCheck = true;
    if (dosomething) dosomething();
    objs.emplace_back(b->gameObject());
    // Pushed in reverse so that neighbours are visited in their listed order.
    for (auto it = b->scripts.rbegin(); it != b->scripts.rend(); ++it) {
      Sut_Dat_Brick* n = it->get();
      if (n && n->gameObject()->CompareTag("Wall") && !n->isCheck) todo.push_back(n);
    }
  }
}

float Sut_Dat_Brick::topY() const {
  if (auto* c = GetComponent<engine::Collider>()) return c->bounds().max().y;
  return transform()->position().y;
}

}  // namespace sut_dat
