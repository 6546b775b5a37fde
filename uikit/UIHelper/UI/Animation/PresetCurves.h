#pragma once
// Ready-made easing curves for the library's tweens, and the Bezier point functions of the
// path tween. Curves run from progress 0 to 1; tangents are 0 unless noted.
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"

namespace UIHelper::UI::Animation {

class PresetCurves {
 public:
  static const engine::AnimationCurve Linear;           // t
  static const engine::AnimationCurve InOutEase;        // 3t^2 - 2t^3
  static const engine::AnimationCurve InEase;           // t^2
  static const engine::AnimationCurve InOutClimb;       // 2t^3 - 3t^2 + 2t: steep ends, flat middle
  static const engine::AnimationCurve InClimb;          // 2t - t^2
  static const engine::AnimationCurve InOutBounce;      // dips below 0, overshoots 1, settles
  static const engine::AnimationCurve InMiddleBounce;   // dips to -0.15 at the middle
  static const engine::AnimationCurve OutMiddleBounce;  // overshoots to 1.15 at the middle
  static const engine::AnimationCurve InBounce;         // short dip at the start
  static const engine::AnimationCurve OutBounce;        // overshoot near the end
  static const engine::AnimationCurve InOutElastic;     // up to 1 and back to 0
  static const engine::AnimationCurve Bobble;           // wobbles round 1, swings shrinking

  // The linear blend of two points, the factor clamped to 0..1.
  static engine::Vector2 GetBrizerPos(float smoothTime, engine::Vector2 pos1, engine::Vector2 pos2);
  // The Bezier point of the control points at smoothTime (de Casteljau; each blend clamps, so
  // below 0 gives the first point and above 1 the last). No points give the origin.
  static engine::Vector2 GetBrizerRecusive(float smoothTime, const std::vector<engine::Vector2>& positions);
};

}  // namespace UIHelper::UI::Animation
