/*
 * Keeps one process-wide device state behind static functions, shared by every world. Calls that
 * would act on a real device are appended to a record, and a URL is also passed to the handler if
 * one is set. Reachability and screen size are plain values that callers set and read back.
 */
#include "engine/device/Device.h"

#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct DeviceState {
  DeviceRecord record;
  std::function<void(const std::string&)> urlHandler;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalArea;
  int width = 1080;
  int height = 1920;
};
// Built on first use, so static initialisers in other files may call Device in any order.
DeviceState& S() {
  static DeviceState s;
  return s;
}
}  // namespace

DeviceRecord& Device::record() { return S().record; }

void Device::Vibrate(int ms) { S().record.vibrations.push_back(ms); }

void Device::OpenURL(const std::string& url) {
  // Recorded before the handler runs, so the handler already finds the URL in the record.
  S().record.openedUrls.push_back(url);
  Log::Info("Open URL: " + url);
  if (S().urlHandler) S().urlHandler(url);
}

void Device::SetUrlHandler(std::function<void(const std::string&)> h) { S().urlHandler = std::move(h); }

NetworkReachability Device::internetReachability() { return S().reachability; }
void Device::SetInternetReachability(NetworkReachability r) { S().reachability = r; }

std::string Device::identifier() { return "com.qandor.tollivex"; }

std::string Device::deviceUniqueIdentifier() {
  // The machine id is stable per installation and holds no personal data.
  static std::string id = [] {
    // Read once per process; if the file cannot be opened or holds no word, the fixed string below
    // is used.
    std::ifstream f("/etc/machine-id");
    std::string s;
    if (f >> s && !s.empty()) return s;
    return std::string("00000000000000000000000000000000");
  }();
  return id;
}

std::string Device::deviceModel() { return "Desktop"; }

// The URL handler and the screen size survive a reset.
void Device::Reset() {
  S().record = {};
  S().reachability = NetworkReachability::ReachableViaLocalArea;
}

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return 160.0f; }
void Screen::SetSize(int w, int h) {
  // Sizes below 1 become 1, so code dividing by the width or height never meets zero.
  S().width = w > 0 ? w : 1;
  S().height = h > 0 ? h : 1;
}

}  // namespace engine
