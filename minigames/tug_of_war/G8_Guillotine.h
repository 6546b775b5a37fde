#pragma once
// The blade over the gap: a second after the result it drops and cuts the losers' rope.
#include "engine/core/Component.h"

class SoundObject;

namespace tug_of_war {

class G8_Guillotine : public engine::Behaviour {
 public:
  static engine::Ref<G8_Guillotine> Ins;

  bool finishGuillotine = false;
  bool doGuillotine = false;
  engine::Ref<SoundObject> soundController;
  float movingDist = 8.6f;
  float duration = 0.25f;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void WaitAndDoGuillotine();
  void DoGuillotine();
};

}  // namespace tug_of_war
