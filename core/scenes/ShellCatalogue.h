#pragma once
// The game's authored catalogues: the season's days, hair and body skins, uniforms, skin
// colours, the root's sounds, and the pictures (sprites) the shell's screens use.
#include <string>
#include <vector>

#include "core/root/Data_Minigame.h"
#include "core/root/Data_Skin.h"
#include "core/root/GameEnums.h"
#include "engine/ui/Sprite.h"

namespace shell {

std::vector<Data_Minigame> MiniGameCatalogue();
std::vector<Data_Skin> HairCatalogue();
std::vector<Data_Skin> BodyCatalogue();
std::vector<std::string> UniformTextures();
std::vector<std::string> SkinColorTextures();

// A friendly display name for any mini-game (the dark arena too).
std::string DisplayName(MiniGame game);

// Registers the shell's pictures once; safe to call again.
void RegisterShellSprites();
// The ten preview pictures in the order DemoMinigame indexes them.
std::vector<const engine::Sprite*> PreviewPictures();
// The transit card's picture before a game's own: it names no game.
const engine::Sprite* NextGamePicture();

// How far apart two colours are for reading, 1 (the same) to 21 (black on white), from their
// relative luminance; alpha is ignored.
float ContrastRatio(engine::Color a, engine::Color b);
// The palette's text colour that reads best on `background`: white or ink.
engine::Color LegibleOn(engine::Color background);
// Large bold labels need at least this contrast with what they stand on.
constexpr float kMinLabelContrast = 3.0f;

// The shell's palette.
namespace palette {
extern const engine::Color sky, skyDeep, panel, panelEdge, title, ink, green, greenDark, pink, yellow, orange, blue,
    purple, white, shadow;
}

}  // namespace shell
