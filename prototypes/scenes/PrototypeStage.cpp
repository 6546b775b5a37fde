/*
 * Shared building steps for the prototype scenes: one call adds a plain part, the other a canvas
 * with the stick and a hint line.
 */
#include "prototypes/scenes/PrototypeStage.h"

#include "core/scenes/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelParts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "minigames/glass_bridge/scenes/JoystickModel.h"

namespace prototypes {

using engine::Color;
using engine::Vector2;

engine::GameObject* Part(engine::Transform* parent, const char* name, engine::PrimitiveType type, engine::Vector3 pos,
                         engine::Vector3 scale, const std::shared_ptr<engine::Material>& m, engine::Vector3 euler) {
  // Hands back the part's object instead of what AddPart returns, so callers can fetch components
  // from it.
  return engine::AddPart(parent, name, type, pos, scale, m, euler)->gameObject();
}

void AddStickCanvas(const char* hint) {
  // BuildCharacterScene finds this canvas by the name "Canvas" to reach the joystick.
  engine::ui::Canvas* canvas = shell::MakeCanvas("Canvas", 0);
  Brenvik3::BuildJoystick(canvas->transform(), Vector2(300, 330), 380);
  // Placed 120 below the middle of the top edge.
  shell::MakeLabel("Hint", canvas->transform(), hint, 44, Color(1, 1, 1, 0.9f), Vector2(0, -120),
                   Vector2(1000, 80), true, Vector2(0.5f, 1));
}

}  // namespace prototypes
