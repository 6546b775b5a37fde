#pragma once
// Helpers of the loading and transit tests: the game's own scenes, advert and analytics
// stand-ins that note every call, and taps on interface objects.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/save/DataManager.h"
#include "core/loading/Form_Loading.h"
#include "core/root/GameManager.h"
#include "core/hub/SceneManager.h"
#include "core/root/Services.h"
#include "app/scenes/GameScenes.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace loadingtest {

enum class Advert { Completed, NotCompleted, NotAvailable };

struct AdStandIn {
  Advert outcome = Advert::NotAvailable;
  bool available = false;
  std::vector<std::string> requests;                       // placements asked for
  std::vector<std::pair<std::string, int>> rewards;        // ads_reward_complete(placement, level)
  std::vector<std::string> levelStarts;

  Services Hooks() {
    Services s;
    s.ads.isRewardedVideoAvailable = [this] { return available; };
    s.ads.ShowRewardedAd = [this](const std::string& placement, std::function<void()> finish,
                                  std::function<void()> fail) {
      requests.push_back(placement);
      if (outcome == Advert::Completed) {
        if (finish) finish();
      } else if (fail) {
        fail();
      }
    };
    s.analytics.ads_reward_complete = [this](const std::string& placement, int level) {
      rewards.emplace_back(placement, level);
    };
    s.analytics.level_start = [this](const std::string& game, int) { levelStarts.push_back(game); };
    return s;
  }
};

inline engine::GameObject* Object(const std::string& path) { return engine::GameObject::Find(path); }

inline bool Active(const std::string& path) {
  engine::GameObject* go = Object(path);
  return go && go->activeInHierarchy();
}

// A tap in the middle of an interface object, as a finger would.
inline void Tap(test::TestWorld& t, const std::string& path) {
  engine::GameObject* go = Object(path);
  ASSERT_NE(go, nullptr) << path;
  auto* rt = dynamic_cast<engine::ui::RectTransform*>(go->transform());
  ASSERT_NE(rt, nullptr) << path;
  engine::Vector2 p = rt->GetScreenRect().center();
  engine::Input::PushPointerDown(p);
  t.Frames(1);
  engine::Input::PushPointerUp(p);
  t.Frames(1);
}

inline const std::string kChoice = "Canvas/Form_Loading/SelectCharacter/";
inline std::string CharButton(int k) { return kChoice + "Btn_Char" + std::to_string(k + 1); }

// Loads the first scene and runs until the hub has shown the loading form (five seconds
// of start-up, then three of waiting for an app-open advert that never comes).
inline Form_Loading* StartLoading(test::TestWorld& t) {
  app::RegisterGameScenes(app::ServiceObjects::Without);
  EXPECT_TRUE(t.world.LoadSceneNow("Form_Loading"));
  t.Seconds(8.5);
  SceneManager* hub = SceneManager::ins;
  EXPECT_NE(hub, nullptr);
  return hub ? dynamic_cast<Form_Loading*>(hub->form_Loading.get()) : nullptr;
}

inline engine::OrderedJson StoredRecord() {
  if (!engine::PlayerPrefs::HasKey("GameSave")) return nullptr;
  return engine::OrderedJson::parse(engine::PlayerPrefs::GetString("GameSave"));
}

}  // namespace loadingtest
