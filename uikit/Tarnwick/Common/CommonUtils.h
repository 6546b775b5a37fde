#pragma once
// Sharing the app's store link, opening its store page and toasts, through the Android bridge.
#include <string>

namespace Tarnwick::Common {

class CommonUtils {
 public:
  // The system share sheet with the app's store link.
  static void ShareApp();
  // The app's store page, by the app's helper class.
  static void RateApp();
  static void ShowShortToast(const std::string& msg) { _ShowToast(msg, 0); }
  static void ShowLongToast(const std::string& msg) { _ShowToast(msg, 1); }
  // type 0 or less: a short toast; above 0: a long one.
  static void _ShowToast(const std::string& msg, int type);
};

}  // namespace Tarnwick::Common
