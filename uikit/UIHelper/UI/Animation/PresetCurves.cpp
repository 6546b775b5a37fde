/*
 * Supplies ready-made easing curves over times 0 to 1, and computes Bezier points by repeatedly
 * blending neighbouring control points until one is left.
 */
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

#include "engine/math/Mathf.h"

namespace UIHelper::UI::Animation {

using engine::AnimationCurve;
using engine::Keyframe;

const AnimationCurve PresetCurves::Linear = AnimationCurve::Linear(0, 0, 1, 1);
const AnimationCurve PresetCurves::InOutEase = AnimationCurve::EaseInOut(0, 0, 1, 1);
const AnimationCurve PresetCurves::InEase{Keyframe(0, 0), Keyframe(1, 1, 2, 0)};
const AnimationCurve PresetCurves::InOutClimb{Keyframe(0, 0, 0, 2), Keyframe(1, 1, 2, 0)};
const AnimationCurve PresetCurves::InClimb{Keyframe(0, 0, 0, 2), Keyframe(1, 1)};
// Dips below 0 and rises above 1 on purpose of the keys: a move from 0 to 100 backs up to -15 and
// overshoots to 115 before it lands.
const AnimationCurve PresetCurves::InOutBounce{Keyframe(0, 0), Keyframe(0.2f, -0.15f), Keyframe(0.8f, 1.15f),
                                               Keyframe(1, 1)};
const AnimationCurve PresetCurves::InMiddleBounce{Keyframe(0, 0), Keyframe(0.5f, -0.15f), Keyframe(1, 1)};
const AnimationCurve PresetCurves::OutMiddleBounce{Keyframe(0, 0), Keyframe(0.5f, 1.15f), Keyframe(1, 1)};
const AnimationCurve PresetCurves::InBounce{Keyframe(0, 0), Keyframe(0.15f, -0.15f), Keyframe(1, 1)};
const AnimationCurve PresetCurves::OutBounce{Keyframe(0, 0), Keyframe(0.85f, 1.15f), Keyframe(1, 1)};
// Ends at 0, so a tween between two values returns to its start value when the run is over.
const AnimationCurve PresetCurves::InOutElastic{Keyframe(0, 0), Keyframe(0.5f, 1), Keyframe(1, 0)};
// Starts and ends at 1, which fits uses where the value is a factor, such as the width in
// AnimationUIScaleXY.
const AnimationCurve PresetCurves::Bobble{Keyframe(0, 1),     Keyframe(0.2f, 1.2f),  Keyframe(0.4f, 0.9f),
                                          Keyframe(0.6f, 1.05f), Keyframe(0.8f, 0.98f), Keyframe(1, 1)};

engine::Vector2 PresetCurves::GetBrizerPos(float smoothTime, engine::Vector2 pos1, engine::Vector2 pos2) {
  return engine::Vector2::Lerp(pos1, pos2, smoothTime);
}

engine::Vector2 PresetCurves::GetBrizerRecusive(float smoothTime, const std::vector<engine::Vector2>& positions) {
  if (positions.empty()) return engine::Vector2(0, 0);
  // Each pass blends neighbours in place: the same points as building a shorter array per level.
  thread_local std::vector<engine::Vector2> points;
  // The buffer keeps its capacity between calls, and being per thread it needs no lock; the
  // caller's points stay unchanged.
  points.assign(positions.begin(), positions.end());
  // Three points take two blends, then one. Going upward is what makes this work in place, as
  // points[i + 1] still holds the previous level when it is read. A single point skips the loop
  // and is returned as it is.
  for (std::size_t n = points.size(); n > 1; --n)
    for (std::size_t i = 0; i + 1 < n; ++i) points[i] = GetBrizerPos(smoothTime, points[i], points[i + 1]);
  return points[0];
}

}  // namespace UIHelper::UI::Animation
