#pragma once
// What the advert stand-ins share: their behaviour read from "ads.json" in the data folder
// (fill, load time, length, whether a video is watched to its end, clicks, revenue), the
// delivery of their notifications on the game thread, and the screen an advert is shown on.
//
// A shown advert is a full-screen overlay drawn by the game: a countdown and a close button.
// In the window the player closes it (a rewarded video closed before its countdown ends earns
// nothing) or taps it (a click). Without a player (headless, tests) each advert's outcome comes
// from the script (Script), else from ads.json's chances; an advert watched to its end closes
// by itself. The banner is a strip at the bottom of the screen. See docs/services.md.
//
// Everything belongs to the current world: one world is one run of the game.
#include <functional>
#include <string>

namespace sdk {

enum class AdKind { Interstitial, Rewarded, Banner, AppOpen };
// "interstitial", "rewarded", "banner", "app_open": the names in ads.json and the trace.
const char* AdKindName(AdKind kind);

struct AdKindConfig {
  double fill = 1;           // chance that a load finds an advert
  double loadSeconds = 1;    // real seconds a load takes
  double showSeconds = 5;    // length of a shown advert: its countdown
  double watched = 1;        // chance that an advert nobody scripted is watched to its end
  double click = 0;          // chance that it is clicked
  double revenue = 0.01;     // US dollars paid for one impression
};

struct AdConfig {
  double initSeconds = 0.5;  // real seconds an SDK takes to start
  std::string countryCode = "US";
  std::string networkName = "StandIn";
  AdKindConfig interstitial{1, 1, 5, 1, 0, 0.004};
  AdKindConfig rewarded{1, 1, 10, 1, 0, 0.012};
  AdKindConfig banner{1, 1, 0, 1, 0, 0};
  AdKindConfig appOpen{1, 1, 3, 1, 0, 0.006};

  AdKindConfig& of(AdKind kind);
};

// How a shown advert ends, when a script says so.
enum class AdOutcome {
  Watched,  // watched to its end, then closed
  Closed,   // closed at once, before its end
  Fails,    // fails to show
};

struct AdShow {
  AdKind kind = AdKind::Interstitial;
  std::string unit;
  std::function<void()> onDisplayed;
  std::function<void()> onClicked;
  std::function<void()> onReward;  // rewarded only: the countdown ended
  std::function<void()> onClosed;
  std::function<void(const std::string& error)> onFailed;
};

class AdStage {
 public:
  static constexpr const char* kFileName = "ads.json";

  // The behaviour of the current world: ads.json read at first use (no file: the defaults
  // above; a bad file: the defaults, and an error naming it). Tests change it freely.
  static AdConfig& Config();

  // Queues the outcome of the next full-screen advert shown (of any kind).
  static void Script(AdOutcome outcome);
  static int ScriptedLeft();
  // In the window the player closes adverts; elsewhere they end as scripted or by chance.
  static void SetPlayerCloses(bool on);
  static bool PlayerCloses();

  // Puts an advert on the screen; its notifications follow on later frames. Only one at a
  // time: a second one fails to show.
  static void Present(AdShow show);
  static bool IsShowing();
  // The overlay's buttons, as the player presses them.
  static void Close();
  static void Click();

  static void SetBanner(const std::string& unit, bool visible);
  static bool BannerVisible();

  // Runs fn on the game thread `seconds` of real time from now, at the start of a frame and
  // never in the frame that asked.
  static void After(double seconds, std::function<void()> fn);
  // A draw from 0 to 1 from the stand-ins' own generator, so they leave the game's alone.
  static double Chance();
  // True with the given chance.
  static bool Roll(double chance);
};

}  // namespace sdk
