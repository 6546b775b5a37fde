#pragma once
// The services' persistent objects, built into the loading scene, and the advert test scene.
namespace services {

void BuildServiceObjects();

// The scene of the advert test form, opened only with --scene.
inline constexpr const char* kTestAdsScene = "Test_Ads";
void BuildTestAdsScene();

}  // namespace services
