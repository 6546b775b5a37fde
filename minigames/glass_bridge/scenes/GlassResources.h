#pragma once
// The glass bridge's templates, effects and hint material, registered by the names the game
// loads them by: "GlassObjectNew", "GoalObjectWood", "FX_BrokenGlass", "BrokenGlass", "fxSoul",
// "BloodSplatWide", "MagicBuffGreen", "Fx_Water" and the material "itemStrengmat".
#include <memory>

namespace engine {
class Material;
}

namespace Brenvik3 {

// Registers them once per process; later calls do nothing.
void RegisterGlassResources();

// The look of a resting pane (both panes of a row look alike until one breaks).
std::shared_ptr<engine::Material> GlassPaneMaterial();

// Geometry shared by the templates and the scene.
struct GlassLayout {
  static constexpr float kDeckY = 12;        // top of the bridge
  static constexpr float kRowSpacing = 4;    // along z
  static constexpr float kPaneX = 1.45f;     // panes at -x (pane 1) and +x (pane 2)
  static constexpr float kPaneWidth = 2.3f;
  static constexpr float kPaneDepth = 2.4f;
  static constexpr float kRailX = 2.75f;
};

}  // namespace Brenvik3
