/*
 * Holds the game objects and systems of a world and drives them frame by frame. Step carries out a
 * pending scene load, advances the clocks, runs starts, fixed steps, updates, tweens, animation
 * and rendering, and ends with the destructions that Destroy queued. While a batch is open, Awake
 * and OnEnable of new objects wait for EndBatch. Hooks may destroy objects, so many lists are
 * copied as handles, which read null once their object is gone, and the hook lists get null holes
 * that Compact closes later.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Trace.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {
namespace {

World* currentWorld = nullptr;
// Made on first use, so a World built during static initialisation finds the list ready.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// Depth first, parents before their children. DestroyNow relies on this: it walks the list
// forwards for the hooks and backwards to free.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}

}  // namespace

// ---- world ----

World::World() : input_(std::make_unique<InputState>()), previous_(currentWorld) {
  currentWorld = this;
  LiveWorlds().push_back(this);
}

World::~World() {
  // A world ended by a throw on its way out of the program still lets its components save.
  if (std::uncaught_exceptions() > 0 && !quitRequested) SendApplicationQuit();
  // The objects go first: their OnDestroy may still talk to the systems.
  // Handles: an OnDestroy may take another root with it.
  std::vector<std::shared_ptr<Object*>> roots;
  for (GameObject* go : roots_.items()) roots.push_back(go->handle());
  for (auto& h : roots)
    if (auto* go = static_cast<GameObject*>(*h)) DestroyNow(go);
  objects_.clear();
  routines_.clear();
  // The lists of plain system pointers are emptied before systems_ frees what they point to.
  orderedSystems_.clear();
  newSystems_.clear();
  for (auto& list : phaseSystems_) list.clear();
  systems_.clear();
  // Worlds may end in any order: whoever was made on top of this one falls back to what
  // this one fell back to, and the current world only changes when it is this one.
  std::erase(LiveWorlds(), this);
  // With A, B and C made in that order, ending B first makes C fall back to A.
  for (World* w : LiveWorlds())
    if (w->previous_ == this) w->previous_ = previous_;
  if (currentWorld == this) currentWorld = previous_;
}

World* World::current() { return currentWorld; }

// Systems may be made in the middle of a phase (the first tween started by a tap): the phases
// walk a copy of the list, and a new system joins from the next phase.
void World::AddSystem(std::type_index type, std::unique_ptr<System> s, unsigned phases) {
  System* raw = s.get();
  systems_[type] = std::move(s);
  // A system made in the middle of a phase joins the order at the next phase, so that no
  // walk over the list is disturbed.
  newSystems_.push_back({raw, phases});
}

// The stable sort keeps systems with equal order() in the order they were added. Each phase then
// gets its own list from the bit mask: phases 5, binary 101, puts a system in the lists of phases
// 0 and 2.
void World::MergeNewSystems() {
  orderedSystems_.insert(orderedSystems_.end(), newSystems_.begin(), newSystems_.end());
  newSystems_.clear();
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.system->order() < b.system->order(); });
  for (unsigned p = 0; p < kPhaseCount; ++p) {
    phaseSystems_[p].clear();
    for (const SystemEntry& e : orderedSystems_)
      if (e.phases & (1u << p)) phaseSystems_[p].push_back(e.system);
  }
}

// The index lets DestroyNow find the object's slot without a search. An object starts out as a
// root, and OnHierarchyChanged takes it off the root list once it has a parent.
void World::Register(GameObject* go) {
  go->worldIndex_ = objects_.size();
  objects_.emplace_back(go);
  roots_.PushBack(go);
  if (batchDepth_ > 0) AddToBatch(go);
}

void World::AddToBatch(GameObject* go) {
  // Register, each added component and each activation may queue the same object; the flag keeps
  // it in the list once.
  if (go->inBatch_) return;
  go->inBatch_ = true;
  batchObjects_.push_back(go);
}

int World::RootIndexOf(const GameObject* go) const { return roots_.IndexOf(go); }

void World::OnComponentAdded(Component* c) {
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    for (unsigned h = 0; h < kHookCount; ++h)
      if (b->hooks_ & (1u << h)) {
        // The slot is remembered per hook so that DropBehaviour can clear the entry directly.
        // Appending during a walk is harmless, as WalkHooked stops at the size it started with.
        b->hookSlot_[h] = hooked_[h].size();
        hooked_[h].push_back(b);
      }
  }
  GameObject* go = c->gameObject();
  if (batchDepth_ > 0) {
    AddToBatch(go);
    return;
  }
  if (go->activeInHierarchy()) EnableComponent(c);
}

void World::EndBatchesTo(int depth) {
  // Drops the inner batches in one go and lets EndBatch close the last: with four open and depth
  // 1, the count becomes 2 and then 1. Objects wake only if it reaches 0.
  if (batchDepth_ > depth + 1) batchDepth_ = depth + 1;
  EndBatch();
}

void World::EndBatch() {
  // Only the end of the outermost batch goes on to wake objects; a call with no batch open does
  // nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<GameObject*> made;
  // The list is taken away before any hook runs, so an Awake that opens a batch of its own fills a
  // fresh one.
  made.swap(batchObjects_);
  std::vector<std::shared_ptr<Object*>> handles;
  handles.reserve(made.size());
  for (GameObject* go : made) {
    go->inBatch_ = false;
    handles.push_back(go->handle());
  }
  for (auto& h : handles) {
    auto* go = static_cast<GameObject*>(*h);
    // An object that is inactive now is passed over and gets its Awake when OnActiveChanged
    // activates it.
    if (go && go->activeInHierarchy() && !go->IsDestroyRequested()) AwakeAndEnable(go);
  }
}

void World::AwakeAndEnable(GameObject* go) {
  // Components added by an Awake run at their own AddComponent; index loop is safe.
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    // A hook of an earlier component may have switched the object off; the remaining components
    // then wait for its next activation.
    if (!go->activeInHierarchy()) return;
    EnableComponent(c);
  }
}

// Can be called repeatedly: awoken_ limits Awake to once per component, and enableCalled_ pairs
// each OnEnable with one OnDisable. Both flags are set before their hook, so a hook that leads
// back here does not run twice. A disabled component on an active object still gets Awake, but no
// OnEnable or Start.
void World::EnableComponent(Component* c) {
  GameObject* go = c->gameObject();
  if (!go->activeInHierarchy() || c->IsDestroyRequested()) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    CallSafely(c, "Awake", [&] { c->Awake(); });
    if (!go->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->enableCalled_) {
    c->enableCalled_ = true;
    CallSafely(c, "OnEnable", [&] { c->OnEnable(); });
    // Start is only queued here and runs at the next RunPendingStarts. startQueued_ prevents a
    // second entry when the component is switched off and on before that.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->started_ && !b->startQueued_) {
      b->startQueued_ = true;
      pendingStarts_.PushBack(b);
    }
  }
}

void World::DisableComponent(Component* c) {
  // Without an OnEnable before it there is no OnDisable, so destroying a component that is already
  // off does not send a second one.
  if (!c->enableCalled_) return;
  c->enableCalled_ = false;
  CallSafely(c, "OnDisable", [&] { c->OnDisable(); });
}

void World::OnEnabledChanged(Component* c) {
  // A component not yet awake needs nothing now: EndBatch reads enabled_ when it wakes the object.
  if (batchDepth_ > 0 && !c->awoken_) return;
  if (c->enabled_) EnableComponent(c);
  else DisableComponent(c);
}

// Brings the active flags of the whole subtree up to date before any hook runs, and collects just
// the objects whose state flipped. A child with its own activeSelf_ off stays inactive when its
// parent is switched on, and lands in neither list.
void World::RefreshActive(GameObject* go, bool parentActive, std::vector<GameObject*>& on,
                          std::vector<GameObject*>& off) {
  bool now = parentActive && go->activeSelf_;
  if (now != go->activeInHierarchy_) {
    go->activeInHierarchy_ = now;
    (now ? on : off).push_back(go);
  }
  for (Transform* c : go->transform()->children()) RefreshActive(c->gameObject(), now, on, off);
}

void World::OnActiveChanged(GameObject* go) {
  Transform* p = go->transform()->parent();
  std::vector<GameObject*> on, off;
  RefreshActive(go, p ? p->gameObject()->activeInHierarchy_ : true, on, off);
  for (GameObject* o : off) Deactivate(o);
  // Deactivation takes effect at once even in a batch; only waking is put off.
  if (batchDepth_ > 0) {
    for (GameObject* o : on) AddToBatch(o);
    return;
  }
  // The flag is read again because a hook of an object earlier in the list may have switched this
  // one off.
  for (GameObject* o : on)
    if (o->activeInHierarchy_) Activate(o);
}

// Keeps roots_ equal to the objects without a parent, then works out the active state again, since
// the new parent may be inactive where the old one was not.
void World::OnHierarchyChanged(GameObject* go) {
  bool isRoot = go->transform()->parent() == nullptr;
  bool listed = roots_.Contains(go);
  if (isRoot && !listed) roots_.PushBack(go);
  if (!isRoot && listed) roots_.Remove(go);
  OnActiveChanged(go);
}

void World::Activate(GameObject* go) { AwakeAndEnable(go); }

void World::Deactivate(GameObject* go) {
  for (std::size_t i = 0; i < go->components_.size(); ++i) {
    Component* c = go->components_[i].get();
    DisableComponent(c);
    // Deactivating the object stops its routines, while switching off just the component, through
    // OnEnabledChanged, makes no such call.
    if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
  }
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // The mark goes on the root because PerformSceneLoad looks at roots only; marking a child
  // therefore keeps its whole tree.
  go->transform()->root()->gameObject()->persistent_ = true;
}

void World::Destroy(Object* obj, double delaySeconds) {
  if (!obj) return;
  // The delay counts game time, so it stands still while timeScale is 0. A delay of 2 asked for at
  // time 10 is due at the end of the first frame whose time reaches 12. Until then the object is
  // not marked and works as usual.
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({obj->handle(), time.time + delaySeconds});
    return;
  }
  if (obj->destroyRequested_) return;
  obj->destroyRequested_ = true;
  destroyQueue_.push_back(obj->handle());
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    // The whole subtree is marked at once although it is freed later, so EnableComponent wakes
    // nothing in it in the meantime.
    std::vector<GameObject*> all;
    CollectSubtree(go, all);
    for (GameObject* o : all) {
      o->destroyRequested_ = true;
      for (auto& c : o->components_) c->destroyRequested_ = true;
    }
  }
}

void World::DestroyImmediate(Object* obj) {
  if (!obj) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyNow(go);
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

// The hooks run while the subtree is still linked and complete; after them it is unlinked, its
// handles are released, and the memory goes last.
void World::DestroyNow(GameObject* go) {
  std::vector<GameObject*> all;
  CollectSubtree(go, all);
  for (GameObject* o : all) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
  }
  // OnDisable for all, then OnDestroy for all, parents before children.
  for (GameObject* o : all)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      DisableComponent(c);
      if (auto* b = dynamic_cast<Behaviour*>(c)) StopRoutinesOf(b);
    }
  for (GameObject* o : all)
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->awoken_) CallSafely(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
  // Systems hear of it after OnDestroy but before the handles are released, so the objects can
  // still be read.
  ForSystems(kPhaseObjectDestroyed, [&](System* s) {
    for (GameObject* o : all) s->OnObjectDestroyed(o);
  });

  if (Transform* p = go->transform()->parent()) p->RemoveChild(go->transform());
  else roots_.Remove(go);
  Transform::HierarchyChanged();

  // Handles turn null before the memory is freed, so a holder that checks its handle never reaches
  // a freed object.
  for (GameObject* o : all) {
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) DropBehaviour(b);
      c->ReleaseHandle();
    }
    o->ReleaseHandle();
  }
  needsCompact_ = true;
  // Children are freed with their parent's slot; clear parent links first so that no
  // destructor walks a freed parent.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    GameObject* o = *it;
    o->transform()->childList_.Clear();
    o->transform()->parent_ = nullptr;
    // The slot is emptied, not erased, which keeps the indices of all other objects valid until
    // Compact.
    std::size_t idx = o->worldIndex_;
    if (idx < objects_.size() && objects_[idx].get() == o) objects_[idx].reset();
  }
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject();
  // A transform cannot be destroyed alone: the hierarchy and the active state are reached through
  // it.
  if (!go || c == go->transform()) return;
  c->destroyRequested_ = true;
  DisableComponent(c);
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    StopRoutinesOf(b);
    DropBehaviour(b);
  }
  if (c->awoken_) CallSafely(c, "OnDestroy", [&] { c->OnDestroy(); });
  c->ReleaseHandle();
  auto& list = go->components_;
  // Looked up after the hooks, because an OnDestroy may have added or removed components and moved
  // this one.
  auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
  go->ComponentsChanged();
  needsCompact_ = true;
}

// Leaves a null in place of the behaviour, since a WalkHooked further up the stack may be in the
// middle of the list. The entry is compared with b because the slot says nothing for a hook that b
// does not use.
void World::DropBehaviour(Behaviour* b) {
  for (unsigned h = 0; h < kHookCount; ++h) {
    std::vector<Behaviour*>& list = hooked_[h];
    if (b->hookSlot_[h] < list.size() && list[b->hookSlot_[h]] == b) list[b->hookSlot_[h]] = nullptr;
  }
  pendingStarts_.Remove(b);
}

void World::RunDestroys() {
  if (!delayedDestroys_.empty()) {
    // With no delay, Destroy marks and queues without calling hooks, so this list does not change
    // under the loop, and what is due now is destroyed by the loop below in the same frame.
    for (auto& d : delayedDestroys_)
      if (*d.target && time.time >= d.at) {
        Destroy(*d.target);
        d.target.reset();
      }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target || !*d.target; });
  }
  // The size is read again on each turn: an OnDestroy that calls Destroy adds to the queue and is
  // served in this same pass.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* obj = *destroyQueue_[i];
    if (!obj) continue;  // already gone with its parent
    if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
  }
  destroyQueue_.clear();
}

// Closes the holes while keeping the order, and writes the new positions back: A, null, C becomes
// A, C, and C's index goes from 2 to 1. It must not run during a walk over these lists, as entries
// would shift past the walker.
void World::Compact() {
  needsCompact_ = false;
  std::size_t w = 0;
  for (std::size_t r = 0; r < objects_.size(); ++r)
    if (objects_[r]) {
      objects_[r]->worldIndex_ = w;
      if (w != r) objects_[w] = std::move(objects_[r]);
      ++w;
    }
  objects_.resize(w);
  for (unsigned h = 0; h < kHookCount; ++h) {
    std::vector<Behaviour*>& list = hooked_[h];
    w = 0;
    for (std::size_t r = 0; r < list.size(); ++r)
      if (list[r]) {
        list[r]->hookSlot_[h] = w;
        list[w++] = list[r];
      }
    list.resize(w);
  }
}

// ---- frame ----

template <class F> void World::WalkHooked(BehaviourHook hook, F&& f) {
  const std::vector<Behaviour*>& list = hooked_[hook];
  // The count is fixed at the start, so behaviours added by a hook wait for the next walk. Going
  // by index survives a reallocation of the list, and the state is tested just before each call,
  // so one switched off by an earlier hook is skipped.
  for (std::size_t i = 0, n = list.size(); i < n; ++i) {
    Behaviour* b = list[i];
    if (b && b->started_ && b->enabled_ && b->gameObject_->activeInHierarchy_) f(b);
  }
}

void World::RunPendingStarts() {
  if (pendingStarts_.empty()) return;
  std::vector<std::shared_ptr<Object*>> handles;
  handles.reserve(pendingStarts_.size());
  for (Behaviour* b : pendingStarts_.items()) handles.push_back(b->handle());
  // Emptied before the first Start, so behaviours that a Start enables are queued for the next
  // call.
  pendingStarts_.Clear();
  for (auto& h : handles) {
    auto* b = static_cast<Behaviour*>(*h);
    if (!b) continue;
    // Cleared even when Start is not run: a behaviour switched off before its Start can then be
    // queued again by its next OnEnable.
    b->startQueued_ = false;
    if (b->started_ || !b->isActiveAndEnabled()) continue;
    b->started_ = true;
    CallSafely(b, "Start", [&] { b->Start(); });
  }
}

void World::RunFixedStep() {
  time.inFixedStep = true;
  ++fixedStepCount_;
  // Objects made in one fixed step get their Start before the next one, even within the same
  // frame.
  RunPendingStarts();
  WalkHooked(kHookFixedUpdate, [](Behaviour* b) { CallSafely(b, "FixedUpdate", [&] { b->FixedUpdate(); }); });
  ForSystems(kPhaseFixedStep, [&](System* s) { s->OnFixedStep(time.fixedDeltaTime); });
  ForSystems(kPhaseAfterFixedStep, [&](System* s) { s->OnAfterFixedStep(); });
  ResumeRoutines(true, false);
  input_->EndFixedStep();
  time.fixedTime += time.fixedDeltaTime;
  time.inFixedStep = false;
}

void World::Step(float dt) {
  World* outer = currentWorld;
  currentWorld = this;
  // The depth goes down again even when the frame is left by an exception. LoadSceneNow refuses to
  // run while it is above zero.
  struct InFrame {
    int& depth;
    explicit InFrame(int& d) : depth(d) { ++depth; }
    ~InFrame() { --depth; }
  } inFrame(frameDepth_);
  ++time.frameCount;
  input_->BeginFrame(time.frameCount);
  // A load asked for during frame 7 happens at the start of frame 8, before any hook of that
  // frame.
  if (pendingLoad_ && time.frameCount > pendingLoadFrame_) PerformSceneLoad();

  float raw = std::max(dt, 0.0f);
  time.unscaledDeltaTime = raw;
  time.unscaledTime += raw;
  time.realtimeSinceStartup += raw;
  clock.Tick(raw);
  // Game time is capped and scaled, real time is not: a dt of 0.5 with a maximum of 0.1 and a
  // timeScale of 2 moves game time by 0.2 and unscaled time by 0.5. The cap also limits how many
  // fixed steps a slow frame has to catch up.
  time.deltaTime = std::min(raw, time.maximumDeltaTime) * time.timeScale;
  time.time += time.deltaTime;

  ForSystems(kPhaseFrameStart, [&](System* s) { s->OnFrameStart(); });
  RunPendingStarts();
  if (time.timeScale > 0) {
    fixedAccumulator_ += time.deltaTime;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next
    // frame. The small margin lets a sum that rounding left just short of a step still count as
    // one.
    while (fixedAccumulator_ + 1e-6 >= time.fixedDeltaTime) {
      fixedAccumulator_ -= time.fixedDeltaTime;
      RunFixedStep();
    }
  }
  // Game time runs ahead of fixed time by less than a step.
  time.fixedTime = time.time - fixedAccumulator_;

  // Catches behaviours enabled by the fixed steps, so that they start before this frame's Update.
  RunPendingStarts();
  WalkHooked(kHookUpdate, [](Behaviour* b) { CallSafely(b, "Update", [&] { b->Update(); }); });
  ResumeRoutines(false, false);
  RunInvokes();
  ForSystems(kPhaseTweens, [&](System* s) { s->OnTweens(); });
  ForSystems(kPhaseAnimate, [&](System* s) { s->OnAnimate(); });
  WalkHooked(kHookLateUpdate, [](Behaviour* b) { CallSafely(b, "LateUpdate", [&] { b->LateUpdate(); }); });
  ForSystems(kPhaseAfterLateUpdate, [&](System* s) { s->OnAfterLateUpdate(); });
  ForSystems(kPhaseRender, [&](System* s) { s->OnRender(); });
  ResumeRoutines(false, true);
  ForSystems(kPhaseEndOfFrame, [&](System* s) { s->OnEndOfFrame(); });
  // Destruction comes last, so an object given to Destroy stays in memory through the rest of the
  // frame. Compact follows once the frame's walks are over.
  RunDestroys();
  if (needsCompact_) Compact();
  currentWorld = outer;
}

void World::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames && !quitRequested; ++i) Step(dt);
}

void World::RunSeconds(double seconds, float dt) {
  // The margin keeps rounding from adding a frame: one second at a dt of 0.25 is four frames.
  double end = time.realtimeSinceStartup + seconds - 1e-9;
  while (time.realtimeSinceStartup < end && !quitRequested) Step(dt);
}

// ---- scenes ----

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
  if (!SceneRegistry::Has(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return nullptr;
  }
  // One load at a time: a second request gets the operation of the first, even if it named another
  // scene.
  if (pendingLoad_) {
    Log::Warning("Scene '" + name + "' requested while '" + pendingLoad_->sceneName + "' is loading; ignored");
    return pendingLoad_;
  }
  pendingLoad_ = std::make_shared<AsyncOperation>();
  pendingLoad_->sceneName = name;
  pendingLoadFrame_ = time.frameCount;
  return pendingLoad_;
}

std::shared_ptr<AsyncOperation> World::LoadScene(int buildIndex) {
  std::string name = SceneRegistry::NameOfIndex(buildIndex);
  if (name.empty()) {
    Log::Error("No scene has build index " + std::to_string(buildIndex));
    return nullptr;
  }
  return LoadSceneAsync(name);
}

bool World::LoadSceneNow(const std::string& name) {
  // Loading destroys objects on the spot, and inside a frame or a build their own hooks could
  // still be running further up the stack.
  if (frameDepth_ > 0 || buildingScene_) {
    Log::Error("LoadSceneNow('" + name + "') inside a frame or a scene build is refused: use LoadSceneAsync");
    return false;
  }
  if (!SceneRegistry::Has(name)) {
    Log::Error("Scene '" + name + "' is not registered");
    return false;
  }
  pendingLoad_ = std::make_shared<AsyncOperation>();
  pendingLoad_->sceneName = name;
  World* outer = currentWorld;
  // The global Destroy and its like act on the current world, so it has to be this one while hooks
  // and the builder run.
  currentWorld = this;
  PerformSceneLoad();
  currentWorld = outer;
  return true;
}

void World::PerformSceneLoad() {
  // Taken out first, so that a hook or listener running below can already ask for the next scene.
  std::shared_ptr<AsyncOperation> op = std::move(pendingLoad_);
  pendingLoad_.reset();
  const SceneBuilder* build = SceneRegistry::Find(op->sceneName);
  ForSystems(kPhaseSceneUnload, [&](System* s) { s->OnSceneUnload(); });
  // Handles: an OnDestroy may take another root with it.
  std::vector<std::shared_ptr<Object*>> doomed;
  for (GameObject* r : roots_.items())
    if (!r->persistent_) doomed.push_back(r->handle());
  for (auto& h : doomed)
    if (auto* r = static_cast<GameObject*>(*h)) DestroyNow(r);
  // Objects whose destruction was asked for in the old scene are gone now.
  destroyQueue_.clear();
  Compact();
  activeScene_ = op->sceneName;
  buildingScene_ = true;
  {
    // Holds back Awake and OnEnable until the builder has made the whole scene, so an Awake can
    // find objects built after its own. They run when this scope ends, with buildingScene_ still
    // set, so a LoadSceneNow from an Awake is refused.
    BatchScope batch(this);
    if (build) CallSafely("building scene '" + op->sceneName + "'", *build);
  }
  buildingScene_ = false;
  op->progress = 1;
  // The scene counts as done once its objects are awake; their Start comes with the next
  // RunPendingStarts.
  op->isDone = true;
  Trace::Emit("scene_loaded", {{"name", activeScene_}});
  for (auto& f : onSceneLoaded) CallSafely("a scene-loaded listener", [&] { f(activeScene_); });
}

// ---- app lifecycle ----

void World::SendApplicationPause(bool paused) {
  World* outer = currentWorld;
  currentWorld = this;
  // Gathered before the first call, since a callback may destroy or add components and change the
  // lists being walked. Only awake components of active objects are told.
  std::vector<std::shared_ptr<Object*>> handles;
  for (auto& o : objects_)
    if (o && o->activeInHierarchy())
      for (auto& c : o->components_)
        if (c->awoken_) handles.push_back(c->handle());
  for (auto& h : handles)
    if (auto* c = static_cast<Component*>(*h)) CallSafely(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  currentWorld = outer;
}

void World::SendApplicationQuit() {
  World* outer = currentWorld;
  currentWorld = this;
  std::vector<std::shared_ptr<Object*>> handles;
  // Unlike a pause, quitting also reaches inactive objects, as long as the component has been
  // awake.
  for (auto& o : objects_)
    if (o)
      for (auto& c : o->components_)
        if (c->awoken_) handles.push_back(c->handle());
  for (auto& h : handles)
    if (auto* c = static_cast<Component*>(*h)) CallSafely(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  // Ends the loops of RunFrames and RunSeconds, and keeps the destructor from sending the quit a
  // second time.
  quitRequested = true;
  currentWorld = outer;
}

// Acts out a stay outside the app: after 60 seconds away, real time and the clock have moved on by
// 60, while game time has not moved.
void World::LeaveApp(double seconds) {
  SendApplicationPause(true);
  time.realtimeSinceStartup += seconds;
  clock.Advance(seconds);
  SendApplicationPause(false);
}

// The free functions act on the current world and do nothing when there is none.
void Destroy(Object* obj, double delaySeconds) {
  if (World* w = World::current()) w->Destroy(obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
  if (World* w = World::current()) w->DestroyImmediate(obj);
}

void DontDestroyOnLoad(GameObject* go) {
  if (World* w = World::current()) w->DontDestroyOnLoad(go);
}

}  // namespace engine
