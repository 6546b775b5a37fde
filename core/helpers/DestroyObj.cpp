#include "core/helpers/DestroyObj.h"

#include "core/helpers/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void DestroyObj::OnEnable() {
  if (isDisable) {
    // The task goes with this component, so it never touches a destroyed object.
    Timer::Schedule(this, lifeTime, [this] { gameObject()->SetActive(false); });
  } else {
    engine::Destroy(gameObject(), lifeTime);
  }
}
