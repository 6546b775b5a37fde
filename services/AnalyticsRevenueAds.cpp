/*
 * Turns each paid impression into one event sent straight away and a running sum per advert format
 * that is sent when it is due. The sum and the date that decide this live in PlayerPrefs, so they
 * carry over between runs; sending empties the sum and renews the date. Days are measured on the
 * world's clock, or on the system's local time when there is no world.
 */
#include "services/AnalyticsRevenueAds.h"

#include <vector>

#include "core/save/DataManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/Analytics.h"
#include "sdk/Attribution.h"
#include "services/AdSettings.h"

std::string AnalyticsRevenueAds::appsflyerID;
std::string AnalyticsRevenueAds::firebaseID;

namespace {

engine::DateTime Now() {
  if (engine::World* w = engine::World::current()) return w->clock.Now();
  return engine::SystemLocalNow();
}

// `value` is passed apart from data.Revenue because the threshold event reports the gathered sum;
// its other fields then describe only the impression that triggered it.
std::vector<sdk::Parameter> Parameters(const ImpressionData& data, double value) {
  using sdk::Parameter;
  return {Parameter::Text("ad_platform", AdSettings::settings().adPlatform),
          Parameter::Text("ad_source", data.NetworkName),
          Parameter::Text("ad_unit_name", data.AdUnitIdentifier),
          Parameter::Text("currency", "USD"),
          Parameter::Double("value", value),
          Parameter::Text("placement", data.Placement),
          Parameter::Text("country_code", data.CountryCode),
          Parameter::Text("ad_format", data.AdFormat)};
}

}  // namespace

// These names also end the preference keys, so a changed spelling would leave the stored sums and
// dates unread.
std::string ToString(AdFormat format) { return format == AdFormat::interstitial ? "interstitial" : "video_rewarded"; }

void AnalyticsRevenueAds::Init() {
  appsflyerID = sdk::Attribution::GetDeviceId();
  GetAnalyticsInstanceId();
}

void AnalyticsRevenueAds::GetAnalyticsInstanceId() { firebaseID = sdk::Analytics::GetAnalyticsInstanceId(); }

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
  SendEventRealtime(data, type);
  SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data, AdFormat type) {
  sdk::Analytics::LogEvent("ad_impression_rocket", Parameters(data, data.Revenue));
  engine::Trace::Emit("ad_revenue", {{"event", "ad_impression_rocket"}, {"format", ToString(type)}, {"value", data.Revenue}});
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat type) {
  const double sum = GetRevenueCache(type) + data.Revenue;
  DataManager* keeper = DataManager::ins;
  const int maxDays = keeper ? static_cast<int>(keeper->config_max_day_send_revenue) : 1;
  const int minValue = keeper ? static_cast<int>(keeper->min_value_revenue) : 1;
  // Either condition is enough. With a minimum of 1, a stored 0.7 plus 0.4 sends 1.1 and stores 0,
  // while 0.7 plus 0.2 is kept as 0.9 unless the day condition holds.
  const bool due = CheckConditionDay(GetTimeLogin(type), maxDays) || sum >= minValue;
  if (!due) {
    SetRevenueCache(type, sum);
    engine::Trace::Emit("ad_revenue", {{"event", "cached"}, {"format", ToString(type)}, {"value", sum}});
    return;
  }
  sdk::Analytics::LogEvent("ad_impression_threshold", Parameters(data, sum));
  SetRevenueCache(type, 0);
  SetTimeLogin(type, Now().ToString());
  engine::Trace::Emit("ad_revenue", {{"event", "ad_impression_threshold"}, {"format", ToString(type)}, {"value", sum}});
}

double AnalyticsRevenueAds::GetRevenueCache(AdFormat type) {
  return static_cast<double>(engine::PlayerPrefs::GetFloat(RevenueKey(type), 0.0f));
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat type, double value) {
  // Stored in single precision: very small revenues lose some of their digits.
  engine::PlayerPrefs::SetFloat(RevenueKey(type), static_cast<float>(value));
  engine::PlayerPrefs::Save();
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat type) {
  const std::string key = TimeKey(type);
  // A missing date reads as today and is not stored, so with a limit of one day the first
  // threshold event waits for the sum.
  if (!engine::PlayerPrefs::HasKey(key)) return Now().ToString();
  return engine::PlayerPrefs::GetString(key);
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat type, const std::string& value) {
  engine::PlayerPrefs::SetString(TimeKey(type), value);
  engine::PlayerPrefs::Save();
}

bool AnalyticsRevenueAds::CheckConditionDay(const std::string& stringTimeCheck, int maxDays) {
  if (stringTimeCheck.empty()) return false;
  std::optional<engine::DateTime> then = engine::DateTime::Parse(stringTimeCheck);
  // An unreadable date counts as due, and the send that follows replaces it with a fresh one.
  if (!then) return true;
  // Date() drops the time of day, so the count starts at midnight. Stored at 23:00 and checked at
  // 01:00 the next day, it gives 25 hours, about 1.04 days, and meets a limit of 1; stored at
  // 01:00 and checked at 23:00 the same day, it gives 0.96 and does not.
  const double days = static_cast<double>(Now().TotalSeconds() - then->Date().TotalSeconds()) / 86400.0;
  return days >= maxDays;
}
