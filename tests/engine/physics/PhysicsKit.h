/*
 * Sets up collider objects in one call and records what contact callbacks report. Box gets no
 * Rigidbody, so it serves as fixed scenery unless a test adds one, while Ball comes with a body
 * and a mass. A Recorder is added to an object under test, which then reads its log, counter and
 * last collision after running frames.
 */
#pragma once
// Small builders and a callback recorder shared by the physics tests.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace test {

// Writes every contact callback as "Kind:OtherName".
class Recorder : public engine::Behaviour {
 public:
  std::vector<std::string> log;
  engine::Collision lastCollision;
  void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
  // Stays are counted rather than logged, since they repeat for as long as contact lasts and would
  // bury the enter and exit entries.
  void OnCollisionStay(const engine::Collision& c) override { stays++; lastCollision = c; }
  void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }
  void OnTriggerEnter(engine::Collider* c) override { log.push_back("TriggerEnter:" + c->gameObject()->name); }
  void OnTriggerStay(engine::Collider*) override { stays++; }
  void OnTriggerExit(engine::Collider* c) override { log.push_back("TriggerExit:" + c->gameObject()->name); }
  // Matches whole entries, such as "TriggerEnter:Ball"; each comparison adds 0 or 1.
  int Count(const std::string& entry) const {
    int n = 0;
    for (auto& e : log) n += e == entry;
    return n;
  }
  // Collision and trigger stays share this one counter.
  int stays = 0;

 private:
  void Add(const char* kind, const engine::Collision& c) {
    log.push_back(std::string(kind) + ":" + c.gameObject->name);
    lastCollision = c;
  }
};

inline engine::GameObject* Box(const std::string& name, const engine::Vector3& pos, const engine::Vector3& size) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<engine::BoxCollider>()->SetSize(size);
  return go;
}

inline engine::GameObject* Ball(const std::string& name, const engine::Vector3& pos, float radius = 0.5f,
                                float mass = 1) {
  auto* go = engine::GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<engine::SphereCollider>()->SetRadius(radius);
  go->AddComponent<engine::Rigidbody>()->SetMass(mass);
  return go;
}

}  // namespace test
