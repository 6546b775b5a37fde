/*
 * Presses the test scene's buttons and checks what reaches the screen, once with adverts allowed
 * and once with the no-ads flag stored. The record is written before the scene loads, because
 * loading the scene brings in the objects that read it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "services/AdvertsTestKit.h"
#include "services/scenes/ServiceObjects.h"

namespace {

void Press(const char* path) {
  engine::GameObject* go = engine::GameObject::Find(path);
  // Stops before the missing object is used; the path must name an object that carries a Button.
  ASSERT_TRUE(go) << path;
  go->GetComponent<engine::ui::Button>()->Press();
}

}  // namespace

TEST(TestAdsScene, ItsButtonsShowTheBannerAndAnInterstitialUnlessNoAds) {
  for (bool noAds : {false, true}) {
    test::TestWorld t;
    if (noAds) servicestest::Store(R"({"isNew":false,"isNoAds":true})");
    engine::SceneRegistry::Register(services::kTestAdsScene, -1, services::BuildTestAdsScene);
    ASSERT_TRUE(t.world.LoadSceneNow(services::kTestAdsScene));
    t.Seconds(2);  // the record is loaded, the SDK started and loaded
    ASSERT_TRUE(DataManager::ins && DataManager::ins->isLoaded);
    EXPECT_FALSE(sdk::AdStage::BannerVisible());
    Press("Canvas/Test_Ads/Btn_LoadBanner");
    EXPECT_EQ(sdk::AdStage::BannerVisible(), !noAds);
    Press("Canvas/Test_Ads/Btn_LoadInter");
    t.Frames(2);
    EXPECT_EQ(sdk::AdStage::IsShowing(), !noAds);
    t.Seconds(6);
    // Within 15 seconds of the last one: nothing shows.
    Press("Canvas/Test_Ads/Btn_LoadInter");
    t.Frames(2);
    // Holds in both rounds, by the timer in one and by the flag in the other.
    EXPECT_FALSE(sdk::AdStage::IsShowing());
  }
}
