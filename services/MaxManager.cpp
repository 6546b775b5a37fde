/*
 * Drives interstitials, rewarded videos and the banner through the mediation SDK. OnStart
 * registers for the SDK's start event; when that comes, each format is set up and the first loads
 * are requested. A show request is either answered at once or parks its callbacks in members, and
 * the SDK's hidden or display-failed event later runs them and asks for the next advert. Load
 * failures are retried with growing delays. Two timers space interstitials from each other and
 * from videos, and on-screen flags keep a second request from replacing the callbacks of the
 * advert being shown.
 */
#include "services/MaxManager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "core/save/DataManager.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/math/Color.h"
#include "sdk/Attribution.h"
#include "sdk/Mediation.h"
#include "services/AdSettings.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/FirebaseManager.h"

engine::Ref<MaxManager> MaxManager::Ins;

using sdk::Mediation;

namespace {

// Without a DataManager, adverts count as not bought off.
bool IsNoAds() { return DataManager::ins && DataManager::ins->gameSave.isNoAds; }
bool IsSkipAds() { return GameManager::ins && GameManager::ins->isSkipAds; }

// Records how a request was answered: "shown", or the reason it was not. A request that was shown
// later gets a second record from Outcome, which tells how the advert ended.
void Request(const char* kind, const std::string& placement, const char* result) {
  engine::Trace::Emit("advert_request", {{"kind", kind}, {"placement", placement}, {"result", result}});
}

void Outcome(const char* kind, const std::string& placement, const char* outcome) {
  engine::Trace::Emit("advert_outcome", {{"kind", kind}, {"placement", placement}, {"outcome", outcome}});
}

// Runs an SDK call; a failure is logged, never passed on.
template <class F>
void Guard(const char* what, F&& f) {
  try {
    // Run before Guard returns, so the callers' lambdas may capture locals by reference.
    f();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(what) + ": " + e.what());
  } catch (...) {
    engine::Log::Error(what);
  }
}

FirebaseManager* Analytics() { return FirebaseManager::ins; }

ImpressionData Impression(const sdk::AdInfo& info, const char* format) {
  ImpressionData d;
  // Guarded on its own: if the configuration can't be read, the country stays at its default and
  // the revenue is still reported.
  Guard("Mediation configuration", [&] { d.CountryCode = Mediation::GetSdkConfiguration().CountryCode; });
  d.NetworkName = info.NetworkName;
  d.AdUnitIdentifier = info.AdUnitIdentifier;
  d.Placement = info.Placement;
  d.Revenue = info.Revenue;
  d.AdFormat = format;
  return d;
}

// The core calls the advert front through these hooks; they reach whichever instance is
// current, and without one a rewarded request fails at once.
void InstallHooks() {
  Services::Ads& ads = Services::Get().ads;
  ads.OnStart = [] {
    if (MaxManager* m = MaxManager::Ins) m->OnStart();
  };
  ads.ShowBanner = [] {
    if (MaxManager* m = MaxManager::Ins) m->ShowBanner();
  };
  ads.HideBanner = [] {
    if (MaxManager* m = MaxManager::Ins) m->HideBanner();
  };
  ads.isRewardedVideoAvailable = [] {
    MaxManager* m = MaxManager::Ins;
    return m && m->isRewardedVideoAvailable();
  };
  // The bool from ShowRewardedAd is dropped here, so the core learns the result only through the
  // two callbacks.
  ads.ShowRewardedAd = [](const std::string& placement, std::function<void()> finish, std::function<void()> fail) {
    if (MaxManager* m = MaxManager::Ins) m->ShowRewardedAd(placement, std::move(finish), std::move(fail));
    else if (fail) fail();
  };
  // Without an instance finish still runs, because callers continue the game from it.
  ads.ShowInterstitial = [](const std::string& placement, std::function<void()> finish) {
    if (MaxManager* m = MaxManager::Ins) m->ShowInterstitial(placement, std::move(finish));
    else if (finish) finish();
  };
}

}  // namespace

void MaxManager::Awake() {
  // A second copy removes itself before it registers methods or hooks, so the first one's timers,
  // callbacks and SDK handlers stay in use.
  if (Ins && Ins.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Ins = this;
  engine::DontDestroyOnLoad(gameObject());
  // The retries are delayed calls by name.
  Method("LoadInterstitial", [this] { LoadInterstitial(); });
  // The two names must match the strings passed to ScheduleRetry and CancelInvoke; nothing checks
  // this at compile time.
  Method("LoadRewardedAd", [this] { LoadRewardedAd(); });
  InstallHooks();
}

void MaxManager::OnDestroy() {
  // Only the current instance clears the pointer; a duplicate leaves it alone.
  if (Ins.get() == this) Ins.reset();
}

void MaxManager::Update() {
  // Game time: both timers stand while the hub holds the clock.
  const float dt = engine::Time::deltaTime();
  // Time since the last video was closed, and below it since the last interstitial was shown or
  // closed. ShowInterstitial needs both to have reached kCappingSeconds.
  timeWatchAds += dt;
  timeWatchAdsInter += dt;
}

// Doubles with each failure and levels off at the sixth. The counters are raised before this is
// called, so the first failure waits 2, the third 8, and the sixth and all later ones 64.
float MaxManager::RetryDelay(int attempt) { return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, 6))); }

const std::string& MaxManager::InterstitialAdUnitId() const {
  const AdSettings& s = AdSettings::settings();
  return isIOS ? s.InterstitialAdUnitId_IOS : s.InterstitialAdUnitId;
}

const std::string& MaxManager::RewardedAdUnitId() const {
  const AdSettings& s = AdSettings::settings();
  return isIOS ? s.RewardedAdUnitId_IOS : s.RewardedAdUnitId;
}

const std::string& MaxManager::BannerAdUnitId() const {
  const AdSettings& s = AdSettings::settings();
  return isIOS ? s.BannerAdUnitId_IOS : s.BannerAdUnitId;
}

// The slot is a reference to a stored member or to the request's own local, and it is emptied
// before the action runs. An action may therefore start a new request that fills the same slot
// without having it wiped afterwards. An empty slot is skipped.
void MaxManager::RunAction(std::function<void()>& slot, const char* what) {
  // Taken out before it runs: a throw or a second notification cannot run it again.
  std::function<void()> action = std::exchange(slot, nullptr);
  if (action) engine::CallSafely(this, what, action);
}

// Start.

void MaxManager::OnStart() {
  // Set on each call, ahead of the started_ check, so calling again resets the timers but doesn't
  // register or initialise twice. Starting at 30 and not at 0 shortens the first wait: with a cap
  // of 45, for example, 15 would be left.
  timeWatchAds = 30;
  timeWatchAdsInter = 30;
  if (started_) return;
  started_ = true;
  // The SDK's events are static and can outlast this component, so the handlers hold a Ref and
  // test it before each use.
  engine::Ref<MaxManager> self(this);
  Guard("Mediation start", [&] {
    // Added before InitializeSdk, so the notification can't arrive while nobody listens. The user
    // id and the key are likewise set before initialisation.
    Mediation::OnSdkInitializedEvent().Add([self](const sdk::SdkConfiguration&) {
      if (self) self->OnSdkInitialized();
    });
    Mediation::SetUserId(sdk::Attribution::GetDeviceId());
    Mediation::SetSdkKey(AdSettings::settings().SdkKey);
    Mediation::InitializeSdk();
  });
}

// Runs on the SDK's own notification. Loads start from here, not from OnStart, as the ad units are
// of no use before the SDK is up.
void MaxManager::OnSdkInitialized() {
  engine::Log::Info("Mediation SDK initialised");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
}

void MaxManager::InitializeInterstitialAds() {
  engine::Ref<MaxManager> self(this);
  auto& ev = Mediation::Interstitial();
  ev.OnAdLoadedEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnInterstitialLoadedEvent(u, i);
  });
  ev.OnAdLoadFailedEvent.Add([self](const std::string& u, const sdk::ErrorInfo& e) {
    if (self) self->OnInterstitialFailedEvent(u, e);
  });
  ev.OnAdDisplayFailedEvent.Add([self](const std::string& u, const sdk::ErrorInfo& e, const sdk::AdInfo& i) {
    if (self) self->OnInterstitialFailedToDisplayEvent(u, e, i);
  });
  ev.OnAdHiddenEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnInterstitialDismissedEvent(u, i);
  });
  ev.OnAdClickedEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnInterstitialClickedEvent(u, i);
  });
  ev.OnAdDisplayedEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnInterstitialDisplayedEvent(u, i);
  });
  ev.OnAdRevenuePaidEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnInterstitialRevenuePaidEvent(u, i);
  });
  // Comes after the handlers are attached, so the result of this first load is received. When
  // adverts are bought off it returns without loading, though the handlers stay attached.
  LoadInterstitial();
}

void MaxManager::InitializeRewardedAds() {
  engine::Ref<MaxManager> self(this);
  auto& ev = Mediation::Rewarded();
  ev.OnAdLoadedEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdLoadedEvent(u, i);
  });
  ev.OnAdLoadFailedEvent.Add([self](const std::string& u, const sdk::ErrorInfo& e) {
    if (self) self->OnRewardedAdFailedEvent(u, e);
  });
  ev.OnAdDisplayFailedEvent.Add([self](const std::string& u, const sdk::ErrorInfo& e, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdFailedToDisplayEvent(u, e, i);
  });
  ev.OnAdDisplayedEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdDisplayedEvent(u, i);
  });
  ev.OnAdClickedEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdClickedEvent(u, i);
  });
  ev.OnAdHiddenEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdDismissedEvent(u, i);
  });
  ev.OnAdReceivedRewardEvent.Add([self](const std::string& u, const sdk::Reward& r, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdReceivedRewardEvent(u, r, i);
  });
  ev.OnAdRevenuePaidEvent.Add([self](const std::string& u, const sdk::AdInfo& i) {
    if (self) self->OnRewardedAdRevenuePaidEvent(u, i);
  });
  // The first load, again only after the handlers. From here on the loaded, failed, hidden and
  // display-failed events keep the cycle going.
  LoadRewardedAd();
}

void MaxManager::InitializeBannerAds() {
  Guard("Mediation banner", [&] {
    Mediation::CreateBanner(BannerAdUnitId(), sdk::BannerPosition::BottomCenter);
    Mediation::SetBannerBackgroundColor(BannerAdUnitId(), engine::Color(0, 0, 0, 1));
    // Set last, so a throw in either call above leaves it false. ShowBanner and HideBanner then
    // only note the wish and don't touch a banner that isn't there.
    bannerCreated_ = true;
  });
  // Asked for before it existed (the root asks at start): shown now.
  if (bannerCreated_ && bannerWanted_) Guard("Mediation banner", [&] { Mediation::ShowBanner(BannerAdUnitId()); });
}

// Loads and retries.

void MaxManager::ScheduleRetry(const char* method, int attempt) {
  // One pending retry per kind: a new failure replaces it instead of starting a second chain.
  CancelInvoke(method);
  // The caller has already raised its counter, so attempt is 1 after a first failure.
  Invoke(method, RetryDelay(attempt));
}

void MaxManager::LoadInterstitial() {
  // A load now makes a pending retry pointless.
  CancelInvoke("LoadInterstitial");
  if (IsNoAds()) return;
  // Offline, no load is requested and so no failure event will schedule a retry. The next
  // ShowInterstitial that finds nothing ready calls this method again.
  if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) return;
  if (FirebaseManager* f = Analytics()) f->ads_inter_load();
  Guard("Mediation interstitial load", [&] { Mediation::LoadInterstitial(InterstitialAdUnitId()); });
}

// Has no bought-off or network check, unlike the interstitial load: videos stay on offer to
// players without other adverts, and a load that fails comes back through the retry.
void MaxManager::LoadRewardedAd() {
  CancelInvoke("LoadRewardedAd");
  Guard("Mediation rewarded load", [&] { Mediation::LoadRewardedAd(RewardedAdUnitId()); });
}

bool MaxManager::IsLoadInterstitial() {
  // Stays false if the SDK throws, so a failed query reads as not ready.
  bool ready = false;
  Guard("Mediation interstitial", [&] { ready = Mediation::IsInterstitialReady(InterstitialAdUnitId()); });
  return ready;
}

bool MaxManager::isRewardedVideoAvailable() {
  bool ready = false;
  Guard("Mediation rewarded", [&] { ready = Mediation::IsRewardedAdReady(RewardedAdUnitId()); });
  return ready;
}

// Interstitials.

void MaxManager::ShowInterstitial(const std::string& placement, std::function<void()> OnFinish) {
  // The request's own action, until it is handed over or run.
  std::function<void()> finish = std::move(OnFinish);
  try {
    // Stays null when the advert may go on; otherwise the first reason that fits wins. Capping
    // looks at both timers: with a cap of 30, a video closed 50 ago and an interstitial closed 10
    // ago still give "capped". A skipped request runs its finish action before this method
    // returns.
    const char* skip = nullptr;
    if (engine::Build::isEditor() || IsSkipAds()) skip = "skipped";
    else if (IsNoAds()) skip = "no_ads";
    else if (timeWatchAds < kCappingSeconds || timeWatchAdsInter < kCappingSeconds) skip = "capped";
    if (skip) {
      Request("interstitial", placement, skip);
      RunAction(finish, "an interstitial's finish action");
      return;
    }
    if (FirebaseManager* f = Analytics()) f->ads_inter_click();
    // While one interstitial is on screen, a second request takes the not-ready path below. It
    // finishes at once and leaves OnInter_Finish with the first.
    if (!interOnScreen_ && Mediation::IsInterstitialReady(InterstitialAdUnitId())) {
      // Sent while finish is still held locally, so if this throws the handler below can run it.
      sdk::Attribution::SendEvent("show_inter", {});
      if (FirebaseManager* f = Analytics()) f->ads_inter_show();
      timeWatchAdsInter = 0;
      // The action, the flag and the placement are all in place before the SDK is called, because
      // the hidden and display-failed handlers rely on them.
      OnInter_Finish = std::move(finish);
      interOnScreen_ = true;
      interPlacement_ = placement;
      Request("interstitial", placement, "shown");
      Mediation::ShowInterstitial(InterstitialAdUnitId());
      return;
    }
    engine::Log::Error("Lỗi chưa load đc Inter");
    Request("interstitial", placement, "not_ready");
    // Prepares an advert for a later request; this one is not kept waiting for it.
    LoadInterstitial();
    RunAction(finish, "an interstitial's finish action");
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Lỗi Inter: ") + e.what());
    Request("interstitial", placement, "error");
    // Whichever holds this request's action runs it; an earlier request's stays its own.
    if (finish) {
      RunAction(finish, "an interstitial's finish action");
    } else if (interOnScreen_ && OnInter_Finish) {
      // The throw came after the hand-over, so the show is undone here. Were the flag left set,
      // later requests would be treated as made during an advert.
      interOnScreen_ = false;
      RunAction(OnInter_Finish, "an interstitial's finish action");
    }
  }
}

void MaxManager::OnInterstitialLoadedEvent(const std::string&, const sdk::AdInfo&) {
  // The next failure starts again from the shortest delay.
  interstitialRetryAttempt = 0;
  engine::Log::Info("Interstitial loaded");
}

void MaxManager::OnInterstitialFailedEvent(const std::string&, const sdk::ErrorInfo& errorInfo) {
  ++interstitialRetryAttempt;
  engine::Log::Info("Interstitial failed to load with error code: " + errorInfo.ToString());
  // Two failures in a row wait 2 and then 4; a successful load in between would bring the second
  // back to 2.
  ScheduleRetry("LoadInterstitial", interstitialRetryAttempt);
}

void MaxManager::OnInterstitialFailedToDisplayEvent(const std::string&, const sdk::ErrorInfo& errorInfo,
                                                    const sdk::AdInfo&) {
  const std::string text = "Interstitial failed to display with error code: " + errorInfo.ToString();
  LoadInterstitial();
  // Cleared before the action runs, so an action that asks for an interstitial is not turned away
  // by a stale flag. The timer was already zeroed when the show began, so a failed display also
  // counts towards the cap.
  interOnScreen_ = false;
  Outcome("interstitial", interPlacement_, "display_failed");
  RunAction(OnInter_Finish, "an interstitial's finish action");
  if (FirebaseManager* f = Analytics()) f->ads_inter_fail(text);
  engine::Log::Info(text);
}

void MaxManager::OnInterstitialDismissedEvent(const std::string&, const sdk::AdInfo&) {
  // Zeroed again at closing, so the cap is measured from the end of the advert and not from its
  // start.
  timeWatchAdsInter = 0;
  LoadInterstitial();
  interOnScreen_ = false;
  Outcome("interstitial", interPlacement_, "closed");
  RunAction(OnInter_Finish, "an interstitial's finish action");
  engine::Log::Info("Interstitial dismissed");
}

void MaxManager::OnInterstitialClickedEvent(const std::string&, const sdk::AdInfo&) {
  interstitialRetryAttempt = 0;
  Guard("Attribution", [] {
    sdk::Attribution::SendEvent("event_interstitial_ad_clicked", {{"interstitial_ad_clicked", "interstitial_ad_clicked"}});
  });
}

void MaxManager::OnInterstitialDisplayedEvent(const std::string&, const sdk::AdInfo&) {
  engine::Log::Info("Interstitial Displayed");
  Guard("Attribution", [] {
    sdk::Attribution::SendEvent("event_interstitial_ad_impression",
                                {{"event_interstitial_ad_impression", "event_interstitial_ad_impression"}});
  });
}

void MaxManager::OnInterstitialRevenuePaidEvent(const std::string&, const sdk::AdInfo& adInfo) {
  engine::Log::Info("Interstitial revenue paid");
  AnalyticsRevenueAds::SendEvent(Impression(adInfo, "interstitial"), AdFormat::interstitial);
}

// Rewarded videos.

bool MaxManager::ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish,
                                std::function<void()> OnFail) {
  // Here the finish action runs without any video, so the player gets the reward at once. Overall,
  // true means finished or handed to the SDK, and false means that the fail action was run, if
  // there was one.
  if (engine::Build::isEditor() || IsSkipAds()) {
    Request("rewarded", nameEvent, "skipped");
    RunAction(OnFinish, "a rewarded video's finish action");
    return true;
  }
  if (rewardedOnScreen_) {
    // One video at a time: the one on screen keeps its own actions.
    engine::Log::Warning("A rewarded video is already on screen: " + nameEvent + " is refused");
    Request("rewarded", nameEvent, "busy");
    RunAction(OnFail, "a rewarded video's fail action");
    return false;
  }
  try {
    // Kept in members because the result arrives later through SDK events. The busy check above
    // makes sure they don't overwrite those of a video still on screen.
    OnRewardAds_Fail = std::move(OnFail);
    OnRewardAds_Finish = std::move(OnFinish);
    recieveReward = false;
    const int level = FirebaseManager::SeasonTotalLevel();
    // Sent before readiness is known, so it counts wishes to watch, including those that can't be
    // met.
    if (FirebaseManager* f = Analytics()) f->ads_reward_click(nameEvent, level);
    if (!Mediation::IsRewardedAdReady(RewardedAdUnitId())) {
      engine::Log::Error("Lỗi chưa load đc Video Ads");
      Request("rewarded", nameEvent, "not_ready");
      LoadRewardedAd();
      // The opposite action is dropped before the other one runs, so one request can't end in
      // both. The same pattern is used wherever a video ends.
      OnRewardAds_Finish = nullptr;
      RunAction(OnRewardAds_Fail, "a rewarded video's fail action");
      return false;
    }
    // Both flags and the placement are set before the SDK call, since the closing events read and
    // clear them.
    showingVideoAds = true;
    rewardedOnScreen_ = true;
    rewardedPlacement_ = nameEvent;
    sdk::Attribution::SendEvent("show_rewarded", {});
    if (FirebaseManager* f = Analytics()) f->ads_reward_show(nameEvent, level);
    Request("rewarded", nameEvent, "shown");
    Mediation::ShowRewardedAd(RewardedAdUnitId());
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Lỗi VideoAds: ") + e.what());
    Request("rewarded", nameEvent, "error");
    // Undoes whatever was set before the throw. Otherwise each later request would be refused as
    // busy.
    showingVideoAds = false;
    rewardedOnScreen_ = false;
    OnRewardAds_Finish = nullptr;
    RunAction(OnRewardAds_Fail, "a rewarded video's fail action");
    return false;
  }
}

void MaxManager::OnRewardedAdLoadedEvent(const std::string&, const sdk::AdInfo&) {
  engine::Log::Info("Rewarded ad loaded");
  rewardedRetryAttempt = 0;
}

void MaxManager::OnRewardedAdFailedEvent(const std::string&, const sdk::ErrorInfo& errorInfo) {
  ++rewardedRetryAttempt;
  engine::Log::Info("Rewarded ad failed to load with error code: " + errorInfo.ToString());
  ScheduleRetry("LoadRewardedAd", rewardedRetryAttempt);
}

void MaxManager::OnRewardedAdDisplayedEvent(const std::string&, const sdk::AdInfo&) {
  // Cleared once more as the video appears, so a reward can come only from this display.
  recieveReward = false;
  engine::Log::Info("Rewarded ad displayed");
}

void MaxManager::OnRewardedAdReceivedRewardEvent(const std::string&, const sdk::Reward&, const sdk::AdInfo&) {
  // Only noted here. The finish action waits until the video is hidden, so it runs when the player
  // is back in the game.
  recieveReward = true;
  engine::Log::Info("Rewarded ad received reward");
}

void MaxManager::OnRewardedAdDismissedEvent(const std::string&, const sdk::AdInfo&) {
  LoadRewardedAd();
  // The state is settled before the caller's action runs, so a throwing action leaves it right.
  const bool earned = recieveReward;
  // Closing a video holds interstitials back for kCappingSeconds, whether or not the reward was
  // earned.
  timeWatchAds = 0;
  recieveReward = false;
  showingVideoAds = false;
  rewardedOnScreen_ = false;
  Outcome("rewarded", rewardedPlacement_, earned ? "earned" : "not_earned");
  if (earned) {
    // The action that doesn't apply is released, so no later event can run it.
    OnRewardAds_Fail = nullptr;
    RunAction(OnRewardAds_Finish, "a rewarded video's finish action");
  } else {
    OnRewardAds_Finish = nullptr;
    RunAction(OnRewardAds_Fail, "a rewarded video's fail action");
  }
  engine::Log::Info("Rewarded ad dismissed");
}

void MaxManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const sdk::ErrorInfo& errorInfo,
                                                  const sdk::AdInfo&) {
  const std::string text = "Rewarded ad failed to display with error code: " + errorInfo.ToString();
  LoadRewardedAd();
  // Settled before the fail action, which may ask for another video straight away. Unlike a closed
  // video, a failed display leaves timeWatchAds alone, so it doesn't hold interstitials back.
  showingVideoAds = false;
  rewardedOnScreen_ = false;
  Outcome("rewarded", rewardedPlacement_, "display_failed");
  OnRewardAds_Finish = nullptr;
  RunAction(OnRewardAds_Fail, "a rewarded video's fail action");
  if (FirebaseManager* f = Analytics()) f->ads_reward_fail("", FirebaseManager::SeasonTotalLevel(), text);
  engine::Log::Info(text);
}

void MaxManager::OnRewardedAdClickedEvent(const std::string&, const sdk::AdInfo&) {
  engine::Log::Info("Rewarded ad clicked");
  Guard("Attribution", [] { sdk::Attribution::SendEvent("event_video_reward_clicked", {{"clicked_video", "clicked_video"}}); });
}

void MaxManager::OnRewardedAdRevenuePaidEvent(const std::string&, const sdk::AdInfo& adInfo) {
  AnalyticsRevenueAds::SendEvent(Impression(adInfo, "video_reward"), AdFormat::video_rewarded);
  engine::Log::Info("Rewarded ad revenue paid");
}

// Banner.

void MaxManager::ShowBanner() {
  if (IsNoAds() || IsSkipAds()) return;
  // Remembered even when the banner doesn't exist yet; InitializeBannerAds reads it and shows the
  // banner then. The check above returns first, so a player without adverts leaves no wish behind.
  bannerWanted_ = true;
  if (bannerCreated_) Guard("Mediation banner", [&] { Mediation::ShowBanner(BannerAdUnitId()); });
}

void MaxManager::HideBanner() {
  // Has no bought-off check, so a banner already on screen can still be taken down after adverts
  // are switched off. Clearing the wish also stops a banner that is still to be created from
  // appearing.
  bannerWanted_ = false;
  if (bannerCreated_) Guard("Mediation banner", [&] { Mediation::HideBanner(BannerAdUnitId()); });
}
