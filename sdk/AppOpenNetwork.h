#pragma once
// Stand-in for the app-open advert network: an advert loaded for a unit and an orientation,
// handed to the game in the load's completion, then shown on the advert stage
// (sdk/AdStage.h) with its notifications: opened (presented), impression recorded, paid,
// closed (dismissed), or failed to present. Completions and notifications come on the game
// thread, on later frames; each goes to the trace as an "advert_sdk" event of kind "app_open".
// Fill, latency, length and revenue come from the "app_open" block of ads.json.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/SdkEvent.h"

namespace sdk {

enum class ScreenOrientation { Portrait, Landscape };

struct AdRequest {};

struct AdError {
  std::string message;
  const std::string& GetMessage() const { return message; }
};

struct AdValue {
  std::string CurrencyCode;
  std::int64_t Value = 0;  // millionths of the currency
};

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
 public:
  using LoadDone = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

  // App-open unit ids are "pub-" + 16 digits + "/" + 10 digits; another id fails to load.
  static void Load(const std::string& unit, ScreenOrientation orientation, const AdRequest& request, LoadDone done);
  static bool IsValidUnit(const std::string& unit);

  SdkEvent<> OnAdFullScreenContentClosed;
  SdkEvent<AdError> OnAdFullScreenContentFailed;
  SdkEvent<> OnAdFullScreenContentOpened;
  SdkEvent<> OnAdImpressionRecorded;
  SdkEvent<AdValue> OnAdPaid;

  // Puts the advert on the screen; an advert is shown once.
  void Show();
  const std::string& unit() const { return unit_; }

 private:
  std::string unit_;
  bool shown_ = false;
};

class AppOpenNetwork {
 public:
  // Starts the network; `done` runs once it is ready, on a later frame.
  static void Initialize(std::function<void()> done);
};

}  // namespace sdk
