#pragma once
// Test scenes outside the game's flow, opened only with --scene: the fish prototype, the
// character test room and the scene-dressing helpers at work.

namespace prototypes {

inline constexpr const char* kFishScene = "Proto_Fish";
inline constexpr const char* kCharacterScene = "Proto_Characters";
inline constexpr const char* kDressingScene = "Proto_Dressing";

// A side-view sea: the steered fish, the stick, the clamped camera.
void BuildFishScene();
// A lit room: a dressed character to drop as a ragdoll (F) and stand up (G), a walker on the
// stick, and the test scene's single-instance stubs.
void BuildCharacterScene();
// A queue of figures along a bent path and a ring of plush monsters on markers.
void BuildDressingScene();

}  // namespace prototypes
