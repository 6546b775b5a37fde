#pragma once
// Stand-in for the ad-mediation SDK: interstitial, rewarded and banner units named by their
// ids. It starts asynchronously (its initialised notification), loads adverts with the fill
// and latency of ads.json, and shows them on the advert stage (sdk/AdStage.h). Every
// notification comes later on the game thread, in the order a real SDK gives them: displayed,
// revenue paid, clicked, reward received (rewarded videos watched to their end), hidden. Each
// call and notification goes to the trace as an "advert_sdk" event. See docs/services.md.
//
// The state belongs to the current world: one world is one run of the game.
#include <set>
#include <string>

#include "engine/math/Color.h"
#include "sdk/SdkEvent.h"

namespace sdk {

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string NetworkName;
  std::string Placement;
  double Revenue = 0;  // US dollars
};

struct ErrorInfo {
  int Code = 0;
  std::string Message;
  std::string ToString() const { return std::to_string(Code) + " " + Message; }
};

struct Reward {
  std::string Label;
  int Amount = 0;
};

struct SdkConfiguration {
  std::string CountryCode;
};

enum class BannerPosition { TopCenter, BottomCenter };

class Mediation {
 public:
  // The notifications of one kind of full-screen unit.
  struct FullScreenEvents {
    SdkEvent<std::string, AdInfo> OnAdLoadedEvent;
    SdkEvent<std::string, ErrorInfo> OnAdLoadFailedEvent;
    SdkEvent<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    SdkEvent<std::string, AdInfo> OnAdDisplayedEvent;
    SdkEvent<std::string, AdInfo> OnAdClickedEvent;
    SdkEvent<std::string, AdInfo> OnAdHiddenEvent;
    SdkEvent<std::string, AdInfo> OnAdRevenuePaidEvent;
    SdkEvent<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;  // rewarded units only
  };

  // Error codes of the stand-in.
  static constexpr int kNoFill = 204;
  static constexpr int kNoNetwork = -1009;
  static constexpr int kInvalidUnit = -5;
  static constexpr int kNotInitialised = -1;
  static constexpr int kNotReady = -23;
  static constexpr int kFailedToShow = -24;

  // Start: a key of 86 letters, digits, '-' or '_' must be set before InitializeSdk, or the
  // SDK never starts.
  static SdkEvent<SdkConfiguration>& OnSdkInitializedEvent();
  static void SetSdkKey(const std::string& key);
  static void SetUserId(const std::string& id);
  static void InitializeSdk();
  static bool IsInitialized();
  static SdkConfiguration GetSdkConfiguration();
  static std::string UserId();

  static FullScreenEvents& Interstitial();
  static FullScreenEvents& Rewarded();

  // Unit ids are 16 lower-case hexadecimal digits; another id fails to load.
  static void LoadInterstitial(const std::string& unit);
  static bool IsInterstitialReady(const std::string& unit);
  static void ShowInterstitial(const std::string& unit);
  static void LoadRewardedAd(const std::string& unit);
  static bool IsRewardedAdReady(const std::string& unit);
  static void ShowRewardedAd(const std::string& unit);

  static void CreateBanner(const std::string& unit, BannerPosition position);
  static void SetBannerBackgroundColor(const std::string& unit, engine::Color color);
  static void ShowBanner(const std::string& unit);
  static void HideBanner(const std::string& unit);
  static bool BannerExists(const std::string& unit);

  static bool IsValidUnit(const std::string& unit);
  static bool IsValidKey(const std::string& key);

  // For the driver and tests: the adverts loaded so far are gone (they expired), so the next
  // request of each kind finds none ready.
  static void ExpireLoaded();
  // For tests: the next call of the named operation ("ShowRewardedAd", "IsRewardedAdReady",
  // "ShowInterstitial", "IsInterstitialReady", "LoadInterstitial", ...) throws.
  static void ThrowOnNext(const std::string& operation);
  // Loads asked for so far in this world, by kind ("interstitial", "rewarded").
  static int LoadsAsked(const std::string& kind);
};

}  // namespace sdk
