/*
 * Tests how the player's record is loaded, repaired, counted up and written back. Most tests put a
 * JSON text in the preferences, build the root and run one frame, in which the load happens. They
 * then compare the record in memory (Data().gameSave) with the stored one (StoredRecord()). The
 * stored text must be in place before that frame, because a later load does nothing. The catalogue
 * in these tests has three hair skins, two body skins and three mini-games, and the expected lists
 * follow from those sizes.
 */
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/save/DataManager.h"
#include "core/root/GameManager.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"

using coretest::BuildRoot;
using coretest::StoredRecord;
using coretest::Store;
using engine::DateTime;
using engine::OrderedJson;
using engine::PlayerPrefs;

namespace {

// A returning player's record as it would have been written, with some progress.
OrderedJson ReturningRecord(const std::string& lastOpen) {
  // The counters are non-zero on purpose, so a test can tell a kept value from a default:
  // sessionCount 4 becomes 5 on load, and daysPlayed 2 stays 2 or becomes 3.
  return OrderedJson{{"isNew", false},          {"gold", 120},          {"level", 1},
                     {"timeInstall", "01/12/2026 09:30:00"},         {"timeLastOpen", lastOpen},
                     {"daysPlayed", 2},         {"sessionCount", 4},    {"playTime", 9},
                     {"playTime_Session", 7}};
}

// Usable once BuildRoot has run. The record behind it is loaded only in the first frame.
DataManager& Data() { return *DataManager::ins; }

}  // namespace

TEST(DataManager, FirstLaunchWritesTheFreshRecordInFieldOrder) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services::Scoped hooks(services.Hooks());
  BuildRoot();
  t.Frames(1);

  ASSERT_TRUE(Data().isLoaded);
  // Lists are filled from the catalogue, with the first hair and first body unlocked and each
  // mini-game given five empty results. Both times are the test world's clock. A field added to
  // the record, or moved, has to be added or moved here too.
  const std::string expected =
      R"({"isNew":true,"volumeMusic":80,"volumeSound":80,"isVibrate":true,"isNoAds":false,"isTutCompleted":true,)"
      R"("starRate":-1,"idOffer":-1,"isShowOffer":false,"gold":0,"piggyBank":0,"level":0,"isMan":true,)"
      R"("isWoman":false,"idSkin_Hair":0,"idSkin_Body":0,"user_number":1,"winMiniGameCount":0,"victoryAllCount":0,)"
      R"("timeInstall":"27/12/2026 10:00:00","timeLastOpen":"27/12/2026 10:00:00","daysPlayed":0,"sessionCount":0,)"
      R"("playTime":0,"playTime_Session":0,"dieCount_levelCur":0,)"
      R"("listSkins_Hair":[{"id":0,"keyID":"hair_0","isUnlock":true,"amountVideAds":0},)"
      R"({"id":1,"keyID":"hair_1","isUnlock":false,"amountVideAds":0},)"
      R"({"id":2,"keyID":"hair_2","isUnlock":false,"amountVideAds":0}],)"
      R"("listSkins_Body":[{"id":0,"keyID":"body_0","isUnlock":true,"amountVideAds":0},)"
      R"({"id":1,"keyID":"body_1","isUnlock":false,"amountVideAds":0}],)"
      R"("listWinMinigame":[0,0,0],)"
      R"("list_Minigames":[)"
      R"({"id":0,"keyID":"RedLightGreenLight_reskin","isUnlock":false,"level":0,"winMiniGameCount":0,)"
      R"("victoryAllCount":0,"dieCount_levelCur":0,"listWinMinigame":[0,0,0,0,0]},)"
      R"({"id":1,"keyID":"Scene_Tach_Keo","isUnlock":false,"level":0,"winMiniGameCount":0,)"
      R"("victoryAllCount":0,"dieCount_levelCur":0,"listWinMinigame":[0,0,0,0,0]},)"
      R"({"id":2,"keyID":"TugOfWar_Reskin_2","isUnlock":false,"level":0,"winMiniGameCount":0,)"
      R"("victoryAllCount":0,"dieCount_levelCur":0,"listWinMinigame":[0,0,0,0,0]}]})";
  // Compared as text, so key order and spacing count as well as the values.
  EXPECT_EQ(PlayerPrefs::GetString("GameSave"), expected);

  // The preference file on disk holds the same text.
  auto file = engine::ReadFile(engine::DataFolder::File("prefs.json"));
  // Fatal, because the next line dereferences the result.
  ASSERT_TRUE(file);
  // The preference file is JSON itself and holds the record as a string under "value", so the
  // record is JSON text inside JSON and is unpacked once before comparing.
  EXPECT_EQ(OrderedJson::parse(*file)["GameSave"]["value"].get<std::string>(), expected);

  // The lists hold hair ids. VIP and non-VIP split the three hairs between them, while the man and
  // woman lists may overlap: hair 0 is in both.
  EXPECT_EQ(Data().list_IDHairNonVIP, (std::vector<int>{0, 2}));
  EXPECT_EQ(Data().list_IDHairVIP, (std::vector<int>{1}));
  EXPECT_EQ(Data().list_IDHairMan, (std::vector<int>{0, 1}));
  EXPECT_EQ(Data().list_IDHairWoman, (std::vector<int>{0, 2}));
  EXPECT_EQ(Data().list_IDBodyMan, (std::vector<int>{0, 1}));
  EXPECT_EQ(Data().list_IDBodyWoman, (std::vector<int>{0}));
  // User properties first, then the advert SDK.
  EXPECT_EQ(services.calls[0], "OnSetUserProperty");
  EXPECT_EQ(services.calls[1], "OnStart");
}

// With isNew true nothing stored survives, neither the gold nor the counters nor the install date.
TEST(DataManager, AStoredRecordStillMarkedNewIsReplacedByAFreshOne) {
  test::TestWorld t;
  Store(R"({"isNew":true,"gold":999,"sessionCount":3,"timeInstall":"01/01/2020 00:00:00"})");
  BuildRoot();
  t.Frames(1);
  EXPECT_EQ(Data().gameSave.gold, 0);
  EXPECT_EQ(Data().gameSave.sessionCount, 0);
  EXPECT_EQ(Data().gameSave.timeInstall.ToString(), "27/12/2026 10:00:00");
}

TEST(DataManager, ReturningPlayerCountsLaunchesAndCalendarDays) {
  struct Case {
    const char* name;
    const char* lastOpen;
    DateTime now;
    int daysPlayed;
    int playTime_Session;
  };
  // The record starts with daysPlayed 2 and playTime_Session 7. A later calendar date adds one
  // day, however many have passed, and clears the session time: from 20/12 to 27/12 gives 3, not
  // 9. Two seconds across midnight are enough. An earlier or unreadable date changes neither. The
  // new year rows catch a comparison by day or month alone, where 1 January would look earlier
  // than 31 December.
  const Case cases[] = {
      {"same day", "27/12/2026 08:00:00", *DateTime::Make(2026, 12, 27, 10), 2, 7},
      {"across midnight", "26/12/2026 23:59:59", *DateTime::Make(2026, 12, 27, 0, 0, 1), 3, 0},
      {"new year", "31/12/2026 22:00:00", *DateTime::Make(2027, 1, 1, 9), 3, 0},
      {"weeks later, into the next year", "20/12/2026 12:00:00", *DateTime::Make(2027, 1, 10, 8), 3, 0},
      {"several days later", "20/12/2026 12:00:00", *DateTime::Make(2026, 12, 27, 10), 3, 0},
      {"clock set back", "28/12/2026 10:00:00", *DateTime::Make(2026, 12, 27, 10), 2, 7},
      {"clock set back a year, later month", "05/01/2027 10:00:00", *DateTime::Make(2026, 12, 27, 10), 2, 7},
      {"unreadable date", "yesterday", *DateTime::Make(2026, 12, 27, 10), 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld t;
    // The clock is set before the root is built, because the load compares it with timeLastOpen.
    t.world.clock.Set(c.now);
    Store(ReturningRecord(c.lastOpen).dump());
    engine::LogCapture log;
    BuildRoot();
    t.Frames(1);
    const GameSave& s = Data().gameSave;
    EXPECT_FALSE(s.isNew);
    // Each launch counts, whatever the date did: 4 + 1.
    EXPECT_EQ(s.sessionCount, 5);
    EXPECT_EQ(s.daysPlayed, c.daysPlayed);
    EXPECT_EQ(s.playTime_Session, c.playTime_Session);
    EXPECT_EQ(s.gold, 120);
    // Now replaces the stored time even when the clock went back or the date was unreadable, so
    // the next launch is compared with a valid one.
    EXPECT_EQ(s.timeLastOpen.ToString(), c.now.ToString());
    EXPECT_EQ(StoredRecord()["timeLastOpen"], c.now.ToString());
    EXPECT_EQ(s.timeInstall.ToString(), "01/12/2026 09:30:00");
    // A bad date alone is no unreadable record.
    EXPECT_FALSE(PlayerPrefs::HasKey("GameSave_unreadable"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

// The lists are rebuilt from the catalogue and stored states are laid over them by keyID. The
// stored id and position play no part: hair_2, stored with id 7, comes out as id 2 with its unlock
// and advert count kept. An entry whose key is not in the catalogue is dropped, and a skin without
// an entry keeps its fresh state.
TEST(DataManager, SkinStatesAreMatchedByKey) {
  test::TestWorld t;
  OrderedJson r = ReturningRecord("27/12/2026 08:00:00");
  r["listSkins_Hair"] = OrderedJson::array({
      // The first skin stays unlocked whatever was stored.
      {{"id", 0}, {"keyID", "hair_0"}, {"isUnlock", false}, {"amountVideAds", 0}},
      // Stored at another position.
      {{"id", 7}, {"keyID", "hair_2"}, {"isUnlock", true}, {"amountVideAds", 2}},
      // No longer in the catalogue.
      {{"id", 1}, {"keyID", "hair_gone"}, {"isUnlock", true}, {"amountVideAds", 0}},
  });
  // body_0 is left out altogether and still comes back unlocked, being the first skin.
  r["listSkins_Body"] = OrderedJson::array({
      {{"id", 0}, {"keyID", "body_1"}, {"isUnlock", false}, {"amountVideAds", 1}},
      // A later match wins.
      {{"id", 1}, {"keyID", "body_1"}, {"isUnlock", true}, {"amountVideAds", 3}},
  });
  Store(r.dump());
  BuildRoot();
  t.Frames(1);

  // Read from the stored text, which shows that the repaired list was also written back and not
  // just held in memory.
  OrderedJson hair = StoredRecord()["listSkins_Hair"];
  EXPECT_EQ(hair.dump(),
            R"([{"id":0,"keyID":"hair_0","isUnlock":true,"amountVideAds":0},)"
            R"({"id":1,"keyID":"hair_1","isUnlock":false,"amountVideAds":0},)"
            R"({"id":2,"keyID":"hair_2","isUnlock":true,"amountVideAds":2}])");
  OrderedJson body = StoredRecord()["listSkins_Body"];
  EXPECT_EQ(body.dump(),
            R"([{"id":0,"keyID":"body_0","isUnlock":true,"amountVideAds":0},)"
            R"({"id":1,"keyID":"body_1","isUnlock":true,"amountVideAds":3}])");
}

TEST(DataManager, ChallengeRecordsFollowTheirMiniGameAndTakeTheSlotId) {
  test::TestWorld t;
  OrderedJson r = ReturningRecord("27/12/2026 08:00:00");
  // Entries are stored out of order to show that keyID decides the slot: TugOfWar_Reskin_2 moves
  // from id 0 to 2, and RedLightGreenLight_reskin from id 9 to 0. Fields left out of an entry
  // become zero.
  r["list_Minigames"] = OrderedJson::array({
      // Was day 0 in an older catalogue; three results only.
      {{"id", 0}, {"keyID", "TugOfWar_Reskin_2"}, {"isUnlock", true}, {"level", 3}, {"winMiniGameCount", 4},
       {"victoryAllCount", 1}, {"dieCount_levelCur", 2}, {"listWinMinigame", {3, 3, 1}}},
      // A mini-game no longer in the catalogue.
      {{"id", 1}, {"keyID", "Quelmar_ios"}, {"isUnlock", true}, {"level", 2}},
      // Seven results: the list is cut to five.
      {{"id", 9}, {"keyID", "RedLightGreenLight_reskin"}, {"isUnlock", true}, {"level", 4},
       {"listWinMinigame", {3, 3, 3, 3, 1, 2, 2}}},
  });
  Store(r.dump());
  BuildRoot();
  t.Frames(1);

  const auto& list = Data().gameSave.list_Minigames;
  // Fatal, because the loop below indexes three entries.
  ASSERT_EQ(list.size(), 3u);
  struct Expect {
    std::string keyID;
    bool isUnlock;
    int level;
    std::vector<int> results;
  };
  // Scene_Tach_Keo has no stored entry and starts fresh. Result lists have five places: {3, 3, 1}
  // is filled up with zeros, and seven results keep their first five.
  const Expect expect[] = {
      {"RedLightGreenLight_reskin", true, 4, {3, 3, 3, 3, 1}},
      {"Scene_Tach_Keo", false, 0, {0, 0, 0, 0, 0}},
      {"TugOfWar_Reskin_2", true, 3, {3, 3, 1, 0, 0}},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list[i].id, i);
    EXPECT_EQ(list[i].keyID, expect[i].keyID);
    EXPECT_EQ(list[i].isUnlock, expect[i].isUnlock);
    EXPECT_EQ(list[i].level, expect[i].level);
    EXPECT_EQ(list[i].listWinMinigame, expect[i].results);
  }
  // The counters travel with the keyID as well, so progress made in a mini-game stays with it when
  // its day changes.
  EXPECT_EQ(list[2].winMiniGameCount, 4);
  EXPECT_EQ(list[2].victoryAllCount, 1);
  EXPECT_EQ(list[2].dieCount_levelCur, 2);
  // The new slot id is what gets stored, not the old 0.
  EXPECT_EQ(StoredRecord()["list_Minigames"][2]["id"], 2);
}

TEST(DataManager, SeasonListAndLevelFitTheCatalogue) {
  struct Case {
    std::vector<int> stored;
    int level;
    std::vector<int> results;
    int clampedLevel;
  };
  // The season list gets one result per catalogue mini-game: {3, 1} grows to {3, 1, 0}, and {3, 3,
  // 2, 1} loses its last. The level is held between 0 and 2, the last index, so 3 and 40 become 2
  // and -1 becomes 0.
  const Case cases[] = {
      {{}, 0, {0, 0, 0}, 0},
      {{3, 1}, 1, {3, 1, 0}, 1},
      {{3, 3, 2, 1}, 2, {3, 3, 2}, 2},
      {{3, 3, 3}, 3, {3, 3, 3}, 2},   // past the end of a shrunk catalogue
      {{3, 3, 3}, 40, {3, 3, 3}, 2},
      {{0, 0, 0}, -1, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    test::TestWorld t;
    OrderedJson r = ReturningRecord("27/12/2026 08:00:00");
    r["listWinMinigame"] = c.stored;
    r["level"] = c.level;
    Store(r.dump());
    BuildRoot();
    t.Frames(1);
    EXPECT_EQ(Data().gameSave.listWinMinigame, c.results);
    EXPECT_EQ(Data().gameSave.level, c.clampedLevel);
  }
}

TEST(DataManager, MissingKeysTakeDefaultsAndUnknownKeysAreIgnored) {
  test::TestWorld t;
  // The hair entry has no id and carries an unknown key. It is still matched by its keyID.
  Store(R"({"isNew":false,"gold":50,"somethingNew":{"a":1},"volumeSound":30,)"
        R"("listSkins_Hair":[{"keyID":"hair_1","isUnlock":true,"colour":"red"}]})");
  BuildRoot();
  t.Frames(1);
  const GameSave& s = Data().gameSave;
  EXPECT_EQ(s.gold, 50);
  EXPECT_EQ(s.volumeSound, 30);
  EXPECT_EQ(s.volumeMusic, 80);
  EXPECT_EQ(s.starRate, -1);
  EXPECT_EQ(s.idOffer, -1);
  EXPECT_TRUE(s.isVibrate);
  EXPECT_EQ(s.user_number, 1);
  // A missing count is taken as 0, and this launch makes it 1.
  EXPECT_EQ(s.sessionCount, 1);
  // Missing times are now: the same day, so no new day is counted.
  EXPECT_EQ(s.daysPlayed, 0);
  EXPECT_EQ(s.timeInstall.ToString(), "27/12/2026 10:00:00");
  EXPECT_TRUE(s.listSkins_Hair[1].isUnlock);
  EXPECT_EQ(s.list_Minigames.size(), 3u);
  // The record is written from the known fields, so an unknown key is gone after the first save.
  EXPECT_FALSE(StoredRecord().contains("somethingNew"));
  // Missing or unknown keys are normal for a record from another version and leave no copy aside,
  // unlike a field of the wrong type.
  EXPECT_FALSE(PlayerPrefs::HasKey("GameSave_unreadable"));
}

// When the text as a whole is no JSON object, nothing in it is used. The original goes under
// another key before the fresh record takes its place, and the load still finishes.
TEST(DataManager, AnUnreadableRecordIsKeptAsideAndAFreshOneWritten) {
  const char* cases[] = {
      R"({"isNew":false,"gold":500,)",  // cut short
      R"([1,2,3])",                     // not an object
      R"("gold")",                      // not an object
      R"()",                            // empty
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    test::TestWorld t;
    coretest::ServiceCalls services;
    Services::Scoped hooks(services.Hooks());
    Store(text);
    engine::LogCapture log;
    BuildRoot();
    t.Frames(1);

    EXPECT_TRUE(Data().isLoaded);
    EXPECT_EQ(PlayerPrefs::GetString("GameSave_unreadable"), text);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "GameSave_unreadable"));
    // The fresh record has already replaced the broken text, so the next launch will not trip over
    // it again.
    const OrderedJson stored = StoredRecord();
    EXPECT_EQ(stored["isNew"], true);
    EXPECT_EQ(stored["gold"], 0);
    EXPECT_EQ(stored["list_Minigames"].size(), 3u);
    // The start-up went on.
    EXPECT_EQ(services.Count("ShowBanner"), 1);
  }
}

// One bad field costs only itself. It takes its default, is named in a warning by its path, and
// causes the whole original text to be kept aside as well, since the value is lost from the new
// record.
TEST(DataManager, AnUnreadableFieldTakesItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* field;  // replaces the field of a returning record
    OrderedJson value;
    const char* logged;  // the field's path in the warning
  };
  // Each row breaks one field in its own way. The number 1e12 is reported as out of range because
  // it does not fit an int, not as a wrong type. Inside lists the path carries the index, so "won"
  // in {3, "won", 1} is listWinMinigame[1].
  const Case cases[] = {
      {"gold", "lots", "gold: expected integer"},
      {"gold", 1e12, "gold: integer out of range"},
      {"volumeMusic", OrderedJson::array({1}), "volumeMusic: expected integer"},
      {"timeLastOpen", 20261227, "timeLastOpen: expected dd/MM/yyyy HH:mm:ss"},
      {"listSkins_Hair", OrderedJson::array({{{"keyID", "hair_1"}, {"isUnlock", "yes"}}}),
       "listSkins_Hair[0].isUnlock: expected boolean"},
      {"listWinMinigame", OrderedJson::array({3, "won", 1}), "listWinMinigame[1]: expected integer"},
      // The flag cannot say the record is fresh: the progress beside it is kept.
      {"isNew", "no", "isNew: expected boolean"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    test::TestWorld t;
    OrderedJson record = ReturningRecord("27/12/2026 08:00:00");
    // These neighbours get values that differ from their defaults, such as 35 against 80, so the
    // checks below can tell kept from reset.
    record["volumeMusic"] = 35;
    record["listSkins_Body"] = OrderedJson::array({{{"keyID", "body_1"}, {"isUnlock", true}}});
    record["listWinMinigame"] = OrderedJson::array({3, 2, 1});
    // Set last, so that in the volumeMusic and listWinMinigame rows the bad value replaces the
    // good one set above.
    record[c.field] = c.value;
    const std::string text = record.dump();
    Store(text);
    engine::LogCapture log;
    BuildRoot();
    t.Frames(1);

    const GameSave& s = Data().gameSave;
    const GameSave defaults;
    // This matters most in the isNew row: a flag taken as true would have had the whole record
    // replaced by a fresh one.
    EXPECT_FALSE(s.isNew);
    EXPECT_EQ(s.gold, std::string(c.field) == "gold" ? defaults.gold : 120);
    EXPECT_EQ(s.volumeMusic, std::string(c.field) == "volumeMusic" ? defaults.volumeMusic : 35);
    EXPECT_EQ(s.level, 1);
    EXPECT_EQ(s.playTime, 9);
    EXPECT_EQ(s.sessionCount, 5);
    EXPECT_TRUE(s.listSkins_Body[1].isUnlock);
    // In the row with the bad isUnlock the skin stays locked. The other rows store no hair at all.
    EXPECT_FALSE(s.listSkins_Hair[1].isUnlock);
    // Only the bad element becomes 0. Dropping it instead would shift the later results to the
    // wrong mini-game.
    if (std::string(c.field) == "listWinMinigame")
      EXPECT_EQ(s.listWinMinigame, (std::vector<int>{3, 0, 1}));
    else
      EXPECT_EQ(s.listWinMinigame, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, c.logged));
    // The text as it was is kept aside, and the record written back is whole again.
    EXPECT_EQ(PlayerPrefs::GetString("GameSave_unreadable"), text);
    EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "GameSave_unreadable"));
    // FromJson returns true only if the rewritten record reads without trouble, so the next launch
    // has nothing to report.
    GameSave reread;
    EXPECT_TRUE(engine::FromJson(StoredRecord(), reread));
    EXPECT_EQ(reread.gold, s.gold);
  }
}

TEST(DataManager, AWornSkinOutsideTheCatalogueFallsBackToTheFirst) {
  struct Case {
    int hair, body;
    int wornHair, wornBody;
  };
  // Valid hair ids are 0 to 2 and body ids 0 to 1. The two are judged apart: {3, 1} loses the hair
  // but keeps the body, giving {0, 1}.
  const Case cases[] = {
      {2, 1, 2, 1},     // both in the catalogue: kept
      {3, 1, 0, 1},     // hair one past the end
      {-1, 2, 0, 0},    // negative hair, body past the end
      {99999, -7, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hair) + " " + std::to_string(c.body));
    test::TestWorld t;
    OrderedJson record = ReturningRecord("27/12/2026 08:00:00");
    record["idSkin_Hair"] = c.hair;
    record["idSkin_Body"] = c.body;
    Store(record.dump());
    engine::LogCapture log;
    BuildRoot();
    t.Frames(1);
    EXPECT_EQ(Data().gameSave.idSkin_Hair, c.wornHair);
    EXPECT_EQ(Data().gameSave.idSkin_Body, c.wornBody);
    EXPECT_EQ(StoredRecord()["idSkin_Hair"], c.wornHair);
    EXPECT_EQ(StoredRecord()["idSkin_Body"], c.wornBody);
    // The warning has to appear exactly when an id was changed, so a valid pair must load without
    // one.
    const bool fellBack = c.hair != c.wornHair || c.body != c.wornBody;
    EXPECT_EQ(log.ContainsSubstring(engine::LogLevel::Warning, "is not in the catalogue"), fellBack);
    EXPECT_EQ(Data().gameSave.gold, 120);
  }
}

// A kept copy may be the player's only way back to lost progress. The name gets a number when it
// is taken, counting up to the first free one: with the plain name and _1 in use, the new text
// goes to _2.
TEST(DataManager, AnEarlierKeptCopyIsNeverOverwritten) {
  test::TestWorld t;
  PlayerPrefs::SetString("GameSave_unreadable", "first");
  PlayerPrefs::SetString("GameSave_unreadable_1", "second");
  Store("{broken");
  BuildRoot();
  t.Frames(1);
  EXPECT_EQ(PlayerPrefs::GetString("GameSave_unreadable"), "first");
  EXPECT_EQ(PlayerPrefs::GetString("GameSave_unreadable_1"), "second");
  EXPECT_EQ(PlayerPrefs::GetString("GameSave_unreadable_2"), "{broken");
}

TEST(DataManager, SkipAdsBuildForcesNoAds) {
  test::TestWorld t;
  coretest::ServiceCalls services;
  Services::Scoped hooks(services.Hooks());
  OrderedJson r = ReturningRecord("27/12/2026 08:00:00");
  r["isNoAds"] = false;
  Store(r.dump());
  // The callback changes the root's data before the first frame, in time for the load.
  BuildRoot([](RootObjectData& d) { d.isSkipAds = true; });
  t.Frames(1);
  // The build's switch beats the stored false and is also written to the record.
  EXPECT_TRUE(Data().gameSave.isNoAds);
  EXPECT_EQ(StoredRecord()["isNoAds"], true);
  // The flag was set before the banner check, so no banner shows even briefly.
  EXPECT_EQ(services.Count("ShowBanner"), 0);
}

// Until the load has run, the record in memory holds defaults, and saving it would overwrite the
// player's progress. Pause, quit and a direct SaveGame must all write nothing in that state.
TEST(DataManager, NothingIsWrittenBeforeTheLoad) {
  test::TestWorld t;
  BuildRoot();
  // The app is paused before the root's first frame.
  t.world.LeaveApp(3);
  t.world.SendApplicationQuit();
  EXPECT_FALSE(PlayerPrefs::HasKey("GameSave"));
  DataManager::ins->SaveGame();
  EXPECT_FALSE(PlayerPrefs::HasKey("GameSave"));
}

TEST(DataManager, PauseResumeAndQuitWriteTheRecord) {
  test::TestWorld t;
  BuildRoot();
  t.Frames(1);
  // Each event gets a change of its own (77, 78, then the piggy bank), so every one of the three
  // has to save by itself and cannot pass on the write of the one before.
  Data().gameSave.gold = 77;
  t.world.SendApplicationPause(true);
  EXPECT_EQ(StoredRecord()["gold"], 77);
  Data().gameSave.gold = 78;
  t.world.SendApplicationPause(false);
  EXPECT_EQ(StoredRecord()["gold"], 78);
  Data().gameSave.piggyBank = 5;
  t.world.SendApplicationQuit();
  EXPECT_EQ(StoredRecord()["piggyBank"], 5);
  // And it is on disk, not only in memory.
  PlayerPrefs::Reset();
  EXPECT_EQ(StoredRecord()["piggyBank"], 5);
}

TEST(DataManager, LoadDataRunsOnce) {
  test::TestWorld t;
  BuildRoot();
  t.Frames(1);
  Data().gameSave.gold = 10;
  // A second load would bring back the stored gold of 0 in place of the unsaved 10. The guard also
  // keeps a launch from being counted twice.
  Data().LoadData();
  EXPECT_EQ(Data().gameSave.gold, 10);
  EXPECT_EQ(Data().gameSave.sessionCount, 0);
}

TEST(DataManager, ChangeGold) {
  struct Case {
    int amount;
    bool isFirebase;
    int gold;
    const char* event;  // empty: none
  };
  // All rows start from 100 gold. The sign picks the event and the amount is sent without it: -50
  // leaves 50 and reports "spend money 50". A zero amount changes, saves and reports nothing, and
  // isFirebase false silences the event but not the change.
  const Case cases[] = {
      {0, true, 100, ""},
      {-50, true, 50, "spend money 50 BuySkinHair_Gold"},
      {30, true, 130, "earn money 30 BuySkinHair_Gold"},
      {30, false, 130, ""},
      {-150, false, -50, ""},  // no lower bound: callers spend only what the player has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    test::TestWorld t;
    coretest::ServiceCalls services;
    Services::Scoped hooks(services.Hooks());
    BuildRoot();
    t.Frames(1);
    Data().gameSave.gold = 100;
    // Stores gold 100 and playTime 0 as the known state before the call.
    Data().SaveGame();
    Data().gameSave.playTime = 3;  // unsaved: shows whether ChangeGold wrote
    // Start-up has already made service calls, so they are dropped to leave just those of
    // ChangeGold.
    services.calls.clear();
    Data().ChangeGold(c.amount, "BuySkinHair_Gold", c.isFirebase);
    EXPECT_EQ(Data().gameSave.gold, c.gold);
    EXPECT_EQ(StoredRecord()["gold"], c.gold);
    // Any save would carry the 3 along, so a stored 0 proves that a zero amount wrote nothing.
    EXPECT_EQ(StoredRecord()["playTime"], c.amount == 0 ? 0 : 3);
    // Tests the first character, which is the terminator for an empty string.
    if (*c.event)
      EXPECT_EQ(services.calls, std::vector<std::string>{c.event});
    else
      EXPECT_TRUE(services.calls.empty());
  }
}

TEST(DataManager, AFailedWriteLeavesTheOldFileAndIsRetried) {
  test::TestWorld t;
  BuildRoot();
  t.Frames(1);
  const auto prefsFile = engine::DataFolder::File("prefs.json");
  const std::string before = *engine::ReadFile(prefsFile);

  // The fault stays set for later writes, so it is cleared right after the one save that should
  // fail. Left on, it would also break the retry and the tests that follow.
  engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::Crash);
  Data().gameSave.gold = 42;
  Data().SaveGame();
  engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
  // The failed save has left the previous file whole, neither cut short nor partly new.
  EXPECT_EQ(*engine::ReadFile(prefsFile), before);

  // Nothing has changed since the failed save, yet this one must write. A failed write may not
  // count as done, or the gold would stay in memory only.
  Data().SaveGame();
  // Drops the preferences held in memory, so the 42 below can only come from the file.
  PlayerPrefs::Reset();
  EXPECT_EQ(StoredRecord()["gold"], 42);
}
