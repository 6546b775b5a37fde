#pragma once
// Base of what the interface draws (images, texts): a colour and whether it takes taps.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

// Where and how an element is drawn this frame.
struct DrawState {
  UiMatrix matrix;        // local -> window pixels, origin bottom-left
  float alpha = 1;        // product of the canvas groups above
  bool hasClip = false;
  UiRect clip;            // window pixels, origin top-left, as in the draw list
  float screenHeight = 0;
};

class Graphic : public Component {
 public:
  Color color = Color::white;
  // Taps stop at a graphic that has this set, even a fully transparent one.
  UiSetting<bool> raycastTarget = true;
  // Multiplied into the drawn colour by a Selectable (pressed, disabled); not the colour itself.
  Color tint = Color::white;

  RectTransform* rectTransform() const;

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Draw(UiDrawList& list, const DrawState& state) const = 0;

  // The interface keeps its draw list from frame to frame: a graphic tells whether its own
  // settings (the plain fields scripts write) differ from when they were last remembered,
  // so that only a changed graphic is drawn again. Exact compares: any write that alters
  // the drawing counts.
  virtual bool ChangedSinceDrawn() const;
  virtual void RememberDrawn() const;

 protected:
  // Fills the placement of a command from the element's rectangle.
  static void Place(UiDrawCommand& cmd, const Rect& local, const DrawState& state);
  static UiColor ToUi(const Color& c, float alpha);
  static float Scale(const DrawState& state);
  static bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

 private:
  mutable Color drawnColor_, drawnTint_;
};

}  // namespace engine::ui
