#pragma once
// Reports the revenue of every paid interstitial and rewarded impression to analytics: one
// "ad_impression_rocket" event at once, and "ad_impression_threshold" once the revenue
// gathered per advert format reaches the minimum or a new day has begun since the last one.
// Sent in every build. The gathered revenue and the time of the last threshold event are kept
// in the preference store under "revenueAd" and "time_login_check_rev" + the format's name.
#include <string>

enum class AdFormat { interstitial = 0, video_rewarded = 1 };
// The member's name: "interstitial" or "video_rewarded".
std::string ToString(AdFormat format);

// One paid impression, as the advert manager hands it over.
struct ImpressionData {
  std::string CountryCode;
  std::string NetworkName;
  std::string AdUnitIdentifier;
  std::string Placement;
  double Revenue = 0;   // US dollars
  std::string AdFormat;  // "interstitial" or "video_reward"
};

class AnalyticsRevenueAds {
 public:
  // Filled only by Init, which nothing calls.
  static std::string appsflyerID;
  static std::string firebaseID;

  static void Init();
  static void GetAnalyticsInstanceId();

  static void SendEvent(const ImpressionData& data, AdFormat type);
  static void SendEventRealtime(const ImpressionData& data, AdFormat type);
  static void SendEventThreshold(const ImpressionData& data, AdFormat type);

  static double GetRevenueCache(AdFormat type);
  static void SetRevenueCache(AdFormat type, double value);
  // The stored time of the last threshold event; the current time when there is none.
  static std::string GetTimeLogin(AdFormat type);
  static void SetTimeLogin(AdFormat type, const std::string& value);
  // Whether at least maxDays days (with fraction) have passed from the midnight that began
  // the stored day to now. Empty: false; a text that is no date and time: true.
  static bool CheckConditionDay(const std::string& stringTimeCheck, int maxDays);

  static std::string RevenueKey(AdFormat type) { return "revenueAd" + ToString(type); }
  static std::string TimeKey(AdFormat type) { return "time_login_check_rev" + ToString(type); }
};
