/*
 * Turns sharing, rating and toast requests into calls on the current bridge, looked up at each
 * request, so a bridge set later takes effect at once. Sharing builds the store link here from the
 * bridge's package name, while rating leaves the link to the bridge.
 */
#include "uikit/Tarnwick/Common/CommonUtils.h"

#include "uikit/Tarnwick/Common/AndroidBridge.h"

namespace Tarnwick::Common {

void CommonUtils::ShareApp() {
  AndroidBridge& bridge = AndroidBridge::Current();
  std::string link = StoreLinks::settings().AppDetails(bridge.GetPackageName());
  AndroidIntent intent;
  intent.setAction(AndroidIntent::ACTION_SEND);
  intent.setType("text/plain");
  intent.putExtra(AndroidIntent::EXTRA_SUBJECT, "Pelorandi");
  intent.putExtra(AndroidIntent::EXTRA_TEXT, link);
  bridge.StartChooser(intent, "Share your high score");
}

void CommonUtils::RateApp() { AndroidBridge::Current().CallStatic(AndroidBridge::kAppUtil, "openAppStoreMarket", {}); }

void CommonUtils::_ShowToast(const std::string& msg, int type) {
  AndroidBridge::Current().CallStatic(AndroidBridge::kAppUtil, type <= 0 ? "showShortToast" : "showLongToast", {msg});
}

}  // namespace Tarnwick::Common
