#pragma once
// A headless run of the obstacle course on a fixed seed, through the real scene and the
// shell's popups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LoadingShell.h"
#include "core/hub/PopupBase.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "minigames/runner/Craft_BotControl.h"
#include "minigames/runner/Craft_GameManager.h"
#include "minigames/runner/Craft_PlayerController.h"

namespace runnertest {

// Warnings and infos written while it lives.
struct LogWatch {
  std::vector<std::string> lines;
  int sink;
  LogWatch() {
    sink = engine::Log::AddSink([this](const engine::LogEntry& e) { lines.push_back(e.text); });
  }
  ~LogWatch() { engine::Log::RemoveSink(sink); }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : lines) n += l == text;
    return n;
  }
};

struct Course {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TempDir dir;
  test::TestWorld t;
  runner::Craft_GameManager* gm = nullptr;
  runner::Craft_PlayerController* me = nullptr;

  explicit Course(int level = 0) {
    EXPECT_NE(loadingtest::StartLoading(t), nullptr);
    GameManager::ins->levelMinigame = level;
    DataManager::ins->gameSave.starRate = 0;  // no rating prompt on top of the end
    engine::Random::Seed(7);
    EXPECT_TRUE(t.world.LoadSceneNow("Quelmar_ios"));
    t.Frames(2);
    gm = runner::Craft_GameManager::Ins.get();
    me = runner::Craft_PlayerController::Ins.get();
  }
  std::vector<runner::Craft_BotControl*> Bots() const {
    std::vector<runner::Craft_BotControl*> out;
    for (engine::GameObject* root : engine::World::current()->roots())
      if (root)
        for (auto* b : root->GetComponentsInChildren<runner::Craft_BotControl>()) out.push_back(b);
    return out;
  }
  PopupBase* Shown(engine::Ref<PopupBase> SceneManager::*field) const {
    PopupBase* p = (SceneManager::ins.get()->*field).get();
    return p && p->isOpened ? p : nullptr;
  }
  // The world position of the first object of the course with this name and tag.
  engine::GameObject* Find(const std::string& name, int index = 0) const {
    int k = 0;
    for (engine::Transform* c : gm->transMap->GetChild(0)->children())
      if (c->gameObject()->name == name && k++ == index) return c->gameObject();
    return nullptr;
  }
  // Puts a runner somewhere at once.
  void Place(engine::Component* runner, engine::Vector3 at) { runner->transform()->SetPosition(at); }
  int Plays(engine::AudioSource* source) const {
    int n = 0;
    for (const auto& p : engine::AudioRecord::plays()) n += source && p.source.get() == source->gameObject();
    return n;
  }
};

}  // namespace runnertest
