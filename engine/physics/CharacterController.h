#pragma once
// A capsule moved by code with collisions: Move slides along what it meets, climbs steps
// up to stepOffset and slopes up to slopeLimit. It is a kinematic collider for the rest
// of the world (triggers see it, bodies bump into it, queries hit it).
#include <memory>

#include "engine/math/Vector3.h"

#include "engine/physics/Collider.h"

namespace engine {

struct CollisionFlags {
  static constexpr int None = 0;
  static constexpr int Sides = 1;
  static constexpr int Above = 2;
  static constexpr int Below = 4;
};

class CharacterController : public Collider {
 public:
  float radius() const { return radius_; }
  float height() const { return height_; }
  const Vector3& center() const { return center_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  void SetCenter(const Vector3& c) { center_ = c; ShapeChanged(); }
  float slopeLimit = 45;  // degrees
  float stepOffset = 0.3f;
  float skinWidth = 0.01f;  // gap kept between the capsule and what it touches
  float minMoveDistance = 0;

  // Moves by motion (world units), returns the CollisionFlags of the move. A switched-off
  // controller does not move.
  int Move(const Vector3& motion);
  // Moves at speed (units per second, y ignored) for this frame, with gravity; true when grounded.
  bool SimpleMove(const Vector3& speed);

  bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
  int collisionFlags() const { return flags_; }
  // Of the last move, units per second.
  const Vector3& velocity() const { return velocity_; }

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool forBody) const override;
  Vector3 ShapeCenter() const override { return center_; }

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  Vector3 center_{0, 0, 0};
  int flags_ = 0;
  Vector3 velocity_;
  float fallSpeed_ = 0;  // SimpleMove's gravity
};

}  // namespace engine
