/*
 * Draws small pictures of hair styles and outfits out of flat UI shapes, so no image files are
 * loaded for them here. Both drawing functions set up a Painter that scales a 100-unit design to
 * the wanted size, then add shapes from back to front as children of the given parent. Colours and
 * patterns come from the meta functions by skin id, while the shapes are chosen here. Nothing is
 * cleared first, so a caller that redraws has to empty the parent itself.
 */
#include "meta/scenes/SkinPortraits.h"

#include <string>

#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/ui/Image.h"
#include "meta/scenes/CharacterBuilder.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;

const Color kSkinTone(0.97f, 0.84f, 0.72f);
const Color kEye(0.15f, 0.12f, 0.16f);
const Color kCheek(1.0f, 0.62f, 0.62f, 0.7f);

// One shape of the picture, in units of 1/100 of its size.
struct Painter {
  engine::Transform* parent;
  float unit;
  // Positions are measured from the parent's centre. With a size of 146 the unit is 1.46, so a
  // shape of 50 x 20 becomes 73 x 29.2.
  void Shape(const char* sprite, Vector2 at, Vector2 wh, Color c) const {
    auto* go = MakeRect("Paint", parent, Vector2(at.x * unit, at.y * unit), Vector2(wh.x * unit, wh.y * unit));
    auto* image = go->AddComponent<engine::ui::Image>();
    // The first character is read directly, so the name must not be null; an empty one leaves the
    // image without a sprite.
    if (*sprite) image->SetSprite(sprite);
    image->color = c;
    image->raycastTarget = false;
  }
  void Circle(Vector2 at, float d, Color c) const { Shape("ui_circle", at, Vector2(d, d), c); }
  void Round(Vector2 at, Vector2 wh, Color c) const { Shape("ui_pill", at, wh, c); }
  void Box(Vector2 at, Vector2 wh, Color c) const { Shape("", at, wh, c); }
};

// All offsets are fractions of the diameter d, so the face keeps its proportions at any size. For
// d = 50 the eyes are 6 wide, 9 to each side and 1 below the centre; the outfit picture uses d =
// 30.
void Face(const Painter& p, Vector2 at, float d) {
  p.Circle(at, d, kSkinTone);
  p.Circle(Vector2(at.x - d * 0.18f, at.y - d * 0.02f), d * 0.12f, kEye);
  p.Circle(Vector2(at.x + d * 0.18f, at.y - d * 0.02f), d * 0.12f, kEye);
  p.Circle(Vector2(at.x - d * 0.3f, at.y - d * 0.2f), d * 0.12f, kCheek);
  p.Circle(Vector2(at.x + d * 0.3f, at.y - d * 0.2f), d * 0.12f, kCheek);
}

// Scales the three colour channels and keeps alpha. Nothing is clamped, so k should stay between 0
// and 1.
Color Darker(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

}  // namespace

// Works in two passes over the id, one before the face and one after, because later shapes cover
// earlier ones. A style may use either pass or both: 13 has long hair behind and a tiara on top. A
// new style needs a case here only if the default cap of hair does not suit it.
void DrawHairPortrait(engine::Transform* parent, int id, float size) {
  const Painter p{parent, size / 100.0f};
  const Color hair = meta::HairColorOf(id);
  const Vector2 head(0, 2);
  const float d = 50;
  // Shoulders in the free tracksuit, so the head sits on someone.
  p.Round(Vector2(0, -40), Vector2(70, 30), meta::BodyColorOf(0));
  // What lies behind the head.
  switch (id) {
    case 2: p.Round(Vector2(0, -2), Vector2(64, 60), hair); break;                  // bob
    case 4: p.Circle(Vector2(30, 4), 26, hair); break;                              // ponytail
    case 5: p.Circle(Vector2(0, 10), 80, hair); break;                              // afro
    case 9: p.Circle(Vector2(-32, -2), 24, hair); p.Circle(Vector2(32, -2), 24, hair); break;  // pigtails
    case 11: case 13: p.Round(Vector2(0, -10), Vector2(62, 70), hair); break;       // long hair
    default: break;
  }
  Face(p, head, d);
  // The top of the head.
  const Vector2 top(0, head.y + 16);
  // top is at y = 18 and the head ends at y = 27, so a pill 20 high covers 8 to 28 and hides the
  // crown of the head. Ids 2, 4, 5, 9 and 11 take the default here, as does any unknown id.
  switch (id) {
    case 0: p.Round(top, Vector2(50, 20), hair); break;  // buzz
    case 1:  // spiky
      p.Round(top, Vector2(52, 22), hair);
      // Five spikes at x = -18, -9, 0, 9 and 18. Even k stands 4 units higher, giving heights of
      // 32, 28, 32, 28, 32.
      for (int k = -2; k <= 2; ++k)
        p.Round(Vector2(static_cast<float>(k) * 9, top.y + 10 + (k % 2 == 0 ? 4.0f : 0.0f)), Vector2(8, 18), hair);
      break;
    case 3:  // mohawk
      p.Round(Vector2(0, top.y + 10), Vector2(14, 36), hair);
      break;
    case 6:  // top bun
      p.Round(top, Vector2(52, 22), hair);
      p.Circle(Vector2(0, top.y + 16), 22, hair);
      break;
    case 7:  // red cap with a visor and a badge
      p.Round(Vector2(0, top.y + 2), Vector2(56, 28), hair);
      p.Round(Vector2(10, top.y - 9), Vector2(46, 9), Darker(hair, 0.8f));
      p.Circle(Vector2(0, top.y + 6), 9, palette::white);
      break;
    case 8:  // quiff
      p.Round(top, Vector2(52, 22), hair);
      p.Round(Vector2(-8, top.y + 12), Vector2(34, 16), hair);
      break;
    case 10: {  // golden crown with a red gem
      p.Box(Vector2(0, top.y + 2), Vector2(44, 10), hair);
      for (int k = -1; k <= 1; ++k) p.Round(Vector2(static_cast<float>(k) * 15, top.y + 12), Vector2(9, 18), hair);
      p.Circle(Vector2(0, top.y + 2), 7, Color(0.9f, 0.1f, 0.3f));
      break;
    }
    case 12:  // a short cut under a halo
      // The style's own colour goes to the halo, so the hair needs a fixed brown.
      p.Round(top, Vector2(50, 20), Color(0.3f, 0.2f, 0.12f));
      p.Round(Vector2(0, top.y + 22), Vector2(46, 10), hair);
      break;
    case 13:  // tiara
      p.Round(top, Vector2(54, 22), hair);
      // The middle stone is larger (10 against 7) and 3 units higher than its neighbours.
      for (int k = -1; k <= 1; ++k)
        p.Circle(Vector2(static_cast<float>(k) * 11, top.y + 12 + (k == 0 ? 3.0f : 0.0f)), k == 0 ? 10.0f : 7.0f,
                 Color(0.55f, 0.85f, 1.0f));
      break;
    default: p.Round(top, Vector2(54, 24), hair); break;  // a cap of hair under what hangs behind
  }
}

// The pattern string picks the decoration, and any name not tested for below ends up as the
// tracksuit. Decorations must stay within the shirt, which spans -28 to 28 across and -42 to 22 in
// height, since nothing clips them.
void DrawBodyPortrait(engine::Transform* parent, int id, float size) {
  const Painter p{parent, size / 100.0f};
  const Color cloth = meta::BodyColorOf(id);
  const Color trim = meta::BodyTrimOf(id);
  const std::string pattern = meta::BodyPatternOf(id);
  // Arms, then the shirt over them.
  p.Round(Vector2(-34, -10), Vector2(18, 56), Darker(cloth, 0.85f));
  p.Round(Vector2(34, -10), Vector2(18, 56), Darker(cloth, 0.85f));
  p.Shape("ui_bar", Vector2(0, -10), Vector2(56, 64), cloth);
  if (pattern == "stripes") {
    for (int k = -1; k <= 1; ++k) p.Box(Vector2(static_cast<float>(k) * 16, -10), Vector2(6, 58), trim);
  } else if (pattern == "dots") {
    for (Vector2 at : {Vector2(-14, 6), Vector2(12, 0), Vector2(-6, -20), Vector2(16, -28)}) p.Circle(at, 10, trim);
  } else if (pattern == "checker" || pattern == "grid") {
    const Color square(trim.r, trim.g, trim.b, pattern == "grid" ? 0.5f : 0.45f);
    // Only squares with an even r + c are drawn, which makes five of the nine: the corners and the
    // middle. The first is at (-18, 8), and each step moves 18 units right or down.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        if ((r + c) % 2 == 0) p.Box(Vector2(-18 + 18.0f * c, 8 - 18.0f * r), Vector2(16, 16), square);
  } else {
    // A tracksuit: a zip down the middle and a white stripe down each side.
    p.Box(Vector2(0, -10), Vector2(3, 60), trim);
    // The side stripes use the same trim colour as the zip. At 25 units out and 4 wide they end at
    // 27, one unit inside the shirt's edge.
    p.Box(Vector2(-25, -10), Vector2(4, 60), trim);
    p.Box(Vector2(25, -10), Vector2(4, 60), trim);
  }
  // A collar, and the head above it.
  p.Round(Vector2(0, 20), Vector2(26, 10), Darker(cloth, 0.7f));
  Face(p, Vector2(0, 36), 30);
  // The hair colour is that of id 0 whatever the outfit, so these pictures differ only in their
  // clothes. It is drawn after the face to cover the top of the head.
  p.Round(Vector2(0, 47), Vector2(30, 12), meta::HairColorOf(0));
}

}  // namespace shell
