/*
 * Builds tweens for an element in two stages: a lookup turns the element into the kind of target
 * the tween writes to, then a shared tween is made and, in the playing forms, started. A null
 * element is let through as a null target, so a targeted tween stops on its first step and its
 * complete action does not run. Delays count in durations: a delay of 0.5 with a duration of 2
 * waits one second. The tween constructors take delay before duration, the reverse of the
 * factories, and both are floats, so a swap would still compile.
 */
#pragma once
// The factories through which widgets make tweens on an interface element. The element may
// be a game object or any component (a transform, an element's rectangle, an alpha group):
// each factory takes from it the target its tween needs. Most of them also play the tween;
// the ...Create / ...OnCreate forms return it unplayed. A complete action or an update action
// set on the returned tween right away is always in time: runs end on a later step.
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "uikit/UIHelper/UI/Animation/AnimationUICrossAlpha.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIFloat.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIMove.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIMovePath.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIRotate.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIScale.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIScaleXY.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIUpdate.h"

namespace UIHelper::UI::Animation {

class AnimationUIExtension {
 public:
  using Curve = engine::AnimationCurve;
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  // The element's transform (the element itself when it is one).
  template <class E> static engine::Transform* TransformOf(E* element) {
    if (!element) return nullptr;
    // The branch is picked at compile time from the static type E, which lets one template serve
    // types that have no transform() call of their own use here.
    if constexpr (std::is_base_of_v<engine::Transform, E>) return element;
    else return element->transform();
  }
  // The element's rectangle transform (the element itself when it is one).
  template <class E> static engine::ui::RectTransform* RectTransformOf(E* element) {
    if (!element) return nullptr;
    // The cast gives null when the transform is of another kind; a move made from it then ends on
    // its first step.
    if constexpr (std::is_base_of_v<engine::ui::RectTransform, E>) return element;
    else return dynamic_cast<engine::ui::RectTransform*>(element->transform());
  }
  // The element's alpha group (the element itself when it is one).
  template <class E> static engine::ui::CanvasGroup* CanvasGroupOf(E* element) {
    if (!element) return nullptr;
    // This only looks for a group and adds none. The template keyword is needed because the
    // element's type depends on E.
    if constexpr (std::is_base_of_v<engine::ui::CanvasGroup, E>) return element;
    else return element->template GetComponent<engine::ui::CanvasGroup>();
  }

  // The element is ignored, so the tween has no target to lose: it runs on after the element is
  // gone, and an update action that uses the element must check for that itself.
  template <class E>
  static std::shared_ptr<AnimationUIUpdate> DOAnimation(E* /*element*/, const Curve& curve, float duration, float delay) {
    // AnimationUIUpdate has its own Play that returns the derived type, so the result can be
    // returned directly.
    return std::make_shared<AnimationUIUpdate>(delay, duration, curve)->Play();
  }

  // The start scale is written during this call, so it already shows while the delay runs.
  template <class E>
  static std::shared_ptr<AnimationUIScale> DOScale(E* element, const Curve& curve, float duration, Vector3 startScale,
                                                   Vector3 endScale, float delay) {
    auto t = std::make_shared<AnimationUIScale>(delay, duration, curve, TransformOf(element), startScale, endScale);
    // Play returns the base type here, which is why the typed pointer is kept in t and returned
    // instead.
    t->Play();
    return t;
  }
  // Nothing is written to the element yet. The caller either drives the tween with UpdateManual or
  // sets a duration and calls Play; played with duration 0, it jumps to the curve's value at 1 on
  // the first step with time in it.
  template <class E>
  static std::shared_ptr<AnimationUIScale> DOScaleOnCreate(E* element, const Curve& curve, Vector3 startScale,
                                                           Vector3 endScale) {
    return std::make_shared<AnimationUIScale>(0, 0, curve, TransformOf(element), startScale, endScale);
  }

  // No start or end is given because the curve value itself is the width factor. Play writes
  // nothing for this kind, so the old scale stays until the delay is over.
  template <class E>
  static std::shared_ptr<AnimationUIScaleXY> DOScaleXY(E* element, const Curve& curve, float duration, float delay) {
    // The constructor reads the current local scale, so set the element's depth scale before this
    // call.
    auto t = std::make_shared<AnimationUIScaleXY>(delay, duration, curve, TransformOf(element));
    t->Play();
    return t;
  }

  // The start alpha is applied at once and holds through the delay, which keeps an element hidden
  // when it starts at 0.
  template <class E>
  static std::shared_ptr<AnimationUICrossAlpha> DOCrossAlpha(E* element, const Curve& curve, float duration,
                                                             float startAlpha, float endAlpha, float delay) {
    auto t = std::make_shared<AnimationUICrossAlpha>(delay, duration, curve, CanvasGroupOf(element), startAlpha, endAlpha);
    t->Play();
    return t;
  }
  // Made with no delay and no duration, for a caller that sets the alpha through UpdateManual or
  // fills in the timing later.
  template <class E>
  static std::shared_ptr<AnimationUICrossAlpha> DOCrossAlphaOnCreate(E* element, const Curve& curve, float startAlpha,
                                                                     float endAlpha) {
    return std::make_shared<AnimationUICrossAlpha>(0, 0, curve, CanvasGroupOf(element), startAlpha, endAlpha);
  }

  template <class E>
  static std::shared_ptr<AnimationUIFloat> DOFloatOnCreate(E* /*element*/, const Curve& curve, float delay) {
    // The range 0 to 1 and the zero duration are placeholders that Restart replaces. The delay is
    // kept, and Restart waits it again in units of the new duration.
    return std::make_shared<AnimationUIFloat>(delay, 0, curve, 0, 1);
  }

  // Positions are anchored ones, relative to the parent's layout, unlike the world positions of
  // DOMovePath.
  template <class E>
  static std::shared_ptr<AnimationUIMove> DOMove(E* element, const Curve& curve, float duration, Vector2 startPosition,
                                                 Vector2 endPosition, float delay) {
    auto t = DOMoveCreate(element, curve, duration, startPosition, endPosition, delay);
    t->Play();
    return t;
  }
  // Leaves the element where it is; the jump to startPosition happens in Play.
  template <class E>
  static std::shared_ptr<AnimationUIMove> DOMoveCreate(E* element, const Curve& curve, float duration,
                                                       Vector2 startPosition, Vector2 endPosition, float delay) {
    return std::make_shared<AnimationUIMove>(delay, duration, curve, RectTransformOf(element), startPosition, endPosition);
  }

  template <class E>
  static std::shared_ptr<AnimationUIMovePath> DOMovePath(E* element, const Curve& curve, float duration, float delay,
                                                         std::vector<Vector2> paths) {
    // The list is moved along rather than copied, so it is empty of use here after this line.
    auto t = DOMovePathCreat(element, curve, duration, delay, std::move(paths));
    t->Play();
    return t;
  }
  // Works on a plain transform, so it also serves elements without a rectangle. An empty list
  // moves nothing, but a played run still lasts its time and completes.
  template <class E>
  static std::shared_ptr<AnimationUIMovePath> DOMovePathCreat(E* element, const Curve& curve, float duration,
                                                              float delay, std::vector<Vector2> paths) {
    return std::make_shared<AnimationUIMovePath>(delay, duration, curve, TransformOf(element), std::move(paths));
  }

  // Only the end is given, since the tween reads its start angles from the element in Play.
  template <class E>
  static std::shared_ptr<AnimationUIRotate> DORotate(E* element, const Curve& curve, float duration, Vector3 endAngle,
                                                     float delay) {
    auto t = DORotateCreate(element, curve, duration, endAngle, delay);
    t->Play();
    return t;
  }
  // Rotating the element between this call and Play changes where the turn begins.
  template <class E>
  static std::shared_ptr<AnimationUIRotate> DORotateCreate(E* element, const Curve& curve, float duration,
                                                           Vector3 endAngle, float delay) {
    return std::make_shared<AnimationUIRotate>(delay, duration, curve, TransformOf(element), endAngle);
  }
};

}  // namespace UIHelper::UI::Animation
