#pragma once
// The advert configuration: the mediation SDK's key, one unit per advert kind for Android and
// for Apple phones, the app-open unit, and the platform name the revenue events carry.
// Settings, so that a build or a test sets its own; the defaults are the stand-in's units.
#include <string>

struct AdSettings {
  std::string SdkKey;
  std::string InterstitialAdUnitId;
  std::string RewardedAdUnitId;
  std::string BannerAdUnitId;
  std::string InterstitialAdUnitId_IOS;
  std::string RewardedAdUnitId_IOS;
  std::string BannerAdUnitId_IOS;
  std::string AD_UNIT_ID;      // app-open, Android
  std::string AD_UNIT_ID_IOS;  // app-open, Apple phones
  std::string adPlatform;      // ad_platform of the revenue events

  static AdSettings& settings();
  // The defaults again (tests).
  static void Reset();
};
