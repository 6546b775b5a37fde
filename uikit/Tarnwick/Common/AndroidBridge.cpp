#include "uikit/Tarnwick/Common/AndroidBridge.h"

#include "engine/device/Device.h"
#include "uikit/Tarnwick/Common/ToastMessage.h"

namespace Tarnwick::Common {

namespace {

std::unique_ptr<AndroidBridge>& Slot() {
  static std::unique_ptr<AndroidBridge> bridge = std::make_unique<AndroidBridgeStandIn>();
  return bridge;
}

}  // namespace

std::string AndroidIntent::extra(const std::string& key) const {
  // Searched from the back because putExtra appends without replacing: after (k, "a") and (k,
  // "b"), k gives "b".
  for (auto it = extras.rbegin(); it != extras.rend(); ++it)
    if (it->first == key) return it->second;
  return {};
}

std::string StoreLinks::AppDetails(const std::string& packageName) const {
  return scheme + "://" + host + "/store/apps/details?id=" + packageName;
}

StoreLinks& StoreLinks::settings() {
  static StoreLinks links;
  return links;
}

AndroidBridge& AndroidBridge::Current() { return *Slot(); }

void AndroidBridge::Set(std::unique_ptr<AndroidBridge> bridge) {
  Slot() = bridge ? std::move(bridge) : std::make_unique<AndroidBridgeStandIn>();
}

AndroidBridgeStandIn* AndroidBridgeStandIn::Current() { return dynamic_cast<AndroidBridgeStandIn*>(Slot().get()); }

std::string AndroidBridgeStandIn::GetPackageName() { return engine::Device::identifier(); }

void AndroidBridgeStandIn::StartChooser(const AndroidIntent& intent, const std::string& title) {
  choosers.push_back({intent, title});
}

void AndroidBridgeStandIn::CallStatic(const std::string& className, const std::string& method,
                                      const std::vector<std::string>& args) {
  calls.push_back({className, method, args});
  if (className != kAppUtil) return;
  // A toast call without arguments is recorded but shows nothing.
  if (method == "showShortToast" && !args.empty()) ToastMessage::Show(args[0], ToastMessage::kShortSeconds);
  else if (method == "showLongToast" && !args.empty()) ToastMessage::Show(args[0], ToastMessage::kLongSeconds);
  else if (method == "openAppStoreMarket") engine::Device::OpenURL(StoreLinks::settings().AppDetails(GetPackageName()));
}

}  // namespace Tarnwick::Common
