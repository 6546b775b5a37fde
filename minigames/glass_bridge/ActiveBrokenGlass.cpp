/*
 * Caps height at maxY, rewriting the position only on frames where it has risen past it.
 */
#include "minigames/glass_bridge/ActiveBrokenGlass.h"

namespace Brenvik3 {

void ActiveBrokenGlass::Start() { maxY = transform()->localPosition().y; }

void ActiveBrokenGlass::Update() {
  engine::Vector3 p = transform()->position();
  if (p.y > maxY) {
    p.y = maxY;
    transform()->SetPosition(p);
  }
}

}  // namespace Brenvik3
