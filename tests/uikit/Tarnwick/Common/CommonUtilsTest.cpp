#include "uikit/Tarnwick/Common/CommonUtils.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Device.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "uikit/Tarnwick/Common/AndroidBridge.h"
#include "uikit/Tarnwick/Common/ToastMessage.h"

using namespace Tarnwick::Common;

namespace {

struct BridgeWorld : test::TestWorld {
  BridgeWorld() {
    AndroidBridge::Set(nullptr);
    StoreLinks::settings() = StoreLinks{};
    engine::Device::Reset();
  }
  // Runs while the TestWorld base still stands. Locals declared after the world are already gone
  // by now, so a bridge that points at one must not be called between the end of the test and this
  // reset.
  ~BridgeWorld() {
    AndroidBridge::Set(nullptr);
    StoreLinks::settings() = StoreLinks{};
  }
  AndroidBridgeStandIn& bridge() { return *AndroidBridgeStandIn::Current(); }
};

// Types up to 0 give a short toast and types from 1 up a long one; -1 and 2 show that values
// outside 0 and 1 are taken too.
TEST(TarnwickCommonUtils, ToastsGoToTheAppHelperByType) {
  BridgeWorld w;
  const struct {
    int type;
    const char* method;
  } cases[] = {{-1, "showShortToast"}, {0, "showShortToast"}, {1, "showLongToast"}, {2, "showLongToast"}};
  for (const auto& c : cases) CommonUtils::_ShowToast("hi " + std::to_string(c.type), c.type);
  CommonUtils::ShowShortToast("short");
  CommonUtils::ShowLongToast("long");
  const auto& calls = w.bridge().calls;
  // Four calls from the table and two from the named helpers. The assert ends the test here on a
  // shorter list, before the indexing below could run past its end.
  ASSERT_EQ(calls.size(), 6u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(calls[i], (AndroidCall{"com.qandor.tollivex.core.AppUtil", cases[i].method,
                                     {"hi " + std::to_string(cases[i].type)}}));
  }
  EXPECT_EQ(calls[4], (AndroidCall{"com.qandor.tollivex.core.AppUtil", "showShortToast", {"short"}}));
  EXPECT_EQ(calls[5], (AndroidCall{"com.qandor.tollivex.core.AppUtil", "showLongToast", {"long"}}));
}

TEST(TarnwickCommonUtils, ShareAppSendsTheStoreLinkThroughAChooser) {
  BridgeWorld w;
  CommonUtils::ShareApp();
  ASSERT_EQ(w.bridge().choosers.size(), 1u);
  const AndroidChooser& c = w.bridge().choosers[0];
  EXPECT_EQ(c.title, "Share your high score");
  EXPECT_EQ(c.intent.action, "android.intent.action.SEND");
  EXPECT_EQ(c.intent.type, "text/plain");
  EXPECT_EQ(c.intent.extra(AndroidIntent::EXTRA_SUBJECT), "Pelorandi");
  EXPECT_EQ(c.intent.extra(AndroidIntent::EXTRA_TEXT),
            "https://play.google.com/store/apps/details?id=" + engine::Device::identifier());
  // The store's address is a setting.
  StoreLinks::settings().scheme = "http";
  StoreLinks::settings().host = "store.test";
  // The link is built on each call from the settings of that moment, so the change made after the
  // first share shows in this one. The path and the identifier stay the same.
  CommonUtils::ShareApp();
  EXPECT_EQ(w.bridge().choosers.back().intent.extra(AndroidIntent::EXTRA_TEXT),
            "http://store.test/store/apps/details?id=" + engine::Device::identifier());
  // Sharing uses the chooser alone and makes no static call on the helper class.
  EXPECT_TRUE(w.bridge().calls.empty());
}

TEST(TarnwickCommonUtils, RateAppOpensTheStorePage) {
  BridgeWorld w;
  StoreLinks::settings().host = "store.test";
  CommonUtils::RateApp();
  ASSERT_EQ(w.bridge().calls.size(), 1u);
  EXPECT_EQ(w.bridge().calls[0], (AndroidCall{"com.qandor.tollivex.core.AppUtil", "openAppStoreMarket", {}}));
  // The whole list is compared, so a URL left over from an earlier test would fail this;
  // BridgeWorld's Device::Reset prevents that.
  EXPECT_EQ(engine::Device::record().openedUrls,
            std::vector<std::string>{"https://store.test/store/apps/details?id=" + engine::Device::identifier()});
}

// Brackets the lifetimes instead of fixing them: a short toast is still there at 1.5 s and gone by
// 2.5 s, a long one is there after about 3.02 s (one frame and 3 s) and gone by about 3.62 s.
TEST(TarnwickCommonUtils, StandInShowsAToastOnScreenForItsTime) {
  BridgeWorld w;
  CommonUtils::ShowShortToast("Saved!");
  ASSERT_TRUE(ToastMessage::current);
  engine::GameObject* toast = ToastMessage::current->gameObject();
  auto* label = toast->GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Saved!");
  w.Seconds(1.5);
  EXPECT_TRUE(ToastMessage::current);
  w.Seconds(1.0);
  EXPECT_FALSE(ToastMessage::current);

  // A long one stays longer, on real time; a new toast replaces the one showing.
  CommonUtils::ShowLongToast("First");
  // Held as a Ref so that it can still be tested after the toast it points to has gone.
  engine::Ref<ToastMessage> first = ToastMessage::current;
  CommonUtils::ShowLongToast("Second");
  w.Frames(1);
  EXPECT_FALSE(first);
  // With scaled time stopped, a toast that counted in it would never leave.
  engine::Time::SetTimeScale(0);
  w.Seconds(3.0);
  ASSERT_TRUE(ToastMessage::current);
  EXPECT_EQ(ToastMessage::current->text, "Second");
  w.Seconds(0.6);
  EXPECT_FALSE(ToastMessage::current);
}

// Another bridge, as on the device, takes the same calls.
struct FakeBridge : AndroidBridge {
  // Not owned: the list belongs to the test and must outlive every call made on the bridge.
  std::vector<std::string>* log;
  explicit FakeBridge(std::vector<std::string>* l) : log(l) {}
  std::string GetPackageName() override { return "pkg.fake"; }
  void StartChooser(const AndroidIntent& intent, const std::string& title) override {
    log->push_back("chooser " + title + " " + intent.extra(AndroidIntent::EXTRA_TEXT));
  }
  void CallStatic(const std::string& cls, const std::string& method, const std::vector<std::string>& args) override {
    // Logs the first argument only, and empty brackets when there is none, as in
    // "openAppStoreMarket()".
    log->push_back(cls + "." + method + "(" + (args.empty() ? "" : args[0]) + ")");
  }
};

TEST(TarnwickCommonUtils, CallsGoToTheBridgeInUse) {
  BridgeWorld w;
  std::vector<std::string> log;
  AndroidBridge::Set(std::make_unique<FakeBridge>(&log));
  EXPECT_EQ(AndroidBridgeStandIn::Current(), nullptr);
  CommonUtils::ShareApp();
  CommonUtils::RateApp();
  CommonUtils::ShowLongToast("bye");
  EXPECT_EQ(log, (std::vector<std::string>{
                     "chooser Share your high score https://play.google.com/store/apps/details?id=pkg.fake",
                     "com.qandor.tollivex.core.AppUtil.openAppStoreMarket()",
                     "com.qandor.tollivex.core.AppUtil.showLongToast(bye)"}));
  EXPECT_FALSE(ToastMessage::current);
}

}  // namespace
