#pragma once
// Making tweens. Each factory starts its tween at once (stepped from this frame's tween
// phase on); chain settings on the result:
//
//   Tweens::Move(transform(), target, 0.5f)->SetEase(Ease::InBack).OnComplete([this] { Done(); });
//
// Tweens on a transform, an interface element or a graphic take it as their target: they
// end silently when it is destroyed, and Tweens::Kill(target) finds them.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Object;
class Transform;
namespace ui {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace ui

enum class RotateMode {
  Fast,           // the shortest way to the end rotation
  FastBeyond360,  // the Euler angles themselves go from start to end: -720 spins twice
};

class Tweens {
 public:
  static TweenPtr Move(Transform* t, Vector3 to, float duration);
  static TweenPtr LocalMove(Transform* t, Vector3 to, float duration);
  static TweenPtr Rotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenPtr LocalRotate(Transform* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Fast);
  static TweenPtr Scale(Transform* t, Vector3 to, float duration);
  static TweenPtr Scale(Transform* t, float to, float duration) { return Scale(t, Vector3(to, to, to), duration); }
  // World-space or local (parent-space) path; see PathTween.
  static std::shared_ptr<PathTween> Path(Transform* t, std::vector<Vector3> points, float duration);
  static std::shared_ptr<PathTween> LocalPath(Transform* t, std::vector<Vector3> points, float duration);

  static TweenPtr AnchorPos(ui::RectTransform* t, Vector2 to, float duration);
  static TweenPtr SizeDelta(ui::RectTransform* t, Vector2 to, float duration);
  static TweenPtr ColorTo(ui::Graphic* g, Color to, float duration);
  static TweenPtr Fade(ui::Graphic* g, float alpha, float duration);
  static TweenPtr Fade(ui::CanvasGroup* g, float alpha, float duration);

  // Any value through a getter and a setter (a material's colour, a light's intensity...).
  // With a target, the tween ends silently once the target is destroyed.
  template <class T>
  static std::shared_ptr<ValueTween<T>> To(std::type_identity_t<std::function<T()>> get,
                                           std::type_identity_t<std::function<void(const T&)>> set, T to,
                                           float duration, Object* target = nullptr) {
    auto tw = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration);
    if (target) tw->SetTarget(target);
    Start(tw);
    return tw;
  }
  // A plain value from `from` to `to`, handed to onValue every step.
  static std::shared_ptr<ValueTween<float>> Float(float from, float to, float duration,
                                                  std::function<void(float)> onValue, Object* target = nullptr);

  static SequencePtr CreateSequence();

  // Kills every tween whose target is this object, or a component of this game object.
  // Returns how many.
  static int Kill(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);

  // Hands a tween made by hand to the current world's system.
  static void Start(const TweenPtr& t);
};

}  // namespace engine
