/*
 * Draws which of a row's two panes breaks, turns that pane's box into a trigger and leaves the
 * other's collider as it is. The draw is kept in isGlass1, which BreakableGlass, SafeGlass and the
 * hint read, so they agree on the panes. OnHintAllGlass starts a blink on the holding pane, while
 * OnBroke and OnPlayerRevive record a break and bring the pane back.
 */
#include "minigames/glass_bridge/ManageGlassObj.h"

#include "core/sound/SoundObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/GlassMaterials.h"

namespace Brenvik3 {

void ManageGlassObj::Start() {
  isPerfect = true;
  if (transform()->childCount() > 0) glass1 = transform()->GetChild(0)->gameObject();
  if (transform()->childCount() > 1) glass2 = transform()->GetChild(1)->gameObject();
  hintMat = GlassMaterials::Load("itemStrengmat");
  // 5 to 9 make glass1 the breaking pane and 1 to 4 make it glass2, so the odds are 5 to 4.
  const int r = engine::Random::RangeInclusive(1, 9);
  isGlass1 = r > 4;
  engine::GameObject* breaks = BreakableGlass();
  engine::GameObject* holds = SafeGlass();
  if (breaks) {
    if (auto* mr = breaks->GetComponent<engine::MeshRenderer>(); mr && matGlass) mr->SetSharedMaterial(matGlass);
    if (auto* box = breaks->GetComponent<engine::BoxCollider>()) box->SetIsTrigger(true);
  }
  if (holds) {
    if (auto* mr = holds->GetComponent<engine::MeshRenderer>(); mr && matFlor) mr->SetSharedMaterial(matFlor);
  }
  BrenvikHandle::OnHintAllGlass.AddListener(this, [this] { Hint(); });
  setUp_ = true;
}

engine::GameObject* ManageGlassObj::GetGlass(bool first) const { return first ? glass1.get() : glass2.get(); }

engine::MeshRenderer* ManageGlassObj::HintRenderer() const {
  engine::GameObject* pane = SafeGlass();
  // The hint's renderer sits two levels below the pane, so the material set on the pane itself in
  // Start stays.
  if (!pane || pane->transform()->childCount() == 0) return nullptr;
  engine::Transform* holder = pane->transform()->GetChild(0);
  if (holder->childCount() == 0) return nullptr;
  return holder->GetChild(0)->gameObject()->GetComponent<engine::MeshRenderer>();
}

void ManageGlassObj::Hint() {
  // Two blinks running together would fight over one material, so the older one is stopped first.
  if (blink_.valid()) StopRoutine(blink_);
  blink_ = StartRoutine(Blink());
}

void ManageGlassObj::Hint1() {
  if (auto* mr = HintRenderer(); mr && hintMat) mr->SetSharedMaterial(hintMat);
}

engine::Routine ManageGlassObj::Blink() {
  co_await engine::NextFrame();
  engine::MeshRenderer* mr = HintRenderer();
  if (!mr) co_return;
  engine::Ref<engine::MeshRenderer> keep(mr);
  if (hintMat) mr->SetSharedMaterial(hintMat);
  for (int i = 0; i < 10; ++i) {
    co_await engine::Wait(0.2);
    if (!keep) co_return;
    // Even steps show the hint and odd steps the glass, 0.2 s each, two seconds in all.
    const auto& m = i % 2 == 1 ? matGlass : hintMat;
    if (m) keep->SetSharedMaterial(m);
  }
  if (keep && matGlass) keep->SetSharedMaterial(matGlass);
}

void ManageGlassObj::OnBroke() {
  isPerfect = false;
  if (auto* sound = GetComponent<SoundObject>()) sound->PlaySound(0, -1);
}

void ManageGlassObj::OnPlayerRevive() {
  if (isPerfect) return;
  if (engine::GameObject* pane = BreakableGlass()) pane->SetActive(true);
}

}  // namespace Brenvik3
