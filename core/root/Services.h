#pragma once
// The game's calls into the advert, analytics and remote-configuration services, as plain
// hooks, so the core never includes services/. A service fills in its hooks when it starts
// (the analytics front fills the analytics and remote-configuration ones, the advert manager
// the advert ones and the app-open manager the app-open ones); until then a hook
// is empty: a call does nothing and a question is answered "not available". Tests install
// stand-ins with Services::Scoped.
//
//   Services::Call(Services::Get().ads.ShowBanner);
//   bool ready = Services::Ask(Services::Get().appOpen.IsAdAvailable);
//
// A service that throws is logged, never passed on to the game.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"

struct Services {
  // The analytics front (FirebaseManager).
  struct Analytics {
    std::function<void()> OnSetUserProperty;
    std::function<void(int check_point, const std::string& name_game_cur, const std::string& name_game_max)>
        check_point;
    std::function<void(const std::string& nameGame, int total_level)> level_start;
    std::function<void(const std::string& nameGame, int dieCount, int total_level)> level_complete;
    std::function<void(const std::string& nameGame, int total_level)> level_fail;
    std::function<void(const std::string& virtual_currency_name, int amount, const std::string& source)>
        earn_virtual_currency;
    std::function<void(const std::string& virtual_currency_name, int amount, const std::string& item_name)>
        spend_virtual_currency;
    std::function<void(const std::string& placement, int total_level)> ads_reward_complete;
    std::function<void(int totalLevel, bool isWin)> total_level;
    std::function<void(int check_point, const std::string& name_game_cur, bool isWin)> check_point_xg;
  };

  // The advert mediation front (MaxManager).
  struct Ads {
    std::function<void()> OnStart;  // starts the advert SDK
    std::function<void()> ShowBanner;
    std::function<void()> HideBanner;
    std::function<bool()> isRewardedVideoAvailable;
    // finish runs when the video was watched to the end, fail otherwise; without the
    // service the request fails at once.
    std::function<void(const std::string& placement, std::function<void()> finish, std::function<void()> fail)>
        ShowRewardedAd;
    // finish always runs, at once when no interstitial is shown.
    std::function<void(const std::string& placement, std::function<void()> finish)> ShowInterstitial;
  };

  // The remote configuration (FirebaseManager.ins.is_fetch_with_firebase).
  struct RemoteConfig {
    std::function<bool()> is_fetch_with_firebase;
  };

  // App-open adverts (AppOpenAdManager).
  struct AppOpen {
    std::function<bool()> IsAdAvailable;
    std::function<void()> ShowAdIfAvailable;
  };

  Analytics analytics;
  Ads ads;
  RemoteConfig remoteConfig;
  AppOpen appOpen;

  // The hooks in use.
  static Services& Get() {
    static Services services;
    return services;
  }

  // Runs a hook if it is set; an exception is logged and swallowed.
  template <class F, class... Args>
  static void Call(const F& hook, Args&&... args) {
    if (hook) engine::CallSafely("a service call", [&] { hook(std::forward<Args>(args)...); });
  }

  // Asks a yes/no hook; false when it is not set or fails.
  template <class F, class... Args>
  static bool Ask(const F& hook, Args&&... args) {
    bool answer = false;
    if (hook) engine::CallSafely("a service call", [&] { answer = hook(std::forward<Args>(args)...); });
    return answer;
  }

  // A rewarded advert: without the service it fails at once.
  static void ShowRewardedAd(const std::string& placement, std::function<void()> finish, std::function<void()> fail) {
    if (!Get().ads.ShowRewardedAd) {
      if (fail) fail();
      return;
    }
    Call(Get().ads.ShowRewardedAd, placement, std::move(finish), std::move(fail));
  }

  // An interstitial: without the service it finishes at once.
  static void ShowInterstitial(const std::string& placement, std::function<void()> finish) {
    if (!Get().ads.ShowInterstitial) {
      if (finish) finish();
      return;
    }
    Call(Get().ads.ShowInterstitial, placement, std::move(finish));
  }

  // Installs hooks for its lifetime and puts the earlier ones back after (tests).
  class Scoped;
};

class Services::Scoped {
 public:
  explicit Scoped(Services hooks) : saved_(std::exchange(Get(), std::move(hooks))) {}
  ~Scoped() { Get() = std::move(saved_); }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;

 private:
  Services saved_;
};
