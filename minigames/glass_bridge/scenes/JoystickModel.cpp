/*
 * Builds the stick as a ring with a rim and a knob as its children, then puts the Joystick
 * component on the ring and gives it the ring and knob rectangles to work with. The batch stays
 * open until both references are set.
 */
#include "minigames/glass_bridge/scenes/JoystickModel.h"

#include "core/scenes/ShellUi.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/glass_bridge/Joystick.h"

namespace Brenvik3 {

using engine::Color;
using engine::Vector2;

Joystick* BuildJoystick(engine::Transform* parent, Vector2 pos, float size) {
  engine::BatchScope batch(engine::World::current());
  engine::GameObject* go = shell::MakeRect("Joystick", parent, pos, Vector2(size, size), Vector2(0, 0));
  auto* ring = go->AddComponent<engine::ui::Image>();
  ring->SetSprite("ui_circle");
  ring->color = Color(0.08f, 0.10f, 0.16f, 0.35f);
  engine::GameObject* rim = shell::MakeRect("Rim", go->transform(), Vector2(0, 0), Vector2(size * 0.92f, size * 0.92f));
  auto* rimImage = rim->AddComponent<engine::ui::Image>();
  rimImage->SetSprite("ui_circle");
  rimImage->color = Color(1, 1, 1, 0.18f);
  // Rim and knob take no raycasts, so a touch on either goes through to the ring, where the
  // Joystick sits.
  rimImage->raycastTarget = false;
  // Child sizes scale with the stick: at 360 the rim is 331.2 wide and the knob 151.2.
  engine::GameObject* knob = shell::MakeRect("Handle", go->transform(), Vector2(0, 0), Vector2(size * 0.42f, size * 0.42f));
  auto* knobImage = knob->AddComponent<engine::ui::Image>();
  knobImage->SetSprite("ui_circle");
  knobImage->color = Color(1, 1, 1, 0.92f);
  knobImage->raycastTarget = false;
  auto* stick = go->AddComponent<Joystick>();
  stick->background = static_cast<engine::ui::RectTransform*>(go->transform());
  stick->handle = static_cast<engine::ui::RectTransform*>(knob->transform());
  return stick;
}

}  // namespace Brenvik3
