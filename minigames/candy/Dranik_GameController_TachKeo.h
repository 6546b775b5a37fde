#pragma once
// The carving itself: places the candy of a random shape in the chosen box, breaks off the
// pieces the player taps, cracks the shape on a miss and ends the play by win, miss limit or
// (through the countdown) time.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/render/Material.h"

namespace engine {
class Animator;
}
class SoundObject;

namespace candy {

class tackkeo_tamsa_head;

class Dranik_GameController_TachKeo : public engine::Behaviour {
 public:
  using MaterialPtr = std::shared_ptr<engine::Material>;
  static constexpr int kShapes = 6;

  engine::Ref<engine::GameObject> candy;
  engine::Ref<engine::GameObject> candyInSide;
  std::array<MaterialPtr, kShapes> full{};
  std::array<MaterialPtr, kShapes> crack1{};
  std::array<MaterialPtr, kShapes> crack2{};
  engine::Ref<engine::GameObject> lastHit;
  std::vector<engine::Ref<engine::GameObject>> outSide;
  std::array<engine::Prefab, kShapes> candies{};
  static inline bool isPlayable = false;
  static inline bool isEnd = false;
  static inline bool isWin = false;
  static inline bool isRevive = false;
  static inline int missCount = 0;
  static inline bool canShowRev = true;
  static inline int deadCount = 3;
  static inline int ran = 0;
  engine::Ref<engine::GameObject> warning;
  engine::Ref<engine::GameObject> instruction;
  engine::Ref<SoundObject> crackSound;
  engine::Ref<tackkeo_tamsa_head> animHead;
  engine::Ref<engine::Animator> animGrumbo;
  engine::Ref<engine::Animator> transPlayer;
  engine::Ref<engine::GameObject> Blood;

  // Where a candy lies in box 1 to 4.
  static engine::Vector3 BoxPosition(int box);

  void Awake() override;
  void Start() override;
  void Update() override;

  void ReviveTachKeo();
  void EndGame();
  void turnOffWarning();
  void win();

  // The candy's pieces still tagged so (the candy made for this play only).
  int CountTagged(std::string_view tag) const;

 private:
  engine::Routine EndScene();
  void Break(engine::GameObject* piece);
  void ShowLook();

  std::vector<engine::Ref<engine::GameObject>> pieces_;
  bool winAsked_ = false;
  const engine::Material* shown_ = nullptr;
};

}  // namespace candy
