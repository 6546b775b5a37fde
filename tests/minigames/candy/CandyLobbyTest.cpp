// The candy scene's helpers: the doll head, the lobby's walker, camera, timer and doorway, the
// direct start with a random candy, the platform switch and the timed loss.
#include <set>

#include "core/helpers/TouchRotateSingle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "meta/Popup_EndGame.h"
#include "minigames/candy/CameraFollow.h"
#include "minigames/candy/CandyKit.h"
#include "minigames/candy/CharMovement.h"
#include "minigames/candy/LoadSceneTimer.h"
#include "minigames/candy/LoadSceneTrigger.h"
#include "minigames/candy/NextScene.h"
#include "minigames/candy/RandomScene.h"
#include "minigames/candy/checkPlatform.h"
#include "minigames/candy/scenes/CandyScene.h"
#include "minigames/candy/tackkeo_tamsa_head.h"

using namespace candytest;

namespace {

// Loads the lobby or the candy scene through Play, finds the scene's own components by object
// name, and drives them by time, by pushed input or by calling their handlers directly. The timer
// and the doorway both replace the lobby with one of six set-ups, so their tests repeat the scene
// over many seeds and collect which ones appear. The walker, camera, direct start and platform
// tests each look at one component and read its effect on the scene. Static values and the build's
// platform are shared between tests, so those that change them put them back.
template <class T>
T* The(const char* object) {
  engine::GameObject* go = engine::GameObject::Find(object);
  return go ? go->GetComponent<T>() : nullptr;
}

// The one set-up shown, or -1 (and a failure) when not exactly one is.
int Shown(const std::array<engine::Ref<engine::GameObject>, 6>& setUps) {
  int shown = -1, count = 0;
  for (int k = 0; k < 6; ++k)
    if (setUps[static_cast<std::size_t>(k)]->activeSelf()) {
      shown = k;
      ++count;
    }
  // Finding none active is a normal answer of -1, which the tests expect before a swap or when
  // none happens. Two or more active at once fail here.
  EXPECT_LE(count, 1);
  return count == 1 ? shown : -1;
}

}  // namespace

TEST(CandyHead, PlaysItsStatesAndTheMonstersStrike) {
  Play p;
  auto* head = candy::tackkeo_tamsa_head::Ins.get();
  ASSERT_NE(head, nullptr);
  head->ShowTamza();
  // The animator enters a requested state during its update, so a frame has to pass before the
  // current state can be read.
  p.t.Frames(1);
  EXPECT_TRUE(head->anim->GetCurrentAnimatorStateInfo(0).IsName("ShowTamza"));
  head->ShowGrumbo();
  p.t.Frames(1);
  EXPECT_TRUE(head->anim->GetCurrentAnimatorStateInfo(0).IsName("ShowGrumbo"));
  head->GrumboAttack();
  p.t.Frames(1);
  // The strike plays on a separate animator, animGrumbo, while the two show states play on the
  // head's own one.
  EXPECT_TRUE(head->animGrumbo->GetCurrentAnimatorStateInfo(0).IsName(candy::tackkeo_tamsa_head::kAttack));
}

TEST(CandyLobby, TheTimerSwapsTheLobbyForOneSetUpAfterThirtySeconds) {
  const struct {
    int level;
    int low, high;
  } table[] = {{0, 0, 2}, {2, 3, 5}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
      Play p(row.level, candy::kLobbyScene);
      // Play has already seeded the generator with 7. Without a new seed after the scene has
      // loaded, each run would pick the same set-up and the final count of three could not be
      // reached.
      engine::Random::Seed(seed);
      auto* timer = The<candy::LoadSceneTimer>("LobbyTimer");
      ASSERT_NE(timer, nullptr);
      p.Until(29.9);
      EXPECT_TRUE(timer->lobby->activeSelf());
      EXPECT_EQ(Shown(timer->candies), -1);
      p.Until(30.1);
      EXPECT_FALSE(timer->lobby->activeSelf());
      const int k = Shown(timer->candies);
      EXPECT_GE(k, row.low);
      EXPECT_LE(k, row.high);
      seen.insert(k);
      p.Until(40);
      EXPECT_EQ(Shown(timer->candies), k) << "one swap only";
    }
    // Requires that each set-up in the range came up at least once over the twelve seeds. Level 0
    // has 0 to 2 and level 2 has 3 to 5, so both rows need 3 different ones.
    EXPECT_EQ(static_cast<int>(seen.size()), row.high - row.low + 1);
  }
}

TEST(CandyLobby, TheDoorwaySwapsTheLobbyByLevelAndNothingForANegativeOne) {
  const struct {
    int level;
    int low, high;
  } table[] = {{0, 0, 5}, {1, 3, 5}, {-1, -1, -1}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.level);
    std::set<int> seen;
    for (unsigned seed = 1; seed <= 30; ++seed) {
      Play p(row.level, candy::kLobbyScene);
      engine::Random::Seed(seed);
      auto* door = The<candy::LoadSceneTrigger>("Door");
      ASSERT_NE(door, nullptr);
      // Called directly without a collider, so no walk to the door is needed. The swap depends on
      // the level alone, not on who enters.
      door->OnTriggerEnter(nullptr);
      EXPECT_EQ(door->lobby->activeSelf(), row.level < 0);
      const int k = Shown(door->candies);
      EXPECT_GE(k, row.low);
      EXPECT_LE(k, row.high);
      seen.insert(k);
    }
    // Level 0 draws from all six here, more than the timer allows, hence the thirty seeds. For
    // level -1 the only answer is -1 itself, and -1 - (-1) + 1 gives the one entry expected.
    EXPECT_EQ(static_cast<int>(seen.size()), row.high - row.low + 1);
  }
}

TEST(CandyLobby, TheWalkerWalksWhileHeldAndKeepsItsVelocityWhenLetGo) {
  Play p(0, candy::kLobbyScene);
  auto* walker = The<candy::CharMovement>("Walker");
  ASSERT_NE(walker, nullptr);
  p.t.Frames(2);
  ASSERT_NE(walker->animator, nullptr);
  // The drag is written straight into the static the walker reads, and the pointer press below
  // only marks the finger as held. It is cleared at the end so later tests do not start with a
  // drag.
  TouchRotateSingle::eulerRotation = engine::Vector3(1, 0, 0);
  engine::Input::PushPointerDown(engine::Vector2(540, 900));
  p.t.Frames(1);
  EXPECT_TRUE(walker->animator->GetBool("isWalking"));
  EXPECT_GT(walker->timeMove, 0);
  const engine::Vector3 v = walker->rigid->velocity();
  EXPECT_NEAR(v.z, walker->moveSpeed / 60.0f, 0.05f) << "forward times the frame time times the speed";
  // The model turns along the drag.
  const engine::Vector3 facing = walker->tran_Rotate->forward();
  EXPECT_NEAR(facing.x, 1, 1e-3f);
  engine::Input::PushPointerUp(engine::Vector2(540, 900));
  p.t.Frames(1);
  EXPECT_FALSE(walker->animator->GetBool("isWalking"));
  // The bound of half the earlier speed leaves room for the body slowing down, but fails if
  // letting go sets the velocity to zero.
  EXPECT_GT(walker->rigid->velocity().z, 0.5f * v.z) << "let go, the body keeps moving";
  TouchRotateSingle::eulerRotation = engine::Vector3::zero;
}

TEST(CandyLobby, TheCameraEasesAfterTheWalker) {
  Play p(0, candy::kLobbyScene);
  auto* follow = engine::Camera::main()->GetComponent<candy::CameraFollow>();
  ASSERT_NE(follow, nullptr);
  follow->player->SetPosition(engine::Vector3(4, 0, 2));
  // Both ends are read before the frame runs, since the expected place is one easing step from
  // here: the share smoothSpeed * 0.02 of the way to the walker plus the offset.
  const engine::Vector3 from = follow->transform()->position();
  const engine::Vector3 want = follow->player->position() + follow->offset;
  p.t.Frames(1, 0.02f);
  const engine::Vector3 expect = engine::Vector3::Lerp(from, want, follow->smoothSpeed * 0.02f);
  EXPECT_NEAR(follow->transform()->position().x, expect.x, 0.02f);
  p.t.Seconds(3);
  EXPECT_NEAR(follow->transform()->position().x, want.x, 0.05f);
}

TEST(CandyLobby, TheDirectStartPlacesACandyButTheControllerWithoutABoxPlacesNone) {
  Play p(0, candy::kLobbyScene);
  auto* check = The<candy::checkPlatform>("CheckPlatform");
  ASSERT_NE(check, nullptr);
  engine::LogCapture log;
  // Activating this object is what starts the direct play. The log capture is already in place, so
  // the warning given during the start is caught.
  check->random->SetActive(true);
  p.t.Frames(3);
  auto* starter = check->random->GetComponent<candy::RandomScene>();
  EXPECT_GE(candy::RandomScene::ran, 0);
  EXPECT_LE(candy::RandomScene::ran, 5);
  engine::GameObject* placed = engine::GameObject::Find("Candy_" + std::to_string(candy::RandomScene::ran));
  ASSERT_NE(placed, nullptr);
  EXPECT_NEAR(placed->transform()->position().y, 245.5f, 1e-3f);
  EXPECT_NEAR(placed->transform()->position().x, 120, 1e-3f);
  EXPECT_TRUE(starter->controller->activeSelf());
  auto* c = starter->controller->GetComponent<Controller>();
  EXPECT_EQ(c->candy.get(), nullptr);
  EXPECT_EQ(c->candyInSide.get(), nullptr);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "no box chosen"));
  p.t.Seconds(2);
  // With no candy there are no rim pieces left to carve, and that must not be taken for a finished
  // rim.
  EXPECT_FALSE(Controller::isWin) << "no candy is no win";
  EXPECT_EQ(p.Shown(&SceneManager::popup_EndGame), nullptr);
}

TEST(CandyLobby, ThePlatformPicksTheLobbyOrTheDirectStart) {
  const struct {
    engine::Platform platform;
    bool lobby, random;
  } table[] = {{engine::Platform::AndroidLike, true, false},
               {engine::Platform::AppleLike, false, true},
               {engine::Platform::Desktop, false, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(static_cast<int>(row.platform));
    Play p(0, candy::kLobbyScene);
    auto* check = The<candy::checkPlatform>("CheckPlatform");
    ASSERT_NE(check, nullptr);
    p.t.Frames(1);  // the lobby's own start is over
    // Both branches are switched off by hand, so whatever is active afterwards was turned on by
    // the second checker and not by the scene's own one.
    check->lobby->SetActive(false);
    check->random->SetActive(false);
    // The platform is global to the build and has to be set before the new checker's first frame.
    // It is reset at the end of the row so other tests see the usual one.
    engine::Build::identity().platform = row.platform;
    engine::GameObject* again = engine::GameObject::Create("Check");
    auto* second = again->AddComponent<candy::checkPlatform>();
    second->lobby = check->lobby;
    second->random = check->random;
    p.t.Frames(1);
    EXPECT_EQ(check->lobby->activeSelf(), row.lobby);
    EXPECT_EQ(check->random->activeSelf(), row.random);
    engine::Build::Reset();
  }
}

TEST(CandyLobby, TheTimedLossComesSevenSecondsAfterItStarts) {
  Play p;
  p.Until(1);
  engine::GameObject* go = engine::GameObject::Create("DeadScene");
  go->AddComponent<candy::NextScene>();
  // The two looks at 6.95 and 7.05 seconds after the object was made enclose the seven-second
  // mark, with room for frame rounding.
  p.Until(1 + 6.95);
  EXPECT_EQ(p.Shown(&SceneManager::popup_EndGame), nullptr);
  p.Until(1 + 7.05);
  auto* end = dynamic_cast<Popup_EndGame*>(p.Shown(&SceneManager::popup_EndGame));
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->isWin);
}
