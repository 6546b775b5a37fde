// Every kind of callback the engine runs, throwing: the throw is logged, whatever else was
// due in the same pass still runs, and the frames go on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Humanoid.h"
#include "engine/anim/PropertyClip.h"
#include "engine/anim/Ragdoll.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiEvent.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Every case runs this many frames, so whatever a case waits for must fall due inside them. The
// latest is the second clip event of AnimationEventKind, at 0.35 s.
constexpr int kFrames = 40;

struct Heartbeat : Behaviour {
  int updates = 0;
  int lates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};

// A std::exception or, as game code may, something that is not one.
void Throw(bool standard) {
  // The int cannot be caught as a std::exception, so a handler for that type alone would let it
  // through. It also carries no message to log.
  if (standard) throw std::runtime_error("boom");
  throw 7;
}

// The arranging function reads `standard` and fills in `restRan`; the test calls `restRan` once,
// after the last frame.
struct Stage {
  bool standard = true;
  std::function<bool()> restRan;  // what was due beside the throwing callback ran
};

// Runs `f` from an Update at the second frame: the callback kinds game code fires itself.
struct Later : Behaviour {
  std::function<void()> f;
  int frame = 0;
  void Update() override {
    // The count goes up before the call and matches 2 only once, so `f` runs a single time even if
    // it throws. An empty `f` is skipped, since calling one would throw by itself.
    if (++frame == 2 && f) f();
  }
};
void AtSecondFrame(std::function<void()> f) {
  auto* go = GameObject::Create("Later");
  DontDestroyOnLoad(go);  // outlives a scene load in the first frame
  go->AddComponent<Later>()->f = std::move(f);
}

// Shows whether an object made around a throwing build was still woken.
struct Awoken : Behaviour {
  bool awoken = false;
  void Awake() override { awoken = true; }
};

struct Throwing : Behaviour {
  bool standard = true;
  void Update() override { Throw(standard); }
};

struct StopThrower : Behaviour {
  bool standard = true;
  void OnParticleSystemStopped() override { Throw(standard); }
};
struct StopCounter : Behaviour {
  int stops = 0;
  void OnParticleSystemStopped() override { ++stops; }
};

struct HitThrower : Behaviour {
  bool standard = true;
  void OnCollisionEnter(const Collision&) override { Throw(standard); }
};
struct HitCounter : Behaviour {
  int hits = 0;
  void OnCollisionEnter(const Collision&) override { ++hits; }
};

// The handler interface is a second base, so the click reaches the component through the interface
// type and not through Behaviour.
struct ClickThrower : Behaviour, ui::IPointerClickHandler {
  bool standard = true;
  void OnPointerClick(ui::PointerEventData&) override { Throw(standard); }
};
struct ClickCounter : Behaviour, ui::IPointerClickHandler {
  int clicks = 0;
  void OnPointerClick(ui::PointerEventData&) override { ++clicks; }
};

// Has no methods of its own. It is a behaviour on which the cases hang named methods, routines and
// repeating invokes.
struct RoutineHost : Behaviour {};

void UpdateKind(Stage& s) {
  auto* go = GameObject::Create("Thrower");
  go->AddComponent<Throwing>()->standard = s.standard;
  auto* beside = go->AddComponent<Heartbeat>();
  // The counter sits on the same object, after the thrower, and must have all 40 updates: one
  // missing would mean that a throw cut the walk short.
  s.restRan = [beside] { return beside->updates == kFrames; };
}

void AnimationEventKind(Stage& s) {
  auto clip = std::make_shared<PropertyClip>("clip", 0.25f, true);
  clip->AddEvent(0.1f, "Hit");
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddLayer("Base").AddState("S", clip);
  auto* go = GameObject::Create("Rig");
  // Callbacks take a copy of the flag and not a reference to `s`: the test's Stage is destroyed
  // before its world, which may hold the callback longer. The counters are shared pointers for a
  // like reason, as the callback and `restRan` both need them after this function returns.
  bool standard = s.standard;
  go->AddComponent<RoutineHost>()->Method("Hit", [standard] { Throw(standard); });
  auto counter = std::make_shared<int>(0);
  go->AddComponent<RoutineHost>()->Method("Hit", [counter] { ++*counter; });
  go->AddComponent<Animator>()->SetController(ctrl);
  // The clip is 0.25 s long with one event at 0.1 s, so a count of 2 needs the event at 0.1 s and
  // again at 0.35 s. The throwing method must stop neither the other listener nor the next round.
  s.restRan = [counter] { return *counter >= 2; };
}

void AnimatedSetterKind(Stage& s) {
  auto clip = std::make_shared<PropertyClip>("clip", 0.5f, true);
  bool standard = s.standard;
  // The setter throws whenever the clip writes its value, so the event at 0.1 s has to get past
  // throws from the same clip.
  clip->Float(AnimationCurve::Linear(0, 0, 0.5f, 1), [standard](GameObject*, float) { Throw(standard); });
  clip->AddEvent(0.1f, "Hit");
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->AddLayer("Base").AddState("S", clip);
  auto* go = GameObject::Create("Rig");
  auto counter = std::make_shared<int>(0);
  go->AddComponent<RoutineHost>()->Method("Hit", [counter] { ++*counter; });
  go->AddComponent<Animator>()->SetController(ctrl);
  s.restRan = [counter] { return *counter >= 1; };  // the clip's events still fire
}

void ParticleStopKind(Stage& s) {
  auto* go = GameObject::Create("Fx");
  auto* ps = go->AddComponent<ParticleSystem>();
  // Play is called by hand at the end, once the settings and both listeners are in place.
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 0.1f;
  ps->rateOverTime = 0;
  ps->startLifetime = 0.1f;
  ps->bursts = {{0, 3}};
  ps->stopAction = ParticleStopAction::Callback;
  go->AddComponent<StopThrower>()->standard = s.standard;
  auto* counter = go->AddComponent<StopCounter>();
  ps->Play();
  // Without a rate or a loop the burst is all it emits. Duration and lifetime are 0.1 s each, so
  // the system runs dry early in the run and must report its stop exactly once.
  s.restRan = [counter] { return counter->stops == 1; };
}

void TweenSetterKind(Stage& s) {
  auto done = std::make_shared<bool>(false);
  bool standard = s.standard;
  // The setter fails at each step, yet the tween has to keep its time and complete after 0.2 s.
  Tweens::To<float>([] { return 0.0f; }, [standard](const float&) { Throw(standard); }, 1.0f, 0.2f)
      ->OnComplete([done] { *done = true; });
  s.restRan = [done] { return *done; };
}

void TweenGetterKind(Stage& s) {
  // The start of -1 differs from the end value 1, so a setter that is never called fails the
  // check.
  auto last = std::make_shared<float>(-1.0f);
  bool standard = s.standard;
  // The return is never reached, because Throw always throws; it only gives the lambda a value to
  // return.
  Tweens::To<float>([standard]() -> float { Throw(standard); return 0; }, [last](const float& v) { *last = v; },
                    1.0f, 0.2f);
  s.restRan = [last] { return *last == 1.0f; };  // runs from the default start to its end
}

void TweenCallbackKind(Stage& s) {
  bool standard = s.standard;
  // Both tweens last 0.1 s and so end in the same pass. The one made first throws from its
  // completion, and the second must still get its own.
  Tweens::Float(0, 1, 0.1f, [](float) {})->OnComplete([standard] { Throw(standard); });
  auto done = std::make_shared<bool>(false);
  Tweens::Float(0, 1, 0.1f, [](float) {})->OnComplete([done] { *done = true; });
  s.restRan = [done] { return *done; };
}

void RagdollHitKind(Stage& s) {
  Humanoid* h = Humanoid::Build(nullptr);
  bool standard = s.standard;
  auto heard = std::make_shared<int>(0);
  // The thrower is put in the list ahead of the counter, so a loop over the listeners that ended
  // at the throw would leave `heard` at 0.
  h->ragdoll()->onHit.push_back([standard] { Throw(standard); });
  h->ragdoll()->onHit.push_back([heard] { ++*heard; });
  // The Ref reads empty once the humanoid is destroyed, so the delayed call checks it before use.
  // The inner `h` is a new variable, not the pointer above.
  Ref<Humanoid> ref(h);
  AtSecondFrame([ref] {
    if (Humanoid* h = ref.get())
      h->ragdoll()->StartRagdoll(h->skeleton()->GetBone(HumanBone::Head), {0, 0, -1}, ForceMode::Impulse);
  });
  s.restRan = [heard] { return *heard == 1; };
}

void RagdollBlendEndKind(Stage& s) {
  Humanoid* h = Humanoid::Build(nullptr);
  bool standard = s.standard;
  auto heard = std::make_shared<int>(0);
  h->ragdoll()->onBlendEnd.push_back([standard] { Throw(standard); });
  h->ragdoll()->onBlendEnd.push_back([heard] { ++*heard; });
  Ref<Humanoid> ref(h);
  AtSecondFrame([ref] {
    if (Humanoid* h = ref.get()) {
      // The ragdoll is started first so that there is something to blend back from; the blend of 0
      // lets its end come within the run.
      h->ragdoll()->StartRagdoll(h->skeleton()->GetBone(HumanBone::Head), {0, 0, -1}, ForceMode::Impulse);
      h->ragdoll()->BlendToAnimation(0);
    }
  });
  s.restRan = [heard] { return *heard == 1; };
}

// Adds one each time it is resumed and never returns, so the count shows for how many frames the
// routines were still being run.
Routine Counting(std::shared_ptr<int> n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

void WaitConditionKind(Stage& s) {
  auto* host = GameObject::Create("Host")->AddComponent<RoutineHost>();
  bool standard = s.standard;
  auto resumed = std::make_shared<bool>(false);
  // The lambda captures nothing and takes its values as parameters, because a coroutine copies its
  // parameters into its own frame. Captures would live in the temporary lambda, which is gone
  // after this statement while the routine is still waiting.
  host->StartRoutine([](bool standard, std::shared_ptr<bool> resumed) -> Routine {
    co_await WaitUntil([standard] {
      Throw(standard);
      return true;
    });
    *resumed = true;
  }(standard, resumed));
  auto n = std::make_shared<int>(0);
  host->StartRoutine(Counting(n));
  // A condition that throws must not count as met, so the waiting routine never gets past its
  // await. The other routine on the same host must reach at least 39, which leaves room for one
  // frame's difference at the start.
  s.restRan = [resumed, n] { return !*resumed && *n > kFrames - 2; };
}

void RoutineBodyKind(Stage& s) {
  auto* host = GameObject::Create("Host")->AddComponent<RoutineHost>();
  host->StartRoutine([](bool standard) -> Routine {
    // Waiting a frame first makes the throw come when the routine is resumed, not inside
    // StartRoutine.
    co_await NextFrame();
    Throw(standard);
  }(s.standard));
  auto n = std::make_shared<int>(0);
  host->StartRoutine(Counting(n));
  s.restRan = [n] { return *n > kFrames - 2; };
}

void InvokeKind(Stage& s) {
  auto* host = GameObject::Create("Host")->AddComponent<RoutineHost>();
  bool standard = s.standard;
  auto n = std::make_shared<int>(0);
  host->Method("Boom", [standard] { Throw(standard); });
  host->Method("Count", [n] { ++*n; });
  // Both methods fall due at the same moments, with the throwing one asked for first. The fifth
  // Count is due at 0.25 s.
  host->InvokeRepeating("Boom", 0.05f, 0.05f);
  host->InvokeRepeating("Count", 0.05f, 0.05f);
  s.restRan = [n] { return *n >= 5; };
}

// A build that throws with a batch of its own still open, as a nested builder would.
GameObject* ThrowingBuild(bool standard, const char* name) {
  World::current()->BeginBatch();
  // The object is made before the throw, so the cases can check that what a failed build left
  // behind is still woken. The batch opened above is never ended here; whoever ran the build has
  // to close it.
  GameObject::Create(name)->AddComponent<Awoken>();
  Throw(standard);
  return nullptr;
}

// False also when no active object has the name. The names passed in belong to objects made with
// an Awoken, so the component is not checked for null.
bool Woke(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go && go->GetComponent<Awoken>()->awoken;
}

void SceneBuildKind(Stage& s) {
  bool standard = s.standard;
  SceneRegistry::Register("ThrowingScene", 90, [standard] { ThrowingBuild(standard, "MadeByScene"); });
  World::current()->LoadSceneAsync("ThrowingScene");
  // The callback fills the Ref in at the second frame, after this function has returned, so it is
  // shared with `restRan`.
  auto after = std::make_shared<Ref<Awoken>>();
  AtSecondFrame([after] { *after = GameObject::Create("MadeAfter")->AddComponent<Awoken>(); });
  s.restRan = [after] {
    return Woke("MadeByScene") && *after && (*after)->awoken && !World::current()->inBatch();
  };
}

void InstantiateKind(Stage& s) {
  bool standard = s.standard;
  Prefab prefab("Throwing", [standard] { return ThrowingBuild(standard, "MadeByPrefab"); });
  auto after = std::make_shared<Ref<Awoken>>();
  AtSecondFrame([prefab, after] {
    // The build throws inside this call, and the next line runs only if Instantiate lets nothing
    // out. Otherwise `after` stays empty and the check fails. The prefab is captured by copy, as
    // the local one is gone by the second frame.
    Instantiate(prefab);
    *after = GameObject::Create("MadeAfter")->AddComponent<Awoken>();
  });
  s.restRan = [after] {
    return Woke("MadeByPrefab") && *after && (*after)->awoken && !World::current()->inBatch();
  };
}

void SceneLoadedListenerKind(Stage& s) {
  SceneRegistry::Register("QuietScene", 91, [] {});
  bool standard = s.standard;
  auto heard = std::make_shared<int>(0);
  // The scene itself builds nothing and does not throw, so the error in the log can come only from
  // this listener.
  World::current()->onSceneLoaded.push_back([standard](const std::string&) { Throw(standard); });
  World::current()->onSceneLoaded.push_back([heard](const std::string&) { ++*heard; });
  World::current()->LoadSceneAsync("QuietScene");
  s.restRan = [heard] { return *heard == 1; };
}

void InterfaceListenerKind(Stage& s) {
  auto event = std::make_shared<ui::UiEvent<>>();
  bool standard = s.standard;
  auto heard = std::make_shared<int>(0);
  event->AddListener([standard] { Throw(standard); });
  event->AddListener([heard] { ++*heard; });
  // The callback shares ownership of the event, which would otherwise end with this function, a
  // frame before it is invoked.
  AtSecondFrame([event] { event->Invoke(); });
  s.restRan = [heard] { return *heard == 1; };
}

void PointerHandlerKind(Stage& s) {
  auto* go = GameObject::Create("Button");
  go->AddComponent<ClickThrower>()->standard = s.standard;
  Ref<ClickCounter> counter = go->AddComponent<ClickCounter>();
  Ref<GameObject> target = go;
  AtSecondFrame([target] {
    ui::PointerEventData e;
    // Calls the handlers directly, so the case needs no pointer input or hit test. One Execute
    // must reach both handlers on the object.
    ui::Execute<ui::IPointerClickHandler>(target.get(), [&](ui::IPointerClickHandler* h) { h->OnPointerClick(e); });
  });
  s.restRan = [counter] { return counter && counter->clicks == 1; };
}

void ContactKind(Stage& s) {
  auto* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
  auto* ball = GameObject::Create("Ball");
  // The top of the floor is at -0.5 + 0.5 = 0 and the bottom of the ball at 0.6 - 0.5 = 0.1, so
  // the ball starts clear and falls into the contact during the run.
  ball->transform()->SetPosition({0, 0.6f, 0});
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<HitThrower>()->standard = s.standard;
  auto* counter = ball->AddComponent<HitCounter>();
  auto* floorCounter = floor->AddComponent<HitCounter>();
  // Checks both sides of the contact: the counter beside the thrower and the one on the floor must
  // each hear the enter once.
  s.restRan = [counter, floorCounter] { return counter->hits == 1 && floorCounter->hits == 1; };
}

struct Kind {
  const char* name;
  void (*arrange)(Stage&);
};

// A new kind of callback needs an arranging function and a row here. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
const Kind kKinds[] = {
    {"Update", UpdateKind},
    {"AnimationEvent", AnimationEventKind},
    {"AnimatedSetter", AnimatedSetterKind},
    {"ParticleSystemStopped", ParticleStopKind},
    {"TweenSetter", TweenSetterKind},
    {"TweenGetter", TweenGetterKind},
    {"TweenCallback", TweenCallbackKind},
    {"RagdollHitListener", RagdollHitKind},
    {"RagdollBlendEndListener", RagdollBlendEndKind},
    {"WaitCondition", WaitConditionKind},
    {"RoutineBody", RoutineBodyKind},
    {"Invoke", InvokeKind},
    {"SceneBuild", SceneBuildKind},
    {"Instantiate", InstantiateKind},
    {"SceneLoadedListener", SceneLoadedListenerKind},
    {"InterfaceListener", InterfaceListenerKind},
    {"PointerHandler", PointerHandlerKind},
    {"ContactCallback", ContactKind},
};

class ThrowingCallback : public ::testing::TestWithParam<std::tuple<Kind, bool>> {};

// The world is declared first and so outlives the log capture and the Stage. The case is arranged
// between two heartbeats, run for all its frames, and only then judged.
TEST_P(ThrowingCallback, IsLoggedTheRestRunsAndTheFramesGoOn) {
  const auto& [kind, standard] = GetParam();
  test::TestWorld t;
  LogCapture log;
  // Kept across scene loads, because the scene cases would otherwise destroy the heartbeats with
  // the old scene.
  auto keep = [](GameObject* go) {
    DontDestroyOnLoad(go);
    return go->AddComponent<Heartbeat>();
  };
  Heartbeat* before = keep(GameObject::Create("Before"));
  Stage s;
  s.standard = standard;
  kind.arrange(s);
  // Made after the objects the case arranges, as `before` was made ahead of them. Updates run in
  // creation order, so a walk broken off by a throw would show here.
  Heartbeat* after = keep(GameObject::Create("After"));

  t.Frames(kFrames);

  EXPECT_EQ(before->updates, kFrames);
  EXPECT_EQ(before->lates, kFrames);
  EXPECT_EQ(after->updates, kFrames);
  EXPECT_EQ(after->lates, kFrames);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "Exception in"));
  // Only the std::exception has a text to look for.
  if (standard) EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "boom"));
  // Stops here if a case forgot to set its check, as calling an empty function would throw.
  ASSERT_TRUE(s.restRan);
  EXPECT_TRUE(s.restRan());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThrowingCallback,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<Kind, bool>>& info) {
                           // Gives names such as TweenSetter_StdException and
                           // TweenSetter_OtherThrow, one pair for each row of the table.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_StdException" : "_OtherThrow");
                         });

}  // namespace
