/*
 * Holds one changeable set of advert settings for the whole process, filled with the defaults on
 * first use and kept across worlds until Reset.
 */
#include "services/AdSettings.h"

namespace {

// The stand-in mediation service issued these; a real build sets its own.
AdSettings Defaults() {
  AdSettings s;
  s.SdkKey = "tvxSTANDINkey-0123456789abcdefghijklmnopqrstuvwxyz_ABCDEFGHIJKLMNOPQRSTUVWXYZ-98765432";
  s.InterstitialAdUnitId = "a1b2c3d4e5f60718";
  s.RewardedAdUnitId = "b2c3d4e5f6071829";
  s.BannerAdUnitId = "c3d4e5f60718293a";
  s.InterstitialAdUnitId_IOS = "d4e5f60718293a4b";
  s.RewardedAdUnitId_IOS = "e5f60718293a4b5c";
  s.BannerAdUnitId_IOS = "f60718293a4b5c6d";
  s.AD_UNIT_ID = "pub-1000200030004000/5000600070";
  s.AD_UNIT_ID_IOS = "pub-1000200030004000/8000900010";
  s.adPlatform = "standin";
  return s;
}

}  // namespace

AdSettings& AdSettings::settings() {
  static AdSettings s = Defaults();
  return s;
}

// Assigns into the same object, so references obtained earlier stay valid and see the defaults.
void AdSettings::Reset() { settings() = Defaults(); }
