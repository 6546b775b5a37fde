#pragma once
// The game's only front to the ad-mediation SDK. Starts it once the saved record is loaded,
// keeps one interstitial and one rewarded video loaded (reloading after failures with a
// growing back-off, one pending retry per kind), shows the banner at the bottom, applies the
// skip-ads, no-ads and capping rules, and gives the rest of the game two plain contracts:
// a rewarded request ends in at most one of its two actions, each run at most once, and an
// interstitial request always ends in its finish action. Lives on a persistent object of
// the loading scene; the core reaches it through the advert hooks of core/root/Services.h.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace sdk {
struct AdInfo;
struct ErrorInfo;
struct Reward;
}  // namespace sdk

class MaxManager : public engine::Behaviour {
 public:
  static engine::Ref<MaxManager> Ins;

  int interstitialRetryAttempt = 0;  // failed interstitial loads in a row
  int rewardedRetryAttempt = 0;      // failed rewarded loads in a row
  float timeWatchAds = 30;           // game seconds since the last rewarded video closed
  float timeWatchAdsInter = 30;      // game seconds since the last interstitial showed or closed
  std::function<void()> OnRewardAds_Finish;  // of the rewarded video on screen
  std::function<void()> OnRewardAds_Fail;
  std::function<void()> OnInter_Finish;  // of the interstitial on screen
  bool recieveReward = false;    // the video on screen has granted its reward
  bool showingVideoAds = false;  // a rewarded video is on screen (the app-open manager clears it on return)
  bool isIOS = false;            // scene data: the Apple advert units

  // Both capping timers must reach this before an interstitial or an app-open advert.
  static constexpr float kCappingSeconds = 15;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnStart();
  // True when a video was put on screen or the reward was granted at once.
  bool ShowRewardedAd(const std::string& nameEvent, std::function<void()> OnFinish, std::function<void()> OnFail);
  void ShowInterstitial(const std::string& placement, std::function<void()> OnFinish);
  bool isRewardedVideoAvailable();
  void ShowBanner();
  void HideBanner();
  void LoadInterstitial();
  void LoadRewardedAd();
  bool IsLoadInterstitial();

  // Seconds before the next load after `attempt` failures in a row: 2, 4, 8, 16, 32, then 64.
  static float RetryDelay(int attempt);

  // The SDK's notifications.
  void OnInterstitialLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnInterstitialFailedEvent(const std::string& adUnitId, const sdk::ErrorInfo& errorInfo);
  void OnInterstitialFailedToDisplayEvent(const std::string& adUnitId, const sdk::ErrorInfo& errorInfo,
                                          const sdk::AdInfo& adInfo);
  void OnInterstitialDismissedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnInterstitialClickedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnInterstitialDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnRewardedAdLoadedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnRewardedAdFailedEvent(const std::string& adUnitId, const sdk::ErrorInfo& errorInfo);
  void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const sdk::Reward& reward, const sdk::AdInfo& adInfo);
  void OnRewardedAdDismissedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const sdk::ErrorInfo& errorInfo,
                                        const sdk::AdInfo& adInfo);
  void OnRewardedAdClickedEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);

  const std::string& InterstitialAdUnitId() const;
  const std::string& RewardedAdUnitId() const;
  const std::string& BannerAdUnitId() const;

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void ScheduleRetry(const char* method, int attempt);
  void RunAction(std::function<void()>& slot, const char* what);

  bool started_ = false;
  bool bannerCreated_ = false;
  bool bannerWanted_ = false;     // the game asked for the banner; shown once it exists
  bool interOnScreen_ = false;    // an interstitial was handed to the SDK to show
  bool rewardedOnScreen_ = false; // a rewarded video was handed to the SDK to show
  std::string rewardedPlacement_;
  std::string interPlacement_;
};
