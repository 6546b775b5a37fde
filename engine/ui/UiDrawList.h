#pragma once
// What the interface looks like this frame, as a flat list of plain shapes and texts in
// drawing order (canvases by sort order, then hierarchy order). Built on the CPU after
// LateUpdate; a backend only has to draw it.
//
// Coordinates are window pixels with the origin at the TOP LEFT, y going down (the way
// drawing libraries want them; input and RectTransform screen rects use bottom-left).
// Colours already carry the alpha of every enclosing canvas group.
#include <string>
#include <vector>

namespace engine::ui {

struct UiColor {
  float r = 1, g = 1, b = 1, a = 1;
};

struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  float xMax() const { return x + w; }
  float yMax() const { return y + h; }
};

struct UiPoint {
  float x = 0, y = 0;
};

enum class UiShape { Rect, RoundedRect, Circle };

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal: Left or Right. Vertical: Bottom or Top.
// Radial360: Bottom, Right, Top or Left (the angle the sweep starts from).
enum class FillOrigin { Left, Right, Bottom, Top };

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

struct UiTextRun {
  std::string text;
  UiColor color;
  bool bold = false;
  float sizePx = 16;  // already scaled to the window
};

struct UiDrawCommand {
  enum class Kind { Shape, Text };
  Kind kind = Kind::Shape;

  // Axis-aligned bounds in window pixels. When `rotated` is set the element is turned
  // (a spinning wheel, a tilted badge) and `quad` holds its true corners: top-left,
  // top-right, bottom-right, bottom-left as seen before the turn.
  UiRect rect;
  bool rotated = false;
  UiPoint quad[4];
  float rotationDeg = 0;  // clockwise on screen, about the quad's centre

  // Clipping by masks (scroll views): draw only inside `clip` when `hasClip`.
  bool hasClip = false;
  UiRect clip;

  // Shape.
  UiShape shape = UiShape::Rect;
  UiColor color;
  float cornerRadius = 0;  // pixels, for RoundedRect
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;
  float fillAmount = 1;    // 0..1; only read when fillMethod != None

  // Text: runs [firstRun, firstRun + runCount) of UiDrawList::runs, laid out in `rect`.
  int firstRun = 0;
  int runCount = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        // break lines at the rect's width
  float lineSpacing = 1;   // multiple of the font's line height
};

struct UiDrawList {
  int screenWidth = 0;
  int screenHeight = 0;
  std::vector<UiDrawCommand> commands;
  std::vector<UiTextRun> runs;

  void Clear() {
    commands.clear();
    runs.clear();
  }
};

// The list built by the current world's interface system after the last LateUpdate
// (empty before the first frame or without a world).
const UiDrawList& CurrentDrawList();
// Lays out and builds the list now, for the current world.
const UiDrawList& BuildDrawList();

}  // namespace engine::ui
