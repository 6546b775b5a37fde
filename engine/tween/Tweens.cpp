/*
 * Builds tweens, ties them to a target and registers them with the current world's TweenSystem,
 * which steps them from then on. The factories differ mainly in the getter and setter they pass;
 * those take raw pointers, so the target set on the tween is what ties its life to the object. The
 * killing and querying calls search the system's list, and so see only tweens of the current
 * world.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Shared path of the getter and setter factories. The getter is not called here: ValueTween reads
// it in Startup, so the tween leaves from the value found then, not from the one at the time of
// this call.
template <class T>
std::shared_ptr<ValueTween<T>> Make(Object* target, typename ValueTween<T>::Getter get,
                                    typename ValueTween<T>::Setter set, T to, float duration) {
  auto tw = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), to, duration);
  tw->SetTarget(target);
  Tweens::Start(tw);
  return tw;
}

// True for the target itself or for a component of the target game object. It does not work the
// other way: passing a component does not find tweens on its game object or on sibling components.
bool Matches(const Tween& t, const Object* target) {
  const Object* tt = t.target();
  if (!tt || !target) return false;
  if (tt == target) return true;
  // A tween outlives its target until its next step: never look into a destroyed one.
  if (!t.TargetAlive()) return false;
  auto* c = dynamic_cast<const Component*>(tt);
  return c && static_cast<const Object*>(c->gameObject()) == target;
}

}  // namespace

// Without a world the caller still gets a usable pointer, so chained settings work, but nothing
// steps the tween.
void Tweens::Start(const TweenPtr& t) {
  if (TweenSystem* s = TweenSystem::Get())
    s->Add(t);
  else
    Log::Warning("Tween made with no world: it will not run");
}

TweenPtr Tweens::Move(Transform* t, Vector3 to, float d) {
  return Make<Vector3>(t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, d);
}

TweenPtr Tweens::LocalMove(Transform* t, Vector3 to, float d) {
  return Make<Vector3>(t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to,
                       d);
}

TweenPtr Tweens::Rotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  // Interpolates the angles as plain numbers: from 0 to 720 the halfway value is 360, two full
  // turns in all. As a quaternion, 720 is the same orientation as 0, so the branch below would not
  // turn at all.
  if (mode == RotateMode::FastBeyond360)
    return Make<Vector3>(t, [t] { return t->eulerAngles(); }, [t](const Vector3& v) { t->SetEulerAngles(v); },
                         euler, d);
  auto tw = std::make_shared<RotationTween>(t, Quaternion::Euler(euler), false, d);
  tw->SetTarget(t);
  Start(tw);
  return tw;
}

TweenPtr Tweens::LocalRotate(Transform* t, Vector3 euler, float d, RotateMode mode) {
  if (mode == RotateMode::FastBeyond360)
    return Make<Vector3>(t, [t] { return t->localEulerAngles(); },
                         [t](const Vector3& v) { t->SetLocalEulerAngles(v); }, euler, d);
  auto tw = std::make_shared<RotationTween>(t, Quaternion::Euler(euler), true, d);
  tw->SetTarget(t);
  Start(tw);
  return tw;
}

TweenPtr Tweens::Scale(Transform* t, Vector3 to, float d) {
  return Make<Vector3>(t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, d);
}

// The points are those to visit after the start; PathTween puts the transform's own position in
// front when it starts.
std::shared_ptr<PathTween> Tweens::Path(Transform* t, std::vector<Vector3> points, float d) {
  auto tw = std::make_shared<PathTween>(t, std::move(points), false, d);
  tw->SetTarget(t);
  Start(tw);
  return tw;
}

std::shared_ptr<PathTween> Tweens::LocalPath(Transform* t, std::vector<Vector3> points, float d) {
  auto tw = std::make_shared<PathTween>(t, std::move(points), true, d);
  tw->SetTarget(t);
  Start(tw);
  return tw;
}

TweenPtr Tweens::AnchorPos(ui::RectTransform* t, Vector2 to, float d) {
  return Make<Vector2>(t, [t] { return t->anchoredPosition(); },
                       [t](const Vector2& v) { t->SetAnchoredPosition(v); }, to, d);
}

TweenPtr Tweens::SizeDelta(ui::RectTransform* t, Vector2 to, float d) {
  return Make<Vector2>(t, [t] { return t->sizeDelta(); }, [t](const Vector2& v) { t->SetSizeDelta(v); }, to, d);
}

TweenPtr Tweens::ColorTo(ui::Graphic* g, Color to, float d) {
  return Make<Color>(g, [g] { return g->color; }, [g](const Color& c) { g->color = c; }, to, d);
}

TweenPtr Tweens::Fade(ui::Graphic* g, float alpha, float d) {
  return Make<float>(g, [g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, d);
}

TweenPtr Tweens::Fade(ui::CanvasGroup* g, float alpha, float d) {
  return Make<float>(g, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, d);
}

std::shared_ptr<ValueTween<float>> Tweens::Float(float from, float to, float d, std::function<void(float)> onValue,
                                                 Object* target) {
  // No getter is needed because From below supplies the start value, and Startup then skips
  // reading one.
  auto tw = std::make_shared<ValueTween<float>>(nullptr, [fn = std::move(onValue)](const float& v) {
    if (fn) fn(v);
  }, to, d);
  tw->From(from);
  if (target) tw->SetTarget(target);
  Start(tw);
  return tw;
}

SequencePtr Tweens::CreateSequence() {
  auto s = std::make_shared<Sequence>();
  // Registered while still empty. Tweens that join a sequence are skipped by the system and swept
  // from its list, so they are not stepped twice.
  Start(s);
  return s;
}

int Tweens::Kill(const Object* target, bool complete) {
  TweenSystem* s = TweenSystem::Get();
  if (!s || !target) return 0;
  // A copy, because a callback run by a kill may add tweens and reallocate the system's list. It
  // also keeps each tween alive through the loop.
  std::vector<TweenPtr> all = s->tweens();
  int n = 0;
  for (const TweenPtr& t : all)
    if (t->IsActive() && !t->inSequence() && Matches(*t, target)) {
      // Activity is tested just before each kill, so a tween ended by an earlier one is neither
      // killed again nor counted. Tweens inside a sequence are left to it.
      t->Kill(complete);
      ++n;
    }
  return n;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* s = TweenSystem::Get();
  if (!s) return 0;
  // Copied for the same reason as in Kill.
  std::vector<TweenPtr> all = s->tweens();
  int n = 0;
  for (const TweenPtr& t : all)
    if (t->IsActive() && !t->inSequence()) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

bool Tweens::IsTweening(const Object* target) {
  TweenSystem* s = TweenSystem::Get();
  if (!s) return false;
  // Paused tweens do not count here, though Kill does reach them. Nothing is changed, so the list
  // needs no copy.
  for (const TweenPtr& t : s->tweens())
    if (t->IsActive() && t->IsPlaying() && Matches(*t, target)) return true;
  return false;
}

}  // namespace engine
