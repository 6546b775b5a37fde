/*
 * Checks how remote values travel from a served file through FirebaseManager into DataManager's
 * switches, and how the loading scene acts on them. is_result_fetch_result goes up once the fetch
 * is answered, even with a failure, and is_fetch_with_firebase only after the values are activated
 * and copied. Until then the save keeper's defaults hold, and the loading scene decides by them
 * whether to wait for an app-open advert. Each test writes the server file before it builds the
 * objects, because the fetch starts at the end of the first frame.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/hub/SceneManager.h"
#include "meta/scenes/LoadingScene.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "sdk/AdStage.h"
#include "services/ServicesTestKit.h"
#include "services/scenes/ServiceObjects.h"

using engine::LogLevel;
using servicestest::BuildShell;
using servicestest::Server;
using servicestest::Store;

namespace {

constexpr const char* kAllOff =
    R"({"seconds":1,"values":{"AOA_FirstOpen":false,"AOA_SessionStart":false,"AOA_SwitchApps":false,)"
    R"("AOA_SwitchApps_Seconds":40,"Enable_ShowInterPopupRevive":false,"Enable_PopupRate":false}})";

// The loading scene as the game builds it, with the services' objects.
void LoadLoadingScene(test::TestWorld& t) {
  // ASSERT_TRUE needs a function returning void, and a failure leaves only this helper, so the
  // caller goes on and meets the missing scene in its own checks.
  engine::SceneRegistry::Register("Form_Loading", 0, [] {
    shell::BuildLoadingScene();
    services::BuildServiceObjects();
  });
  ASSERT_TRUE(t.world.LoadSceneNow("Form_Loading"));
}

// When things happened, in real seconds.
struct Timeline {
  // Minus one means "not seen", which lets the checks tell an event that never came from one at
  // time zero.
  double formShown = -1, remoteOk = -1, fetchFailed = -1, fetched = -1;
  int sink = 0, logSink = 0;
  engine::World& world;
  // Both sinks capture `this`, so a Timeline has to stay where it was made and end before its
  // world does. The destructor takes the sinks out again.
  explicit Timeline(engine::World& w) : world(w) {
    sink = engine::Trace::AddSink([this](std::string_view e, const nlohmann::ordered_json&) {
      // Only the first form counts; a later one must not move the time.
      if (e == "form_shown" && formShown < 0) formShown = world.time.realtimeSinceStartup;
    });
    logSink = engine::Log::AddSink([this](const engine::LogEntry& e) {
      const double now = world.time.realtimeSinceStartup;
      if (e.text == "AOA_RemoteConfig ok") remoteOk = now;
      if (e.text == "fetchTask Firebase Fail") fetchFailed = now;
    });
  }
  ~Timeline() {
    engine::Trace::RemoveSink(sink);
    engine::Log::RemoveSink(logSink);
  }
  void Run(test::TestWorld& t, double seconds) {
    const double end = world.time.realtimeSinceStartup + seconds;
    while (world.time.realtimeSinceStartup < end) {
      t.Frames(1);
      // The flag has no log line here to listen for, so it is polled after each frame and the time
      // kept is that of the first frame that saw it up.
      if (fetched < 0 && FirebaseManager::ins && FirebaseManager::ins->is_fetch_with_firebase)
        fetched = world.time.realtimeSinceStartup;
    }
  }
};

void ExpectNear(double actual, double expected, const char* what) {
  // A tenth of a second is about six frames at sixty a second, which allows for a frame or two of
  // drift but not for a wrong wait.
  EXPECT_NEAR(actual, expected, 0.1) << what;
}

struct Switches {
  bool firstOpen, sessionStart, switchApps;
  std::int64_t seconds;
  bool interRevive, popupRate;
};

void ExpectSwitches(const Switches& s, const char* what) {
  DataManager& d = *DataManager::ins;
  EXPECT_EQ(d.AOA_FirstOpen, s.firstOpen) << what;
  EXPECT_EQ(d.AOA_SessionStart, s.sessionStart) << what;
  EXPECT_EQ(d.AOA_SwitchApps, s.switchApps) << what;
  EXPECT_EQ(d.AOA_SwitchApps_Seconds, s.seconds) << what;
  EXPECT_EQ(d.Enable_ShowInterPopupRevive, s.interRevive) << what;
  EXPECT_EQ(d.enable_PopupRate, s.popupRate) << what;
}

// What DataManager holds when no values arrive: everything on and fifteen seconds.
constexpr Switches kDefaults{true, true, true, 15, true, true};

}  // namespace

TEST(RemoteConfigFetch, HowTheLoadingSceneGoesOnWhateverTheServerDoes) {
  struct Case {
    const char* what;
    const char* server;  // null: no remote_config.json
    bool returning;      // a returning player waits on AOA_SessionStart, a new one on AOA_FirstOpen
    // The server's delay plus two frames: one for the answer, one for activation. The check adds
    // the frame at whose end the fetch starts, so one second of delay gives about 1.05.
    double fetchedAt;    // negative: the values never arrive
    double failedAt;     // when "fetchTask Firebase Fail" is logged; negative: never
    bool waitsForAdvert; // the switch in force when the wait ends calls for an app-open advert
    // Five seconds is the least wait; a wait for an advert that never comes adds three, which
    // gives 8.
    double formAt;
    // A key the server leaves out becomes false or zero instead of keeping its default, as in the
    // row that sends only two values. Values that arrive at seven seconds are too late for the
    // loading scene but are still copied here.
    Switches after;      // the save keeper's switches after 40 seconds
  };
  const Switches off{false, false, false, 40, false, false};
  const Case cases[] = {
      {"arrives, new player, AOA_FirstOpen off", kAllOff, false, 1.0 + 2 / 60.0, -1, false, 5, off},
      {"arrives, returning player, AOA_SessionStart off", kAllOff, true, 1.0 + 2 / 60.0, -1, false, 5, off},
      {"arrives with AOA_FirstOpen on",
       R"({"seconds":1,"values":{"AOA_FirstOpen":true,"AOA_SwitchApps_Seconds":15}})", false, 1.0 + 2 / 60.0, -1, true,
       8, {true, false, false, 15, false, false}},
      {"arrives after the 5-second skip", R"({"seconds":7,"values":{"AOA_FirstOpen":false}})", false, 7.0 + 2 / 60.0,
       -1, true, 8, {false, false, false, 0, false, false}},
      {"fails", R"({"fetch":"fail","seconds":1})", false, -1, 1.0, true, 8, kDefaults},
      {"no file", nullptr, false, -1, 0.5, true, 8, kDefaults},
      {"times out", R"({"fetch":"timeout"})", false, -1, 30.0, true, 8, kDefaults},
      {"never answers", R"({"fetch":"never"})", true, -1, -1, true, 8, kDefaults},
  };
  for (const Case& c : cases) {
    test::TestWorld t;
    // No app-open advert ever arrives: a wait for one ends by its three seconds.
    sdk::AdStage::Config().appOpen.fill = 0;
    if (c.server) Server(c.server);
    if (c.returning) Store(R"({"isNew":false,"sessionCount":2})");
    engine::LogCapture log;
    // Made before the scene loads, so nothing from the first frame is missed.
    Timeline line(t.world);
    LoadLoadingScene(t);
    // Long enough to include the fetch that times out after thirty seconds.
    line.Run(t, 40);

    ASSERT_TRUE(FirebaseManager::ins) << c.what;
    const FirebaseManager& f = *FirebaseManager::ins;
    EXPECT_EQ(f.is_fetch_with_firebase, c.fetchedAt >= 0) << c.what;
    // A failure counts as a result too; only the server that never answers leaves this flag down.
    EXPECT_EQ(f.is_result_fetch_result, c.fetchedAt >= 0 || c.failedAt >= 0) << c.what;
    if (c.fetchedAt >= 0) ExpectNear(line.fetched, 1 / 60.0 + c.fetchedAt, c.what);
    if (c.failedAt >= 0) ExpectNear(line.fetchFailed, 1 / 60.0 + c.failedAt + 1 / 60.0, c.what);
    else EXPECT_LT(line.fetchFailed, 0) << c.what;
    // The wait ends by the values or by the 5-second skip, never before five real seconds.
    EXPECT_EQ(line.remoteOk >= 0, c.waitsForAdvert) << c.what;
    // This line is logged only when the scene goes on to an advert, and always at five seconds,
    // even if the values came after one.
    if (c.waitsForAdvert) ExpectNear(line.remoteOk, 5, c.what);
    ExpectNear(line.formShown, c.formAt, c.what);
    ExpectSwitches(c.after, c.what);
  }
}

TEST(RemoteConfigFetch, TheValuesAreLoggedAndCopiedOnTheGameThreadOnceActivated) {
  test::TestWorld t;
  // Everything on: a copy made before activation is over would read every switch as false.
  Server(R"({"seconds":0.5,"values":{"AOA_FirstOpen":true,"AOA_SessionStart":true,"AOA_SwitchApps":true,)"
         R"("AOA_SwitchApps_Seconds":30,"Enable_ShowInterPopupRevive":true,"Enable_PopupRate":true}})");
  std::vector<std::string> lines;
  bool offThread = false;
  const auto game = std::this_thread::get_id();
  int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
    if (e.text.rfind("??? ", 0) == 0) {
      lines.push_back(e.text);
      // Keeps the first sign of another thread, whatever later lines do.
      offThread = offThread || std::this_thread::get_id() != game;
    }
  });
  FirebaseManager* f = BuildShell();
  // Until the flag is up, the save keeper's defaults hold.
  while (!f->is_fetch_with_firebase && t.world.time.realtimeSinceStartup < 2) {
    DataManager* d = DataManager::ins;
    EXPECT_EQ(d->AOA_SwitchApps_Seconds, 15);
    t.Frames(1);
  }
  // Removed before the assertion, which may leave the test while the sink still points at its
  // local variables.
  engine::Log::RemoveSink(sink);
  ASSERT_TRUE(f->is_fetch_with_firebase);
  EXPECT_TRUE(f->is_result_fetch_result);
  EXPECT_FALSE(offThread);
  EXPECT_EQ(lines, (std::vector<std::string>{"??? AOA_FirstOpen = True", "??? AOA_SessionStart = True",
                                             "??? AOA_SwitchApps = True", "??? AOA_SwitchApps_Seconds = 30",
                                             "??? Enable_ShowInterPopupRevive = True", "??? Enable_PopupRate = True"}));
  ExpectSwitches({true, true, true, 30, true, true}, "all on");
}

TEST(RemoteConfigFetch, TheFetchStartsAtTheEndOfTheFirstFrameWithDeveloperModeOn) {
  test::TestWorld t;
  Server(R"({"seconds":0})");
  FirebaseManager* f = BuildShell();
  t.Frames(1);  // the fetch starts at this frame's end and is answered at the next frame's start
  EXPECT_FALSE(f->is_result_fetch_result);
  t.Frames(1);  // fetched; activation under way
  EXPECT_FALSE(f->is_fetch_with_firebase);
  EXPECT_TRUE(sdk::RemoteConfig::DefaultInstance().configSettings().IsDeveloperMode);
  // The third frame finishes activation and copies the values, the same three steps that the table
  // of the loading scene adds up.
  t.Frames(1);
  EXPECT_TRUE(f->is_fetch_with_firebase);
}

TEST(RemoteConfigFetch, AMarketingBuildKeepsAppOpenAdvertsOnReturn) {
  for (bool marketing : {false, true}) {
    test::TestWorld t;
    Server(R"({"seconds":0,"values":{"AOA_SwitchApps":false}})");
    RootObjectData data = servicestest::Catalogue();
    data.isBuildMarketing = marketing;
    FirebaseManager* f = BuildShell(data);
    engine::LogCapture log;
    t.Frames(4);
    ASSERT_TRUE(f->is_fetch_with_firebase);
    // The server says false in both rounds, so true can only come from the marketing flag. The
    // logged line must show the value in force, not the one received.
    EXPECT_EQ(DataManager::ins->AOA_SwitchApps, marketing);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, marketing ? "??? AOA_SwitchApps = True" : "??? AOA_SwitchApps = False"));
  }
}

TEST(RemoteConfigFetch, AServerWithoutTheSecondsGivesZero) {
  test::TestWorld t;
  Server(R"({"seconds":0,"values":{"AOA_FirstOpen":true}})");
  FirebaseManager* f = BuildShell();
  engine::LogCapture log;
  t.Frames(4);
  ASSERT_TRUE(f->is_fetch_with_firebase);
  // The default is 15, so zero shows that the missing key was copied over it.
  EXPECT_EQ(DataManager::ins->AOA_SwitchApps_Seconds, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "??? AOA_SwitchApps_Seconds = 0"));
}

TEST(RemoteConfigFetch, WithoutTheSaveKeeperTheErrorIsLoggedAndTheFlagStaysDown) {
  test::TestWorld t;
  Server(R"({"seconds":0})");
  // No root is built, so there is no DataManager to copy into. The fetch itself is answered, which
  // is why one flag goes up and the other stays down.
  auto* go = engine::GameObject::Create("FirebaseManager");
  auto* f = go->AddComponent<FirebaseManager>();
  engine::LogCapture log;
  t.Frames(4);
  EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "xxxxxxxxxxxxxxxxxxx: "));
  EXPECT_FALSE(f->is_fetch_with_firebase);
  EXPECT_TRUE(f->is_result_fetch_result);
}

TEST(RemoteConfigFetch, TheStoredConfigurationValueOnlyAfterASuccessfulFetch) {
  for (bool success : {true, false}) {
    test::TestWorld t;
    Server(success ? R"({"seconds":0,"values":{"cfg":"bundle-7"}})" : R"({"fetch":"fail","seconds":0})");
    FirebaseManager* f = BuildShell();
    // Started before the first frame, so the routine has to wait for the fetch by itself. The
    // preferences begin empty, and the key can only come from it.
    f->StartRoutine(f->ie_save_value("cfg"));
    t.Frames(4);
    EXPECT_EQ(engine::PlayerPrefs::HasKey("cfg"), success);
    if (success) {
      EXPECT_EQ(engine::PlayerPrefs::GetString("cfg"), "bundle-7");
    }
  }
}
