#pragma once
// The bodies that cross the bridge: a capsule body with a dressed character, on the glass
// bridge's animator (speed, jump, fall, fallEnd, goal, gotShot).
#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
class AnimatorController;
class Animator;
class Transform;
class GameObject;
}  // namespace engine

namespace Brenvik3 {

std::shared_ptr<const engine::AnimatorController> GlassCharacterController();

struct GlassBody {
  engine::GameObject* root = nullptr;
  engine::Animator* animator = nullptr;
  engine::Transform* head = nullptr;
};

// A body at `position` (feet), facing +z; the user's own looks when isUser, else skin `stt`.
GlassBody BuildGlassBody(const char* name, engine::Transform* parent, engine::Vector3 position, bool isUser, int stt);

}  // namespace Brenvik3
