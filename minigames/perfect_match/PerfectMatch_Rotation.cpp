/*
 * Steps the local z angle toward a target always 90 degrees ahead, so a 0.02-second frame turns it
 * 1.8 degrees.
 */
#include "minigames/perfect_match/PerfectMatch_Rotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace perfect_match {

void PerfectMatch_Rotation::Update() {
  const engine::Vector3 e = transform()->localEulerAngles();
  const engine::Vector3 to = e + engine::Vector3(0, 0, 90);
  transform()->SetLocalEulerAngles(engine::Vector3::MoveTowards(e, to, 90 * engine::Time::deltaTime()));
}

}  // namespace perfect_match
