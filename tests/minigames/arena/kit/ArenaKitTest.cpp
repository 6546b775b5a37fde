// The arena kit on its own, headless: the sound pool, the shuffled spawn map, the drag input,
// the camera poses and the animation table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/save/DataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "minigames/arena/Move_Ani_State.h"
#include "minigames/arena/Move_CameraFollow.h"
#include "minigames/arena/Move_MapConfig.h"
#include "minigames/arena/Move_SoundController.h"
#include "minigames/arena/Move_TouchRotateSingle.h"
#include "support/TestWorld.h"

using namespace arena;
using engine::GameObject;
using engine::Vector3;

namespace {

// Runs each piece of the arena kit alone on bare game objects inside a fresh TestWorld. A test
// adds one component, steps a frame so its start code has run, then drives it through static
// calls, public fields or pushed pointer events, and reads the result from its fields, its
// transform or the engine's audio record. The sound tests share the small helpers here, which
// build a player, wrap a clip and look up what was played. Static values such as the drag's
// eulerRotation outlive a world, so a test that depends on one sets it first.
Move_SoundController* MakeSoundPlayer(const char* name = "SoundController") {
  return GameObject::Create(name)->AddComponent<Move_SoundController>();
}

SoundInfor Sound(const char* clip) {
  SoundInfor s;
  s.Clip = engine::AudioClip::Load(clip);
  return s;
}

// Counts playing and idle sources alike, plus the one for music. A count that stays the same after
// a new effect therefore means an existing source was taken, and a higher count means a component
// was added.
int Sources(Move_SoundController* s) {
  return static_cast<int>(s->gameObject()->GetComponents<engine::AudioSource>().size());
}

// Walks the whole record and lets later matches overwrite earlier ones, so the most recent play
// wins. A clip that never played gives -1, which no expected volume equals.
float LastVolume(const std::string& clip) {
  float v = -1;
  for (const auto& p : engine::AudioRecord::plays())
    if (p.clip == clip) v = p.volume;
  return v;
}

}  // namespace

TEST(ArenaKit, EffectsInOneFrameMakeSourcesThatAreReusedOnceTheyEnd) {
  test::TestWorld t;
  Move_SoundController* s = MakeSoundPlayer();
  t.Frames(1);
  ASSERT_EQ(Move_SoundController::Instance.get(), s);
  ASSERT_EQ(Sources(s), 1) << "the music source";
  const SoundInfor hit = Sound("sword_hit"), whoosh = Sound("throw_whoosh");
  // Both calls fall in one frame, so neither finds an idle source and each adds its own: one music
  // source plus two effects makes three. Spawns holds the sources in use and Pools the idle ones,
  // so the total stays 1 + Spawns + Pools.
  Move_SoundController::PlaySoundEffect(hit);
  Move_SoundController::PlaySoundEffect(whoosh);
  EXPECT_EQ(s->Spawns.size(), 2u);
  EXPECT_TRUE(s->Pools.empty());
  EXPECT_EQ(Sources(s), 3);
  EXPECT_EQ(engine::AudioRecord::Count("sword_hit"), 1);
  EXPECT_EQ(engine::AudioRecord::Count("throw_whoosh"), 1);
  // Waits past the longer of the two clips, with half a second to spare, so that both sources have
  // ended before the next effect asks for one.
  t.Seconds(std::max(hit.Clip->length(), whoosh.Clip->length()) + 0.5);
  // By the end of this call both finished sources have left Spawns and one of them is playing
  // again. That leaves one in Spawns and one in Pools, still three sources in all.
  Move_SoundController::PlaySoundEffect(hit);
  EXPECT_EQ(Sources(s), 3) << "a finished source is reused";
  EXPECT_EQ(s->Spawns.size(), 1u);
  EXPECT_EQ(s->Pools.size(), 1u);
  EXPECT_EQ(engine::AudioRecord::Count("sword_hit"), 2);
  // While it still plays, a new one joins the pool's remaining idle source.
  Move_SoundController::PlaySoundEffect(whoosh);
  EXPECT_EQ(Sources(s), 3);
  EXPECT_EQ(s->Spawns.size(), 2u);
  EXPECT_TRUE(s->Pools.empty());
}

TEST(ArenaKit, SoundsOffPlaysNothingAndLeavesThePoolAlone) {
  test::TestWorld t;
  Move_SoundController* s = MakeSoundPlayer();
  t.Frames(1);
  // Switched off after the start frame, which shows that the flag counts at the moment of each
  // play request and not only at start-up.
  s->OnSound = false;
  Move_SoundController::PlaySoundEffect(Sound("sword_hit"));
  EXPECT_EQ(engine::AudioRecord::Count("sword_hit"), 0);
  EXPECT_TRUE(s->Spawns.empty());
  EXPECT_TRUE(s->Pools.empty());
  EXPECT_EQ(Sources(s), 1);
  // A record without a clip plays nothing either.
  s->OnSound = true;
  Move_SoundController::PlaySoundEffect(SoundInfor{});
  EXPECT_TRUE(s->Spawns.empty());
}

TEST(ArenaKit, VolumesComeFromTheSavedRecordOrEightyWithoutOne) {
  {
    SCOPED_TRACE("opened directly, no save keeper");
    test::TestWorld t;
    // A keeper left over from another test would supply its own volumes, and the default of 0.8
    // would go untested, so its absence is a precondition here.
    ASSERT_FALSE(DataManager::ins);
    Move_SoundController* s = MakeSoundPlayer();
    t.Frames(1);
    EXPECT_FLOAT_EQ(s->BackgroundSound->volume, 0.8f);
    Move_SoundController::PlaySoundEffect(Sound("sword_hit"));
    EXPECT_FLOAT_EQ(LastVolume("sword_hit"), 0.8f);
  }
  {
    SCOPED_TRACE("with the record");
    test::TestWorld t;
    auto* keeper = GameObject::Create("DataManager")->AddComponent<DataManager>();
    // The saved volumes are percentages: 30 becomes 0.3 for effects and 55 becomes 0.55 for music.
    // They are filled in before the player's first frame, because the music source already has its
    // volume when that frame is over.
    keeper->gameSave.volumeSound = 30;
    keeper->gameSave.volumeMusic = 55;
    Move_SoundController* s = MakeSoundPlayer();
    t.Frames(1);
    EXPECT_FLOAT_EQ(s->BackgroundSound->volume, 0.55f);
    SoundInfor loud = Sound("sword_hit");
    loud.Volume = 0.2f;  // carried, not applied
    Move_SoundController::PlaySoundEffect(loud);
    EXPECT_FLOAT_EQ(LastVolume("sword_hit"), 0.3f);
    // The 1 passed here does not show up in the recorded volume, which stays at the saved 0.55.
    // The loop request does reach the source.
    Move_SoundController::PlayBackgroundSound(engine::AudioClip::Load("arena_music"), 1, true);
    EXPECT_FLOAT_EQ(LastVolume("arena_music"), 0.55f);
    EXPECT_TRUE(s->BackgroundSound->loop);
  }
}

TEST(ArenaKit, ASecondSoundPlayerRemovesItself) {
  test::TestWorld t;
  Move_SoundController* first = MakeSoundPlayer("First");
  // Held as a Ref because it turns false once the object is destroyed, which a raw pointer could
  // not show. It points at the game object rather than the component, so the check covers the
  // whole duplicate. The player made first is the one that stays as Instance.
  engine::Ref<GameObject> second = MakeSoundPlayer("Second")->gameObject();
  t.Frames(1);
  EXPECT_EQ(Move_SoundController::Instance.get(), first);
  EXPECT_FALSE(second);
}

TEST(ArenaKit, StoppingEffectsReturnsEverySourceToThePoolAndSilencesTheMusic) {
  test::TestWorld t;
  Move_SoundController* s = MakeSoundPlayer();
  t.Frames(1);
  Move_SoundController::PlayBackgroundSound(engine::AudioClip::Load("arena_music"), 1, true);
  // Three effects in one frame need three separate sources, so StopAll has more than one to move
  // from Spawns to Pools.
  for (const char* clip : {"a_hit", "b_hit", "c_hit"}) Move_SoundController::PlaySoundEffect(Sound(clip));
  ASSERT_EQ(s->Spawns.size(), 3u);
  Move_SoundController::StopAll();
  EXPECT_TRUE(s->Spawns.empty());
  EXPECT_EQ(s->Pools.size(), 3u);
  for (auto& p : s->Pools) EXPECT_FALSE(p->isPlaying());
  // Music is silenced through its volume and not by stopping it, so the track keeps its place
  // while effects are really stopped.
  EXPECT_FLOAT_EQ(s->BackgroundSound->volume, 0);
  EXPECT_TRUE(s->BackgroundSound->isPlaying()) << "the music runs on, silent";
  // A call without a clip lifts the muted volume to 1. That differs from the 0.8 a player starts
  // with when there is no saved record.
  Move_SoundController::PlayBackgroundSound(nullptr, true);
  EXPECT_FLOAT_EQ(s->BackgroundSound->volume, 1);
}

TEST(ArenaKit, LoopsReuseAStoppedSourceAndHandOutIds) {
  test::TestWorld t;
  Move_SoundController* s = MakeSoundPlayer();
  t.Frames(1);
  const int a = Move_SoundController::PlayLoopSound(Sound("engine_hum"));
  const int b = Move_SoundController::PlayLoopSound(Sound("wind_loop"));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // The id is the loop's index in LoopSound. Stopping 0 frees that slot, and 7 lies past the two
  // entries and must change nothing. The next loop therefore gets id 0 again, the list stays at
  // two entries, and entry 1 goes on looping.
  Move_SoundController::StopLoopSound(a);
  Move_SoundController::StopLoopSound(7);  // no such loop
  EXPECT_EQ(Move_SoundController::PlayLoopSound(Sound("rain_loop")), 0);
  EXPECT_EQ(s->LoopSound.size(), 2u);
  EXPECT_TRUE(s->LoopSound[1]->loop);
}

TEST(ArenaKit, EachNodeStandsOnceInItsShuffledList) {
  test::TestWorld t;
  // A fixed seed makes the shuffle the same on every run, which the last check needs: a random
  // order could by chance equal the original one.
  engine::Random::Seed(11);
  GameObject* map = GameObject::Create("Map");
  // The map stays inactive while its parents and nodes are put in place. The component builds its
  // lists when the map is activated below, so adding it to an active map would run it with empty
  // node fields.
  map->SetActive(false);
  auto* config = map->AddComponent<Move_MapConfig>();
  // Three sizes, down to a single node, where a shuffle has nothing to swap but the list must
  // still hold that node.
  const int counts[] = {19, 6, 1};
  std::vector<std::set<engine::Transform*>> made(3);
  engine::Ref<engine::Transform>* parents[] = {&config->Node_Start, &config->Node_AI, &config->Node_Player};
  for (int k = 0; k < 3; ++k) {
    GameObject* parent = GameObject::Create("Nodes" + std::to_string(k), map->transform());
    *parents[k] = parent->transform();
    for (int i = 0; i < counts[k]; ++i)
      made[static_cast<std::size_t>(k)].insert(GameObject::Create("Node" + std::to_string(i), parent->transform())->transform());
  }
  map->SetActive(true);
  ASSERT_EQ(Move_MapConfig::Ins.get(), config);
  const std::vector<engine::Ref<engine::Transform>>* lists[] = {&config->List_Start, &config->List_AI,
                                                               &config->List_PlayerStart};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const auto& list = *lists[k];
    ASSERT_EQ(list.size(), static_cast<std::size_t>(counts[k]));
    // The set drops repeats, so together with the size check it proves that each node stands in
    // the list exactly once. If one of 19 nodes came twice, the list could still have 19 entries
    // but the set would have at most 18 and differ from the nodes made.
    std::set<engine::Transform*> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
      seen.insert(list[i].get());
      EXPECT_EQ(list[i].get(), (*parents[k])->GetChild(static_cast<int>(i))) << "the list keeps the children's new order";
    }
    EXPECT_EQ(seen, made[static_cast<std::size_t>(k)]);
  }
  bool moved = false;
  // Nodes were named by their creation index, so one name that does not match its place is enough
  // to show that the order changed.
  for (std::size_t i = 0; i < config->List_Start.size(); ++i)
    moved |= config->List_Start[i]->name() != "Node" + std::to_string(i);
  EXPECT_TRUE(moved) << "nineteen nodes come out in another order";
}

TEST(ArenaKit, TheDragIsMeasuredFromEachNewPressAndKeptAfterRelease) {
  using engine::Input;
  const struct {
    const char* name;
    float dt;  // 1/60 has one fixed step a frame; 1/200 has frames with none; 1/25 frames with two
  } table[] = {{"one step a frame", 1.0f / 60}, {"frames with no step", 1.0f / 200}, {"frames with two steps", 1.0f / 25}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TestWorld t;
    // The rotation is static and keeps the value of the previous row or test, so it is cleared
    // before each run.
    Move_TouchRotateSingle::eulerRotation = Vector3::zero;
    auto* drag = GameObject::Create("Input")->AddComponent<Move_TouchRotateSingle>();
    // Long enough for a physics step to see each change.
    auto Wait = [&] { t.Seconds(0.05, row.dt); };
    Wait();
    Input::PushPointerDown({500, 900});
    Wait();
    Input::PushPointerMove({560, 980});
    Wait();
    EXPECT_TRUE(drag->dragging);
    // The drag is the pointer's distance from the press point: 560 - 500 = 60 goes to x and 980 -
    // 900 = 80 goes to z, while y stays 0.
    EXPECT_EQ(Move_TouchRotateSingle::eulerRotation, Vector3(60, 0, 80));
    Input::PushPointerUp({560, 980});
    Wait();
    EXPECT_FALSE(drag->dragging);
    EXPECT_EQ(Move_TouchRotateSingle::eulerRotation, Vector3(60, 0, 80)) << "kept after release";
    Input::PushPointerDown({100, 100});
    Wait();
    EXPECT_EQ(Move_TouchRotateSingle::eulerRotation, Vector3::zero) << "a new press starts from its own point";
    Input::PushPointerMove({90, 130});
    Wait();
    // Measured from the second press at (100, 100), this gives 90 - 100 = -10 and 130 - 100 = 30.
    // A start point left from the first press would give (-410, -770) instead. The direction field
    // holds the same two numbers without the empty middle axis.
    EXPECT_EQ(Move_TouchRotateSingle::eulerRotation, Vector3(-10, 0, 30));
    EXPECT_EQ(drag->direction, engine::Vector2(-10, 30));
    Input::PushPointerUp({90, 130});
    Wait();
  }
}

TEST(ArenaKit, CameraStatesGlideToTheirPosesInItsTime) {
  const struct {
    int state;
    bool moves;
    Vector3 pos, rot;
  } table[] = {
      {0, false, {0, 10, -8}, {50, 0, 0}},  // already there: the scene's own pose stays
      {1, true, {0, 14, -10}, {60, 0, 0}},
      {2, true, {2, 4, -5}, {20, 30, 0}},
      {3, false, {0, 10, -8}, {50, 0, 0}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.state);
    test::TestWorld t;
    GameObject* cam = GameObject::Create("Camera");
    auto* follow = cam->AddComponent<Move_CameraFollow>();
    ASSERT_EQ(Move_CameraFollow::Ins.get(), follow);
    // The first pose differs from where the camera is placed below. Row 0 can then tell staying at
    // (0, 10, -8) from gliding to (0, 3, -4).
    follow->Pos1 = {0, 3, -4};
    follow->Rot1 = {10, 0, 0};
    follow->Pos2 = {0, 14, -10};
    follow->Rot2 = {60, 0, 0};
    follow->Pos3 = {2, 4, -5};
    follow->Rot3 = {20, 30, 0};
    cam->transform()->SetLocalPosition({0, 10, -8});
    cam->transform()->SetLocalEulerAngles({50, 0, 0});
    t.Frames(1);
    // Set after the first frame, so the component has started in state 0 and sees a change. Row 0
    // makes no change and so starts no glide.
    follow->state = row.state;
    t.Seconds(0.5);
    const Vector3 half = cam->transform()->localPosition();
    if (row.moves) {
      EXPECT_GT(Vector3::Distance(half, row.pos), 0.01f) << "still on its way at 0.5 s";
    }
    // Together with the half second above this makes 1.05 s. The pose is still off target at 0.5 s
    // and reached by now, which puts the glide at about one second.
    t.Seconds(0.55);
    EXPECT_LT(Vector3::Distance(cam->transform()->localPosition(), row.pos), 1e-3f);
    const Vector3 e = cam->transform()->localEulerAngles();
    EXPECT_NEAR(e.x, row.rot.x, 0.05f);
    EXPECT_NEAR(e.y, row.rot.y, 0.05f);
    // State 3 has no pose, so it is not taken over as the current state and oldState remains 0.
    EXPECT_EQ(follow->oldState, row.state == 3 ? 0 : row.state);
  }
}

TEST(ArenaKit, BackToStateZeroGlidesToTheFirstPose) {
  test::TestWorld t;
  GameObject* cam = GameObject::Create("Camera");
  auto* follow = cam->AddComponent<Move_CameraFollow>();
  follow->Pos1 = {0, 3, -4};
  follow->Rot1 = {10, 0, 0};
  follow->Pos2 = {0, 14, -10};
  follow->Rot2 = {60, 0, 0};
  t.Frames(1);
  // The camera has to leave state 0 first, because only a change of state starts a glide. The 1.1
  // s that follow let this first glide finish, so the second one starts from a resting pose.
  follow->state = 1;
  t.Seconds(1.1);
  follow->state = 0;
  t.Seconds(0.5);
  EXPECT_GT(Vector3::Distance(cam->transform()->localPosition(), follow->Pos1), 0.01f);
  t.Seconds(0.55);
  EXPECT_LT(Vector3::Distance(cam->transform()->localPosition(), follow->Pos1), 1e-3f);
  EXPECT_NEAR(cam->transform()->localEulerAngles().x, 10, 0.05f);
  EXPECT_EQ(follow->oldState, 0);
}

TEST(ArenaKit, ANewPoseTakesOverFromOneStillGliding) {
  test::TestWorld t;
  GameObject* cam = GameObject::Create("Camera");
  auto* follow = cam->AddComponent<Move_CameraFollow>();
  // The two targets lie on different axes. If the first glide went on after the switch, its pull
  // would show up as height, and the final distance to (10, 0, 0) would be too large.
  follow->Pos2 = {0, 20, 0};
  follow->Pos3 = {10, 0, 0};
  t.Frames(1);
  follow->state = 1;
  t.Seconds(0.4);
  follow->state = 2;
  t.Seconds(1.1);
  EXPECT_LT(Vector3::Distance(cam->transform()->localPosition(), Vector3(10, 0, 0)), 1e-3f);
}

TEST(ArenaKit, TheAnimationTableSetsTheBoolsOfEachState) {
  using S = Move_Ani_State;
  const char* all[] = {"IsIdle", "IsDead", "IsAttack", "IsWin", "IsDance", "IsUlti"};
  // A bool named in neither set must keep whatever value it had. Run, for example, leaves IsDance
  // alone. A row with both sets empty stands for a state the table does not know.
  const struct {
    S state;
    std::set<std::string> on, off;
  } table[] = {
      {S::Idle, {"IsIdle"}, {"IsDead", "IsAttack", "IsWin", "IsDance"}},
      {S::Run, {}, {"IsIdle", "IsDead", "IsAttack", "IsWin"}},
      {S::Attack, {"IsAttack"}, {"IsUlti", "IsDead", "IsWin"}},
      {S::Dance, {"IsIdle", "IsDance"}, {"IsDead", "IsAttack", "IsWin"}},
      {S::Dead, {"IsDead"}, {}},
      {S::Win, {"IsWin"}, {"IsDead"}},
      {S::Ulti, {"IsAttack", "IsUlti"}, {"IsDead", "IsWin"}},
      {S::Walk, {}, {}},
      {S::Attack_Zombie, {}, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(ToString(row.state)));
    // Both starting values are needed: from false only the bools switched on can be seen to
    // change, and from true only those switched off. An untouched bool must come out as it went in
    // either way.
    for (bool start : {false, true}) {
      test::TestWorld t;
      auto* anim = GameObject::Create("Fighter")->AddComponent<engine::Animator>();
      anim->SetController(engine::Humanoid::BoolController({"IsDead", "IsWin", "IsAttack", "IsUlti", "IsDance", "IsIdle"}, "Run"));
      for (const char* p : all) anim->SetBool(p, start);
      int errors = 0;
      std::string text;
      // The sink writes to local variables by reference, so it has to be removed before they go
      // out of scope at the end of this pass.
      const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) {
          ++errors;
          text = e.text;
        }
      });
      // The last applied state is passed in and updated by the call. It starts as None so the
      // first call always has work to do, and the second call finds its own state there and
      // returns false.
      S applied = S::None;
      EXPECT_TRUE(ReloadAnimation(anim, row.state, applied));
      EXPECT_EQ(applied, row.state);
      EXPECT_FALSE(ReloadAnimation(anim, row.state, applied)) << "the same state again sets nothing";
      engine::Log::RemoveSink(sink);
      for (const char* p : all) {
        bool want = start;
        if (row.on.count(p)) want = true;
        if (row.off.count(p)) want = false;
        EXPECT_EQ(anim->GetBool(p), want) << p;
      }
      // An unknown state still counts as applied and returns true, but it changes no bool and logs
      // exactly one error that ends in the state's name.
      const bool known = !row.on.empty() || !row.off.empty();
      EXPECT_EQ(errors, known ? 0 : 1);
      if (!known) {
        EXPECT_EQ(text, "Lỗi animationState Player" + std::string(ToString(row.state)));
      }
    }
  }
  EXPECT_EQ(ToString(S::Attack_IdleAfterAttack), "Attack_IdleAfterAttack");
  // Pins the enum's numeric value, so inserting or reordering entries before it makes this fail.
  EXPECT_EQ(static_cast<int>(S::Attack_Zombie), 22);
}
