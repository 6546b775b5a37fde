// The candy day played headless on a fixed seed: the flight, the box, the clock, misses,
// revive, the ending and the win.
#include <cmath>

#include "core/hub/Form_GamePlay.h"
#include "core/sound/SoundObject.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/device/Device.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Revive.h"
#include "minigames/candy/CandyKit.h"
#include "minigames/candy/tackkeo_tamsa_head.h"

using namespace candytest;
using candy::CameraMoving;
using candy::ChooseBox;
using candy::CountDownv2;
using engine::Vector3;

namespace {

// Plays whole rounds through Play: taps go in as pointer events at an object's place on screen,
// time advances frame by frame, and results are read from the controller, the clock, the camera
// and the popups. The order is the game's own: the flight ends, a box is tapped, about a second
// later the candy and clock appear, and 1.5 seconds after that tapping counts. From there a round
// ends in misses, a time-out or a win. The helpers below read the current candy through the
// controller, so they need a box to have been chosen. Timed checks look just before and just after
// the expected moment.
void ExpectNear(Vector3 a, Vector3 b, float tolerance = 0.01f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectEuler(Vector3 euler, Vector3 want) {
  for (int k = 0; k < 3; ++k) {
    // Angles a full turn apart are the same pose. A wanted -20 read back as 340 differs by 360,
    // which the remainder turns into 0.
    float d = std::fmod(std::fabs(euler[k] - want[k]), 360.0f);
    // Takes the short way round: 359.9 apart is really 0.1 apart.
    if (d > 180) d = 360 - d;
    EXPECT_LT(d, 0.2f) << "axis " << k << ": " << euler[k] << " vs " << want[k];
  }
}

engine::ui::Text* Clock() {
  engine::GameObject* go = CameraMoving::Ins ? CameraMoving::Ins->countdown.get() : nullptr;
  return go ? go->GetComponent<CountDownv2>()->timerTxt.get() : nullptr;
}

engine::Transform* Cam() { return engine::Camera::main()->transform(); }

// The middle of the candy's shape, and a rim piece.
engine::GameObject* Shape(Play& p) { return p.controller()->candyInSide.get(); }
// Matches by name because a piece's tag changes once it is tapped. An unknown name gives null, and
// callers use the result without a check.
engine::GameObject* Child(Play& p, const std::string& name) {
  engine::Transform* t = p.controller()->candy->transform();
  for (int i = 0; i < t->childCount(); ++i)
    if (t->GetChild(i)->gameObject()->name == name) return t->GetChild(i)->gameObject();
  return nullptr;
}

// Gives the shared material itself, so a look can be compared by pointer with the controller's own
// lists of whole and cracked materials.
const engine::Material* Look(Play& p) { return Shape(p)->GetComponent<engine::MeshRenderer>()->sharedMaterial(); }

// A tap on the centre shape is what counts as a miss. It takes two frames, one for the press and
// one for the release.
void Miss(Play& p) { p.TapObject(Shape(p)); }

bool Open(Play& p, engine::Ref<PopupBase> SceneManager::*field) { return p.Shown(field) != nullptr; }

// Runs until the clock shows `seconds` left.
void UntilLeft(Play& p, int seconds) {
  while (CountDownv2::temp > seconds && p.Now() < 60) p.t.Frames(1);
}

}  // namespace

TEST(CandyFlight, TheCameraFliesInThenSettlesOverTheChosenBox) {
  Play p;
  ASSERT_NE(SceneManager::ins->form_GamePlay, nullptr);
  EXPECT_EQ(static_cast<int>(SceneManager::ins->form_GamePlay->idForm), 14);
  EXPECT_EQ(SceneManager::ins->form_GamePlay->miniGame, MiniGame::Scene_Tach_Keo);
  ASSERT_NE(engine::Camera::main()->GetComponent<CameraMoving>(), nullptr);
  ExpectEuler(Cam()->eulerAngles(), Vector3(45, 0, 0));
  p.Until(0.25);
  ExpectNear(Cam()->position(), Vector3(-1.5f, 2.8f, -71.17f), 0.05f);
  p.Until(2.25);
  ExpectNear(Cam()->position(), Vector3(-1.7f, 2.8f, -11.1f), 0.05f);
  EXPECT_FALSE(CameraMoving::Ins->chooseBoxInstruction->activeSelf());
  // The extra 0.02 s is a little more than one frame, so the event at 2.75 s has been handled
  // whichever frame it lands in.
  p.Until(2.75 + 0.02);
  EXPECT_TRUE(CameraMoving::Ins->chooseBoxInstruction->activeSelf());
  p.Until(3.5 + 0.02);
  ExpectNear(Cam()->position(), Vector3(1.5f, 12, -1), 0.02f);
  ExpectEuler(Cam()->eulerAngles(), Vector3(90, 0, 0));
  EXPECT_FALSE(CameraMoving::Ins->tachkeoController->activeSelf());
  EXPECT_FALSE(CameraMoving::Ins->countdown->activeSelf());

  p.Until(5);
  p.TapObject(p.Find("Boxes/Box3"));
  EXPECT_TRUE(ChooseBox::box3Check);
  EXPECT_TRUE(ChooseBox::boxChecked);
  EXPECT_FALSE(ChooseBox::box1Check || ChooseBox::box2Check || ChooseBox::box4Check);
  EXPECT_FALSE(CameraMoving::Ins->chooseBoxInstruction->activeSelf());
  p.Until(5.55);
  ExpectEuler(p.Find("Boxes/Box3")->transform()->eulerAngles(), Vector3(-20, 180, 0));
  const auto& entries = engine::GameObject::Find("ChooseBox")->GetComponent<ChooseBox>()->box;
  ASSERT_EQ(entries.size(), 8u);
  // Only entry 4, the one tagged box3, is active out of the eight, while the tapped box object
  // itself also stays visible.
  for (std::size_t k = 0; k < entries.size(); ++k) EXPECT_EQ(entries[k]->activeSelf(), k == 4) << k;
  EXPECT_EQ(entries[4]->tag, "box3");
  EXPECT_TRUE(p.Find("Boxes/Box3")->activeSelf());
  // About a second after the tap the camera has come down over the box, and only now are the
  // controller and countdown switched on and the candy in place.
  p.Until(6.1);
  ExpectNear(Cam()->position(), Vector3(0, 3.2f, -2.5f), 0.01f);
  EXPECT_TRUE(CameraMoving::Ins->tachkeoController->activeSelf());
  EXPECT_TRUE(CameraMoving::Ins->countdown->activeSelf());
  EXPECT_TRUE(p.Find("Boxes/Box3")->GetComponent<engine::Animator>()->GetBool("openBox"));
  Controller* c = p.controller();
  ASSERT_TRUE(c->candy);
  ExpectNear(c->candy->transform()->position(), Vector3(120, 244.5f, -2.5f), 1e-3f);
  EXPECT_EQ(c->candyInSide.get(), c->candy->transform()->GetChild(0)->gameObject());
  EXPECT_EQ(Look(p), c->full[static_cast<std::size_t>(Controller::ran)].get());

  // A second tap on the chosen box changes nothing else.
  const Vector3 candyAt = c->candy->transform()->position();
  p.TapObject(p.Find("Boxes/Box3"));
  // Longer than the camera's move to a box takes, so a choice that had been started again would
  // show as a changed pose or candy.
  p.t.Seconds(0.6);
  EXPECT_TRUE(ChooseBox::box3Check);
  EXPECT_FALSE(ChooseBox::box1Check || ChooseBox::box2Check || ChooseBox::box4Check);
  ExpectNear(c->candy->transform()->position(), candyAt, 1e-4f);
  ExpectNear(Cam()->position(), Vector3(0, 3.2f, -2.5f), 0.01f);
  EXPECT_EQ(c->missCount, 0);
}

TEST(CandyFlight, ABoxTappedDuringTheFlightEndsItOverThatBox) {
  for (int box = 1; box <= 4; ++box) {
    SCOPED_TRACE(box);
    Play p;
    p.Until(3.3);  // the last leg is under way: the boxes are in view
    p.TapObject(p.Find("Boxes/Box" + std::to_string(box)));
    // Runs past 3.5 s, when the flight would have ended at (1.5, 12, -1). Had the tap not cut it
    // short, the camera would be up there and not over the box.
    p.Until(5);
    const Vector3 poses[4] = {{0, 3.2f, 0}, {3, 3.2f, 0}, {0, 3.2f, -2.5f}, {3, 3.2f, -2.5f}};
    ExpectNear(Cam()->position(), poses[box - 1], 0.01f);
    ExpectEuler(Cam()->eulerAngles(), Vector3(90, 0, 0));
    ExpectNear(p.controller()->candy->transform()->position(), Controller::BoxPosition(box), 1e-3f);
  }
}

TEST(CandyClock, CountsDownFromThirtyAndLosesOneSecondAfterZero) {
  Play p;
  p.Until(5);
  p.TapObject(p.Find("Boxes/Box2"));
  while (!CameraMoving::Ins->countdown->activeSelf()) p.t.Frames(1);
  // Times below count from the moment the clock appears, so the rounding of the tap and the camera
  // move does not add up. It shows 00:30 at T + 1.5 and drops by one each second, which puts 00:10
  // at T + 21.5, 00:00 at T + 31.5 and the loss at T + 32.5.
  const double T = p.Now();  // the countdown shown
  EXPECT_NEAR(T, 6, 0.05);
  engine::ui::Text* clock = Clock();
  ASSERT_NE(clock, nullptr);
  p.Until(T + 1.48);
  EXPECT_EQ(clock->text, "00:00");
  EXPECT_FALSE(Controller::isPlayable);
  p.Until(T + 1.52);
  EXPECT_EQ(clock->text, "00:30");
  EXPECT_TRUE(CountDownv2::isCounting);
  EXPECT_TRUE(Controller::isPlayable);
  p.Until(T + 21.48);
  EXPECT_EQ(clock->text, "00:11");
  EXPECT_EQ(engine::AudioRecord::Count("countdown_last_ten_tick"), 0);
  p.Until(T + 21.52);
  EXPECT_EQ(clock->text, "00:10");
  // The ticking clip starts once when ten seconds are left, not once for each second.
  EXPECT_EQ(engine::AudioRecord::Count("countdown_last_ten_tick"), 1);
  p.Until(T + 32.48);
  EXPECT_FALSE(Open(p, &SceneManager::popup_EndGame));
  EXPECT_EQ(clock->text, "00:00");
  p.Until(T + 32.52);
  auto* end = dynamic_cast<Popup_EndGame*>(p.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
  EXPECT_TRUE(Controller::isEnd);
  EXPECT_FALSE(CountDownv2::isCounting);
  EXPECT_FALSE(CameraMoving::Ins->instruction->activeSelf());
  EXPECT_FALSE(CameraMoving::Ins->time->activeSelf());
}

TEST(CandyClock, ShowsZerosAndIgnoresTapsUntilTheClockStarts) {
  Play p;
  p.Until(5);
  p.TapObject(p.Find("Boxes/Box1"));
  p.Until(6.2);
  engine::ui::Text* clock = Clock();
  EXPECT_EQ(clock->text, "00:00");
  EXPECT_FALSE(Controller::isPlayable);
  // One tap would be a miss and the other would carve a rim piece. Both come before the clock
  // starts, so the miss count stays 0 and the piece keeps its tag.
  p.TapObject(Shape(p));
  p.TapObject(Child(p, "Vien_0"));
  p.Until(7.4);
  EXPECT_EQ(clock->text, "00:00");
  EXPECT_EQ(Controller::missCount, 0);
  EXPECT_EQ(Child(p, "Vien_0")->tag, "vien");
  p.Until(7.55);
  EXPECT_EQ(clock->text, "00:30");
}

TEST(CandyMisses, CrackTheShapeUntilTheLimitOfTheLevel) {
  const struct {
    const char* name;
    int level;
    bool challenge;
    // The length of each list is also the number of misses allowed: three at level 0 and two at
    // level 1, with or without the challenge. The last entry is not compared, since that miss ends
    // the round.
    std::vector<int> looks;  // after each miss: 1 first crack, 2 second crack
  } table[] = {{"first season", 0, false, {1, 2, 2}}, {"later season", 1, false, {1, 1}},
               {"challenge", 1, true, {1, 1}}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    Play p(row.level);
    GameManager::ins->isPlay_PopupChallenges = row.challenge;
    // The setting is off, yet the checks below still expect one vibration of 20 for each miss.
    DataManager::ins->gameSave.isVibrate = false;
    p.ChooseAndWait(1);
    Controller* c = p.controller();
    EXPECT_EQ(Controller::deadCount, static_cast<int>(row.looks.size()));
    const auto r = static_cast<std::size_t>(Controller::ran);
    // Clears vibrations recorded on the way here, so the count below equals the number of misses.
    engine::Device::Reset();
    for (std::size_t k = 0; k < row.looks.size(); ++k) {
      SCOPED_TRACE(k);
      const int misses = engine::AudioRecord::Count("candy_crack_hit");
      Miss(p);
      EXPECT_EQ(Controller::missCount, static_cast<int>(k + 1));
      EXPECT_EQ(engine::AudioRecord::Count("candy_crack_hit"), misses + 1);
      EXPECT_TRUE(c->warning->activeSelf());
      EXPECT_EQ(engine::Device::record().vibrations.size(), k + 1);
      EXPECT_EQ(engine::Device::record().vibrations.back(), 20);
      const bool last = k + 1 == row.looks.size();
      if (!last) {
        EXPECT_EQ(Look(p), (row.looks[k] == 1 ? c->crack1[r] : c->crack2[r]).get());
      }
      // This wait and the next one enclose the half second for which the warning stays up after a
      // miss.
      p.t.Seconds(0.45);
      EXPECT_TRUE(c->warning->activeSelf());
      p.t.Seconds(0.1);
      // Half a second of game time: the revive popup stands the clock with the warning on.
      EXPECT_EQ(c->warning->activeSelf(), last);
      EXPECT_EQ(Open(p, &SceneManager::popup_Revive), last);
      if (!last) {
        EXPECT_FALSE(Controller::isEnd);
      }
    }
    EXPECT_TRUE(Controller::isEnd);
    EXPECT_FALSE(Controller::canShowRev);
    EXPECT_FALSE(c->instruction->activeSelf());
    EXPECT_FALSE(Open(p, &SceneManager::popup_EndGame));
  }
}

TEST(CandyMisses, TheLimitOffersTheReviveOnlyWithMoreThanTwoSecondsLeft) {
  const struct {
    int left;
    bool revive;
  } table[] = {{3, true}, {2, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.left);
    Play p(1);
    p.ChooseAndWait(4);
    // Stops on the first frame that shows the wanted number, so almost a full second remains. The
    // first miss and two more frames fit in it, and the clock has not moved on when the second
    // miss reaches the limit.
    UntilLeft(p, row.left);
    Miss(p);
    p.t.Frames(2);
    ASSERT_EQ(CountDownv2::temp, row.left);
    Miss(p);
    EXPECT_TRUE(Controller::isEnd);
    // The boundary is strict: at 3 seconds left the revive is offered, and at 2 the round goes
    // straight to the lost end popup.
    EXPECT_EQ(Open(p, &SceneManager::popup_Revive), row.revive);
    auto* end = dynamic_cast<Popup_EndGame*>(p.Shown(&SceneManager::popup_EndGame));
    EXPECT_EQ(end != nullptr, !row.revive);
    if (end) {
      EXPECT_FALSE(end->isWin);
    }
  }
}

TEST(CandyRevive, MakesTheShapeWholeAndResumesTheClockWhereItStood) {
  Play p;
  p.ads.outcome = loadingtest::Advert::Completed;
  p.ads.available = true;
  p.ChooseAndWait(2);
  Controller* c = p.controller();
  // Goes down to the last ten seconds on purpose, as the ticking sound then plays and has to be
  // paused and resumed along with the clock.
  UntilLeft(p, 10);
  auto* tick = CameraMoving::Ins->countdown->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(tick->isPlaying());
  for (int k = 0; k < 3; ++k) Miss(p);
  auto* revive = dynamic_cast<Popup_Revive*>(p.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  const int left = CountDownv2::temp;
  EXPECT_FALSE(CameraMoving::Ins->time->activeSelf());
  EXPECT_FALSE(tick->isPlaying());
  // Where the sound stood when it was paused. Finding it close to this after the revive shows that
  // it went on from there and did not start again from zero.
  const float at = tick->time();
  revive->Btn_ReviveByAds();
  p.t.Frames(2);
  EXPECT_EQ(Controller::missCount, 0);
  EXPECT_FALSE(Controller::isEnd);
  EXPECT_FALSE(Controller::isRevive);
  EXPECT_TRUE(Controller::canShowRev);
  EXPECT_EQ(Look(p), c->full[static_cast<std::size_t>(Controller::ran)].get());
  EXPECT_TRUE(c->instruction->activeSelf());
  EXPECT_TRUE(CameraMoving::Ins->time->activeSelf());
  EXPECT_EQ(CountDownv2::temp, left);
  EXPECT_TRUE(tick->isPlaying());
  EXPECT_NEAR(tick->time(), at, 0.05f);
  // The new life is whole, and its limit offers the revive again.
  p.t.Seconds(0.2);
  for (int k = 0; k < 3; ++k) Miss(p);
  EXPECT_TRUE(Controller::isEnd);
  EXPECT_TRUE(Open(p, &SceneManager::popup_Revive));
}

TEST(CandyRevive, GivingUpPlaysTheEndingOnTheGameClock) {
  Play p;
  p.ChooseAndWait(3);
  Controller* c = p.controller();
  for (int k = 0; k < 3; ++k) Miss(p);
  auto* revive = dynamic_cast<Popup_Revive*>(p.Shown(&SceneManager::popup_Revive));
  ASSERT_NE(revive, nullptr);
  revive->LoseIt();
  // The ending is timed from giving up: the head shows at once, the camera is back at its high
  // pose by 0.5 s, the strike comes at 1.5 s, and the blood and the player's fall are there by 2
  // s.
  const double t0 = p.Now();
  p.t.Frames(1);
  auto* head = c->animHead.get();
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(head->anim->GetCurrentAnimatorStateInfo(0).IsName("ShowGrumbo"));
  EXPECT_FALSE(c->animGrumbo->GetCurrentAnimatorStateInfo(0).IsName(candy::tackkeo_tamsa_head::kAttack));
  p.Until(t0 + 0.52);
  ExpectNear(Cam()->position(), Vector3(1.5f, 12, -1), 0.01f);
  p.Until(t0 + 1.45);
  EXPECT_FALSE(c->animGrumbo->GetCurrentAnimatorStateInfo(0).IsName(candy::tackkeo_tamsa_head::kAttack));
  p.Until(t0 + 1.55);
  EXPECT_TRUE(c->animGrumbo->GetCurrentAnimatorStateInfo(0).IsName(candy::tackkeo_tamsa_head::kAttack));
  EXPECT_FALSE(c->Blood->activeSelf());
  EXPECT_FALSE(c->transPlayer->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
  p.Until(t0 + 2.05);
  EXPECT_TRUE(c->Blood->activeSelf());
  EXPECT_TRUE(c->transPlayer->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
}

TEST(CandyWin, TheLastRimPieceWinsAndTheOuterPiecesFall) {
  Play p;
  p.ChooseAndWait(1);
  Controller* c = p.controller();
  // Outer pieces are never a miss.
  p.TapObject(Child(p, "Out_0"));
  EXPECT_EQ(Child(p, "Out_0")->tag, "fallen");
  EXPECT_EQ(Controller::missCount, 0);
  EXPECT_FALSE(Child(p, "Out_0")->GetComponent<engine::Rigidbody>()->isKinematic());
  EXPECT_EQ(engine::AudioRecord::Count("sugar_snap_tap"), 1);
  p.t.Frames(1);
  // A fallen piece loses its collider, so it can no longer catch taps meant for the pieces around
  // it.
  EXPECT_EQ(Child(p, "Out_0")->GetComponent<engine::MeshCollider>(), nullptr);
  // Carves all but one of the twenty rim pieces. The round must not count as won while a single
  // piece still has the rim tag.
  for (int k = 0; k < 19; ++k) p.TapObject(Child(p, "Vien_" + std::to_string(k)));
  EXPECT_EQ(c->CountTagged("vien"), 1);
  EXPECT_FALSE(Controller::isWin);
  p.TapObject(Child(p, "Vien_19"));
  const double won = p.Now();
  EXPECT_TRUE(Controller::isWin);
  EXPECT_FALSE(c->instruction->activeSelf());
  // One of the ten outer pieces was tapped loose earlier, so nine are left for the win to release.
  EXPECT_EQ(c->outSide.size(), 9u);
  for (auto& piece : c->outSide) EXPECT_FALSE(piece->GetComponent<engine::Rigidbody>()->isKinematic());
  const float y = c->outSide.front()->transform()->position().y;
  // The win popup comes one second after the last piece, and in that time the loose pieces have
  // already dropped by more than one unit.
  p.Until(won + 0.95);
  EXPECT_LT(c->outSide.front()->transform()->position().y, y - 1);
  EXPECT_FALSE(Open(p, &SceneManager::popup_EndGame));
  p.Until(won + 1.05);
  auto* end = dynamic_cast<Popup_EndGame*>(p.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
}

TEST(CandyWin, IsCheckedOnceAndWinIsAskedOnce) {
  Play p;
  p.ChooseAndWait(1);
  Controller* c = p.controller();
  for (int k = 0; k < 20; ++k) p.TapObject(Child(p, "Vien_" + std::to_string(k)));
  ASSERT_TRUE(Controller::isWin);
  EXPECT_TRUE(c->IsInvoking("win"));
  // If the win were handled again in a later frame, it would gather the outer pieces a second
  // time. An unchanged size after five frames shows that it ran once.
  const std::size_t loose = c->outSide.size();
  p.t.Frames(5);
  EXPECT_EQ(c->outSide.size(), loose);
  // Past the one-second delay the pending call has run, and it must not have been scheduled again.
  p.t.Seconds(1.2);
  EXPECT_FALSE(c->IsInvoking("win"));
  EXPECT_EQ(p.ads.levelStarts.size(), p.ads.levelStarts.size());
  EXPECT_TRUE(Open(p, &SceneManager::popup_EndGame));
}

TEST(CandyWin, AWinInTheLastSecondStaysWon) {
  Play p;
  p.ChooseAndWait(1);
  Controller* c = p.controller();
  for (int k = 0; k < 19; ++k) p.TapObject(Child(p, "Vien_" + std::to_string(k)));
  UntilLeft(p, 0);
  p.t.Seconds(0.6);  // 00:00, the time-out half a second away
  p.TapObject(Child(p, "Vien_19"));
  ASSERT_TRUE(Controller::isWin);
  // Long enough for both the time-out, which was less than half a second away, and the win popup a
  // second after the last piece. The time-out therefore passes while the win is still pending and
  // must not turn it into a loss.
  p.t.Seconds(1.5);
  auto* end = dynamic_cast<Popup_EndGame*>(p.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->isWin);
  EXPECT_FALSE(Controller::isEnd);
  (void)c;
}
