/*
 * Plays reward effects in turn from a queue of prepared routines. Each RunEffect call queues a
 * routine through Enqueue, and Deployment starts the front one when none is running. The routine
 * spawns pooled items around the start point, one a frame, and flies each along its own path. The
 * landing of item 0 ends the effect as far as the queue is concerned: it clears isRunning and
 * deploys the next. The rising amount text bypasses the queue.
 */
#include "uikit/UIHelper/UI/Animation/RewardEffectController.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "uikit/Tarnwick/Common/PoolManager.h"
#include "uikit/UIHelper/TextFormat.h"
#include "uikit/UIHelper/UI/Animation/AnimationUIExtension.h"
#include "uikit/UIHelper/UI/Animation/PresetCurves.h"
#include "uikit/UIHelper/Utils/CommonUtils.h"

namespace UIHelper::UI::Animation {

using engine::Vector2;
using engine::Vector3;
using Tarnwick::Common::PoolManager;

namespace {

// The pool is found by prefab name, so prefabs that share a name share a pool, and the first one
// set stays its template.
engine::ObjectPool& PoolOf(const engine::Prefab& prefab) {
  engine::ObjectPool& pool = PoolManager::Pool(prefab.name());
  if (!pool.prefab()) pool.SetPrefab(prefab);
  return pool;
}

}  // namespace

void RewardEffectController::Enqueue(const engine::Prefab& prefab, int amount, std::vector<Vector2> points,
                                     const engine::AnimationCurve& curve, std::function<void()> complete,
                                     int radiusPoints) {
  // RunCoroutine takes its parameters by value, so a waiting routine owns its copies and does not
  // depend on the references passed to this call.
  queueEffect.push_back(RunCoroutine(prefab, amount, std::move(points), curve, std::move(complete), radiusPoints));
  if (!isRunning) Deployment();
}

void RewardEffectController::RunEffectStar(int amount, std::vector<Vector2> points, std::function<void()> complete,
                                           int radiusPoints) {
  Enqueue(prefabStar, amount, std::move(points), PresetCurves::InOutClimb, std::move(complete), radiusPoints);
}
void RewardEffectController::RunEffectCoin(std::vector<Vector2> points, std::function<void()> complete, int radiusPoints) {
  Enqueue(prefabCoin, 10, std::move(points), PresetCurves::InEase, std::move(complete), radiusPoints);
}
void RewardEffectController::RunEffectGoldenTicket(std::vector<Vector2> points, std::function<void()> complete,
                                                   int radiusPoints) {
  Enqueue(prefabGoldenTicket, 6, std::move(points), PresetCurves::InEase, std::move(complete), radiusPoints);
}
void RewardEffectController::RunEffectFuel(std::vector<Vector2> points, std::function<void()> complete, int radiusPoints) {
  Enqueue(prefabFuel, 1, std::move(points), PresetCurves::InOutClimb, std::move(complete), radiusPoints);
}

void RewardEffectController::Deployment() {
  if (queueEffect.empty()) return;
  engine::Routine next = std::move(queueEffect.front());
  // The front leaves the queue before it starts, so a later Deployment sees only the effects still
  // waiting.
  queueEffect.pop_front();
  StartRoutine(std::move(next));
}

engine::Routine RewardEffectController::RunCoroutine(engine::Prefab prefab, int amount, std::vector<Vector2> points,
                                                     engine::AnimationCurve curve, std::function<void()> complete,
                                                     int radiusPoints) {
  // The completion runs once: when item 0 lands, or at once when it cannot (no items, or item
  // 0 gone in flight), so the queue never stalls.
  auto done = std::make_shared<bool>(false);
  engine::Ref<RewardEffectController> self(this);
  std::function<void()> completion = [self, done, complete] {
    // Both the landing handler of item 0 and the end of the routine call this; the shared flag
    // makes the later call do nothing.
    if (*done) return;
    *done = true;
    // isRunning is still true here, so an effect requested by complete just joins the queue and is
    // started in its turn by the Deployment below. The callback may also destroy the controller,
    // hence the test of self after it.
    if (complete) complete();
    if (!self) return;
    self->isRunning = false;
    self->Deployment();
  };
  isRunning = true;
  objItems.assign(amount > 0 ? amount : 0, nullptr);
  Vector2 start = points.empty() ? Vector2(0, 0) : points[0];
  transform()->SetPosition(Vector3(start.x, start.y, 0));
  std::shared_ptr<AnimationUIBase> first;
  engine::ObjectPool* pool = prefab ? &PoolOf(prefab) : nullptr;
  for (int i = 0; i < amount; ++i) {
    engine::GameObject* go = pool ? pool->Spawn(transform()->position(), engine::Quaternion::identity, transform()) : nullptr;
    auto* item = go ? dynamic_cast<engine::ui::RectTransform*>(go->transform()) : nullptr;
    // With a large amount, item 0 can land while this loop is still spawning, and the next effect
    // may then have resized objItems, so the index is checked.
    if (i < static_cast<int>(objItems.size())) objItems[i] = item;
    if (item) {
      item->SetLocalScale(Vector3(1, 1, 1));
      item->SetAnchoredPosition(Vector2(static_cast<float>(Utils::CommonUtils::Random(-radiusPoints, radiusPoints)),
                                        static_cast<float>(Utils::CommonUtils::Random(-radiusPoints, radiusPoints))));
      Vector3 from = item->position();
      // The scattered position replaces points[0]: given {A, B, C}, an item flies {its own place,
      // B, C}, so the items start apart and meet at C.
      std::vector<Vector2> path{Vector2(from.x, from.y)};
      for (std::size_t k = 1; k < points.size(); ++k) path.push_back(points[k]);
      auto flight = AnimationUIExtension::DOMovePath(item, curve, 1.5f, 0, std::move(path));
      engine::Ref<engine::GameObject> ref(go);
      // A landed item goes back to its pool.
      flight->onComplete([ref, i, completion] {
        if (i == 0) completion();
        if (ref) PoolManager::Despawn(ref.get());
      });
      if (i == 0) first = flight;
    }
    co_await engine::NextFrame();
  }
  // No item 0 means no landing to wait for: the amount was 0 or less, the prefab was unset, or the
  // spawn gave no usable item.
  if (!first) {
    completion();
    co_return;
  }
  while (!first->isCompleted) co_await engine::NextFrame();
  completion();
}

void RewardEffectController::ShowRewardAmount(Vector2 position, int amount) {
  if (!prefabText) return;
  engine::GameObject* go =
      PoolOf(prefabText).Spawn(Vector3(position.x, position.y, 0), engine::Quaternion::identity, transform());
  if (!go) return;
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform());
  if (!rt) return;
  go->transform()->SetPosition(Vector3(position.x, position.y, 0));
  AnimationUIExtension::DOScale(rt, curveText, 1.5f, Vector3(0, 0, 0), Vector3(1, 1, 1), 0);
  // Read after SetPosition, so the 50-unit rise starts from the requested world position expressed
  // in anchored units.
  Vector2 from = rt->anchoredPosition();
  engine::Ref<engine::GameObject> ref(go);
  AnimationUIExtension::DOMove(rt, PresetCurves::InOutEase, 1.5f, from, from + Vector2(0, 50), 0)->onComplete([ref] {
    if (ref) PoolManager::Despawn(ref.get());
  });
  if (auto* label = go->GetComponentInChildren<engine::ui::Text>()) label->text = TextFormat::Format("+{0}", amount);
}

}  // namespace UIHelper::UI::Animation
