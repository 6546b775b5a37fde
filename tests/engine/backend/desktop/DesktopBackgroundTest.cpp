// The window minimised or hidden is the phone's background: the game hears it is paused,
// is neither stepped nor drawn meanwhile, and comes back with the time away passed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

using namespace engine;

namespace {

Uint32 PushWindowEvent(Uint32, void* param) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = static_cast<Uint8>(reinterpret_cast<std::intptr_t>(param));
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
  return 0;  // once
}

// Sends the window away after a few frames, as the desktop would, and has it come back later.
class GoesAway : public Behaviour {
 public:
  Uint8 away = SDL_WINDOWEVENT_MINIMIZED, back = SDL_WINDOWEVENT_RESTORED;
  int frames = 0;
  struct Pause {
    bool paused;
    int frame;
    double realtime;
  };
  std::vector<Pause> pauses;

  void Update() override {
    if (++frames != 5) return;
    PushWindowEvent(0, reinterpret_cast<void*>(static_cast<std::intptr_t>(away)));
    SDL_AddTimer(600, PushWindowEvent, reinterpret_cast<void*>(static_cast<std::intptr_t>(back)));
  }
  void OnApplicationPause(bool paused) override {
    pauses.push_back({paused, frames, World::current()->time.realtimeSinceStartup});
  }
};

TEST(DesktopBackground, MinimisedOrHiddenPausesTheGameUntilItComesBack) {
  const struct {
    const char* what;
    Uint8 away, back;
  } cases[] = {
      {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
      {"hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TOLLIVEX_VIRTUAL_DISPLAY(display);
    std::vector<GoesAway::Pause> pauses;
    long long drawn = 0;
    {
      test::DisplayEnvironment env(display.display());
      test::TestWorld tw;
      auto* go = GameObject::Create("Away");
      auto* away = go->AddComponent<GoesAway>();
      away->away = c.away;
      away->back = c.back;
      DesktopOptions opt;
      opt.seconds = 1.5;
      opt.audio = false;
      DesktopResult r = RunDesktop(tw.world, opt);
      ASSERT_TRUE(r.ok) << r.error;
      pauses = away->pauses;
      drawn = r.frames;
    }
    display.Stop();
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_TRUE(pauses[0].paused);
    EXPECT_FALSE(pauses[1].paused);
    // Not one frame ran while away, and the time away counted before the game heard of its return.
    EXPECT_EQ(pauses[1].frame, pauses[0].frame);
    EXPECT_GE(pauses[1].realtime - pauses[0].realtime, 0.5);
    // It ran on after coming back.
    EXPECT_GT(drawn, pauses[1].frame);
  }
}

// Saves in its first step, as the game's record does, and looks on the disk each frame after.
class SavesAtStart : public Behaviour {
 public:
  std::vector<bool> onDisk;  // per frame, from the first
  void Start() override { PlayerPrefs::SetInt("started", 1); }
  void Update() override { onDisk.push_back(std::filesystem::exists(DataFolder::File("prefs.json"))); }
};

TEST(DesktopStart, TheFirstFramesSaveReachesTheDiskOnceThatFrameIsShown) {
  TOLLIVEX_VIRTUAL_DISPLAY(display);
  std::vector<bool> onDisk;
  {
    test::DisplayEnvironment env(display.display());
    test::TestWorld tw;
    auto* saver = GameObject::Create("Saver")->AddComponent<SavesAtStart>();
    DesktopOptions opt;
    opt.seconds = 0.3;
    opt.audio = false;
    DesktopResult r = RunDesktop(tw.world, opt);
    ASSERT_TRUE(r.ok) << r.error;
    onDisk = saver->onDisk;
    // Written, and every change after it is written at once again.
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("started"), 1);
    PlayerPrefs::SetInt("later", 2);
    EXPECT_TRUE(std::filesystem::exists(DataFolder::File("prefs.json")));
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("later"), 2);
  }
  display.Stop();
  ASSERT_GE(onDisk.size(), 2u);
  EXPECT_FALSE(onDisk[0]);  // held over the first frame
  EXPECT_TRUE(onDisk[1]);   // written once it was shown
}

}  // namespace
