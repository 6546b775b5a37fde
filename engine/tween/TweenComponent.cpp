/*
 * Plays one object between two states by driving a single tween that runs from 0 to 1 and hands
 * each value to the subclass's Sample. The play methods first go through Ensure, which makes the
 * tween when needed and copies the current settings into it. Subclasses hold no playback state:
 * Sample turns a fraction into a position, rotation, scale, colour or alpha and writes it at once.
 * Enabling and disabling resume and pause the same tween.
 */
#include "engine/tween/TweenComponent.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void TweenComponent::Ensure() {
  // Made on first use, and again if the old tween was killed from elsewhere, for example by
  // Tweens::KillAll.
  if (!tween_ || !tween_->IsActive()) {
    tween_ = Tweens::Float(0, 1, duration, [this](float f) { Sample(f); }, this);
    // Without this a finished tween would be dropped and could not be played backwards or again.
    tween_->SetAutoKill(false);
    // Tweens::Float has already registered the tween, so it must be held until a play method asks
    // for it.
    tween_->Pause();
    tween_->OnStepComplete([this] { onLoopComplete.Invoke(); });
    tween_->OnComplete([this] { onComplete.Invoke(); });
  }
  // Scene code may change the settings between plays.
  tween_->SetDuration(duration);
  tween_->SetEase(ease).SetLoops(loops, loopType).SetDelay(delay).SetUpdate(ignoreTimeScale);
}

void TweenComponent::PlayForward() {
  Ensure();
  // Shows the start state at once instead of leaving the object where the scene put it until the
  // tween first steps.
  if (tween_->Elapsed() <= 0 && !tween_->IsComplete()) Sample(EaseValue(ease, 0));
  tween_->PlayForward();
}

void TweenComponent::PlayBackward() {
  Ensure();
  tween_->PlayBackwards();
}

void TweenComponent::Restart() {
  Ensure();
  Sample(EaseValue(ease, 0));
  tween_->Restart(true);
}

void TweenComponent::Rewind() {
  Ensure();
  tween_->Rewind();
  Sample(EaseValue(ease, 0));
}

bool TweenComponent::isPlaying() const { return tween_ && tween_->IsPlaying(); }

void TweenComponent::OnEnable() {
  if (playOnEnable) {
    Restart();
  } else if (resume_ && tween_) {
    tween_->Play();
  }
  resume_ = false;
}

void TweenComponent::OnDisable() {
  // Noted before the pause below, which would make isPlaying false.
  resume_ = isPlaying();
  if (tween_) tween_->Pause();
}

void TweenComponent::OnDestroy() {
  // The tween's callbacks hold a raw pointer to this component, so it must not run on after it.
  if (tween_) tween_->Kill();
  tween_.reset();
}

void TweenPosition::Sample(float f) {
  Vector3 p = Vector3::LerpUnclamped(from, to, f);
  if (worldSpace)
    transform()->SetPosition(p);
  else
    transform()->SetLocalPosition(p);
}

void TweenAnchoredPosition::Sample(float f) {
  if (auto* rt = dynamic_cast<ui::RectTransform*>(transform()))
    rt->SetAnchoredPosition(Vector2::LerpUnclamped(from, to, f));
}

void TweenRotation::Sample(float f) {
  Vector3 e = Vector3::LerpUnclamped(from, to, f);
  if (worldSpace)
    transform()->SetEulerAngles(e);
  else
    transform()->SetLocalEulerAngles(e);
}

void TweenScale::Sample(float f) { transform()->SetLocalScale(Vector3::LerpUnclamped(from, to, f)); }

void TweenColor::Sample(float f) {
  Color c = Color::LerpUnclamped(from, to, f);
  if (apply) {
    apply(c);
  } else if (auto* g = GetComponent<ui::Graphic>()) {
    g->color = c;
  }
}

void TweenAlpha::Sample(float f) {
  float a = from + (to - from) * f;
  if (apply) {
    apply(a);
  } else if (auto* cg = GetComponent<ui::CanvasGroup>()) {
    cg->alpha = a;
  } else if (auto* g = GetComponent<ui::Graphic>()) {
    g->color.a = a;
  }
}

void TweenPath::Sample(float f) {
  if (points.empty()) return;
  float total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
  auto at = [&](float u) {
    // The ends are clamped, so an overshooting ease waits at an end point instead of leaving the
    // path.
    if (total <= 0 || u <= 0) return points.front();
    if (u >= 1) return points.back();
    float d = u * total;
    for (std::size_t i = 1; i < points.size(); ++i) {
      float seg = Vector3::Distance(points[i - 1], points[i]);
      // With segments of length 3 and 1, u = 0.875 gives d = 3.5; the first segment takes 3,
      // leaving 0.5, halfway along the second. The last segment takes whatever rounding leaves
      // over.
      if (d <= seg || i + 1 == points.size()) return Vector3::LerpUnclamped(points[i - 1], points[i], seg > 0 ? d / seg : 1);
      d -= seg;
    }
    return points.back();
  };
  Vector3 p = at(f);
  Transform* t = transform();
  if (worldSpace)
    t->SetPosition(p);
  else
    t->SetLocalPosition(p);
  if (lookAhead < 0 || points.size() < 2) return;
  // A look-ahead of 0 still needs a second point to give a direction, hence the tiny step.
  Vector3 dir = at(std::fmin(f + (lookAhead > 0 ? lookAhead : 0.0001f), 1.0f)) - p;
  // At the end both points coincide, so the last segment gives the direction; if that has no
  // length either, the rotation is left alone.
  if (dir.sqrMagnitude() < 1e-10f) dir = points.back() - points[points.size() - 2];
  if (dir.sqrMagnitude() < 1e-10f) return;
  Quaternion q = Quaternion::LookRotation(dir);
  if (worldSpace)
    t->SetRotation(q);
  else
    t->SetLocalRotation(q);
}

}  // namespace engine
