#pragma once
// The save keeper: loads the player's record once per run, merges it with the root's
// catalogues, counts launches and calendar days and writes it back after every change that
// matters and whenever the app is paused, resumed or quit. Lives on the root's object.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/GameSave.h"
#include "engine/core/Component.h"

class DataManager : public engine::Behaviour {
 public:
  static engine::Ref<DataManager> ins;

  // Preference keys: the record, and the prefix under which an unreadable record is kept.
  static constexpr std::string_view kKeyGameSave = "GameSave";
  static constexpr std::string_view kKeyUnreadable = "GameSave_unreadable";

  bool isLoaded = false;  // nothing is written before the record is loaded

  // Remote switches: these defaults hold until the remote configuration arrives, which
  // writes them on the game thread.
  bool AOA_FirstOpen = true;
  bool AOA_SessionStart = true;
  bool AOA_SwitchApps = true;
  std::int64_t AOA_SwitchApps_Seconds = 15;
  bool Enable_ShowInterPopupRevive = true;
  bool enable_PopupRate = true;
  std::int64_t config_max_day_send_revenue = 1;
  std::int64_t min_value_revenue = 1;

  // The live record; before loading it is the scene's default record.
  GameSave gameSave;

  // Skin ids by kind, in catalogue order, rebuilt at load.
  std::vector<int> list_IDHairNonVIP;
  std::vector<int> list_IDHairMan;
  std::vector<int> list_IDHairWoman;
  std::vector<int> list_IDBodyMan;
  std::vector<int> list_IDBodyWoman;
  std::vector<int> list_IDHairVIP;

  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Loads or creates the record; does nothing once loaded.
  void LoadData();
  // Writes the record (atomically, through the preference store).
  void SaveGame();
  // The only way coins change: adds amount (negative to spend) and saves.
  void ChangeGold(int amount, const std::string& nameEvent, bool isFirebase);

  void LoadListCharSkin();
  void LoadListMinigame();

 private:
  // The stored record, or nothing when there is none or it could not be read.
  bool ReadStored(GameSave& out, bool& dateUnreadable);
  void KeepUnreadable(const std::string& text, const std::string& reason);
  // Stores text under the first free unreadable key and logs why; gives the key.
  std::string KeepAside(const std::string& text, const std::string& why);
};
