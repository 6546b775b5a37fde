// The weapon screen, the picker whose weapons lie in the scene, the tap input, and the arena
// days from home.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "minigames/arena/Element.h"
#include "minigames/arena/HandleInput.h"
#include "minigames/arena/InputManager.h"
#include "minigames/arena/Move_SelectWeapon.h"
#include "minigames/arena/scenes/ArenaScene.h"
#include "core/root/GameManager.h"
#include "tests/minigames/arena/ArenaTestKit.h"

using namespace arenatest;

namespace {

// Drives the arena from outside, by calling its handlers or pushing pointer events, and then reads
// the state left on the scene's objects. The weapon tests build an Arena, whose constructor loads
// the scene on a fixed seed with adverts that complete, so an entry in ads.requests means a
// watched video unless the test changes the outcome. The input tests need no arena scene: they put
// an InputManager into a bare TestWorld and record its events or count presses. The day test goes
// the long way, from loading through the home form. Clicks are compared with an earlier count,
// because the recorder's total need not start at zero.
int Clicks() { return engine::AudioRecord::Count("button_click"); }

// True when the mark at index `card` is on and the others are off. Passing -1, which equals no
// index, therefore asks for every mark to be off.
bool Marked(const Move_SelectWeapon_2* sw, int card) {
  for (std::size_t k = 0; k < sw->selectedObj.size(); ++k)
    if (sw->selectedObj[k]->activeSelf() != (static_cast<int>(k) == card)) return false;
  return true;
}

}  // namespace

TEST(ArenaPick, TheFirstPlayOffersWeaponTwelveThirdAndTheNextDrawsAgain) {
  // With firstPlay true the kit does not write first_move before loading, so the value 1 read
  // below has to come from the scene itself.
  Arena a("Skorvane_ios", true);
  EXPECT_EQ(a.gm->selectWeaponObj2->lstId[2], 12);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_move"), 1);
  std::set<int> third;
  // The scene is reloaded with first_move already 1. Several seeds are needed because a single
  // draw could give 12 by chance and look like the fixed offer of a first play.
  for (unsigned seed = 1; seed <= 12; ++seed) {
    a.Load("Skorvane_ios", seed);
    third.insert(a.gm->selectWeaponObj2->lstId[2]);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_move"), 1);
  }
  EXPECT_GT(third.size(), 1u) << "drawn from 8 to 12 again";
  EXPECT_TRUE(std::ranges::all_of(third, [](int id) { return id >= 8 && id <= 12; }));
}

TEST(ArenaPick, EachCardShowsItsWeaponsIcon) {
  Arena a;
  Move_SelectWeapon_2* sw = a.gm->selectWeaponObj2.get();
  for (int k = 0; k < 3; ++k) {
    // The id dealt to a card is itself the index into weaponIcon: if lstId[1] were 5, card 1 would
    // have to show weaponIcon[5], not weaponIcon[1].
    const int id = sw->lstId[static_cast<std::size_t>(k)];
    EXPECT_EQ(sw->weaponImg[static_cast<std::size_t>(k)]->sprite, a.gm->weaponIcon[static_cast<std::size_t>(id)]) << k;
  }
  // -1 stands for no card chosen yet. It cannot be 0, which is a real card.
  EXPECT_EQ(sw->_idSelected, -1);
  EXPECT_FALSE(sw->isViewedAds1);
  EXPECT_FALSE(sw->isViewedAds2);
  EXPECT_TRUE(sw->AdsButton1->activeSelf());
  EXPECT_FALSE(sw->NormalButton1->activeSelf());
}

TEST(ArenaPick, TheFirstCardIsFreeAtFourFifths) {
  Arena a;
  Move_SelectWeapon_2* sw = a.gm->selectWeaponObj2.get();
  const int clicks = Clicks();
  sw->OnSelectWeaon(0);
  EXPECT_TRUE(a.ads.requests.empty());
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_FLOAT_EQ(a.player->weaponScale, 0.8f);
  ASSERT_NE(a.player->_curWeapon.get(), nullptr);
  EXPECT_EQ(a.player->_curWeapon->gameObject()->name, "Weapon_" + std::to_string(sw->lstId[0]));
  EXPECT_TRUE(Marked(sw, 0));
  EXPECT_FALSE(a.gm->canReady) << "trying on does not go on";
  // Taking the card is the step that sets canReady and closes the screen. The request list must
  // still be empty here, since card 0 costs no video either to try on or to take.
  sw->OnPlayGame(0);
  EXPECT_TRUE(a.ads.requests.empty());
  EXPECT_TRUE(a.gm->canReady);
  EXPECT_FALSE(sw->gameObject()->activeSelf());
}

TEST(ArenaPick, TryingTheSecondCardOnAsksForAVideoOnceAndOpensIt) {
  Arena a;
  Move_SelectWeapon_2* sw = a.gm->selectWeaponObj2.get();
  // No frame is run between this call and the checks, so with a completed advert the weapon, the
  // flag and the button swap must all be in place when the call returns.
  sw->OnSelectWeaon(1);
  ASSERT_EQ(a.ads.requests, std::vector<std::string>{"move_preview_weapon"});
  EXPECT_FLOAT_EQ(a.player->weaponScale, 1.3f);
  EXPECT_TRUE(sw->isViewedAds1);
  EXPECT_TRUE(sw->NormalButton1->activeSelf());
  EXPECT_FALSE(sw->AdsButton1->activeSelf());
  EXPECT_TRUE(Marked(sw, 1));
  // isViewedAds1 is true by now, so this goes straight on with the weapon already paid for, and
  // the single request stays the one from the preview.
  sw->OnPlayGame(1);
  EXPECT_EQ(a.ads.requests.size(), 1u) << "an opened card asks nothing more";
  EXPECT_TRUE(a.gm->canReady);
  EXPECT_EQ(a.player->_curWeapon->gameObject()->name, "Weapon_" + std::to_string(sw->lstId[1]));
}

TEST(ArenaPick, TakingAClosedCardAsksForItsVideo) {
  Arena a;
  Move_SelectWeapon_2* sw = a.gm->selectWeaponObj2.get();
  // Taken without trying it on first: one call asks for the video under a different placement name
  // from the preview, then hands over the weapon and goes on.
  sw->OnPlayGame(2);
  ASSERT_EQ(a.ads.requests, std::vector<std::string>{"move_select_weapon"});
  EXPECT_TRUE(sw->isViewedAds2);
  EXPECT_FLOAT_EQ(a.player->weaponScale, 1.3f);
  EXPECT_TRUE(a.gm->canReady);
}

TEST(ArenaPick, AnUnfinishedVideoGivesNothingAndTheScreenStays) {
  for (bool tryOn : {false, true}) {
    SCOPED_TRACE(tryOn);
    Arena a;
    // Set after the constructor, which puts the outcome to Completed, and before the card is
    // touched, because the outcome is used during that call.
    a.ads.outcome = loadingtest::Advert::NotCompleted;
    Move_SelectWeapon_2* sw = a.gm->selectWeaponObj2.get();
    if (tryOn) sw->OnSelectWeaon(2);
    else sw->OnPlayGame(2);
    EXPECT_EQ(a.ads.requests.size(), 1u);
    EXPECT_EQ(a.player->_curWeapon.get(), nullptr);
    EXPECT_FALSE(sw->isViewedAds2);
    EXPECT_TRUE(sw->AdsButton2->activeSelf());
    EXPECT_FALSE(a.gm->canReady);
    EXPECT_TRUE(sw->gameObject()->activeSelf());
    // Only the mark moved, and only when taking.
    EXPECT_TRUE(tryOn ? Marked(sw, -1) : Marked(sw, 2));
  }
}

TEST(ArenaPick, NoCardDoesNothingNotEvenAClick) {
  Arena a;
  Move_SelectWeapon_2* sw = a.gm->selectWeaponObj2.get();
  const int clicks = Clicks();
  // The index must be turned away before the click sound and before _idSelected is written; a
  // check placed after either would fail here.
  sw->OnPlayGame(-1);
  EXPECT_EQ(Clicks(), clicks);
  EXPECT_EQ(sw->_idSelected, -1);
  EXPECT_FALSE(a.gm->canReady);
  EXPECT_TRUE(a.ads.requests.empty());
}

TEST(ArenaPick, TheCardsAreTappedOnTheScreen) {
  Arena a;
  // Tapping by scene path also tests the wiring of the buttons, which a direct call would miss.
  // The first tap opens card 1 with a video and the second takes it.
  loadingtest::Tap(a.t, "Canvas/Skorvane_ios/SelectWeapon/Card_1/Btn_Card");
  EXPECT_EQ(a.ads.requests, std::vector<std::string>{"move_preview_weapon"});
  EXPECT_TRUE(a.gm->selectWeaponObj2->NormalButton1->activeSelf());
  loadingtest::Tap(a.t, "Canvas/Skorvane_ios/SelectWeapon/Card_1/Btn_Take");
  EXPECT_TRUE(a.gm->canReady);
  // TutObj is tapped only after canReady is set and two frames have run, because its tap is what
  // starts the fight.
  a.t.Frames(2);
  loadingtest::Tap(a.t, "Canvas/Skorvane_ios/TutObj");
  EXPECT_TRUE(a.gm->isStartGame);
}

TEST(ArenaPick, ThePickerLaysTheWeaponsOutAndTappingOneGivesIt) {
  Arena a(kPickerScene);
  auto* picker = engine::GameObject::Find("Move_SelectWeapon")->GetComponent<Move_SelectWeapon>();
  ASSERT_EQ(picker->listSlot.size(), 3u);
  EXPECT_EQ(picker->weaponIndx, -1);
  for (int k = 0; k < 3; ++k) {
    // Child 0 of a slot is the holder that carries its one weapon; child 1, read further down for
    // the third slot, is the video badge.
    engine::Transform* holder = picker->listSlot[static_cast<std::size_t>(k)]->GetChild(0);
    ASSERT_EQ(holder->childCount(), 1) << k;
    engine::GameObject* w = holder->GetChild(0)->gameObject();
    // A touch needs both the tag and the layer, as ATouchPressesTheElementUnderIt shows. With
    // either missing the weapon would be visible but deaf to taps.
    EXPECT_EQ(w->tag, "Element");
    EXPECT_EQ(w->layer, HandleInput::ElementLayer());
    auto* e = w->GetComponent<Element>();
    ASSERT_NE(e, nullptr);
    // The slot number lets a pressed weapon tell the picker which slot it came from.
    EXPECT_EQ(e->_slot, k);
    EXPECT_EQ(w->transform()->localPosition(), Vector3(0, 0, 0.3f));
  }
  // The first slot by a tap through the camera.
  engine::Transform* w0 = picker->listSlot[0]->GetChild(0)->GetChild(0);
  // Projecting the weapon's own position keeps the tap on target if the camera or the slots are
  // moved.
  const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(w0->position());
  const engine::Vector2 at(screen.x, screen.y);
  a.Press(at);
  a.t.Frames(1);
  a.Release(at);
  a.t.Frames(1);
  EXPECT_EQ(picker->weaponIndx, 0);
  // The holder is switched off rather than emptied, so choosing another slot can bring the weapon
  // back, as the third slot shows below.
  EXPECT_FALSE(picker->listSlot[0]->GetChild(0)->gameObject()->activeSelf()) << "its weapon is lifted";
  EXPECT_FLOAT_EQ(a.player->weaponScale, 0.5f);
  ASSERT_NE(a.player->_curWeapon.get(), nullptr);
  EXPECT_TRUE(a.ads.requests.empty());
  // The third asks for a video; once watched its badge goes and the first weapon is back.
  picker->listSlot[2]->GetChild(0)->GetChild(0)->GetComponent<Element>()->Press();
  EXPECT_EQ(a.ads.requests, std::vector<std::string>{"move_select_weapon"});
  EXPECT_TRUE(picker->adsViewed);
  EXPECT_FALSE(picker->listSlot[2]->GetChild(1)->gameObject()->activeSelf());
  EXPECT_TRUE(picker->listSlot[0]->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(picker->listSlot[2]->GetChild(0)->gameObject()->activeSelf());
  // The go button leads to the tap to start.
  engine::GameObject::Find("Move_BtnGo")->GetComponent<Move_BtnGo>()->Press();
  EXPECT_TRUE(a.gm->canReady);
}

TEST(ArenaInput, APressAndReleaseInOneFrameTouchThenTap) {
  test::TestWorld t;
  auto* m = engine::GameObject::Create("Input")->AddComponent<InputManager>();
  std::vector<std::string> events;
  m->OnTouch.Add([&](engine::Vector2) { events.push_back("touch"); });
  m->OnTap.Add([&](engine::Vector2) { events.push_back("tap"); });
  m->OnStartDrag.Add([&] { events.push_back("start"); });
  m->OnFinishDrag.Add([&](engine::Vector2) { events.push_back("finish"); });
  // Both events are queued before a frame runs. The touch must still come before the tap, and a
  // lost release would leave the manager out of FREE with no finger down.
  engine::Input::PushPointerDown(engine::Vector2(100, 100));
  engine::Input::PushPointerUp(engine::Vector2(100, 100));
  t.Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "tap"}));
  EXPECT_EQ(m->inputState, INPUT_STATE::FREE);
  // Moving less than the threshold is still a tap.
  events.clear();
  engine::Input::PushPointerDown(engine::Vector2(100, 100));
  t.Frames(1);
  // With a threshold of 10, say, the pointer would go from 100 to 109. The release is at the same
  // point, so the whole gesture stays inside the threshold.
  engine::Input::PushPointerMove(engine::Vector2(100 + m->dragThreshold * 0.9f, 100));
  t.Frames(1);
  engine::Input::PushPointerUp(engine::Vector2(100 + m->dragThreshold * 0.9f, 100));
  t.Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "tap"}));
}

TEST(ArenaInput, PastTheThresholdItIsADragAndNoTap) {
  test::TestWorld t;
  auto* m = engine::GameObject::Create("Input")->AddComponent<InputManager>();
  // The squared field must follow the plain one: a threshold of 10 needs 100 to compare with a
  // squared distance.
  EXPECT_FLOAT_EQ(m->dragThresholdSqr, m->dragThreshold * m->dragThreshold);
  std::vector<std::string> events;
  m->OnTouch.Add([&](engine::Vector2) { events.push_back("touch"); });
  m->OnTap.Add([&](engine::Vector2) { events.push_back("tap"); });
  m->OnStartDrag.Add([&] { events.push_back("start"); });
  m->OnDraging.Add([&](engine::Vector2) { events.push_back("drag"); });
  m->OnFinishDrag.Add([&](engine::Vector2) { events.push_back("finish"); });
  engine::Input::PushPointerDown(engine::Vector2(100, 100));
  t.Frames(1);
  engine::Input::PushPointerMove(engine::Vector2(100 + m->dragThreshold * 1.5f, 100));
  t.Frames(1);
  // The frame that crosses the threshold raises the start without a drag beside it; drags begin
  // with the following frame.
  EXPECT_EQ(m->inputState, INPUT_STATE::DRAG);
  t.Frames(2);
  engine::Input::PushPointerUp(engine::Vector2(200, 100));
  t.Frames(1);
  // Two frames of dragging, then the release frame drags once more before it finishes.
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "start", "drag", "drag", "drag", "finish"}));
  // Without subscribers nothing breaks.
  m->OnTouch.Clear();
  m->OnTap.Clear();
  engine::Input::PushPointerDown(engine::Vector2(10, 10));
  engine::Input::PushPointerUp(engine::Vector2(10, 10));
  t.Frames(2);
}

TEST(ArenaInput, TwoManagersInASceneLeaveTheFirst) {
  test::TestWorld t;
  engine::GameObject* first = nullptr;
  engine::GameObject* second = nullptr;
  {
    // Both managers are made in one batch that closes before the frame runs. InputA has to be made
    // first, since the order decides which one stays.
    engine::BatchScope batch(&t.world);
    first = engine::GameObject::Create("InputA");
    first->AddComponent<InputManager>();
    second = engine::GameObject::Create("InputB");
    second->AddComponent<InputManager>();
  }
  // A Ref turns false once its object is destroyed, where the raw pointer would dangle, so the
  // removal can be checked.
  engine::Ref<engine::GameObject> a(first), b(second);
  t.Frames(1);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b) << "the newcomer goes";
  ASSERT_TRUE(InputManager::Ins);
  EXPECT_EQ(InputManager::Ins->gameObject(), first);
}

namespace {

// Counts its presses. Behaviour lets it sit on an object, and IElement is the interface through
// which the handler reaches it.
struct Pressable : public engine::Behaviour, public IElement {
  int presses = 0;
  void Press() override { ++presses; }
};

}  // namespace

TEST(ArenaInput, ATouchPressesTheElementUnderIt) {
  test::TestWorld t;
  engine::GameObject* camGo = engine::GameObject::Create("Camera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  // The tag lets Camera::main() find this camera for the projection below.
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition(Vector3(0, 0, -10));
  (void)cam;
  // The first row meets both conditions; the other two each take one away, so neither tag nor
  // layer is enough alone.
  const struct {
    const char* tag;
    bool onLayer;
    int presses;
  } table[] = {{"Element", true, 1}, {"Untagged", true, 0}, {"Element", false, 0}};
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.tag) + (row.onLayer ? " on the layer" : " off the layer"));
    engine::GameObject* input = engine::GameObject::Create("Input");
    auto* m = input->AddComponent<InputManager>();
    auto* h = input->AddComponent<HandleInput>();
    // The handler follows this manager's events, so it is assigned before the first frame, after
    // which the handler must be active.
    h->manager = m;
    engine::GameObject* thing = engine::GameObject::Create("Thing");
    thing->tag = row.tag;
    thing->layer = row.onLayer ? HandleInput::ElementLayer() : 0;
    // A cube of 2 around the origin, the point that is projected for the touch, so the touch
    // cannot miss it.
    thing->AddComponent<engine::BoxCollider>()->SetSize(Vector3(2, 2, 2));
    auto* p = thing->AddComponent<Pressable>();
    t.Frames(1);
    EXPECT_TRUE(h->isActive);
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(Vector3(0, 0, 0));
    engine::Input::PushPointerDown(engine::Vector2(s.x, s.y));
    t.Frames(1);
    engine::Input::PushPointerUp(engine::Vector2(s.x, s.y));
    t.Frames(1);
    EXPECT_EQ(p->presses, row.presses);
    // Switched off, the handler presses nothing.
    h->Deactive();
    engine::Input::PushPointerDown(engine::Vector2(s.x, s.y));
    engine::Input::PushPointerUp(engine::Vector2(s.x, s.y));
    t.Frames(2);
    EXPECT_EQ(p->presses, row.presses);
    // Both must go at once, before the next row: an old InputManager would make the next one the
    // newcomer that is removed, and an old thing would still lie under the touch.
    engine::DestroyImmediate(input);
    engine::DestroyImmediate(thing);
  }
}

TEST(ArenaDays, FromHomeTheArenaDayIsTheDarkOneAtNoSeasonsAndTheNormalOneAtOne) {
  // The day in the list is the same for all rows and only the season count changes. The row with 2
  // shows that the dark scene returns after the normal one.
  const struct {
    int seasons;
    const char* scene;
  } table[] = {{0, "Skorvane_dark_ios"}, {1, "Skorvane_ios"}, {2, "Skorvane_dark_ios"}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.seasons);
    loadingtest::AdStandIn ads;
    // The locals are destroyed in reverse order: the world first, then the hooks, then the adverts
    // that the hooks call into.
    Services::Scoped services{ads.Hooks()};
    test::TestWorld t;
    ASSERT_NE(loadingtest::StartLoading(t), nullptr);
    DataManager::ins->gameSave.victoryAllCount = row.seasons;
    DataManager::ins->gameSave.starRate = 0;
    const auto& days = GameManager::ins->listMiniGame;
    // Finding the day by its scene keeps the test valid when the list is reordered; the position
    // found becomes the saved level.
    const auto it = std::ranges::find_if(days, [](const auto& d) { return d.scene == MiniGame::Skorvane_ios; });
    ASSERT_NE(it, days.end());
    DataManager::ins->gameSave.level = static_cast<int>(it - days.begin());
    ASSERT_TRUE(t.world.LoadSceneNow("Form_Home_reskin_2"));
    t.Seconds(1.5);
    loadingtest::Tap(t, "Canvas/Form_Home/Btn_Play");
    // Leaves time for the switch to the arena to finish before the active scene's name is read.
    t.Seconds(3.6);
    EXPECT_EQ(t.world.activeSceneName(), row.scene);
    EXPECT_NE(Move_GameManager::Ins.get(), nullptr);
  }
}
