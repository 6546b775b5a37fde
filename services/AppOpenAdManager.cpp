/*
 * Keeps one loaded app-open advert at a time, shows it when the capping rules allow and loads the
 * next once it closes or fails. Awake claims the single instance, registers the service hooks and
 * starts the first load; the load callback fills `ad`, which ShowAdIfAvailable then uses for the
 * hooks, the Show routine and returns to the app. Callbacks that touch the manager hold an
 * engine::Ref and test it first, because they may run after the object is gone. Capping times and
 * the video flag come from MaxManager.
 */
#include "services/AppOpenAdManager.h"

#include <cstdio>
#include <string>

#include "core/helpers/Timer.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "sdk/AppOpenNetwork.h"
#include "services/AdSettings.h"
#include "services/MaxManager.h"

engine::Ref<AppOpenAdManager> AppOpenAdManager::Instance;

namespace {

const char* TF(bool v) { return v ? "True" : "False"; }

// A number of seconds as the log writes it: whole, or with its fraction.
std::string Seconds(double s) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", s);
  // There are three decimals at this point, so trimming zeros cannot pass the decimal point:
  // "30.000" becomes "30." and then "30", and "2.500" becomes "2.5".
  std::string t = buf;
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  return t;
}

engine::DateTime Now() {
  if (engine::World* w = engine::World::current()) return w->clock.Now();
  return engine::SystemLocalNow();
}

void InstallHooks() {
  Services::AppOpen& hooks = Services::Get().appOpen;
  // The hooks look up Instance on each call instead of capturing the manager, so once it is
  // destroyed they report no advert and show nothing.
  hooks.IsAdAvailable = [] {
    AppOpenAdManager* m = AppOpenAdManager::Instance;
    return m && m->IsAdAvailable();
  };
  hooks.ShowAdIfAvailable = [] {
    if (AppOpenAdManager* m = AppOpenAdManager::Instance) m->ShowAdIfAvailable();
  };
}

}  // namespace

const std::string& AppOpenAdManager::UnitId() {
  const AdSettings& s = AdSettings::settings();
  return engine::Build::isApple() ? s.AD_UNIT_ID_IOS : s.AD_UNIT_ID;
}

void AppOpenAdManager::Awake() {
  // A second copy removes itself before touching the hooks or starting a load, so the first one
  // keeps its advert and state.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Gives a resume that comes before the first pause a real starting point for the time away.
  switchAppsTime = Now();
  InstallHooks();
  engine::Log::Warning("AOA_AppOpenAdManager created");
  // A failed start is only logged, and the load below is still tried.
  try {
    sdk::AppOpenNetwork::Initialize([] { engine::Log::Warning("AOA_Initialize()"); });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AOA_Initialize failed: ") + e.what());
  }
  LoadAd();
}

void AppOpenAdManager::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the surviving
  // instance.
  if (Instance.get() == this) Instance.reset();
}

void AppOpenAdManager::LoadAd() {
  engine::Log::Warning("AOA_LoadAd()");
  engine::Ref<AppOpenAdManager> self(this);
  try {
    sdk::AppOpenAd::Load(UnitId(), sdk::ScreenOrientation::Portrait, sdk::AdRequest{},
                         [self](std::shared_ptr<sdk::AppOpenAd> loaded, const sdk::AdError* error) {
                           if (!self) return;
                           // No error and no advert also counts as a failure, logged with an empty
                           // reason. Either way an advert loaded earlier stays in `ad`.
                           if (error || !loaded) {
                             engine::Log::Info("Failed to load the ad. (reason: " + (error ? error->GetMessage() : std::string()) + ")");
                             return;
                           }
                           self->ad = std::move(loaded);
                           engine::Log::Warning("AOA_ Load AOA thanh cong");
                         });
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("AOA_LoadAd failed: ") + e.what());
  }
}

void AppOpenAdManager::ShowAdIfAvailable() {
  engine::Log::Warning("AOA_ ShowAdIfAvailable()");
  // The editor on a desktop that is no phone shows none (this desktop build is no Windows one).
  if (engine::Build::isEditor() && engine::Build::platform() == engine::Platform::AppleDesktop) return;
  MaxManager* max = MaxManager::Ins;
  const float watch = max ? max->timeWatchAds : 30.0f;
  const float inter = max ? max->timeWatchAdsInter : 30.0f;
  const bool video = max && max->showingVideoAds;
  engine::Log::Warning(std::string("AOA_Thoi gian_") + TF(ad == nullptr) + "_" + TF(isShowingAd) + "_" + Seconds(watch) +
                       "_" + Seconds(inter) + "_" + TF(video));
  // Both timers must have reached the cap, with no app-open advert or video on screen. Without a
  // MaxManager each timer counts as 30 seconds.
  if (ad && !isShowingAd && watch >= MaxManager::kCappingSeconds && inter >= MaxManager::kCappingSeconds && !video) {
    engine::Ref<AppOpenAdManager> self(this);
    // The handlers go on before Show, so that no notification of this showing is missed.
    ad->OnAdFullScreenContentOpened.Add([self] {
      if (!self) return;
      engine::Log::Info("Displayed app open ad");
      self->isShowingAd = true;
    });
    ad->OnAdFullScreenContentClosed.Add([self] {
      if (!self) return;
      engine::Log::Info("Closed app open ad");
      self->isShowingAd = false;
      // An advert serves for one showing: it is released here and a replacement is requested for
      // the next.
      self->ad.reset();
      engine::Trace::Emit("advert_outcome", {{"kind", "app_open"}, {"placement", ""}, {"outcome", "closed"}});
      self->LoadAd();
    });
    ad->OnAdFullScreenContentFailed.Add([self](const sdk::AdError& error) {
      if (!self) return;
      engine::Log::Info("Failed to present the ad (reason: " + error.GetMessage() + ")");
      self->ad.reset();
      engine::Trace::Emit("advert_outcome", {{"kind", "app_open"}, {"placement", ""}, {"outcome", "display_failed"}});
      self->LoadAd();
    });
    ad->OnAdImpressionRecorded.Add([] { engine::Log::Info("Recorded ad impression"); });
    ad->OnAdPaid.Add([](const sdk::AdValue& value) {
      engine::Log::Info("Received paid event. (currency: " + value.CurrencyCode + ", value: " + std::to_string(value.Value));
    });
    // Restarted before Show runs, so an attempt that then throws or fails to display restarts it
    // too.
    if (GameManager* root = GameManager::ins) root->timeAOA = 0;
    engine::Log::Warning("AOA_ ShowAdIfAvailable() thanh cong");
    engine::Trace::Emit("advert_request", {{"kind", "app_open"}, {"placement", ""}, {"result", "shown"}});
    try {
      ad->Show();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("AOA_Show failed: ") + e.what());
      // After a throw the advert is dropped and replaced here, without relying on a closed or
      // failed notification.
      ad.reset();
      LoadAd();
    }
    return;
  }
  // "capped" covers each refusal with an advert loaded, including one already on screen or a video
  // showing, not just the timers.
  engine::Trace::Emit("advert_request", {{"kind", "app_open"}, {"placement", ""}, {"result", ad ? "capped" : "not_ready"}});
  engine::Log::Warning("AOA_Loi thoi gian capping");
}

engine::Routine AppOpenAdManager::Show() {
  if (!ad) LoadAd();
  // There is no time limit: a failed load is not retried here, so the routine waits until some
  // load fills `ad`. The capping rules still apply afterwards, so it can end with nothing shown.
  co_await engine::WaitUntil([this] { return ad != nullptr; });
  ShowAdIfAvailable();
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (paused) {
    engine::Log::Warning("AOA_Back ra ngoài");
    switchAppsTime = Now();
    engine::Log::Warning("AOA_Lưu lại thời điểm User back ra ngoài");
    return;
  }
  engine::Log::Warning("AOA_Khi vào lại game");
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  const bool firstForm = root && root->isFirstOpen_FormHome;
  // Without a DataManager the feature is on with a 15-second minimum: back after 14 seconds shows
  // nothing, after 15 it may show.
  const bool switchApps = data ? data->AOA_SwitchApps : true;
  const std::int64_t needed = data ? data->AOA_SwitchApps_Seconds : 15;
  // Measured on the clock, not on running time; a clock set back while away gives a negative value
  // and no advert.
  const double away = static_cast<double>(Now().TotalSeconds() - switchAppsTime.TotalSeconds());
  engine::Log::Warning(std::string("AOA_Check SwitchApps") + TF(firstForm) + "_" + TF(switchApps) + "_" + Seconds(away) +
                       "_" + std::to_string(needed));
  MaxManager* max = MaxManager::Ins;
  if (firstForm && !(max && max->showingVideoAds) && switchApps && away >= static_cast<double>(needed)) {
    engine::Log::Warning("AOA_Bat dau show SwitchApps");
    // Asks for a fresh advert and allows it half a second. If it has not arrived by then, one
    // loaded earlier is used, or the show reports "not_ready".
    LoadAd();
    engine::Ref<AppOpenAdManager> self(this);
    Timer::Schedule(this, 0.5f, [self] {
      if (self) self->ShowAdIfAvailable();
    });
  }
  // Cleared only after the check above has used it; otherwise the return from a video advert would
  // count as switching apps and could bring up a second advert.
  if (max && max->showingVideoAds) {
    max->showingVideoAds = false;
    engine::Log::Warning("AOA_Vừa xem Ads xong");
  }
}
