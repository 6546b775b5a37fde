#pragma once
// Something that can be hurt.
namespace runner {

class Craft_IHealth {
 public:
  virtual ~Craft_IHealth() = default;
  virtual void TakeDame() = 0;
};

}  // namespace runner
