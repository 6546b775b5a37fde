#pragma once
// Driver steps that play the candy day: a box chosen once the camera's flight is over, then
// every rim piece tapped off, as a finger would.
#include <string>

namespace scenario {

// From a candy scene at least `settled` seconds old: choose box 1 and carve; the won popup is
// open when these steps end.
inline std::string CarveCandy() {
  std::string s = "tap Boxes/Box1\nwait 2.8\n";
  for (int k = 0; k < 20; ++k) s += "tap Vien_" + std::to_string(k) + "\nwait 0.1\n";
  return s + "wait 1.5\n";
}

}  // namespace scenario
