#include "core/root/GameManager.h"

#include "core/root/Constant.h"
#include "core/save/DataManager.h"
#include "core/root/Services.h"
#include "core/sound/SoundManager.h"
#include "engine/core/Build.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

engine::Ref<GameManager> GameManager::ins;

void GameManager::Awake() {
  // A later load of the loading scene brings a second root: the first one keeps the run.
  if (ins && ins.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  ins = this;
  engine::DontDestroyOnLoad(gameObject());
  isShowingBanner = false;
  isIOS = engine::Build::isApple();
}

void GameManager::Start() {
  if (ins.get() != this) return;  // a second root on its way out
  engine::Time::SetVSyncCount(0);
  engine::Time::SetTargetFrameRate(Constant::frameRate);
  timeAOA = 30;
  if (DataManager::ins)
    DataManager::ins->LoadData();
  else
    engine::Log::Error("GameManager: no DataManager beside the root");
  // Enabling it starts the menu music, now at the loaded volume.
  if (soundManager) soundManager->SetEnabled(true);
  CheckBanner();
  StartRoutine(CountTime());
}

void GameManager::CheckBanner() {
  const bool noAds = DataManager::ins && DataManager::ins->gameSave.isNoAds;
  if (noAds) {
    if (isShowingBanner) Services::Call(Services::Get().ads.HideBanner);
    isShowingBanner = false;
    engine::Log::Warning("Ẩn Banner");
  } else {
    if (!isShowingBanner) Services::Call(Services::Get().ads.ShowBanner);
    isShowingBanner = true;
    engine::Log::Warning("Hiển thị Banner");
  }
}

engine::Routine GameManager::CountTime() {
  auto sceneOfDay = [this](int day) {
    if (day < 0 || day >= static_cast<int>(listMiniGame.size())) return ToString(MiniGame::None);
    return ToString(listMiniGame[static_cast<std::size_t>(day)].scene);
  };
  while (true) {
    // Real time, so that it goes on counting while the game is paused.
    co_await engine::WaitRealtime(1);
    ++timeAOA;
    ++timeOffer;
    DataManager* data = DataManager::ins;
    if (data && data->gameSave.sessionCount == 0) {
      ++timeCheckPoint;
      if (timeCheckPoint % 30 == 0 && timeCheckPoint < 930)
        Services::Call(Services::Get().analytics.check_point, timeCheckPoint / 30, sceneOfDay(data->gameSave.level),
                       sceneOfDay(levelMax));
    }
  }
}
