#pragma once
// One row of two panes (also the start platform): one of them, drawn at random, breaks under
// whoever lands on it; the hint shows the other in the hint colour.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Brenvik3 {

class ManageGlassObj : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> glass1;
  engine::Ref<engine::GameObject> glass2;
  std::shared_ptr<engine::Material> matGlass;
  std::shared_ptr<engine::Material> matFlor;
  engine::Ref<engine::GameObject> availableGlass;
  engine::Ref<engine::GameObject> nextGround;
  bool isPerfect = true;
  std::shared_ptr<engine::Material> hintMat;
  bool isGlass1 = false;
  bool isTrigger = false;

  void Start() override;

  engine::GameObject* GetGlass(bool isGlass1) const;
  void Hint();
  void Hint1();
  void OnBroke();
  void OnPlayerRevive();
  // The pane that holds.
  engine::GameObject* SafeGlass() const { return GetGlass(!isGlass1); }
  engine::GameObject* BreakableGlass() const { return GetGlass(isGlass1); }

  // Set up at start already (a row built in a scene that has started).
  bool isSetUp() const { return setUp_; }

 private:
  engine::Routine Blink();
  engine::MeshRenderer* HintRenderer() const;
  bool setUp_ = false;
  engine::Routine blink_;
};

}  // namespace Brenvik3
