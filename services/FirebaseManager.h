#pragma once
// The game's front to the analytics SDK: one operation per event, with fixed names and
// parameters, the player's user properties, and the once-a-run fetch of the remote
// configuration into the save keeper's switches. Lives on a persistent object of the
// loading scene; the core reaches it through the analytics hooks of core/root/Services.h,
// which it fills in when it becomes the instance.
//
// Development and editor builds send no events and set no user properties.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

struct MiniGame_Save;

class FirebaseManager : public engine::Behaviour {
 public:
  static engine::Ref<FirebaseManager> ins;

  bool is_result_fetch_result = false;  // the fetch has finished, successfully or not
  bool is_fetch_with_firebase = false;  // the fetched values are in the save keeper

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // GameSave.level + GameSave.victoryAllCount × the number of catalogue days.
  static int SeasonTotalLevel();
  // MiniGame_Save.level + 5 × MiniGame_Save.victoryAllCount.
  static int ChallengeTotalLevel(const MiniGame_Save& record);
  // True in development builds and in the editor: nothing is sent then.
  static bool IsMuted();
  // The numbered event name: prefix + "0" + n up to 9, prefix + n up to the limit, else empty.
  static std::string NumberedName(const std::string& prefix, int n, int limit);
  // "android_asset_bundles_config_" + the version text without its dots.
  static std::string ConfigName(const std::string& version);

  void level_start(const std::string& nameGame, int total_level);
  void level_complete(const std::string& nameGame, int dieCount, int total_level);
  void level_fail(const std::string& nameGame, int total_level);
  void total_level(int totalLevel, bool isWin);
  void check_point(int check_point, const std::string& name_game_cur, const std::string& name_game_max);
  void check_point_xg(int check_point, const std::string& name_game_cur, bool isWin);
  void earn_virtual_currency(const std::string& virtual_currency_name, int amount, const std::string& source);
  void spend_virtual_currency(const std::string& virtual_currency_name, int amount, const std::string& item_name);
  void ads_reward_click(const std::string& placement, int total_level);
  void ads_reward_show(const std::string& placement, int total_level);
  void ads_reward_fail(const std::string& placement, int total_level, const std::string& errormsg);
  void ads_reward_complete(const std::string& placement, int total_level);
  void ads_reward_offer(const std::string& placement, int total_level);
  void ads_inter_load();
  void ads_inter_click();
  void ads_inter_show();
  void ads_inter_fail(const std::string& errormsg);

  // The six user properties, from the saved record.
  void OnSetUserProperty();
  void OnSetProperty(const std::string& key, const std::string& value);
  // Asks the SDK whether it has what it needs; nothing calls it.
  void CheckFireBase();

  // Remote configuration.
  engine::Routine Last_Start();
  void fetch(std::function<void(bool)> completionHandler);
  void RefrectProperties(const std::string& config_name);
  engine::Routine ie_save_value(std::string config_name);

  // The SDK answers on its worker thread; the answers wait here for the game thread.
  struct Mailbox;

 private:
  void Receive();
  void Activate();

  std::shared_ptr<Mailbox> mailbox_;
  std::string configName_;
};
