/*
 * Builds the objects that the services tests share and reads back what they recorded. Server and
 * Store write to the data folder and the preferences, which TestWorld sets up, so they belong
 * after the world is made and before the code that reads them runs. BuildShell also needs a
 * current world.
 */
#pragma once
// Helpers of the services tests: the root with a small catalogue, the analytics front on its
// own object, what the analytics stand-in received, and the server's remote configuration.
#include <string>
#include <vector>

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/scenes/RootObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/core/Log.h"
#include "sdk/Analytics.h"
#include "sdk/RemoteConfig.h"
#include "services/AppFlyerService.h"
#include "services/FirebaseManager.h"
#include "support/TestWorld.h"

namespace servicestest {

// A catalogue of `days` days.
inline RootObjectData Catalogue(int days = 3) {
  RootObjectData d;
  const MiniGame games[] = {MiniGame::RedLightGreenLight_reskin, MiniGame::Scene_Tach_Keo, MiniGame::TugOfWar_Reskin_2,
                            MiniGame::Skorvane_ios, MiniGame::Quelmar_ios, MiniGame::SutDat_Reskin};
  // The six games repeat, so day 6 has the same game as day 0 while its name and index stay its
  // own.
  for (int i = 0; i < days; ++i)
    d.listMiniGame.push_back({"day" + std::to_string(i), i, "Day", "banner", games[i % 6]});
  d.listSkins_Hair = {{"hair_0", "Plain", true, true, 0, 0, "icon_h0", false}};
  d.listSkins_Body = {{"body_0", "Tracksuit", true, true, 0, 0, "icon_b0", false}};
  d.music.clip = engine::AudioClip::Synthesize("menu_music");
  d.click.clip = engine::AudioClip::Synthesize("click");
  return d;
}

// The root and the analytics front, built together as the loading scene has them.
inline FirebaseManager* BuildShell(RootObjectData data = Catalogue()) {
  // Both objects are created inside one batch, so that neither is a step ahead of the other when
  // the world starts them.
  engine::World::current()->BeginBatch();
  BuildRootObject(data);
  auto* go = engine::GameObject::Create("FirebaseManager");
  auto* firebase = go->AddComponent<FirebaseManager>();
  go->AddComponent<AppFlyerService>();
  engine::World::current()->EndBatch();
  return firebase;
}

// Keeps the order of recording, so tests may compare sequences as well as counts.
inline std::vector<sdk::AnalyticsRecord> Events() {
  std::vector<sdk::AnalyticsRecord> out;
  for (auto& r : sdk::Analytics::Recorded())
    if (r.type == sdk::AnalyticsRecord::Type::Event) out.push_back(r);
  return out;
}

inline std::vector<sdk::AnalyticsRecord> UserProperties() {
  std::vector<sdk::AnalyticsRecord> out;
  for (auto& r : sdk::Analytics::Recorded())
    if (r.type == sdk::AnalyticsRecord::Type::UserProperty) out.push_back(r);
  return out;
}

// The last value recorded under the name wins. "(unset)" tells a property that was never set from
// one set to empty text.
inline std::string Property(const std::string& name) {
  std::string value = "(unset)";
  for (auto& r : UserProperties())
    if (r.name == name) value = r.value;
  return value;
}

inline void Server(const std::string& json) {
  engine::WriteFileAtomic(engine::DataFolder::File(sdk::RemoteConfig::kFileName), json);
}

// Replaces the whole stored record.
inline void Store(const std::string& gameSave) { engine::PlayerPrefs::SetString("GameSave", gameSave); }

}  // namespace servicestest
