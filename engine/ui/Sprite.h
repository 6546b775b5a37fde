#pragma once
// Pictures are coloured shapes with a label: no image files. A sprite names one; images
// draw its shape tinted by their own colour, with its label and icon glyph on top.
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

struct Sprite {
  std::string name;
  Color color = Color::white;
  ui::UiShape shape = ui::UiShape::Rect;
  float cornerRadius = 0;  // reference pixels, for rounded rects
  std::string label;       // drawn centred, may be empty
  Color labelColor = Color::black;
  float labelSize = 32;    // reference pixels
  std::string icon;        // a short glyph string drawn large in the middle, may be empty
  Color iconColor = Color::white;
  Vector2 size{100, 100};  // native size, used by Image::SetNativeSize
};

// Sprites by name, shared by every world of the process.
class Sprites {
 public:
  // Registering a name again replaces the sprite in place: pointers already handed out stay valid.
  static const Sprite* Register(Sprite sprite);
  static const Sprite* Find(std::string_view name);
};

}  // namespace engine
