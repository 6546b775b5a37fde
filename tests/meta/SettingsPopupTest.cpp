// The settings popup over the home screen: volumes kept and heard, vibration, and the cheat
// panel that only a marketing build shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/helpers/Vibration.h"
#include "core/hub/Form_GamePlay.h"
#include "core/scenes/HubObjects.h"
#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "meta/Popup_Settings.h"

using loadingtest::Active;
using loadingtest::AdStandIn;
using loadingtest::Tap;

namespace {

const std::string kPopup = "PopupCanvas/Popup_Settings/";
const std::string kCard = kPopup + "Panel/Face/";
const std::string kCheat = kPopup + "Cheat/Face/";

// A returning player's run on the home screen, in a marketing build or not.
struct SettingsRun {
  AdStandIn ads;
  std::vector<int> earned;  // coins reported to analytics
  Services::Scoped services{Hooks()};
  test::TestWorld t;

  explicit SettingsRun(bool marketing) {
    if (marketing) std::ofstream(t.dir.path() / "build.json") << R"({"marketing": true})";
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GoHome();
  }
  Services Hooks() {
    Services s = ads.Hooks();
    s.analytics.earn_virtual_currency = [this](const std::string&, int amount, const std::string&) {
      earned.push_back(amount);
    };
    return s;
  }
  void GoHome() {
    ASSERT_TRUE(t.world.LoadSceneNow("Form_Home_reskin_2"));
    t.Seconds(0.6);  // the form slides in
  }
  GameSave& save() { return DataManager::ins->gameSave; }
  Popup_Settings* Open() {
    t.Seconds(0.6);  // the home form is back in place after a popup
    Tap(t, "Canvas/Form_Home/Btn_Settings");
    t.Frames(1);
    SceneManager* hub = SceneManager::ins;
    auto* popup = hub ? dynamic_cast<Popup_Settings*>(hub->popup_Settings.get()) : nullptr;
    EXPECT_NE(popup, nullptr);
    if (popup) EXPECT_TRUE(popup->isOpened);
    return popup;
  }
  // The record as stored, not as held in memory.
  engine::OrderedJson Stored() { return loadingtest::StoredRecord(); }
};

// The gains the audio record shows for a clip, in order.
std::vector<float> Gains(const std::string& clip) {
  std::vector<float> gains;
  for (const engine::AudioPlay& p : engine::AudioRecord::plays())
    if (p.clip == clip) gains.push_back(p.volume);
  return gains;
}

// The alpha of the scene's form canvas.
float FormAlpha() {
  SceneManager* hub = SceneManager::ins;
  auto* group = hub && hub->formCanvas ? hub->formCanvas->gameObject()->GetComponent<engine::ui::CanvasGroup>() : nullptr;
  return group ? group->alpha : -1;
}

}  // namespace

TEST(SettingsPopup, OpensFromHomeShowingTheSavedSettings) {
  for (bool vibrate : {true, false}) {
    SCOPED_TRACE(vibrate);
    SettingsRun run(false);
    run.save().volumeMusic = 35;
    run.save().volumeSound = 70;
    run.save().isVibrate = vibrate;
    Popup_Settings* popup = run.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->idPopup, PopupUI::Popup_Settings);
    EXPECT_FLOAT_EQ(popup->slider_Music->value(), 35);
    EXPECT_FLOAT_EQ(popup->slider_Sound->value(), 70);
    EXPECT_EQ(Active(kCard + "Btn_Vibration/Vibration_On"), vibrate);
    EXPECT_EQ(Active(kCard + "Btn_Vibration/Vibration_Off"), !vibrate);
    // Opening ran no handler: the record is as it was.
    EXPECT_EQ(run.save().volumeMusic, 35);
    EXPECT_EQ(run.save().volumeSound, 70);
    EXPECT_EQ(run.save().isVibrate, vibrate);
  }
}

TEST(SettingsPopup, VolumesAreStoredAndHeard) {
  SettingsRun run(false);
  Popup_Settings* popup = run.Open();
  ASSERT_NE(popup, nullptr);
  SoundManager* sound = GameManager::ins->soundManager;
  auto* music = sound->GetComponent<engine::AudioSource>();
  ASSERT_NE(music, nullptr);
  const float musicRecord = sound->dataMusic.volume;

  // A tap in the middle of the music slider sets half volume, at once on the playing music.
  Tap(run.t, kCard + "Slider_Music");
  EXPECT_EQ(run.save().volumeMusic, 50);
  EXPECT_EQ(run.Stored()["volumeMusic"], 50);
  EXPECT_FLOAT_EQ(music->volume, musicRecord * 0.5f);
  // A value between whole numbers is cut down to one.
  popup->slider_Music->SetWholeNumbers(false);
  popup->slider_Music->SetValue(20.9f);
  EXPECT_EQ(run.save().volumeMusic, 20);
  EXPECT_FLOAT_EQ(music->volume, musicRecord * 0.2f);

  popup->slider_Sound->SetValue(25);
  EXPECT_EQ(run.save().volumeSound, 25);
  EXPECT_EQ(run.Stored()["volumeSound"], 25);
  // The next click is heard at the new effect volume.
  engine::AudioRecord::Clear();
  Tap(run.t, kCard + "Btn_OK");
  EXPECT_FALSE(popup->isOpened);
  ASSERT_EQ(Gains("button_click").size(), 1u);
  EXPECT_FLOAT_EQ(Gains("button_click")[0], 0.25f);

  // The music starts again at its new gain when the home screen comes back after a game.
  ASSERT_TRUE(run.t.world.LoadSceneNow(ToString(MiniGame::Scene_Tach_Keo)));
  run.t.Seconds(0.6);
  engine::AudioRecord::Clear();
  run.GoHome();
  ASSERT_FALSE(Gains("menu_music").empty());
  EXPECT_FLOAT_EQ(Gains("menu_music").back(), musicRecord * 0.2f);
}

TEST(SettingsPopup, VibrationOffSilencesTheDevice) {
  SettingsRun run(false);
  ASSERT_NE(run.Open(), nullptr);
  engine::Device::record().vibrations.clear();
  Vibration::Vibrate(15, 50);
  EXPECT_EQ(engine::Device::record().vibrations, std::vector<int>{50});

  Tap(run.t, kCard + "Btn_Vibration");
  EXPECT_FALSE(run.save().isVibrate);
  EXPECT_TRUE(Active(kCard + "Btn_Vibration/Vibration_Off"));
  EXPECT_FALSE(Active(kCard + "Btn_Vibration/Vibration_On"));
  engine::Device::record().vibrations.clear();
  Vibration::Vibrate(15, 50);
  Vibration::Vibrate(25, 100);
  EXPECT_TRUE(engine::Device::record().vibrations.empty());

  // Kept when the popup closes.
  Tap(run.t, kCard + "Btn_Close");
  EXPECT_EQ(run.Stored()["isVibrate"], false);

  // And back on, on an Apple phone: the short length.
  ASSERT_NE(run.Open(), nullptr);
  EXPECT_TRUE(Active(kCard + "Btn_Vibration/Vibration_Off"));
  Tap(run.t, kCard + "Btn_Vibration");
  EXPECT_TRUE(run.save().isVibrate);
  EXPECT_TRUE(Active(kCard + "Btn_Vibration/Vibration_On"));
  GameManager::ins->isIOS = true;
  Vibration::Vibrate(15, 50);
  EXPECT_EQ(engine::Device::record().vibrations, std::vector<int>{15});
}

TEST(SettingsPopup, TheBackKeyClosesItAndTheRecordIsSaved) {
  SettingsRun run(false);
  ASSERT_NE(run.Open(), nullptr);
  Tap(run.t, kCard + "Btn_Vibration");
  run.t.Frames(1);
  engine::Input::PushKey(engine::KeyCode::Escape, true);
  run.t.Frames(1);
  engine::Input::PushKey(engine::KeyCode::Escape, false);
  run.t.Frames(1);
  EXPECT_FALSE(SceneManager::ins->popup_Settings->isOpened);
  EXPECT_EQ(run.Stored()["isVibrate"], false);
}

TEST(SettingsPopup, OutsideAMarketingBuildNoCheatIsReachable) {
  SettingsRun run(false);
  EXPECT_FALSE(GameManager::ins->isBuildMarketing);
  GameSave& save = run.save();
  save.gold = 40;
  save.piggyBank = 300;
  save.level = 2;
  save.victoryAllCount = 1;
  Popup_Settings* popup = run.Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->obj_Cheat, nullptr);
  EXPECT_FALSE(popup->obj_Cheat->activeInHierarchy());
  EXPECT_FALSE(Active(kCheat + "Btn_Money"));
  // Not even by a direct call.
  popup->inputField_Season->SetText("7");
  popup->inputField_Money->SetText("500");
  popup->dropdown_Level->AddOptions({"a", "b", "c", "d", "e", "f"});
  popup->dropdown_Level->SetValue(5);
  popup->CheatSeason();
  popup->CheatMoney();
  popup->CheatLevel();
  popup->CheatUnlockAllSkins();
  popup->CheatHideUI();
  EXPECT_EQ(save.gold, 40);
  EXPECT_EQ(save.piggyBank, 300);
  EXPECT_EQ(save.level, 2);
  EXPECT_EQ(save.victoryAllCount, 1);
  EXPECT_FALSE(save.listSkins_Hair[1].isUnlock);
  EXPECT_FALSE(save.listSkins_Body[1].isUnlock);
  EXPECT_FALSE(GameManager::ins->isHideUI);
  // The capture overlay's button is not there either.
  EXPECT_FALSE(Active("MTKCanvas/Btn_MKT"));
}

TEST(SettingsPopup, AMarketingBuildShowsTheCheatPanelWithoutFiringIt) {
  SettingsRun run(true);
  ASSERT_TRUE(GameManager::ins->isBuildMarketing);
  GameSave& save = run.save();
  save.level = 4;
  save.victoryAllCount = 2;
  save.gold = 1234;
  save.piggyBank = 600;
  GameManager::ins->isHideUI = true;
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE(open);
    Popup_Settings* popup = run.Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->obj_Cheat->activeInHierarchy());
    EXPECT_EQ(popup->inputField_Season->text(), "3");
    EXPECT_EQ(popup->inputField_Money->text(), "1234");
    EXPECT_TRUE(popup->toggle_AllSkins->isOn());
    // One option per catalogue day, named by its mini-game, however often it opens.
    const auto& days = GameManager::ins->listMiniGame;
    ASSERT_EQ(popup->dropdown_Level->options.size(), days.size());
    for (std::size_t i = 0; i < days.size(); ++i)
      EXPECT_EQ(popup->dropdown_Level->options[i].text, ToString(days[i].scene));
    EXPECT_EQ(popup->dropdown_Level->value(), 4);
    // Nothing changed by opening it.
    EXPECT_TRUE(GameManager::ins->isHideUI);
    EXPECT_EQ(save.level, 4);
    EXPECT_EQ(save.victoryAllCount, 2);
    EXPECT_EQ(save.gold, 1234);
    EXPECT_EQ(save.piggyBank, 600);
    Tap(run.t, kCard + "Btn_Close");
  }
}

TEST(SettingsPopup, TheSeasonCheatKeepsToTheSeasons) {
  const struct {
    const char* text;
    int seasonsBefore;
    int seasonsAfter;
    int piggyAfter;
  } table[] = {
      {"3", 0, 2, 0},               // season 3: two seasons completed, a new piggy bank
      {"1", 0, 0, 500},             // the current season again keeps the piggy bank
      {"0", 4, 0, 0},               // 0 or below: the first season
      {"-7", 4, 0, 0},
      {"13", 0, 12, 0},             // 13 or more: the last one
      {"99999999999", 0, 12, 0},
      {" 5 ", 0, 4, 0},
      {"abc", 3, 3, 500},           // not a whole number: nothing
      {"", 3, 3, 500},
      {"2.5", 3, 3, 500},
  };
  SettingsRun run(true);
  Popup_Settings* popup = run.Open();
  ASSERT_NE(popup, nullptr);
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    run.save().victoryAllCount = row.seasonsBefore;
    run.save().piggyBank = 500;
    popup->inputField_Season->SetText(row.text);
    Tap(run.t, kCheat + "Btn_Season");
    EXPECT_EQ(run.save().victoryAllCount, row.seasonsAfter);
    EXPECT_EQ(run.save().piggyBank, row.piggyAfter);
  }
}

TEST(SettingsPopup, TheCoinCheatAddsUpTo99999UnreportedAndSaved) {
  const struct {
    const char* text;
    int added;
  } table[] = {
      {"250", 250}, {"99999", 99999}, {"100000", 99999}, {"-5", 0}, {"0", 0}, {"ten", 0}, {"", 0},
  };
  SettingsRun run(true);
  Popup_Settings* popup = run.Open();
  ASSERT_NE(popup, nullptr);
  for (const auto& row : table) {
    SCOPED_TRACE(row.text);
    const int before = run.save().gold;
    popup->inputField_Money->SetText(row.text);
    Tap(run.t, kCheat + "Btn_Money");
    EXPECT_EQ(run.save().gold, before + row.added);
    EXPECT_EQ(run.Stored()["gold"], before + row.added);
  }
  EXPECT_TRUE(run.earned.empty());
}

TEST(SettingsPopup, TheDayCheatPicksTheSeasonsDay) {
  SettingsRun run(true);
  run.save().level = 0;
  Popup_Settings* popup = run.Open();
  ASSERT_NE(popup, nullptr);
  // Open the list and pick the sixth day from it, as a finger would.
  Tap(run.t, kCheat + "Dropdown_Level");
  ASSERT_TRUE(popup->dropdown_Level->isExpanded());
  const std::string item = "Item 5: " + ToString(GameManager::ins->listMiniGame[5].scene);
  engine::GameObject* option = nullptr;
  for (engine::GameObject* root : run.t.world.roots())
    for (auto* rt : root->GetComponentsInChildren<engine::ui::RectTransform>())
      if (rt->gameObject()->name == item) option = rt->gameObject();
  ASSERT_NE(option, nullptr);
  const engine::Vector2 p = static_cast<engine::ui::RectTransform*>(option->transform())->GetScreenRect().center();
  engine::Input::PushPointerDown(p);
  run.t.Frames(1);
  engine::Input::PushPointerUp(p);
  run.t.Frames(1);
  EXPECT_EQ(run.save().level, 5);
  // Kept when the popup closes; playing starts that day.
  Tap(run.t, kCard + "Btn_Close");
  EXPECT_EQ(run.Stored()["level"], 5);
  Tap(run.t, "Canvas/Form_Home/Btn_Play");
  run.t.Frames(2);
  EXPECT_EQ(GameManager::ins->formGamePlay, GameManager::ins->listMiniGame[5].scene);
}

TEST(SettingsPopup, TheSkinCheatUnlocksEverySkinWhileItsToggleIsEnabled) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    SettingsRun run(true);
    Popup_Settings* popup = run.Open();
    ASSERT_NE(popup, nullptr);
    popup->toggle_AllSkins->SetEnabled(enabled);
    Tap(run.t, kCheat + "Btn_AllSkins");
    for (const auto* list : {&run.save().listSkins_Hair, &run.save().listSkins_Body}) {
      ASSERT_GT(list->size(), 1u);
      for (const Skin_Save& skin : *list) EXPECT_EQ(skin.isUnlock, enabled || skin.id == 0) << skin.keyID;
    }
    // Saved with the popup's close.
    Tap(run.t, kCard + "Btn_Close");
    EXPECT_EQ(run.Stored()["listSkins_Hair"].back()["isUnlock"], enabled);
  }
}

TEST(SettingsPopup, TheHideCheatMakesLaterGamePlayFormsTransparent) {
  SettingsRun run(true);
  Popup_Settings* popup = run.Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->toggle_AllSkins->isOn());
  Tap(run.t, kCheat + "Toggle_HideUI");
  EXPECT_TRUE(GameManager::ins->isHideUI);
  EXPECT_TRUE(popup->toggle_AllSkins->isOn());
  // The home form itself stays as it is.
  EXPECT_FLOAT_EQ(FormAlpha(), 1);
  ASSERT_TRUE(run.t.world.LoadSceneNow(ToString(MiniGame::SutDat_Reskin)));
  run.t.Seconds(0.6);
  EXPECT_FLOAT_EQ(FormAlpha(), 0);

  // And back.
  run.GoHome();
  popup = run.Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->toggle_AllSkins->isOn());
  Tap(run.t, kCheat + "Toggle_HideUI");
  EXPECT_FALSE(GameManager::ins->isHideUI);
  EXPECT_FALSE(popup->toggle_AllSkins->isOn());
  ASSERT_TRUE(run.t.world.LoadSceneNow(ToString(MiniGame::SutDat_Reskin)));
  run.t.Seconds(0.6);
  EXPECT_FLOAT_EQ(FormAlpha(), 1);
}
