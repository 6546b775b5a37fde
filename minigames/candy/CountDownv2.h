#pragma once
// The 30-second clock of the carving: opens the chosen box, allows taps after a moment, ends a
// play that runs out of time and follows the controller's end, win and revive.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
}
class SoundObject;

namespace candy {

class CountDownv2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> box;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> startTimerBtn;
  engine::Ref<engine::ui::Text> timerTxt;
  engine::Ref<engine::GameObject> instruction;
  engine::Routine _timerCR;
  static inline bool isCounting = false;
  static inline int temp = 30;
  engine::Ref<SoundObject> countDown5s;

  // "00:" and two digits.
  static std::string ClockText(int seconds);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void StartClock();
  engine::Routine Timer();
  engine::GameObject* Panel() const;
};

}  // namespace candy
