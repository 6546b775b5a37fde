#pragma once
// What kind of build and platform this is. Settings, so that tests can choose; the
// default is a release build on a non-Apple platform.
#include <string>

namespace engine {

enum class Platform { Desktop, AndroidLike, AppleLike, AppleDesktop };

struct BuildIdentity {
  Platform platform = Platform::Desktop;
  bool isEditor = false;
  bool isDevelopmentBuild = false;
  std::string version = "0.1";  // the application's version text
};

class Build {
 public:
  static BuildIdentity& identity();
  static Platform platform() { return identity().platform; }
  static bool isEditor() { return identity().isEditor; }
  static bool isDevelopmentBuild() { return identity().isDevelopmentBuild; }
  static const std::string& version() { return identity().version; }
  static bool isApple() { return platform() == Platform::AppleLike || platform() == Platform::AppleDesktop; }
  static void Reset() { identity() = BuildIdentity{}; }
};

}  // namespace engine
