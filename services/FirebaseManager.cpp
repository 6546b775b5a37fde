/*
 * Sends the game's analytics events and user properties, and brings the remote switches into
 * DataManager once they have been fetched. Awake picks the single instance and fills the core's
 * hooks, which look the instance up again on each call. The configuration goes through stages:
 * Start launches a routine that fetches, the SDK's continuations post answers into a mailbox, and
 * Update takes them out, so activation and the copying of values are driven from the game thread.
 * The two result flags record how that ended, and ie_save_value waits on them. Events check
 * IsMuted first, while the fetch runs in muted builds too.
 */
#include "services/FirebaseManager.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "core/save/MiniGame_Save.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Analytics.h"
#include "sdk/RemoteConfig.h"

engine::Ref<FirebaseManager> FirebaseManager::ins;

using sdk::Analytics;
using sdk::Parameter;

// The continuations hold this box through a shared_ptr and never touch the component. An answer
// that arrives after the manager is destroyed therefore lands in a box nobody reads, instead of
// reaching a dead object.
struct FirebaseManager::Mailbox {
  enum class Answer { FetchFailed, Fetched, ActivationFailed, Activated };
  std::mutex mutex;
  std::vector<Answer> answers;

  void Post(Answer a) {
    std::lock_guard lock(mutex);
    answers.push_back(a);
  }
  std::vector<Answer> Take() {
    std::lock_guard lock(mutex);
    // The whole list is swapped out, so the lock is released before the answers are handled.
    // Handling one may lead to another Post, which then can't block on this lock and is picked up
    // by a later Take.
    return std::exchange(answers, {});
  }
};

namespace {

// Read when the event is sent, not when the level began. Without a GameManager the answer is the
// "Non_" one.
const char* PopupChallenges() {
  GameManager* root = GameManager::ins;
  return root && root->isPlay_PopupChallenges ? "PopupChallenges" : "Non_PopupChallenges";
}

const char* WinLose(bool isWin) { return isWin ? "win" : "lose"; }

const char* TrueFalse(bool v) { return v ? "True" : "False"; }

// The core calls the analytics front through these hooks; they reach whichever instance
// is current, and nothing once it is gone.
void InstallHooks() {
  Services& s = Services::Get();
  // Wraps a member function so that ins is read when the hook is called. Hooks may thus stay
  // installed after the manager has gone: they find no instance and do nothing.
  auto with = [](auto f) {
    return [f](auto&&... args) {
      if (FirebaseManager* m = FirebaseManager::ins) (m->*f)(std::forward<decltype(args)>(args)...);
    };
  };
  s.analytics.OnSetUserProperty = with(&FirebaseManager::OnSetUserProperty);
  s.analytics.check_point = with(&FirebaseManager::check_point);
  s.analytics.level_start = with(&FirebaseManager::level_start);
  s.analytics.level_complete = with(&FirebaseManager::level_complete);
  s.analytics.level_fail = with(&FirebaseManager::level_fail);
  s.analytics.earn_virtual_currency = with(&FirebaseManager::earn_virtual_currency);
  s.analytics.spend_virtual_currency = with(&FirebaseManager::spend_virtual_currency);
  s.analytics.ads_reward_complete = with(&FirebaseManager::ads_reward_complete);
  s.analytics.total_level = with(&FirebaseManager::total_level);
  s.analytics.check_point_xg = with(&FirebaseManager::check_point_xg);
  s.remoteConfig.is_fetch_with_firebase = [] {
    FirebaseManager* m = FirebaseManager::ins;
    return m && m->is_fetch_with_firebase;
  };
}

}  // namespace

void FirebaseManager::Awake() {
  // A second copy, for example after its scene is loaded again, removes itself and leaves ins and
  // the hooks with the first. It returns before it gets a mailbox, which is why Receive has to
  // accept a null one.
  if (ins && ins.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  ins = this;
  engine::DontDestroyOnLoad(gameObject());
  // Must exist before Start, because the fetch copies this pointer into its continuation.
  mailbox_ = std::make_shared<Mailbox>();
  InstallHooks();
}

void FirebaseManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the instance that stays.
  if (ins.get() == this) ins.reset();
}

void FirebaseManager::Start() {
  if (ins.get() != this) return;  // a second one on its way out
  StartRoutine(Last_Start());
}

void FirebaseManager::Update() { Receive(); }

int FirebaseManager::SeasonTotalLevel() {
  DataManager* data = DataManager::ins;
  GameManager* root = GameManager::ins;
  if (!data) return 0;
  const int days = root ? static_cast<int>(root->listMiniGame.size()) : 0;
  // Each full victory counts as one pass through the catalogue. With level 3, two victories and 6
  // entries in listMiniGame this gives 3 + 2 * 6 = 15. Without a GameManager the catalogue counts
  // as 0 and only the level remains; without a DataManager the result is 0.
  return data->gameSave.level + data->gameSave.victoryAllCount * days;
}

int FirebaseManager::ChallengeTotalLevel(const MiniGame_Save& record) {
  // The same sum for one challenge record, with a fixed 5 levels to a victory: level 2 with three
  // victories gives 17.
  return record.level + record.victoryAllCount * 5;
}

bool FirebaseManager::IsMuted() { return engine::Build::isDevelopmentBuild() || engine::Build::isEditor(); }

std::string FirebaseManager::NumberedName(const std::string& prefix, int n, int limit) {
  // The empty result tells the callers to send no event, which bounds the number of distinct event
  // names. With a limit of 30, 7 gives "total_level_07", 30 gives "total_level_30" and 31 gives
  // nothing.
  if (n > limit) return {};
  return (n <= 9 ? prefix + "0" : prefix) + std::to_string(n);
}

std::string FirebaseManager::ConfigName(const std::string& version) {
  std::string name = "android_asset_bundles_config_";
  // Version "1.4.12" becomes the suffix "1412". The result is used as a remote configuration key,
  // so the key published on the server has to be spelt the same way.
  for (char c : version)
    if (c != '.') name += c;
  return name;
}

// Events.

void FirebaseManager::level_start(const std::string& nameGame, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("level_start", {Parameter::Text("name_game", nameGame), Parameter::Integer("total_level", total_level),
                                      Parameter::Text("is_popup_challenges", PopupChallenges())});
}

void FirebaseManager::level_complete(const std::string& nameGame, int dieCount, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("level_complete",
                      {Parameter::Text("name_game", nameGame), Parameter::Integer("dieCount", dieCount),
                       Parameter::Integer("total_level", total_level),
                       Parameter::Text("is_popup_challenges", PopupChallenges())});
}

void FirebaseManager::level_fail(const std::string& nameGame, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("level_fail", {Parameter::Text("name_game", nameGame), Parameter::Integer("total_level", total_level),
                                     Parameter::Text("is_popup_challenges", PopupChallenges())});
}

void FirebaseManager::total_level(int totalLevel, bool isWin) {
  if (IsMuted()) return;
  // The level is part of the event name and not a parameter, so levels above 30 are not reported
  // by this event at all.
  const std::string name = NumberedName("total_level_", totalLevel, 30);
  if (name.empty()) return;
  Analytics::LogEvent(name, {Parameter::Text("is_win", WinLose(isWin))});
}

void FirebaseManager::check_point(int check_point, const std::string& name_game_cur, const std::string& name_game_max) {
  if (IsMuted()) return;
  const std::string name = NumberedName("check_point_", check_point, 30);
  if (name.empty()) return;
  Analytics::LogEvent(name, {Parameter::Text("name_game_cur", name_game_cur), Parameter::Text("name_game_max", name_game_max)});
}

void FirebaseManager::check_point_xg(int check_point, const std::string& name_game_cur, bool isWin) {
  if (IsMuted()) return;
  // This series stops at 15, where the other two numbered ones go on to 30.
  const std::string name = NumberedName("check_point_xg_", check_point, 15);
  if (name.empty()) return;
  Analytics::LogEvent(name, {Parameter::Text("name_game_cur", name_game_cur), Parameter::Text("is_win", WinLose(isWin))});
}

// The amount goes out under the key "value", here and in spend_virtual_currency, with its sign as
// given. The event name alone tells earning from spending.
void FirebaseManager::earn_virtual_currency(const std::string& virtual_currency_name, int amount,
                                            const std::string& source) {
  if (IsMuted()) return;
  Analytics::LogEvent("earn_virtual_currency", {Parameter::Text("virtual_currency_name", virtual_currency_name),
                                                Parameter::Integer("value", amount), Parameter::Text("source", source)});
}

void FirebaseManager::spend_virtual_currency(const std::string& virtual_currency_name, int amount,
                                             const std::string& item_name) {
  if (IsMuted()) return;
  Analytics::LogEvent("spend_virtual_currency",
                      {Parameter::Text("virtual_currency_name", virtual_currency_name),
                       Parameter::Integer("value", amount), Parameter::Text("item_name", item_name)});
}

// MaxManager sends this when a video is asked for, before it knows whether one is ready, so a
// click may have no matching ads_reward_show.
void FirebaseManager::ads_reward_click(const std::string& placement, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_reward_click",
                      {Parameter::Text("placement", placement), Parameter::Integer("total_level", total_level)});
}

void FirebaseManager::ads_reward_show(const std::string& placement, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_reward_show",
                      {Parameter::Text("placement", placement), Parameter::Integer("total_level", total_level)});
}

void FirebaseManager::ads_reward_fail(const std::string& placement, int total_level, const std::string& errormsg) {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_reward_fail", {Parameter::Text("placement", placement),
                                          Parameter::Integer("total_level", total_level),
                                          Parameter::Text("errormsg", errormsg)});
}

void FirebaseManager::ads_reward_complete(const std::string& placement, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_reward_complete",
                      {Parameter::Text("placement", placement), Parameter::Integer("total_level", total_level)});
}

void FirebaseManager::ads_reward_offer(const std::string& placement, int total_level) {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_reward_offer",
                      {Parameter::Text("placement", placement), Parameter::Integer("total_level", total_level)});
}

// Counts requests to load, not adverts that arrived.
void FirebaseManager::ads_inter_load() {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_inter_load");
}

// Sent when a request for an interstitial has passed the skip and capping checks. A tap on the
// advert itself is reported by MaxManager through Attribution instead.
void FirebaseManager::ads_inter_click() {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_inter_click");
}

void FirebaseManager::ads_inter_show() {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_inter_show");
}

void FirebaseManager::ads_inter_fail(const std::string& errormsg) {
  if (IsMuted()) return;
  Analytics::LogEvent("ads_inter_fail", {Parameter::Text("errormsg", errormsg)});
}

// User properties.

void FirebaseManager::OnSetUserProperty() {
  if (IsMuted()) return;
  DataManager* data = DataManager::ins;
  if (!data) return;
  const GameSave& save = data->gameSave;

  // Whole days from install to the last open, fractions dropped. A date that is no date
  // counts as no days: it must never keep the record from loading.
  std::int64_t days = 0;
  const auto& a = save.timeInstall;
  const auto& b = save.timeLastOpen;
  // Make serves as the validity check on the stored parts, and both dates must pass before either
  // is turned into seconds. An install on the 1st at 23:00 and a last open on the 3rd at 22:00 are
  // 47 hours apart, 169200 seconds, which divides down to 1 day.
  if (engine::DateTime::Make(a.year, a.month, a.day, a.hour, a.minute, a.second) &&
      engine::DateTime::Make(b.year, b.month, b.day, b.hour, b.minute, b.second))
    days = (b.TotalSeconds() - a.TotalSeconds()) / 86400;
  else
    engine::Log::Warning("User properties: the install or last-open time is no date; retention counts 0 days");

  OnSetProperty("retent_type", std::to_string(days));
  OnSetProperty("days_played", std::to_string(save.daysPlayed));
  // A constant: nothing in the save is consulted for it.
  OnSetProperty("paying_type", "0");
  // One more than the finished total, so a total of 15 is reported as level 16.
  OnSetProperty("level_current", std::to_string(SeasonTotalLevel() + 1));
  OnSetProperty("winMiniGameCount", std::to_string(save.winMiniGameCount));
  OnSetProperty("winAll", std::to_string(save.victoryAllCount));
}

void FirebaseManager::OnSetProperty(const std::string& key, const std::string& value) {
  // Caught for each property on its own, so one refused key doesn't stop the ones after it or
  // throw into the caller that is loading the record.
  try {
    Analytics::SetUserProperty(key, value);
  } catch (...) {
    engine::Log::Error("Lỗi UserProperty của Firebase: " + key);
  }
}

void FirebaseManager::CheckFireBase() {
  try {
    // The outcome is only logged; no flag changes and no other method depends on it.
    const sdk::DependencyStatus status = Analytics::CheckAndFixDependencies();
    if (status != sdk::DependencyStatus::Available)
      engine::Log::Error(std::string("Lỗi dependencies của Firebase: ") + sdk::DependencyStatusName(status));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Lỗi khởi tạo Firebase:") + e.what());
  }
}

// Remote configuration.

engine::Routine FirebaseManager::Last_Start() {
  // Lets the first frame finish before the SDK is asked for anything.
  co_await engine::WaitEndOfFrame();
  fetch({});
}

void FirebaseManager::fetch(std::function<void(bool)> completionHandler) {
  (void)completionHandler;  // never called
  try {
    sdk::RemoteConfig& config = sdk::RemoteConfig::DefaultInstance();
    sdk::ConfigSettings settings = config.configSettings();
    settings.IsDeveloperMode = true;
    config.SetConfigSettingsAsync(settings);
    // A zero cache lifetime: every run asks the server.
    sdk::TaskPtr task = config.FetchAsync(0);
    // Kept in a member because it is needed only after activation, when Receive passes it to
    // RefrectProperties.
    configName_ = ConfigName(engine::Build::version());
    // The answer comes on the SDK's worker; the game thread takes it in Update.
    std::shared_ptr<Mailbox> box = mailbox_;
    // The lambda captures the box and not this, as it may run on another thread and after the
    // component is gone. Cancelled counts as failed.
    task->ContinueWith([box](const sdk::Task& t) {
      box->Post(t.IsFaulted() || t.IsCanceled() ? Mailbox::Answer::FetchFailed : Mailbox::Answer::Fetched);
    });
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
}

// The second stage, entered from Receive once the fetch has succeeded. Its answer comes back
// through the same mailbox and is handled in a later Update.
void FirebaseManager::Activate() {
  try {
    std::shared_ptr<Mailbox> box = mailbox_;
    sdk::RemoteConfig::DefaultInstance().ActivateAsync()->ContinueWith([box](const sdk::Task& t) {
      box->Post(t.IsFaulted() || t.IsCanceled() ? Mailbox::Answer::ActivationFailed : Mailbox::Answer::Activated);
    });
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
    // When activation can't even be started no answer will be posted, so the result is marked as
    // finished here for those waiting on it.
    is_result_fetch_result = true;
  }
}

void FirebaseManager::Receive() {
  // A duplicate on its way out has no mailbox, yet its Update may still run.
  if (!mailbox_) return;
  for (Mailbox::Answer a : mailbox_->Take()) {
    switch (a) {
      case Mailbox::Answer::FetchFailed:
        engine::Log::Warning("fetchTask Firebase Fail");
        is_result_fetch_result = true;
        break;
      case Mailbox::Answer::Fetched:
        // The values are copied only once activation is over, or every switch would read false.
        Activate();
        break;
      case Mailbox::Answer::ActivationFailed:
        engine::Log::Warning("activateTask Firebase Fail");
        is_result_fetch_result = true;
        break;
      case Mailbox::Answer::Activated:
        RefrectProperties(configName_);
        // RefrectProperties catches standard exceptions itself, so this line is reached after a
        // failed copy too. Finished is then true while is_fetch_with_firebase stays false, and
        // readers must check both.
        is_result_fetch_result = true;
        break;
    }
  }
}

void FirebaseManager::RefrectProperties(const std::string& config_name) {
  try {
    DataManager* data = DataManager::ins;
    if (!data) throw std::runtime_error("no DataManager");
    sdk::RemoteConfig& config = sdk::RemoteConfig::DefaultInstance();
    // Reads one switch, logs it and writes it straight into the save keeper. Fields are set one by
    // one, so if a later key throws, those before it keep their new values.
    auto flag = [&](const char* key, bool& field, bool forced = false) {
      bool v = config.GetValue(key).BooleanValue() || forced;
      engine::Log::Warning(std::string("??? ") + key + " = " + TrueFalse(v));
      field = v;
    };
    GameManager* root = GameManager::ins;
    flag("AOA_FirstOpen", data->AOA_FirstOpen);
    flag("AOA_SessionStart", data->AOA_SessionStart);
    // A marketing build turns this switch on whatever the server says; the logged value is the
    // forced one.
    flag("AOA_SwitchApps", data->AOA_SwitchApps, root && root->isBuildMarketing);
    const std::int64_t seconds = config.GetValue("AOA_SwitchApps_Seconds").LongValue();
    engine::Log::Warning("??? AOA_SwitchApps_Seconds = " + std::to_string(seconds));
    data->AOA_SwitchApps_Seconds = seconds;
    flag("Enable_ShowInterPopupRevive", data->Enable_ShowInterPopupRevive);
    flag("Enable_PopupRate", data->enable_PopupRate);
    (void)config.GetValue(config_name).StringValue();
    is_result_fetch_result = true;
    // Set only after the last read, so true means that all the switches above were copied.
    is_fetch_with_firebase = true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("xxxxxxxxxxxxxxxxxxx: ") + e.what());
  }
}

// The name is taken by value because the routine outlives the call that starts it, and a reference
// could dangle across the wait.
engine::Routine FirebaseManager::ie_save_value(std::string config_name) {
  co_await engine::WaitUntil([this] { return is_result_fetch_result; });
  // A finished but failed fetch leaves the text stored by an earlier run untouched.
  if (!is_fetch_with_firebase) co_return;
  engine::PlayerPrefs::SetString(config_name, sdk::RemoteConfig::DefaultInstance().GetValue(config_name).StringValue());
  engine::PlayerPrefs::Save();
}
