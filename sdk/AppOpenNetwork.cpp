/*
 * Plays an app-open advert's life on timers and on the advert stage. Load decides the outcome at
 * once but hands it over only after the configured delay, as either an advert or an error. Show
 * gives the stage a set of callbacks that turn its notifications into the advert's own events,
 * with trace notes on the way. Those callbacks share ownership of the advert, so the game may drop
 * its pointer while the advert is on the screen.
 */
#include "sdk/AppOpenNetwork.h"

#include <cctype>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/device/Device.h"
#include "sdk/AdStage.h"

namespace sdk {
namespace {

void Note(const std::string& unit, const char* what, nlohmann::ordered_json more = {}) {
  nlohmann::ordered_json f{{"kind", "app_open"}, {"unit", unit}, {"what", what}};
  if (more.is_object())
    for (auto& [k, v] : more.items()) f[k] = v;
  engine::Trace::Emit("advert_sdk", std::move(f));
}

bool Digits(const std::string& s, std::size_t from, std::size_t count) {
  if (s.size() < from + count) return false;
  for (std::size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

}  // namespace

bool AppOpenAd::IsValidUnit(const std::string& unit) {
  // 31 characters in all: "pub-" at 0, 16 digits from 4, the slash at 20 and 10 digits from 21.
  return unit.size() == 4 + 16 + 1 + 10 && unit.compare(0, 4, "pub-") == 0 && Digits(unit, 4, 16) && unit[20] == '/' &&
         Digits(unit, 21, 10);
}

void AppOpenAd::Load(const std::string& unit, ScreenOrientation orientation, const AdRequest& request, LoadDone done) {
  (void)request;
  Note(unit, "load", {{"orientation", orientation == ScreenOrientation::Portrait ? "portrait" : "landscape"}});
  const AdKindConfig& k = AdStage::Config().appOpen;
  // The first failing check wins, and the fill chance is drawn only for a valid unit with a
  // network.
  std::string error;
  if (!IsValidUnit(unit)) error = "Invalid ad unit id";
  else if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable) error = "No network connection";
  else if (!AdStage::Roll(k.fill)) error = "No fill";
  AdStage::After(k.loadSeconds, [unit, error, done = std::move(done)] {
    if (!error.empty()) {
      Note(unit, "load_failed", {{"error", error}});
      // Lives only during the call, so the receiver must copy what it wants to keep.
      AdError e{error};
      if (done) done(nullptr, &e);
      return;
    }
    auto ad = std::make_shared<AppOpenAd>();
    ad->unit_ = unit;
    Note(unit, "loaded");
    if (done) done(ad, nullptr);
  });
}

void AppOpenAd::Show() {
  Note(unit_, "show");
  // Needs an advert owned by a shared_ptr, as Load makes it; otherwise this throws.
  std::shared_ptr<AppOpenAd> self = shared_from_this();
  if (shown_) {
    AdStage::After(0, [self] {
      Note(self->unit_, "display_failed", {{"error", "The ad has already been shown"}});
      self->OnAdFullScreenContentFailed.Fire(AdError{"The ad has already been shown"});
    });
    return;
  }
  // Set before presenting, so an advert that fails to show is used up as well.
  shown_ = true;
  AdShow show;
  show.kind = AdKind::AppOpen;
  show.unit = unit_;
  show.onDisplayed = [self] {
    Note(self->unit_, "displayed");
    self->OnAdFullScreenContentOpened.Fire();
    self->OnAdImpressionRecorded.Fire();
    const double revenue = AdStage::Config().appOpen.revenue;
    Note(self->unit_, "revenue_paid", {{"revenue", revenue}});
    // Dollars to millionths, rounded: 0.006 becomes 6000.
    self->OnAdPaid.Fire(AdValue{"USD", static_cast<std::int64_t>(std::llround(revenue * 1e6))});
  };
  show.onClosed = [self] {
    Note(self->unit_, "hidden");
    self->OnAdFullScreenContentClosed.Fire();
  };
  show.onFailed = [self](const std::string& error) {
    Note(self->unit_, "display_failed", {{"error", error}});
    self->OnAdFullScreenContentFailed.Fire(AdError{error});
  };
  AdStage::Present(std::move(show));
}

void AppOpenNetwork::Initialize(std::function<void()> done) {
  AdStage::After(AdStage::Config().initSeconds, [done = std::move(done)] {
    engine::Trace::Emit("advert_sdk", {{"kind", "app_open"}, {"unit", ""}, {"what", "initialised"}});
    if (done) done();
  });
}

}  // namespace sdk
