#pragma once
// A coloured rectangle, or a sprite's shape tinted by the colour; optionally filled only
// in part (progress bars, radial countdowns).
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  const Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1, used when type is Filled

  // By name from Sprites; an unknown name leaves no sprite and logs a warning.
  void SetSprite(std::string_view name);
  void SetSprite(const Sprite* s) { sprite = s; }
  void SetFillAmount(float f);
  // The rectangle takes the sprite's native size.
  void SetNativeSize();

  void Draw(UiDrawList& list, const DrawState& state) const override;
  bool ChangedSinceDrawn() const override;
  void RememberDrawn() const override;

 private:
  struct Drawn {
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;
  };
  mutable Drawn drawn_;
};

}  // namespace engine::ui
