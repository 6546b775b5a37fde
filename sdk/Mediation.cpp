/*
 * Runs interstitial and rewarded adverts through a small state machine per kind and unit: Empty,
 * Loading, Ready, and back to Empty when shown or expired. The public methods are thin wrappers
 * that first give a scripted exception its chance, then call the shared Load, IsReady or Show.
 * InitializeSdk has to finish before a load or a banner is accepted, and it needs a valid key set
 * beforehand. Delayed callbacks look the state up again through State() when they run, and they
 * report through the event set of their kind. Banners skip the state machine and only switch the
 * stage's strip on and off.
 */
#include "sdk/Mediation.h"

#include <cctype>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "sdk/AdStage.h"

namespace sdk {
namespace {

enum class UnitState { Empty, Loading, Ready };

class MediationState : public engine::System {
 public:
  SdkEvent<SdkConfiguration> initialised;
  Mediation::FullScreenEvents interstitial, rewarded;
  std::string key, userId;
  bool initialising = false, initialised_ = false;
  // A unit without an entry counts as Empty, the enum's zero value, which is also what operator[]
  // inserts.
  std::map<std::string, UnitState> units;  // by kind name + unit
  std::set<std::string> banners;
  // Names of operations due to throw; being a set, arming one twice before it runs still gives one
  // exception.
  std::set<std::string> throwNext;
  // Load requests by kind name, counting also those refused or ignored.
  std::map<std::string, int> loads;
};

MediationState& State() {
  if (engine::World* w = engine::World::current()) return w->GetSystem<MediationState>();
  static MediationState outside;
  return outside;
}

void Note(AdKind kind, const std::string& unit, const char* what, nlohmann::ordered_json more = {}) {
  nlohmann::ordered_json f{{"kind", AdKindName(kind)}, {"unit", unit}, {"what", what}};
  if (more.is_object())
    for (auto& [k, v] : more.items()) f[k] = v;
  engine::Trace::Emit("advert_sdk", std::move(f));
}

// Throws if the operation was armed by ThrowOnNext. The erase both tests and disarms it, so the
// following call goes through normally.
void MaybeThrow(const char* operation) {
  MediationState& s = State();
  if (s.throwNext.erase(operation)) throw std::runtime_error(std::string("the SDK failed in ") + operation);
}

// Any kind but Rewarded gets the interstitial events; Load and Show are called with just these two
// kinds.
Mediation::FullScreenEvents& EventsOf(AdKind kind) {
  return kind == AdKind::Rewarded ? State().rewarded : State().interstitial;
}

// Puts the kind in the key, so one unit id used for both kinds has two separate states:
// "interstitial:" + unit and "rewarded:" + unit.
std::string Slot(AdKind kind, const std::string& unit) { return std::string(AdKindName(kind)) + ":" + unit; }

AdInfo InfoOf(AdKind kind, const std::string& unit) {
  AdInfo info;
  info.AdUnitIdentifier = unit;
  info.NetworkName = AdStage::Config().networkName;
  info.Placement = "";
  info.Revenue = AdStage::Config().of(kind).revenue;
  return info;
}

void Load(AdKind kind, const std::string& unit) {
  MediationState& s = State();
  s.loads[AdKindName(kind)]++;
  Note(kind, unit, "load");
  // A failure takes as long as a successful load, and the unit stays Loading until then, so
  // further requests are ignored meanwhile. The state goes back to Empty before the event fires,
  // which lets a handler of the failure ask for a new load straight away.
  auto fail = [kind, unit](int code, std::string message) {
    AdStage::After(AdStage::Config().of(kind).loadSeconds, [kind, unit, code, message] {
      State().units[Slot(kind, unit)] = UnitState::Empty;
      Note(kind, unit, "load_failed", {{"error", ErrorInfo{code, message}.ToString()}});
      EventsOf(kind).OnAdLoadFailedEvent.Fire(unit, ErrorInfo{code, message});
    });
  };
  // No event fires on this path: the caller sees only the log and the trace, and the unit's state
  // is not touched.
  if (!s.initialised_) {
    engine::Log::Error("Mediation: a load before the SDK started");
    Note(kind, unit, "load_failed", {{"error", ErrorInfo{Mediation::kNotInitialised, "SDK not initialised"}.ToString()}});
    return;
  }
  // The reference stays valid while other units are added, as std::map does not move its elements.
  UnitState& state = s.units[Slot(kind, unit)];
  // One load at a time per unit; a loaded advert stays until it is shown or expires.
  if (state != UnitState::Empty) return;
  state = UnitState::Loading;
  if (!Mediation::IsValidUnit(unit)) return fail(Mediation::kInvalidUnit, "Invalid ad unit id");
  if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable)
    return fail(Mediation::kNoNetwork, "No network connection");
  // Drawn last, so a bad unit id or a missing network uses up no random number.
  if (!AdStage::Roll(AdStage::Config().of(kind).fill)) return fail(Mediation::kNoFill, "No fill");
  AdStage::After(AdStage::Config().of(kind).loadSeconds, [kind, unit] {
    UnitState& st = State().units[Slot(kind, unit)];
    // ExpireLoaded sets loading units to Empty too; such a load ends here without an event.
    if (st != UnitState::Loading) return;  // expired meanwhile
    st = UnitState::Ready;
    Note(kind, unit, "loaded");
    EventsOf(kind).OnAdLoadedEvent.Fire(unit, InfoOf(kind, unit));
  });
}

bool IsReady(AdKind kind, const std::string& unit) {
  auto& units = State().units;
  auto it = units.find(Slot(kind, unit));
  return it != units.end() && it->second == UnitState::Ready;
}

void Show(AdKind kind, const std::string& unit) {
  Note(kind, unit, "show");
  // Taken once and captured by the callbacks, so all events of this showing report the same
  // revenue even if the configuration changes in between.
  const AdInfo info = InfoOf(kind, unit);
  if (!IsReady(kind, unit)) {
    // Put off to a later frame, so the failure handler does not run inside the caller's Show.
    AdStage::After(0, [kind, unit, info] {
      const ErrorInfo e{Mediation::kNotReady, "Ad not ready"};
      Note(kind, unit, "display_failed", {{"error", e.ToString()}});
      EventsOf(kind).OnAdDisplayFailedEvent.Fire(unit, e, info);
    });
    return;
  }
  // Emptied before presenting: an advert that then fails to show is used up too, and the next one
  // can be loaded while this one is on the screen.
  State().units[Slot(kind, unit)] = UnitState::Empty;  // a shown advert is used up
  AdShow show;
  show.kind = kind;
  show.unit = unit;
  show.onDisplayed = [kind, unit, info] {
    Note(kind, unit, "displayed");
    EventsOf(kind).OnAdDisplayedEvent.Fire(unit, info);
    // The impression is paid on display, whether or not the advert is then watched to its end.
    Note(kind, unit, "revenue_paid", {{"revenue", info.Revenue}});
    EventsOf(kind).OnAdRevenuePaidEvent.Fire(unit, info);
  };
  show.onClicked = [kind, unit, info] {
    Note(kind, unit, "clicked");
    EventsOf(kind).OnAdClickedEvent.Fire(unit, info);
  };
  show.onReward = [kind, unit, info] {
    Note(kind, unit, "reward");
    EventsOf(kind).OnAdReceivedRewardEvent.Fire(unit, Reward{"coins", 1}, info);
  };
  show.onClosed = [kind, unit, info] {
    Note(kind, unit, "hidden");
    EventsOf(kind).OnAdHiddenEvent.Fire(unit, info);
  };
  show.onFailed = [kind, unit, info](const std::string& error) {
    const ErrorInfo e{Mediation::kFailedToShow, error};
    Note(kind, unit, "display_failed", {{"error", e.ToString()}});
    EventsOf(kind).OnAdDisplayFailedEvent.Fire(unit, e, info);
  };
  AdStage::Present(std::move(show));
}

}  // namespace

SdkEvent<SdkConfiguration>& Mediation::OnSdkInitializedEvent() { return State().initialised; }

void Mediation::SetSdkKey(const std::string& key) { State().key = key; }

void Mediation::SetUserId(const std::string& id) { State().userId = id; }

std::string Mediation::UserId() { return State().userId; }

void Mediation::InitializeSdk() {
  // Comes before the check for a repeated start, so an armed exception is thrown even when the SDK
  // already runs.
  MaybeThrow("InitializeSdk");
  MediationState& s = State();
  if (s.initialising || s.initialised_) return;
  // Neither flag is set on this path, so a later call can still start the SDK once a valid key is
  // given.
  if (!IsValidKey(s.key)) {
    engine::Log::Error("Mediation: the SDK key is not valid; the SDK does not start");
    return;
  }
  s.initialising = true;
  engine::Trace::Emit("advert_sdk", {{"kind", "mediation"}, {"unit", ""}, {"what", "init"}, {"user_id", s.userId}});
  AdStage::After(AdStage::Config().initSeconds, [] {
    MediationState& st = State();
    st.initialising = false;
    // Set before the event fires, so its handlers can load adverts and create banners at once.
    st.initialised_ = true;
    engine::Trace::Emit("advert_sdk", {{"kind", "mediation"}, {"unit", ""}, {"what", "initialised"}});
    st.initialised.Fire(GetSdkConfiguration());
  });
}

bool Mediation::IsInitialized() { return State().initialised_; }

SdkConfiguration Mediation::GetSdkConfiguration() { return {AdStage::Config().countryCode}; }

Mediation::FullScreenEvents& Mediation::Interstitial() { return State().interstitial; }
Mediation::FullScreenEvents& Mediation::Rewarded() { return State().rewarded; }

void Mediation::LoadInterstitial(const std::string& unit) {
  MaybeThrow("LoadInterstitial");
  Load(AdKind::Interstitial, unit);
}

bool Mediation::IsInterstitialReady(const std::string& unit) {
  MaybeThrow("IsInterstitialReady");
  return IsReady(AdKind::Interstitial, unit);
}

void Mediation::ShowInterstitial(const std::string& unit) {
  MaybeThrow("ShowInterstitial");
  Show(AdKind::Interstitial, unit);
}

void Mediation::LoadRewardedAd(const std::string& unit) {
  MaybeThrow("LoadRewardedAd");
  Load(AdKind::Rewarded, unit);
}

bool Mediation::IsRewardedAdReady(const std::string& unit) {
  MaybeThrow("IsRewardedAdReady");
  return IsReady(AdKind::Rewarded, unit);
}

void Mediation::ShowRewardedAd(const std::string& unit) {
  MaybeThrow("ShowRewardedAd");
  Show(AdKind::Rewarded, unit);
}

void Mediation::CreateBanner(const std::string& unit, BannerPosition position) {
  MaybeThrow("CreateBanner");
  if (!State().initialised_) {
    engine::Log::Error("Mediation: a banner before the SDK started");
    return;
  }
  // Only registers the unit; nothing is on the screen until ShowBanner. Creating the same unit
  // again leaves the set unchanged.
  State().banners.insert(unit);
  Note(AdKind::Banner, unit, "create", {{"position", position == BannerPosition::BottomCenter ? "bottom" : "top"}});
}

void Mediation::SetBannerBackgroundColor(const std::string& unit, engine::Color color) {
  (void)unit;
  (void)color;  // the stand-in's strip is always black
}

void Mediation::ShowBanner(const std::string& unit) {
  MaybeThrow("ShowBanner");
  if (!BannerExists(unit)) return;  // as the SDK does: no banner of that unit yet
  AdStage::SetBanner(unit, true);
}

void Mediation::HideBanner(const std::string& unit) {
  MaybeThrow("HideBanner");
  if (!BannerExists(unit)) return;
  AdStage::SetBanner(unit, false);
}

bool Mediation::BannerExists(const std::string& unit) { return State().banners.count(unit) > 0; }

bool Mediation::IsValidUnit(const std::string& unit) {
  // Exactly 16 lowercase hexadecimal digits: "0123456789abcdef" passes, and the same text with a
  // capital "A" does not.
  if (unit.size() != 16) return false;
  for (char c : unit)
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

bool Mediation::IsValidKey(const std::string& key) {
  // Checks the form alone: 86 letters, digits, "-" or "_".
  if (key.size() != 86) return false;
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

// Drops adverts still loading as well as loaded ones, and fires no event for them; the game finds
// out when it asks whether a unit is ready.
void Mediation::ExpireLoaded() {
  for (auto& [slot, state] : State().units)
    if (state != UnitState::Empty) state = UnitState::Empty;
  engine::Trace::Emit("advert_sdk", {{"kind", "mediation"}, {"unit", ""}, {"what", "expired"}});
}

void Mediation::ThrowOnNext(const std::string& operation) { State().throwNext.insert(operation); }

// Takes the kind as AdKindName spells it, such as "rewarded". Looking it up with find leaves the
// map unchanged for a kind never loaded, which gives 0.
int Mediation::LoadsAsked(const std::string& kind) {
  auto& l = State().loads;
  auto it = l.find(kind);
  return it == l.end() ? 0 : it->second;
}

}  // namespace sdk
