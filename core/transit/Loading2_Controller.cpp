/*
 * Creates walkers from the minion template and moves them with path tweens: one kind is destroyed
 * at the end of its path, the other repeats it. One routine spawns the first kind at a fixed
 * interval, and another speeds up the game clock for a moment.
 */
#include "core/transit/Loading2_Controller.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

engine::GameObject* Loading2_Controller::Spawn(engine::Vector3 startPos, const std::vector<engine::Vector3>& path,
                                               float duration, engine::Transform* parent) {
  engine::GameObject* go = engine::Instantiate(minion, parent);
  if (!go) return nullptr;
  go->transform()->SetPositionAndRotation(startPos, engine::Quaternion::identity);
  // The callback runs much later, so it holds a Ref and tests it: a walker already destroyed by
  // then is left alone.
  engine::Ref<engine::GameObject> walker(go);
  engine::Tweens::Path(go->transform(), path, duration)->OnComplete([walker] {
    if (walker) engine::Destroy(walker.get());
  });
  return go;
}

engine::GameObject* Loading2_Controller::SpawnInPos(engine::Vector3 startPos, const std::vector<engine::Vector3>& path,
                                                    float duration, engine::Transform* parent,
                                                    engine::Vector3 posInit) {
  engine::GameObject* go = engine::Instantiate(minion, parent);
  if (!go) return nullptr;
  go->transform()->SetPosition(startPos);
  engine::Tweens::Path(go->transform(), path, duration)->SetLoops(-1, engine::LoopType::Restart);
  // Set last, so this is where the walker stands on return. It is local to the parent, while
  // startPos is a world position.
  go->transform()->SetLocalPosition(posInit);
  return go;
}

// The path is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first wait. The parent is a plain pointer, so it has to outlive the routine.
engine::Routine Loading2_Controller::I_Spawn(engine::Vector3 startPos, std::vector<engine::Vector3> path,
                                             float duration, float interval, engine::Transform* parent) {
  while (true) {
    Spawn(startPos, path, duration, parent);
    co_await engine::Wait(interval);
  }
}

engine::Routine Loading2_Controller::I_setTime() {
  engine::Time::SetTimeScale(100);
  // The wait counts game time, so at scale 100 these 0.5 seconds pass in about 0.005 real ones,
  // rounded up to a frame.
  co_await engine::Wait(0.5);
  engine::Time::SetTimeScale(1);
}
