#pragma once
// What the window tests of the shell's popups share: the screens they open and the colours
// they look for.
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

namespace popupwindow {

struct Screen {
  const char* name;
  const char* keep;  // environment variable: where to keep a copy of the screenshot
  std::function<void(test::TestWorld&)> open;
};

inline void Play(test::TestWorld& t, const char* scene) {
  ASSERT_TRUE(t.world.LoadSceneNow(scene));
  t.Seconds(0.7);
}

// The card's cream face, as lit on screen.
inline bool Card(test::Pixel p) { return p.r > 235 && p.g > 230 && p.b > 215 && p.b < 250; }
// The green of the play, continue and next buttons.
inline bool Green(test::Pixel p) { return p.g > 120 && p.g > p.r + 50 && p.g > p.b + 40; }

}  // namespace popupwindow
