/*
 * Holds the shell's fixed content and its look: the palette, the mini-game days, the skins, the
 * display names and the generated sprites. The catalogues are built anew on each call, while
 * RegisterShellSprites fills the engine's sprite registry once per process. Catalogue entries and
 * sprites are joined only by name, with the prefixes "banner_", "icon_" and "demo_", so both sides
 * have to change together. The picture getters register first and then look up. The luminance
 * helpers at the end choose caption colours for the preview pictures.
 */
#include "core/scenes/ShellCatalogue.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Color.h"

namespace shell {

namespace palette {
const engine::Color sky(0.55f, 0.83f, 1.0f);
const engine::Color skyDeep(0.30f, 0.62f, 0.98f);
const engine::Color panel(1.0f, 0.98f, 0.94f);
const engine::Color panelEdge(0.98f, 0.55f, 0.70f);
// Deep enough that white captions read on them (see kMinLabelContrast).
const engine::Color title(0.93f, 0.28f, 0.50f);
// Also the caption colour that LegibleOn falls back to, so it has to stay dark enough to read on
// light backgrounds.
const engine::Color ink(0.22f, 0.20f, 0.33f);
const engine::Color green(0.15f, 0.63f, 0.30f);
const engine::Color greenDark(0.10f, 0.48f, 0.22f);
const engine::Color pink(0.93f, 0.30f, 0.52f);
const engine::Color yellow(1.0f, 0.84f, 0.22f);
const engine::Color orange(0.90f, 0.42f, 0.05f);
const engine::Color blue(0.26f, 0.55f, 0.98f);
const engine::Color purple(0.62f, 0.42f, 0.95f);
const engine::Color white(1, 1, 1);
// The one translucent colour of the palette, with an alpha of 0.25.
const engine::Color shadow(0.10f, 0.10f, 0.20f, 0.25f);
}  // namespace palette

std::vector<Data_Minigame> MiniGameCatalogue() {
  // Day order of every season. The dark arena has no day of its own: it stands in for the
  // arena in even seasons.
  const MiniGame days[] = {
      MiniGame::RedLightGreenLight_reskin, MiniGame::Scene_Tach_Keo,       MiniGame::TugOfWar_Reskin_2,
      MiniGame::Skorvane_ios,              MiniGame::Quelmar_ios,          MiniGame::SutDat_Reskin,
      MiniGame::BrenvikAddAsset_reskin,    MiniGame::Scene_PerfectMatch,   MiniGame::Scene_TeamUp1,
      MiniGame::BrenvikBothPlayMode,       MiniGame::Skorvane_End_ios,
  };
  std::vector<Data_Minigame> list;
  int id = 0;
  for (MiniGame g : days) {
    Data_Minigame d;
    // Saved challenge records are matched by this key, so renaming an enumerator's string cuts a
    // day off from its saved progress.
    d.keyID = ToString(g);
    // IDs follow the array order, 0 to 10 for the eleven days, so moving a day changes its ID but
    // not its key.
    d.ID = id++;
    d.nameMinigame = DisplayName(g);
    // RegisterShellSprites registers the picture under this same name.
    d.spriteBanner = "banner_" + ToString(g);
    d.scene = g;
    list.push_back(d);
  }
  return list;
}

namespace {

Data_Skin Skin(std::string key, std::string name, bool man, bool woman, int cost, int idColorSkin, bool vip) {
  Data_Skin s;
  s.keyID = std::move(key);
  s.nameCharSkin = std::move(name);
  s.isMan = man;
  s.isWoman = woman;
  s.cost = cost;
  s.idColorSkin = idColorSkin;
  // Built from the stored key because the parameter has been moved from by now. "hair_buzz" gives
  // "icon_hair_buzz", the name its sprite is registered under.
  s.sprite_Icon = "icon_" + s.keyID;
  s.isVip = vip;
  return s;
}

}  // namespace

// The first entry must stay the free one that suits both man and woman: Skin_Save unlocks the skin
// with id 0 for a new player. Keys tie entries to saved records, so they should not be renamed.
// The list is not sorted by cost; the crown at 2000 comes before the long hair at 1200.
std::vector<Data_Skin> HairCatalogue() {
  return {
      Skin("hair_buzz", "Buzz Cut", true, true, 0, 0, false),
      Skin("hair_spiky", "Spiky", true, false, 300, 0, false),
      Skin("hair_bob", "Bob", false, true, 300, 0, false),
      Skin("hair_mohawk", "Mohawk", true, false, 500, 0, false),
      Skin("hair_ponytail", "Ponytail", false, true, 500, 0, false),
      Skin("hair_afro", "Afro", true, true, 700, 0, false),
      Skin("hair_bun", "Top Bun", false, true, 700, 0, false),
      Skin("hair_cap", "Red Cap", true, false, 900, 0, false),
      Skin("hair_quiff", "Quiff", true, false, 1000, 0, false),
      Skin("hair_pigtails", "Pigtails", false, true, 1000, 0, false),
      Skin("hair_crown", "Golden Crown", true, true, 2000, 0, true),
      Skin("hair_long", "Long Hair", false, true, 1200, 0, false),
      Skin("hair_halo", "Halo", true, false, 1500, 0, true),
      Skin("hair_tiara", "Tiara", false, true, 1500, 0, true),
  };
}

// As with the hair, the entry at index 0 is the free starting skin, costs nothing and suits both.
std::vector<Data_Skin> BodyCatalogue() {
  return {
      Skin("body_green", "Green Tracksuit", true, true, 0, 0, false),
      Skin("body_red", "Red Stripes", true, false, 400, 1, false),
      Skin("body_blue", "Blue Checks", true, false, 600, 2, false),
      Skin("body_pink", "Pink Dots", false, true, 400, 0, false),
      Skin("body_yellow", "Sunny Grid", false, true, 600, 1, false),
      Skin("body_purple", "Purple Stripes", true, true, 800, 2, false),
  };
}

std::vector<std::string> UniformTextures() { return {"uniform plain", "uniform stripes", "uniform dots"}; }

std::vector<std::string> SkinColorTextures() { return {"skin #F8D5B8", "skin #D9A066", "skin #8D5A3B"}; }

std::string DisplayName(MiniGame game) {
  switch (game) {
    case MiniGame::RedLightGreenLight_reskin: return "Red Light, Green Light";
    case MiniGame::Scene_Tach_Keo: return "Candy Carving";
    case MiniGame::TugOfWar_Reskin_2: return "Tug of War";
    case MiniGame::Skorvane_ios: return "Arena Brawl";
    case MiniGame::Quelmar_ios: return "Obstacle Run";
    case MiniGame::SutDat_Reskin: return "Snow Drop";
    case MiniGame::BrenvikAddAsset_reskin: return "Glass Bridge";
    case MiniGame::Skorvane_End_ios: return "Final Arena";
    case MiniGame::Skorvane_dark_ios: return "Dark Arena";
    case MiniGame::Scene_PerfectMatch: return "Perfect Match";
    case MiniGame::Scene_TeamUp1: return "Team Up";
    case MiniGame::BrenvikBothPlayMode: return "Glass Bridge Duel";
    case MiniGame::None: break;
  }
  // Reached for None and for values outside the enumeration, so a caption is never empty.
  return "Mini-game";
}

namespace {

// The preview pictures in DemoMinigame's order, with a colour and a glyph each.
struct Preview {
  MiniGame game;
  engine::Color color;
  const char* icon;
};

// Not every game is here: Scene_TeamUp1 and BrenvikBothPlayMode have no entry, so they get no
// "demo_" sprite and their challenge banners use fallback looks. PreviewPictures returns its list
// in this order, so moving a row moves its picture.
const Preview kPreviews[] = {
    {MiniGame::RedLightGreenLight_reskin, engine::Color(0.96f, 0.36f, 0.40f), "!"},
    {MiniGame::TugOfWar_Reskin_2, engine::Color(0.98f, 0.62f, 0.22f), "<->"},
    {MiniGame::Scene_Tach_Keo, engine::Color(0.98f, 0.50f, 0.75f), "*"},
    {MiniGame::Skorvane_ios, engine::Color(0.40f, 0.62f, 0.98f), "X"},
    {MiniGame::Skorvane_dark_ios, engine::Color(0.28f, 0.24f, 0.45f), "X"},
    {MiniGame::Skorvane_End_ios, engine::Color(0.90f, 0.72f, 0.20f), "#1"},
    {MiniGame::Quelmar_ios, engine::Color(0.32f, 0.78f, 0.50f), ">>"},
    {MiniGame::BrenvikAddAsset_reskin, engine::Color(0.45f, 0.85f, 0.95f), "[ ]"},
    {MiniGame::SutDat_Reskin, engine::Color(0.70f, 0.86f, 1.00f), "o"},
    {MiniGame::Scene_PerfectMatch, engine::Color(0.66f, 0.48f, 0.95f), "="},
};

}  // namespace

void RegisterShellSprites() {
  // The registry is the process's: once is enough.
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::Sprite;
  auto reg = [](Sprite s) { engine::Sprites::Register(std::move(s)); };
  auto rounded = [](std::string name, engine::Color c, float radius) {
    Sprite s;
    s.name = std::move(name);
    s.color = c;
    s.shape = engine::ui::UiShape::RoundedRect;
    s.cornerRadius = radius;
    return s;
  };
  // These base shapes are white, and the colour is named where they are used, as the popup ribbon
  // does with "ui_pill" and pink.
  reg(rounded("ui_panel", palette::white, 48));
  reg(rounded("ui_button", palette::white, 40));
  reg(rounded("ui_pill", palette::white, 60));
  reg(rounded("ui_bar", palette::white, 28));
  {
    Sprite s;
    s.name = "ui_circle";
    s.shape = engine::ui::UiShape::Circle;
    reg(s);
  }
  {
    Sprite s = rounded("ui_badge_ads", palette::white, 24);
    s.label = "AD";
    s.labelColor = palette::white;
    s.labelSize = 34;
    reg(s);
  }
  auto preview = [&](std::string name, engine::Color color, std::string label, std::string icon) {
    Sprite s = rounded(std::move(name), color, 56);
    s.label = std::move(label);
    // Chosen from the background, so a new row in kPreviews gets a suitable caption colour without
    // further work.
    s.labelColor = LegibleOn(color);
    s.labelSize = 64;
    s.icon = std::move(icon);
    // The sign takes the caption's colour at an alpha of 0.35, which keeps it fainter than the
    // name.
    s.iconColor = engine::Color(s.labelColor.r, s.labelColor.g, s.labelColor.b, 0.35f);
    s.size = engine::Vector2(900, 560);
    reg(s);
  };
  for (const Preview& p : kPreviews) preview("demo_" + ToString(p.game), p.color, DisplayName(p.game), p.icon);
  preview("demo_next", palette::purple, "Coming up...", "?");
  // A challenge card's picture: the game's colour and sign; the card writes the name.
  for (const Data_Minigame& d : MiniGameCatalogue()) {
    Sprite s = rounded(d.spriteBanner, palette::blue, 32);
    // Fallback for a game without a preview row: the first letter of its name on blue, so "Team
    // Up" shows a T and "Glass Bridge Duel" a G. The loop below replaces both colour and sign when
    // a row matches.
    s.icon = d.nameMinigame.substr(0, 1);
    for (const Preview& p : kPreviews)
      if (p.game == d.scene) {
        s.color = p.color;
        s.icon = p.icon;
      }
    s.iconColor = engine::Color(1, 1, 1, 0.85f);
    reg(s);
  }
  // The braced list keeps both temporary catalogues alive until the loop ends, so the references
  // into them stay valid.
  for (const auto& list : {HairCatalogue(), BodyCatalogue()})
    for (const Data_Skin& skin : list) {
      // VIP skins stand out by a yellow tile; the others are sky blue.
      Sprite s = rounded(skin.sprite_Icon, skin.isVip ? palette::yellow : palette::sky, 24);
      s.label = skin.nameCharSkin;
      s.labelColor = palette::ink;
      s.labelSize = 22;
      reg(s);
    }
}

// Registering first means the picture can be found even when no scene has registered the sprites
// yet.
const engine::Sprite* NextGamePicture() {
  RegisterShellSprites();
  return engine::Sprites::Find("demo_next");
}

namespace {

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. Each channel is clamped
// and made linear before weighting, so a mid grey of 0.5 comes out at about 0.21 and not 0.5.
// Alpha is ignored, so a translucent colour is measured as if it were solid.
float Luminance(engine::Color c) {
  auto channel = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

}  // namespace

float ContrastRatio(engine::Color a, engine::Color b) {
  float la = Luminance(a), lb = Luminance(b);
  // The lighter colour goes on top, so the order of the arguments does not matter and the ratio is
  // at least 1. White against black gives 1.05 / 0.05 = 21; two equal colours give 1.
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

engine::Color LegibleOn(engine::Color background) {
  // White reads friendlier: it is kept wherever it reads well enough.
  if (ContrastRatio(palette::white, background) >= kMinLabelContrast) return palette::white;
  return palette::ink;
}

std::vector<const engine::Sprite*> PreviewPictures() {
  RegisterShellSprites();
  std::vector<const engine::Sprite*> list;
  // One picture per row of kPreviews, in the same order; "demo_next" is not among them and comes
  // from NextGamePicture.
  for (const Preview& p : kPreviews) list.push_back(engine::Sprites::Find("demo_" + ToString(p.game)));
  return list;
}

}  // namespace shell
