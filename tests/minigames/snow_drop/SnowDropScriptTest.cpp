// The snow day played by the headless driver from home, through the transit: running by drag,
// deaths revived until the clock runs out and the day is won, and a death whose revive is let
// go, which ends the day lost.
#include <gtest/gtest.h>

#include <string>

#include "scenarios/ScenarioKit.h"

namespace {

using scenario::Prefs;
using scenario::SavedRecord;
using scenario::Session;

Session Play(const test::TempDir& dir, const std::string& name, const std::string& script, int seed) {
  return scenario::Play(dir, name, script, "--seed " + std::to_string(seed));
}

// A player past the first open whose season stands at day six, the snow drop.
void OnDaySix(const test::TempDir& dir) {
  Session first = Play(dir, "first",
                       "wait 9\n"
                       "tap Canvas/Form_Loading/SelectCharacter/Btn_Char1\n"
                       "tap Canvas/Form_Loading/SelectCharacter/Btn_Select\n"
                       "wait 3\nquit\n",
                       1);
  ASSERT_EQ(first.code, 0) << first.err;
  nlohmann::json prefs = Prefs(dir);
  nlohmann::json record = nlohmann::json::parse(prefs["GameSave"]["value"].get<std::string>());
  record["level"] = 5;
  record["starRate"] = 0;
  prefs["GameSave"]["value"] = record.dump();
  std::ofstream(dir.path() / "data" / "prefs.json") << prefs.dump();
}

const std::string kToTheSnowDay =
    "wait 9.5\nexpect-scene Form_Home_reskin_2\ntap Canvas/Form_Home/Btn_Play\nwait 3.6\nexpect-scene SutDat_Reskin\n";

int Count(const Session& s, const std::string& event, const std::string& id) {
  int n = 0;
  for (const auto& e : s.trace)
    if (e["event"] == event && e.value("id", "") == id) ++n;
  return n;
}

std::vector<nlohmann::json> Inspections(const Session& s, const std::string& path) {
  std::vector<nlohmann::json> out;
  for (const auto& e : s.trace)
    if (e["event"] == "object" && e["path"] == path) out.push_back(e);
  return out;
}

}  // namespace

TEST(SnowDropScript, RunningByDragThenRevivedUntilTheClockRunsOutWinsTheDay) {
  for (int seed : {1, 4}) {
    SCOPED_TRACE(seed);
    test::TempDir dir;
    OnDaySix(dir);
    // A drag to the right runs that way; then every half second a tap where the revive's
    // button stands, which revives each death as soon as it is offered.
    std::string script = kToTheSnowDay + "tap 540 300\ninspect MyPlayer\ndrag 540 300 740 300 0.6\ninspect MyPlayer\n";
    // The player is looked at through the first half minute (the play is on by then); the taps go
    // on over whatever the won popup leads to.
    for (int i = 0; i < 240; ++i) script += std::string("wait 0.5\ntap 540 1090\n") + (i < 60 ? "inspect MyPlayer\n" : "");
    script += "quit\n";
    Session s = Play(dir, "snow", script, seed);
    ASSERT_EQ(s.code, 0) << s.err;
    const auto looks = Inspections(s, "MyPlayer");
    ASSERT_GE(looks.size(), 2u);
    EXPECT_GT(looks[1]["position"][0].get<float>() - looks[0]["position"][0].get<float>(), 1.5f) << "ran right";
    EXPECT_GE(Count(s, "popup_shown", "Popup_Revive"), 1);
    EXPECT_GE(Count(s, "popup_shown", "Popup_EndGame"), 1);
    // Every revive stands the player on the top of an intact tile.
    bool revived = false, standing = true;
    bool afterRevive = false;
    for (const auto& e : s.trace) {
      if (e["event"] == "popup_closed" && e.value("id", "") == "Popup_Revive") afterRevive = true;
      if (afterRevive && e["event"] == "object" && e["path"] == "MyPlayer") {
        const float y = e["position"][1].get<float>();
        revived = true;
        standing = standing && y > -0.05f && y < 0.2f;
        afterRevive = false;
      }
    }
    EXPECT_TRUE(revived);
    EXPECT_TRUE(standing);
    EXPECT_EQ(SavedRecord(dir)["listWinMinigame"][5], 3) << "day six won";
  }
}

TEST(SnowDropScript, ADeathWhoseReviveIsLetGoLosesTheDay) {
  test::TempDir dir;
  OnDaySix(dir);
  // Stand while an aimed ball breaks the tile three ahead, then run into the hole; three tries,
  // since the bots jostle the player. The finger stays above the revive's card.
  const std::string script = kToTheSnowDay +
                             "tap 540 300\nwait 3.3\nhold 540 300 0.6\nwait 3.4\nhold 540 300 0.6\nwait 3.4\n"
                             "hold 540 300 0.6\nwait 12\nexpect-object PopupCanvas/Popup_EndGame\n"
                             "inspect PopupCanvas/Popup_EndGame/Panel/Face/obj_BtnFail\nquit\n";
  Session s = Play(dir, "snow", script, 2);
  ASSERT_EQ(s.code, 0) << s.err;
  EXPECT_EQ(Count(s, "popup_shown", "Popup_Revive"), 1);
  EXPECT_EQ(Count(s, "popup_shown", "Popup_EndGame"), 1);
  const auto fail = Inspections(s, "PopupCanvas/Popup_EndGame/Panel/Face/obj_BtnFail");
  ASSERT_EQ(fail.size(), 1u);
  EXPECT_TRUE(fail[0]["active"].get<bool>()) << "the lost popup";
}
