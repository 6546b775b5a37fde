/*
 * Forwards each button press to the advert manager if one is alive; the interstitial goes out with
 * an empty placement and no finish action.
 */
#include "services/Test_Ads.h"

#include "core/save/DataManager.h"
#include "engine/core/Log.h"
#include "services/MaxManager.h"

void Test_Ads::Start() {
  if (DataManager* data = DataManager::ins) data->LoadData();
  else engine::Log::Error("Test_Ads: no DataManager in the scene");
}

void Test_Ads::BtnLoadInter() {
  if (MaxManager* m = MaxManager::Ins) m->ShowInterstitial("", nullptr);
}

void Test_Ads::BtnLoadBanner() {
  if (MaxManager* m = MaxManager::Ins) m->ShowBanner();
}
