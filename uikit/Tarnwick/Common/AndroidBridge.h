#pragma once
// The Java side of the Android platform as the game reaches it: the current activity's
// application context, the app's helper class com.qandor.tollivex.core.AppUtil and the system
// share sheet. Elsewhere a stand-in takes the calls: it records them, shows toasts as a short
// message on screen and opens the store page as a link.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Tarnwick::Common {

// android.content.Intent as the share call fills it.
struct AndroidIntent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_SUBJECT = "android.intent.extra.SUBJECT";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";

  std::string action;
  std::string type;
  std::vector<std::pair<std::string, std::string>> extras;  // in the order they were put

  void setAction(std::string a) { action = std::move(a); }
  void setType(std::string t) { type = std::move(t); }
  void putExtra(std::string key, std::string value) { extras.emplace_back(std::move(key), std::move(value)); }
  // The value put last under key, or empty.
  std::string extra(const std::string& key) const;
};

// Where the app's store pages are: settings, so that another store or a test can set them.
struct StoreLinks {
  std::string scheme = "https";
  std::string host = "play.google.com";
  // The app-details page of a package: scheme://host/store/apps/details?id=package.
  std::string AppDetails(const std::string& packageName) const;
  static StoreLinks& settings();
};

class AndroidBridge {
 public:
  static constexpr const char* kAppUtil = "com.qandor.tollivex.core.AppUtil";

  virtual ~AndroidBridge() = default;
  // getPackageName() of the current activity's application context.
  virtual std::string GetPackageName() = 0;
  // Intent.createChooser(intent, title), started with the current activity's startActivity.
  virtual void StartChooser(const AndroidIntent& intent, const std::string& title) = 0;
  // A static method of `className` called with the application context, then `args`.
  virtual void CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) = 0;

  // The bridge in use: the stand-in unless one was set.
  static AndroidBridge& Current();
  // Null puts the stand-in back.
  static void Set(std::unique_ptr<AndroidBridge> bridge);
};

struct AndroidCall {
  std::string className;
  std::string method;
  std::vector<std::string> args;  // after the application context
  bool operator==(const AndroidCall&) const = default;
};

struct AndroidChooser {
  AndroidIntent intent;
  std::string title;
};

// The stand-in off Android.
class AndroidBridgeStandIn : public AndroidBridge {
 public:
  std::vector<AndroidCall> calls;
  std::vector<AndroidChooser> choosers;

  std::string GetPackageName() override;
  void StartChooser(const AndroidIntent& intent, const std::string& title) override;
  // Toasts show on screen (a short one 2 s, a long one 3.5 s); the store page opens as a link.
  void CallStatic(const std::string& className, const std::string& method, const std::vector<std::string>& args) override;

  // The stand-in, when it is the bridge in use.
  static AndroidBridgeStandIn* Current();
};

}  // namespace Tarnwick::Common
