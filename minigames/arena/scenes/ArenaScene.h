#pragma once
// The arena brawl's scenes: the normal arena by day, the dark one (melee) and the final one,
// all from one builder; a test arena that plays at once; and a small scene for the picker
// whose weapons lie in the scene and are tapped.

namespace arena {

void BuildNormalScene();
void BuildDarkScene();
void BuildFinalScene();

inline constexpr const char* kTestScene = "Skorvane_Test";
void BuildTestScene();

inline constexpr const char* kPickerScene = "Skorvane_Picker";
void BuildPickerScene();

}  // namespace arena
