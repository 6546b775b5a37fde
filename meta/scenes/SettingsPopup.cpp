/*
 * Builds the settings popup as an engine prefab. The builder lambda makes the widget tree in code,
 * hands the popup component the widgets it works with through its public fields, and leaves the
 * root inactive. Input goes the other way: each control's callback holds a Ref to the popup, tests
 * it, and calls one method on it, so a callback does nothing once that reference is empty. The
 * fields are filled before the builder returns the root, so code that receives the object finds
 * them set.
 */
#include "meta/scenes/SettingsPopup.h"

#include "core/root/GameManager.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/ui/Image.h"
#include "meta/Popup_Settings.h"
#include "meta/scenes/MetaControls.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;
using engine::ui::InputField;

const Color kGrey(0.52f, 0.50f, 0.62f);

// Takes x as the left edge of the text, not its centre. The label box is centred at x + width / 2
// and the text is aligned left in it, so rows with different widths still start on one line: x =
// -260 with width 220 gives a centre of -150.
engine::ui::Text* RowLabel(const std::string& name, engine::Transform* parent, const std::string& text, float x,
                           float y, float width = 260) {
  auto* label = MakeLabel(name, parent, text, 52, palette::ink, Vector2(x + width * 0.5f, y), Vector2(width, 100));
  label->alignment = engine::ui::TextAnchor::MiddleLeft;
  return label;
}

// The on/off switch: a pill that shows one of its two faces.
engine::GameObject* SwitchFace(const std::string& name, engine::Transform* parent, bool on) {
  // Both faces are made at the middle of the same parent, so they cover each other and only one is
  // meant to be active at a time.
  auto* face = MakePanel(name, parent, Vector2(0, 0), Vector2(230, 104), on ? palette::green : kGrey, "ui_pill");
  engine::Transform* t = face->transform();
  // The word and the knob sit on opposite sides and mirror each other: ON has its text at -42 and
  // knob at 62, OFF has them at 42 and -62.
  MakeLabel("Text", t, on ? "ON" : "OFF", 44, palette::white, Vector2(on ? -42 : 42, 2), Vector2(120, 90));
  auto* knob = MakeRect("Knob", t, Vector2(on ? 62 : -62, 0), Vector2(84, 84));
  auto* image = knob->AddComponent<engine::ui::Image>();
  image->SetSprite("ui_circle");
  image->color = palette::white;
  image->raycastTarget = false;
  return PanelObject(face);
}

// The panel is built whatever the build type, so the popup's cheat fields are filled in each case;
// it ends inactive. It hangs from the parent passed in, and y is measured from that parent's
// centre.
void BuildCheatPanel(Popup_Settings* popup, engine::Transform* parent, float y) {
  engine::Ref<Popup_Settings> self(popup);
  auto* panel = MakePanel("Cheat", parent, Vector2(0, y), Vector2(900, 760), Color(1.0f, 0.95f, 0.80f));
  popup->obj_Cheat = PanelObject(panel);
  engine::Transform* c = panel->transform();
  auto* header = MakePanel("Header", c, Vector2(0, 370), Vector2(560, 110), palette::orange, "ui_pill");
  MakeLabel("Title", header->transform(), "MARKETING", 58, palette::white, Vector2(0, 3), Vector2(540, 100));

  const float left = -400;
  RowLabel("LabelDay", c, "Day", left, 230, 150);
  auto* day = MakeDropdown("Dropdown_Level", c, Vector2(75, 230), Vector2(650, 104), 32);
  day->itemHeight = 56;  // the whole list opens above the banner
  // The picked index is dropped here, as CheatLevel takes no argument; the dropdown itself is
  // handed over in dropdown_Level.
  day->onValueChanged.AddListener([self](int) {
    if (self) self->CheatLevel();
  });
  popup->dropdown_Level = day;

  RowLabel("LabelSeason", c, "Season", left, 90, 200);
  popup->inputField_Season = MakeInputField("InputField_Season", c, Vector2(-10, 90), Vector2(360, 104), "Season",
                                            InputField::ContentType::IntegerNumber);
  MakeButton("Btn_Season", c, "SET", Vector2(290, 90), Vector2(200, 104), palette::blue, [self] {
    if (self) self->CheatSeason();
  }, 48);

  RowLabel("LabelMoney", c, "Coins", left, -50, 200);
  popup->inputField_Money = MakeInputField("InputField_Money", c, Vector2(-10, -50), Vector2(360, 104), "Coins",
                                           InputField::ContentType::IntegerNumber);
  MakeButton("Btn_Money", c, "ADD", Vector2(290, -50), Vector2(200, 104), palette::green, [self] {
    if (self) self->CheatMoney();
  }, 48);

  MakeButton("Btn_AllSkins", c, "UNLOCK ALL SKINS", Vector2(0, -195), Vector2(780, 110), palette::purple, [self] {
    if (self) self->CheatUnlockAllSkins();
  }, 50);
  // This check box is the one stored in toggle_AllSkins. Unlocking all skins is the plain button
  // above, which has no field.
  auto* hide = MakeCheckBox("Toggle_HideUI", c, Vector2(0, -320), "Hide game-play interface", 780);
  hide->onValueChanged.AddListener([self](bool) {
    if (self) self->CheatHideUI();
  });
  popup->toggle_AllSkins = hide;
  // Shown by the popup, and only in a marketing build.
  popup->obj_Cheat->SetActive(false);
}

}  // namespace

engine::Prefab SettingsPopupTemplate() {
  return engine::Prefab("Popup_Settings", []() -> engine::GameObject* {
    // Runs before any widget is made, because the panels and faces below refer to sprites by name.
    RegisterShellSprites();
    engine::GameObject* root = MakeLayer("Popup_Settings", nullptr);
    auto* popup = root->AddComponent<Popup_Settings>();
    popup->idPopup = PopupUI::Popup_Settings;
    popup->isCloseByEscape = true;
    engine::Ref<Popup_Settings> self(popup);
    // A dimmed screen behind the card takes the taps meant for the form below.
    auto* dim = MakeBackdrop(root->transform(), Color(0.08f, 0.06f, 0.18f, 0.6f));
    dim->raycastTarget = true;

    // The flag is read when the builder runs, and a missing GameManager counts as a normal build.
    // With the card at 460 its 680 units of height span 120 to 800. The cheat panel at -330 has
    // its header reaching up to 95, so the two stay clear of each other. Changing either height or
    // position means checking this sum again.
    const bool marketing = GameManager::ins && GameManager::ins->isBuildMarketing;
    const float cardY = marketing ? 460 : 40;
    auto* card = MakePanel("Panel", root->transform(), Vector2(0, cardY), Vector2(900, 680), palette::panel);
    engine::Transform* c = card->transform();
    auto* ribbon = MakePanel("Ribbon", c, Vector2(0, 330), Vector2(640, 150), palette::pink, "ui_pill");
    MakeLabel("Title", ribbon->transform(), "SETTINGS", 76, palette::white, Vector2(0, 4), Vector2(620, 140));
    MakeButton("Btn_Close", c, "X", Vector2(400, 300), Vector2(120, 120), palette::orange, [self] {
      if (self) self->BtnClose();
    }, 64);

    const float left = -390, sliderX = 150;
    // The three rows are 135 units apart (172, 37, -98), and each keeps its icon, label and
    // control on the same y.
    MakeIconBadge("IconMusic", c, Vector2(left + 55, 172), Icon::Music, palette::blue);
    RowLabel("LabelMusic", c, "Music", left + 130, 172, 220);
    auto* music = MakeSlider("Slider_Music", c, Vector2(sliderX, 172), Vector2(440, 100), palette::blue, 0, 100);
    music->onValueChanged.AddListener([self](float) {
      if (self) self->BtnReloadMusic();
    });
    popup->slider_Music = music;

    MakeIconBadge("IconSound", c, Vector2(left + 55, 37), Icon::Sound, palette::pink);
    RowLabel("LabelSound", c, "Sound", left + 130, 37, 220);
    auto* sound = MakeSlider("Slider_Sound", c, Vector2(sliderX, 37), Vector2(440, 100), palette::pink, 0, 100);
    sound->onValueChanged.AddListener([self](float) {
      if (self) self->BtnReloadSound();
    });
    popup->slider_Sound = sound;

    MakeIconBadge("IconVibration", c, Vector2(left + 55, -98), Icon::Vibration, palette::purple);
    RowLabel("LabelVibration", c, "Vibration", left + 130, -98, 300);
    auto* vibration = MakeRect("Btn_Vibration", c, Vector2(255, -98), Vector2(230, 104));
    // An image with zero alpha spans the whole 230 x 104 rectangle, so the button's touch area
    // does not depend on which of the two faces is active.
    auto* hit = vibration->AddComponent<engine::ui::Image>();
    hit->color = Color(1, 1, 1, 0);
    auto* button = vibration->AddComponent<engine::ui::Button>();
    button->onClick.AddListener([self] {
      if (self) self->BtnVibration();
    });
    popup->obj_Vibration_On = SwitchFace("Vibration_On", vibration->transform(), true);
    popup->obj_Vibration_Off = SwitchFace("Vibration_Off", vibration->transform(), false);

    MakeButton("Btn_OK", c, "OK", Vector2(0, -242), Vector2(420, 130), palette::green, [self] {
      if (self) self->BtnClose();
    }, 70);

    // The cheat panel is a child of the root and not of the card, so moving the card does not move
    // it.
    BuildCheatPanel(popup, root->transform(), -330);
    root->SetActive(false);
    return root;
  });
}

}  // namespace shell
