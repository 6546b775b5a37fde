#pragma once
// The device around the game: vibration, the screen, network reachability, URLs and the
// app's identity. Calls are recorded so that tests and the headless driver can see them;
// a backend may add a handler that does the real thing.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct DeviceRecord {
  std::vector<int> vibrations;          // milliseconds of each call
  std::vector<std::string> openedUrls;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

class Device {
 public:
  static DeviceRecord& record();
  static void Vibrate(int milliseconds);
  static void OpenURL(const std::string& url);
  // The desktop backend opens URLs in the user's browser.
  static void SetUrlHandler(std::function<void(const std::string&)> handler);

  static NetworkReachability internetReachability();
  static void SetInternetReachability(NetworkReachability r);

  static std::string identifier();          // the app's id
  static std::string deviceUniqueIdentifier();
  static std::string deviceModel();
  static void Reset();
};

// The window or screen, in pixels.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void SetSize(int width, int height);
};

}  // namespace engine
