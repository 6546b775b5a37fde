/*
 * Checks that each operation of the analytics front records exactly the event it should: name,
 * number of parameters, and their order, kinds and values, or nothing at all when a number is out
 * of range. A table holds one sample call per row with its expected event, and a helper compares a
 * row with what was recorded. The recorder is shared, so it is cleared before each call. The
 * remaining tests cover silent builds, name building, level totals, the single front and the
 * dependency check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <variant>

#include "engine/core/Build.h"
#include "services/ServicesTestKit.h"

using sdk::Parameter;
using servicestest::BuildShell;
using servicestest::Events;

namespace {

using Value = std::variant<std::string, std::int64_t>;

// Kind and value have to agree, text with a string and integer with a 64-bit number, because the
// comparison picks the alternative to read by the kind. The two makers below keep them paired.
struct Expected {
  std::string name;
  Parameter::Kind kind;
  Value value;
};

Expected T(std::string name, std::string v) { return {std::move(name), Parameter::Kind::Text, std::move(v)}; }
Expected I(std::string name, std::int64_t v) { return {std::move(name), Parameter::Kind::Integer, v}; }

// The call gets the front as an argument and captures nothing, so the same table works for a front
// in any world.
struct Case {
  const char* what;
  std::function<void(FirebaseManager&)> call;
  const char* event;  // null: nothing is sent
  std::vector<Expected> params;
};

std::vector<Case> AllOperations() {
  // The mark of a play that did not start from the challenge list, which is the state of a newly
  // built shell. The other mark has a test of its own.
  const std::string np = "Non_PopupChallenges";
  // The numbered operations are tried at their edges: 1 and 9 are padded to two digits, 10 is not.
  // The last number sent is 30 for total_level and check_point but 15 for check_point_xg; one more
  // sends nothing.
  return {
      {"level_start", [](FirebaseManager& f) { f.level_start("Scene_Tach_Keo", 7); }, "level_start",
       {T("name_game", "Scene_Tach_Keo"), I("total_level", 7), T("is_popup_challenges", np)}},
      {"level_complete", [](FirebaseManager& f) { f.level_complete("SutDat_Reskin", 3, 12); }, "level_complete",
       {T("name_game", "SutDat_Reskin"), I("dieCount", 3), I("total_level", 12), T("is_popup_challenges", np)}},
      {"level_fail", [](FirebaseManager& f) { f.level_fail("Quelmar_ios", 2); }, "level_fail",
       {T("name_game", "Quelmar_ios"), I("total_level", 2), T("is_popup_challenges", np)}},
      {"total_level 1", [](FirebaseManager& f) { f.total_level(1, true); }, "total_level_01", {T("is_win", "win")}},
      {"total_level 9", [](FirebaseManager& f) { f.total_level(9, false); }, "total_level_09", {T("is_win", "lose")}},
      {"total_level 10", [](FirebaseManager& f) { f.total_level(10, true); }, "total_level_10", {T("is_win", "win")}},
      {"total_level 30", [](FirebaseManager& f) { f.total_level(30, false); }, "total_level_30", {T("is_win", "lose")}},
      {"total_level 31", [](FirebaseManager& f) { f.total_level(31, true); }, nullptr, {}},
      {"check_point 1", [](FirebaseManager& f) { f.check_point(1, "a", "b"); }, "check_point_01",
       {T("name_game_cur", "a"), T("name_game_max", "b")}},
      {"check_point 9", [](FirebaseManager& f) { f.check_point(9, "a", "b"); }, "check_point_09",
       {T("name_game_cur", "a"), T("name_game_max", "b")}},
      {"check_point 10", [](FirebaseManager& f) { f.check_point(10, "c", "d"); }, "check_point_10",
       {T("name_game_cur", "c"), T("name_game_max", "d")}},
      {"check_point 30", [](FirebaseManager& f) { f.check_point(30, "c", "d"); }, "check_point_30",
       {T("name_game_cur", "c"), T("name_game_max", "d")}},
      {"check_point 31", [](FirebaseManager& f) { f.check_point(31, "c", "d"); }, nullptr, {}},
      {"check_point_xg 1", [](FirebaseManager& f) { f.check_point_xg(1, "e", true); }, "check_point_xg_01",
       {T("name_game_cur", "e"), T("is_win", "win")}},
      {"check_point_xg 9", [](FirebaseManager& f) { f.check_point_xg(9, "e", false); }, "check_point_xg_09",
       {T("name_game_cur", "e"), T("is_win", "lose")}},
      {"check_point_xg 10", [](FirebaseManager& f) { f.check_point_xg(10, "e", true); }, "check_point_xg_10",
       {T("name_game_cur", "e"), T("is_win", "win")}},
      {"check_point_xg 15", [](FirebaseManager& f) { f.check_point_xg(15, "e", false); }, "check_point_xg_15",
       {T("name_game_cur", "e"), T("is_win", "lose")}},
      {"check_point_xg 16", [](FirebaseManager& f) { f.check_point_xg(16, "e", true); }, nullptr, {}},
      {"earn_virtual_currency", [](FirebaseManager& f) { f.earn_virtual_currency("money", 200, "EndGame_Season"); },
       "earn_virtual_currency", {T("virtual_currency_name", "money"), I("value", 200), T("source", "EndGame_Season")}},
      {"spend_virtual_currency", [](FirebaseManager& f) { f.spend_virtual_currency("money", 50, "BuySkinHair_Gold"); },
       "spend_virtual_currency",
       {T("virtual_currency_name", "money"), I("value", 50), T("item_name", "BuySkinHair_Gold")}},
      {"ads_reward_click", [](FirebaseManager& f) { f.ads_reward_click("Revive", 4); }, "ads_reward_click",
       {T("placement", "Revive"), I("total_level", 4)}},
      {"ads_reward_show", [](FirebaseManager& f) { f.ads_reward_show("NextDay_EndGame", 5); }, "ads_reward_show",
       {T("placement", "NextDay_EndGame"), I("total_level", 5)}},
      {"ads_reward_fail", [](FirebaseManager& f) { f.ads_reward_fail("", 6, "no fill"); }, "ads_reward_fail",
       {T("placement", ""), I("total_level", 6), T("errormsg", "no fill")}},
      {"ads_reward_complete", [](FirebaseManager& f) { f.ads_reward_complete("Revive By Ads", 8); },
       "ads_reward_complete", {T("placement", "Revive By Ads"), I("total_level", 8)}},
      {"ads_reward_offer", [](FirebaseManager& f) { f.ads_reward_offer("Offer", 9); }, "ads_reward_offer",
       {T("placement", "Offer"), I("total_level", 9)}},
      {"ads_inter_load", [](FirebaseManager& f) { f.ads_inter_load(); }, "ads_inter_load", {}},
      {"ads_inter_click", [](FirebaseManager& f) { f.ads_inter_click(); }, "ads_inter_click", {}},
      {"ads_inter_show", [](FirebaseManager& f) { f.ads_inter_show(); }, "ads_inter_show", {}},
      {"ads_inter_fail", [](FirebaseManager& f) { f.ads_inter_fail("timeout"); }, "ads_inter_fail",
       {T("errormsg", "timeout")}},
  };
}

// A failed ASSERT leaves only this helper, so the caller's loop still goes on to the remaining
// rows.
void ExpectSent(const Case& c, const std::vector<sdk::AnalyticsRecord>& events) {
  if (!c.event) {
    EXPECT_TRUE(events.empty()) << c.what;
    return;
  }
  ASSERT_EQ(events.size(), 1u) << c.what;
  EXPECT_EQ(events[0].name, c.event) << c.what;
  // The sizes must match before the loop, which reads both lists with one index.
  ASSERT_EQ(events[0].parameters.size(), c.params.size()) << c.what;
  for (std::size_t i = 0; i < c.params.size(); ++i) {
    const Parameter& p = events[0].parameters[i];
    const Expected& e = c.params[i];
    EXPECT_EQ(p.name(), e.name) << c.what;
    // Checked before the value is read, since std::get throws when the variant holds the other
    // type.
    ASSERT_EQ(p.kind(), e.kind) << c.what << " " << e.name;
    if (e.kind == Parameter::Kind::Text)
      EXPECT_EQ(std::get<std::string>(p.value()), std::get<std::string>(e.value)) << c.what;
    else
      EXPECT_EQ(std::get<std::int64_t>(p.value()), std::get<std::int64_t>(e.value)) << c.what;
  }
}

// The build identity belongs to the process, not to the world. Resetting it in a destructor also
// works when an assertion leaves the test early, so later tests do not inherit a silent build.
struct BuildIdentityGuard {
  ~BuildIdentityGuard() { engine::Build::Reset(); }
};

}  // namespace

TEST(FirebaseManagerEvents, EveryOperationSendsItsNameAndParameters) {
  test::TestWorld t;
  FirebaseManager* f = BuildShell();
  for (const Case& c : AllOperations()) {
    // Without this the events of earlier rows would pile up and the check for exactly one would
    // fail.
    sdk::Analytics::ClearRecorded();
    c.call(*f);
    ExpectSent(c, Events());
  }
}

TEST(FirebaseManagerEvents, APlayFromTheChallengeListIsMarked) {
  test::TestWorld t;
  FirebaseManager* f = BuildShell();
  // Set after the shell is built, because building it creates the manager that holds the flag.
  GameManager::ins->isPlay_PopupChallenges = true;
  f->level_start("a", 1);
  f->level_complete("a", 0, 1);
  f->level_fail("a", 1);
  auto events = Events();
  ASSERT_EQ(events.size(), 3u);
  for (auto& e : events) {
    // The three events carry different numbers of parameters, but the mark comes last in each, so
    // it is looked up from the end.
    EXPECT_EQ(e.parameters.back().name(), "is_popup_challenges");
    EXPECT_EQ(std::get<std::string>(e.parameters.back().value()), "PopupChallenges");
  }
}

TEST(FirebaseManagerEvents, DevelopmentAndEditorBuildsSendNothing) {
  struct Build {
    const char* what;
    bool development, editor;
  };
  // Each flag is tried alone as well as together, so either one has to be enough to silence the
  // front.
  for (Build b : {Build{"development", true, false}, Build{"editor", false, true}, Build{"both", true, true}}) {
    // Declared before the world and therefore destroyed after it: the identity stays as set until
    // the world is gone.
    BuildIdentityGuard guard;
    test::TestWorld t;
    // Set before the shell is built, so whatever is sent during start-up falls under it too.
    engine::Build::identity().isDevelopmentBuild = b.development;
    engine::Build::identity().isEditor = b.editor;
    FirebaseManager* f = BuildShell();
    t.Frames(1);  // the record loads and would set the user properties
    for (const Case& c : AllOperations()) c.call(*f);
    f->OnSetUserProperty();
    EXPECT_TRUE(sdk::Analytics::Recorded().empty()) << b.what;
  }
}

TEST(FirebaseManagerEvents, NumberedNamesAndTheConfigurationName) {
  // The last argument is the highest number allowed. Up to it the number is written with at least
  // two digits, so 7 becomes 07; 16 with a limit of 15 gives an empty name.
  EXPECT_EQ(FirebaseManager::NumberedName("check_point_", 7, 30), "check_point_07");
  EXPECT_EQ(FirebaseManager::NumberedName("check_point_", 12, 30), "check_point_12");
  EXPECT_EQ(FirebaseManager::NumberedName("check_point_xg_", 16, 15), "");
  // The dots are dropped from the version, so 1.2.3 becomes 123. An empty version leaves just the
  // prefix.
  EXPECT_EQ(FirebaseManager::ConfigName("1.2.3"), "android_asset_bundles_config_123");
  EXPECT_EQ(FirebaseManager::ConfigName("7"), "android_asset_bundles_config_7");
  EXPECT_EQ(FirebaseManager::ConfigName(""), "android_asset_bundles_config_");
}

TEST(FirebaseManagerEvents, SeasonAndChallengeTotalLevels) {
  test::TestWorld t;
  BuildShell(servicestest::Catalogue(9));
  // The record loads in this frame; numbers set before it could be overwritten by the load.
  t.Frames(1);
  DataManager::ins->gameSave.level = 4;
  DataManager::ins->gameSave.victoryAllCount = 2;
  // Two finished seasons of 9 days each and level 4 of the current one make 22.
  EXPECT_EQ(FirebaseManager::SeasonTotalLevel(), 4 + 2 * 9);
  MiniGame_Save record;
  record.level = 3;
  record.victoryAllCount = 2;
  EXPECT_EQ(FirebaseManager::ChallengeTotalLevel(record), 13);
}

TEST(FirebaseManagerEvents, ASecondFrontDestroysItselfAndTheFirstKeepsTheRun) {
  test::TestWorld t;
  FirebaseManager* first = BuildShell();
  t.Frames(1);
  auto* go = engine::GameObject::Create("FirebaseManager");
  go->AddComponent<FirebaseManager>();
  // Gives the second front a frame to remove itself. Its object may be gone afterwards, so the
  // pointer to it is not used again.
  t.Frames(1);
  EXPECT_EQ(FirebaseManager::ins.get(), first);
  // Both objects were given the same name, so this also shows that the one left to be found is the
  // first.
  EXPECT_EQ(engine::GameObject::Find("FirebaseManager"), first->gameObject());
}

TEST(FirebaseManagerEvents, TheDependencyCheckFindsEverything) {
  test::TestWorld t;
  FirebaseManager* f = BuildShell();
  // Capturing begins after the shell is built, so only messages of the check itself are counted.
  engine::LogCapture log;
  f->CheckFireBase();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}
