#pragma once
// Shows app-open adverts: when the loading scene's start-up wait asks for one, and when the
// player comes back to the app after being away long enough. Keeps at most one loaded advert
// and reloads after every show or failure; never shows while a rewarded video is on screen or
// within the advert manager's capping time. Its decisions go to the log with the prefix
// "AOA_". Lives on a persistent object of the loading scene; the core reaches it through the
// app-open hooks of core/root/Services.h.
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace sdk {
class AppOpenAd;
}

class AppOpenAdManager : public engine::Behaviour {
 public:
  static engine::Ref<AppOpenAdManager> Instance;

  std::shared_ptr<sdk::AppOpenAd> ad;  // loaded, not shown yet
  bool isShowingAd = false;
  engine::DateTime switchAppsTime;  // when the app was last left

  bool IsAdAvailable() const { return ad != nullptr; }

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void LoadAd();
  void ShowAdIfAvailable();
  // Asks for an advert when none is held, waits for one, then shows it. Nothing starts it.
  engine::Routine Show();

  // The unit of this platform.
  static const std::string& UnitId();
};
