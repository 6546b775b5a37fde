/*
 * Weakens one side's pull while this object is inside a named edge zone, by dividing the match
 * manager's distance on entry and multiplying it by the same factor on exit.
 */
#include "minigames/tug_of_war/AbyssChecker.h"

#include "engine/physics/Collider.h"
#include "minigames/tug_of_war/G8_InputController.h"
#include "minigames/tug_of_war/G8_MatchManager.h"

namespace tug_of_war {

void AbyssChecker::Start() { matchManager = G8_MatchManager::Ins; }

// Also false when there is no input controller, so the zones then change nothing.
bool AbyssChecker::Tapped() const {
  G8_InputController* input = G8_InputController::Ins.get();
  return input && !input->notTap;
}

void AbyssChecker::OnTriggerEnter(engine::Collider* other) {
  // A factor of zero is refused here, because the division would give infinity. With 2, a distance
  // of 0.4 becomes 0.2.
  if (!other || !matchManager || !Tapped() || decreaseTimes == 0) return;
  const std::string& name = other->gameObject()->name;
  if (name == "MyAbyssCheck") matchManager->isPulledDistance /= static_cast<float>(decreaseTimes);
  if (name == "EnemyAbyssCheck") matchManager->pulledDistance /= static_cast<float>(decreaseTimes);
}

void AbyssChecker::OnTriggerExit(engine::Collider* other) {
  if (!other || !matchManager || !Tapped()) return;
  const std::string& name = other->gameObject()->name;
  if (name == "MyAbyssCheck") matchManager->isPulledDistance *= static_cast<float>(decreaseTimes);
  if (name == "EnemyAbyssCheck") matchManager->pulledDistance *= static_cast<float>(decreaseTimes);
}

}  // namespace tug_of_war
