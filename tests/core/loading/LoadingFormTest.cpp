#include <gtest/gtest.h>

#include "core/LoadingShell.h"
#include "core/loading/DemoMinigame.h"
#include "core/loading/Loading.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

using loadingtest::Active;
using loadingtest::Advert;
using loadingtest::AdStandIn;
using loadingtest::CharButton;
using loadingtest::kChoice;
using loadingtest::StartLoading;
using loadingtest::StoredRecord;
using loadingtest::Tap;

namespace {

struct LoadingWorld {
  // The order of the members matters. The services are built from ads, so ads comes first; the
  // world comes last and is destroyed first, while the hooks it may call still exist.
  AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
};

}  // namespace

TEST(LoadingForm, TheBarFillsToItsFullWidthInFiveSecondsAndStops) {
  LoadingWorld w;
  app::RegisterGameScenes(app::ServiceObjects::Without);
  ASSERT_TRUE(w.t.world.LoadSceneNow("Form_Loading"));
  auto* form = dynamic_cast<Form_Loading*>(SceneManager::ins->form_Loading.get());
  ASSERT_NE(form, nullptr);
  auto width = [&] { return form->img_ProccessLoading->rectTransform()->sizeDelta().x; };
  EXPECT_FLOAT_EQ(width(), 0);
  w.t.Seconds(2.5);
  // The bar grows by 773 / 5 = 154.6 a second, or about 2.6 in a frame at 60 frames a second. The
  // tolerance is two such frames, and the overshoot allowed at the end is one.
  EXPECT_NEAR(width(), 773 * 0.5f, 773 / 5.0f / 60 * 2);
  w.t.Seconds(2.6);
  EXPECT_GE(width(), 773);
  const float full = width();
  EXPECT_LT(full, 773 + 773 / 5.0f / 60 + 0.01f);  // the last step may pass it a little
  w.t.Seconds(1);
  EXPECT_FLOAT_EQ(width(), full);
}

TEST(LoadingForm, ShowsTheChoiceToANewPlayerAndCountsThePlay) {
  LoadingWorld w;
  Form_Loading* form = StartLoading(w.t);
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isOpened);
  EXPECT_TRUE(GameManager::ins->isFirstOpen_FormHome);
  EXPECT_FALSE(Active("Canvas/Form_Loading/ProccessLoading"));
  EXPECT_TRUE(Active(kChoice + "Btn_Select"));
  EXPECT_FALSE(Active(kChoice + "LoadingAds"));
  // The characters come 0.8 seconds after the form.
  EXPECT_FALSE(form->obj_Char1->activeSelf());
  w.t.Seconds(0.85);
  for (auto* c : {form->obj_Char1.get(), form->obj_Char2.get(), form->obj_Char3.get()}) EXPECT_TRUE(c->activeSelf());
  // These values come from the stored record and not from the running DataManager, so they also
  // prove that counting the play saved it.
  auto stored = StoredRecord();
  ASSERT_FALSE(stored.is_null());
  EXPECT_EQ(stored["isNew"], false);
  EXPECT_EQ(stored["playTime"], 1);
  EXPECT_EQ(stored["playTime_Session"], 1);
}

TEST(LoadingForm, TappingACharacter) {
  struct Case {
    const char* name;
    int character;
    Advert outcome;
    bool unlocked;
    bool badgeShown;
    bool selectShown;  // the confirm button (else the advert indicator)
    std::vector<std::string> requests;
    // Reward names are compared letter by letter, so the space in the second character's name
    // counts. A case with a request but no reward is one where the video wasn't completed.
    std::vector<std::string> rewards;
  } cases[] = {
      {"free", 0, Advert::NotAvailable, true, false, true, {}, {}},
      {"second, video watched", 1, Advert::Completed, true, false, false, {"SelectCharacter_FirstOpen"},
       {"Select Character_FirstOpen"}},
      {"third, video watched", 2, Advert::Completed, true, false, false, {"SelectCharacter_FirstOpen"},
       {"SelectCharacter_FirstOpen"}},
      {"second, video not finished", 1, Advert::NotCompleted, false, true, false, {"SelectCharacter_FirstOpen"}, {}},
      {"third, no video", 2, Advert::NotAvailable, false, true, false, {"SelectCharacter_FirstOpen"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadingWorld w;
    w.ads.outcome = c.outcome;
    Form_Loading* form = StartLoading(w.t);
    ASSERT_NE(form, nullptr);
    w.t.Seconds(1);
    Tap(w.t, CharButton(c.character));
    EXPECT_EQ(form->idCharSelect, c.character);
    // Selecting and unlocking are separate: a character whose video failed still gets the mark,
    // while its flag and badge keep it locked.
    for (int k = 0; k < 3; ++k) {
      engine::GameObject* mark = k == 0 ? form->obj_SelectChar1 : k == 1 ? form->obj_SelectChar2 : form->obj_SelectChar3;
      EXPECT_EQ(mark->activeSelf(), k == c.character) << k;
    }
    const bool unlocked = c.character == 1 ? form->isSkin2Unlock : c.character == 2 ? form->isSkin3Unlock : true;
    EXPECT_EQ(unlocked, c.unlocked);
    if (c.character > 0) {
      engine::GameObject* badge = c.character == 1 ? form->iconSkin2Unlock : form->iconSkin3Unlock;
      EXPECT_EQ(badge->activeSelf(), c.badgeShown);
    }
    // No video is available at this point, so the advert indicator replaces the confirm button for
    // both advert characters, even one just unlocked. The free character keeps its button.
    EXPECT_EQ(Active(kChoice + "Btn_Select"), c.selectShown);
    EXPECT_EQ(Active(kChoice + "LoadingAds"), !c.selectShown);
    EXPECT_EQ(w.ads.requests, c.requests);
    std::vector<std::string> rewards;
    for (auto& r : w.ads.rewards) {
      rewards.push_back(r.first);
      EXPECT_EQ(r.second, 0);  // a new player's total level
    }
    EXPECT_EQ(rewards, c.rewards);
    // The confirm button comes back as soon as a video can be shown, and not before.
    w.t.Seconds(1);
    EXPECT_EQ(Active(kChoice + "Btn_Select"), c.selectShown);
    // The form keeps looking at availability by itself, so the button must return within two
    // frames with no further tap.
    w.ads.available = true;
    w.t.Frames(2);
    EXPECT_TRUE(Active(kChoice + "Btn_Select"));
    EXPECT_FALSE(Active(kChoice + "LoadingAds"));
    // Nothing of the record changes before the choice is confirmed.
    EXPECT_EQ(DataManager::ins->gameSave.user_number, 1);
    EXPECT_EQ(w.t.world.activeSceneName(), "Form_Loading");
  }
}

TEST(LoadingForm, ConfirmingACharacter) {
  struct Case {
    const char* name;
    int character;
    bool unlockFirst;     // the video on the character itself was watched
    Advert confirmAdvert;  // outcome of the video asked by the confirm button
    bool leaves;
    int number, hair, body;
    bool isMan, isWoman;
    // In the second case one reward comes from the character's button and one from confirming,
    // although no video is available for the confirm tap: a character that is already unlocked can
    // leave without it.
    std::vector<std::string> rewards;
  } cases[] = {
      {"free", 0, false, Advert::NotAvailable, true, 1, 0, 0, true, false, {}},
      {"second, unlocked on its button", 1, true, Advert::NotAvailable, true, 456, 8, 1, true, false,
       {"Select Character_FirstOpen", "SelectCharacter_FirstOpen"}},
      {"third, video on confirming", 2, false, Advert::Completed, true, 67, 11, 3, false, true,
       {"SelectCharacter_FirstOpen"}},
      {"second, video on confirming not finished", 1, false, Advert::NotCompleted, false, 1, 0, 0, true, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadingWorld w;
    // Availability and outcome are set apart. A video must be available for the confirm button to
    // be on screen, while the outcome decides how the request made by each tap ends.
    w.ads.available = true;
    Form_Loading* form = StartLoading(w.t);
    ASSERT_NE(form, nullptr);
    w.t.Seconds(1);
    // An advert character's own button asks for a video too. Where the unlocking is meant to
    // happen on confirming, this first request has to fail, or the character would already be
    // unlocked by then.
    w.ads.outcome = c.unlockFirst ? Advert::Completed : Advert::NotAvailable;
    Tap(w.t, CharButton(c.character));
    w.t.Frames(2);
    w.ads.outcome = c.confirmAdvert;
    Tap(w.t, kChoice + "Btn_Select");
    w.t.Frames(3);
    std::vector<std::string> rewards;
    for (auto& r : w.ads.rewards) rewards.push_back(r.first);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_TRUE(w.ads.levelStarts.empty());  // the first play sends no level start
    EXPECT_EQ(w.t.world.activeSceneName(), c.leaves ? "Form_Loading2" : "Form_Loading");
    auto stored = StoredRecord();
    ASSERT_FALSE(stored.is_null());
    EXPECT_EQ(stored["user_number"], c.number);
    EXPECT_EQ(stored["idSkin_Hair"], c.hair);
    EXPECT_EQ(stored["idSkin_Body"], c.body);
    EXPECT_EQ(stored["isMan"], c.isMan);
    EXPECT_EQ(stored["isWoman"], c.isWoman);
    // An advert character's skins stay owned; nothing else is given away.
    for (int i = 0; i < static_cast<int>(stored["listSkins_Hair"].size()); ++i)
      EXPECT_EQ(stored["listSkins_Hair"][i]["isUnlock"], i == 0 || (c.leaves && i == c.hair)) << "hair " << i;
    // Index 0 is owned from the start. After the second character is confirmed, body 1 is the one
    // addition; when the video isn't finished, leaves is false and index 0 stays the sole owned
    // skin.
    for (int i = 0; i < static_cast<int>(stored["listSkins_Body"].size()); ++i)
      EXPECT_EQ(stored["listSkins_Body"][i]["isUnlock"], i == 0 || (c.leaves && i == c.body)) << "body " << i;
    if (c.leaves) {
      EXPECT_EQ(GameManager::ins->formGamePlay, MiniGame::RedLightGreenLight_reskin);
      EXPECT_EQ(GameManager::ins->levelMinigame, 0);
      // Form_Loading2 is a stop on the way to the game, and 2.2 seconds is long enough to be past
      // it.
      w.t.Seconds(2.2);
      EXPECT_EQ(w.t.world.activeSceneName(), "RedLightGreenLight_reskin");
    }
  }
}

TEST(LoadingForm, AReturningPlayerGoesStraightHome) {
  LoadingWorld w;
  // The false isNew selects the path home. The play count must still be 4 at the end, because this
  // path doesn't count a play, whereas a new player's record reads 1 once the choice is shown.
  engine::PlayerPrefs::SetString("GameSave", R"({"isNew":false,"playTime":4,"user_number":456})");
  app::RegisterGameScenes(app::ServiceObjects::Without);
  ASSERT_TRUE(w.t.world.LoadSceneNow("Form_Loading"));
  auto* form = dynamic_cast<Form_Loading*>(SceneManager::ins->form_Loading.get());
  ASSERT_NE(form, nullptr);
  engine::Ref<engine::GameObject> select = form->obj_Select;
  bool choiceSeen = false;
  // Stepping one frame at a time catches a choice that shows for a single frame only. The
  // 15-second limit ends the loop if the scene never changes, and the scene check below then
  // fails.
  while (w.t.world.activeSceneName() == "Form_Loading" && engine::Time::realtimeSinceStartup() < 15) {
    w.t.Frames(1);
    // The Ref is tested before use because it turns false once the change of scene has destroyed
    // its object.
    choiceSeen = choiceSeen || (select && select->activeInHierarchy());
  }
  EXPECT_FALSE(choiceSeen);
  EXPECT_TRUE(GameManager::ins->isFirstOpen_FormHome);
  EXPECT_EQ(w.t.world.activeSceneName(), "Form_Home_reskin_2");
  EXPECT_EQ(DataManager::ins->gameSave.playTime, 4);
  EXPECT_EQ(DataManager::ins->gameSave.user_number, 456);
}

TEST(LoadingForm, TheMarketingOverrideChoosesTheFirstPlayAndItsPicture) {
  LoadingWorld w;
  Form_Loading* form = StartLoading(w.t);
  ASSERT_NE(form, nullptr);
  // The override is set once the form is already up, so it has to be read no earlier than the
  // confirm tap. The first character is still selected, so no video is needed to leave.
  GameManager::ins->levelCheat = MiniGame::Scene_PerfectMatch;
  Tap(w.t, kChoice + "Btn_Select");
  w.t.Frames(3);
  EXPECT_EQ(GameManager::ins->formGamePlay, MiniGame::Scene_PerfectMatch);
  ASSERT_EQ(w.t.world.activeSceneName(), "Form_Loading2");
  auto* demo = engine::GameObject::Find("Canvas/Form_Loading2/DemoFrame")->GetComponentInChildren<DemoMinigame>();
  ASSERT_NE(demo, nullptr);
  ASSERT_EQ(demo->listDemo.size(), 10u);
  EXPECT_EQ(demo->Img->sprite, demo->listDemo[9]);
  w.t.Seconds(2.2);
  EXPECT_EQ(w.t.world.activeSceneName(), "Scene_PerfectMatch");
}

TEST(LoadingForm, AnUnknownCharacterOnlyClicks) {
  LoadingWorld w;
  Form_Loading* form = StartLoading(w.t);
  ASSERT_NE(form, nullptr);
  // The handler is called directly with the numbers just outside each end of the valid range 0 to
  // 2. The selection must stay at 0 and no video may be asked for.
  form->Btn_ClickToChar(3);
  form->Btn_ClickToChar(-1);
  EXPECT_EQ(form->idCharSelect, 0);
  EXPECT_TRUE(w.ads.requests.empty());
  EXPECT_TRUE(Active(kChoice + "Btn_Select"));
}

TEST(LoadingText, CyclesItsDotsEveryQuarterSecond) {
  test::TestWorld t;
  auto* go = engine::ui::CreateUIObject("Label");
  auto* text = go->AddComponent<engine::ui::Text>();
  go->AddComponent<Loading>();
  // The first sample is taken before any frame runs, so the component must write its text as soon
  // as it is added. Five samples over a cycle of three give 1, 2, 3, 1 and 2 dots.
  std::vector<std::string> seen{text->text};
  for (int i = 0; i < 4; ++i) {
    t.Seconds(0.25);
    seen.push_back(text->text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Loading.", "Loading..", "Loading...", "Loading.", "Loading.."}));
}

TEST(DemoMinigame, PicksThePictureOfTheComingGame) {
  const struct {
    MiniGame game;
    int picture;  // -1: left as it was
  } table[] = {
      {MiniGame::RedLightGreenLight_reskin, 0}, {MiniGame::Scene_Tach_Keo, 2},      {MiniGame::TugOfWar_Reskin_2, 1},
      {MiniGame::Skorvane_ios, 3},              {MiniGame::Quelmar_ios, 6},         {MiniGame::SutDat_Reskin, 8},
      {MiniGame::BrenvikAddAsset_reskin, 7},    {MiniGame::Skorvane_End_ios, 5},    {MiniGame::Skorvane_dark_ios, 4},
      {MiniGame::Scene_PerfectMatch, 9},        {MiniGame::None, -1},              {MiniGame::Scene_TeamUp1, -1},
      {MiniGame::BrenvikBothPlayMode, -1},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(ToString(row.game));
    test::TestWorld t;
    auto* root = engine::GameObject::Create("Root")->AddComponent<GameManager>();
    root->formGamePlay = row.game;
    // The vector gets its full size at once because the list keeps addresses of its elements;
    // growing it later could move them.
    std::vector<engine::Sprite> pictures(10);
    std::vector<const engine::Sprite*> list;
    for (auto& p : pictures) list.push_back(&p);
    engine::Sprite before;
    auto* img = engine::ui::CreateUIObject("Img")->AddComponent<engine::ui::Image>();
    img->SetSprite(&before);
    auto* holder = engine::ui::CreateUIObject("Demo");
    // The holder stays inactive until the list and the image are assigned, because the picture is
    // picked on activation: the check comes right after SetActive(true), with no frame in between.
    holder->SetActive(false);
    auto* demo = holder->AddComponent<DemoMinigame>();
    demo->listDemo = list;
    demo->Img = img;
    holder->SetActive(true);
    // Rows with -1 expect the earlier sprite and not null, so a game without a picture must leave
    // the image alone. The index is cast only when it isn't negative.
    EXPECT_EQ(img->sprite, row.picture < 0 ? &before : list[static_cast<std::size_t>(row.picture)]);
  }
}
