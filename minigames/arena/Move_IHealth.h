#pragma once
// What every arena fighter answers to.

namespace arena {

class Move_IHealth {
 public:
  virtual ~Move_IHealth() = default;
  virtual void GetDam() = 0;
  // Kills the fighter when it is alive.
  virtual void Kill() = 0;
};

}  // namespace arena
