/*
 * Follows a key-value store from its setters to prefs.json in the data folder and back. The first
 * use reads the file into memory; after that each change is written at once unless HoldWrites is
 * in force. The store, the data folder and the write fault are shared by the whole process, so the
 * fixture sets and clears them around each test. Reset() forgets the memory and the next call
 * reads the file again, which is how the tests play a restart. Failure tests make the atomic write
 * stop at a chosen point and compare memory with disk.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

using namespace engine;
using storage_test::ReadText;
using storage_test::TempFolder;
using storage_test::WriteText;

namespace {

class PlayerPrefsTest : public ::testing::Test {
 protected:
  // The folder is set before the reset, so the first use after it loads from this test's own
  // folder.
  void SetUp() override {
    DataFolder::Set(temp.path());
    PlayerPrefs::Reset();
  }
  void TearDown() override {
    // The fault would otherwise stay on for the next test.
    SetAtomicWriteFaultForTests(AtomicWriteFault::None);
    PlayerPrefs::Reset();
    DataFolder::Set({});
  }
  std::filesystem::path File() const { return temp.path() / "prefs.json"; }
  nlohmann::json OnDisk() const { return nlohmann::json::parse(ReadText(File())); }

  TempFolder temp;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestart) {
  const std::string big(4096, 'g');
  PlayerPrefs::SetInt("first_move", 1);
  PlayerPrefs::SetInt("min", std::numeric_limits<int>::min());
  PlayerPrefs::SetFloat("volume", 0.35f);
  PlayerPrefs::SetString("GameSave", big);
  PlayerPrefs::SetString("tên", "Việt \"quoted\"\n");
  PlayerPrefs::SetString("", "empty key");

  PlayerPrefs::Reset();  // as a new run: read from the file again
  EXPECT_EQ(PlayerPrefs::GetInt("first_move"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.35f);
  EXPECT_EQ(PlayerPrefs::GetString("GameSave"), big);
  EXPECT_EQ(PlayerPrefs::GetString("tên"), "Việt \"quoted\"\n");
  EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
}

TEST_F(PlayerPrefsTest, MissingKeyOrOtherTypeGivesTheDefault) {
  PlayerPrefs::SetInt("i", 5);
  PlayerPrefs::SetFloat("f", 2.5f);
  PlayerPrefs::SetString("s", "text");
  // Each key is read as all three types, so an int asked for as a float gives the default and not
  // 5.0.
  for (const char* key : {"i", "f", "s", "missing"}) {
    const std::string k = key;
    EXPECT_EQ(PlayerPrefs::GetInt(k, -7), k == "i" ? 5 : -7) << k;
    EXPECT_EQ(PlayerPrefs::GetFloat(k, -7.5f), k == "f" ? 2.5f : -7.5f) << k;
    EXPECT_EQ(PlayerPrefs::GetString(k, "dflt"), k == "s" ? "text" : "dflt") << k;
  }
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheValue) {
  PlayerPrefs::SetInt("k", 3);
  PlayerPrefs::SetString("k", "3");
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("k"), "3");
}

TEST_F(PlayerPrefsTest, FloatsKeepEveryValue) {
  // JSON has no number for the infinities, and 1e-45f rounds to the smallest positive float, so
  // both need care on the way through the file.
  const float cases[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                         std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
  for (float f : cases) {
    PlayerPrefs::SetFloat("f", f);
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetFloat("f"), f);
    // -0.0f equals 0.0f, so the sign needs a check of its own.
    EXPECT_EQ(std::signbit(PlayerPrefs::GetFloat("f")), std::signbit(f));
  }
  PlayerPrefs::SetFloat("f", std::nanf(""));
  PlayerPrefs::Reset();
  EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("f")));
}

TEST_F(PlayerPrefsTest, EveryChangeIsOnDiskWithoutSave) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetFloat("b", 1.5f);
  PlayerPrefs::SetString("c", "x");
  EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"a":{"type":"int","value":1},"b":{"type":"float","value":1.5},
                                              "c":{"type":"string","value":"x"}})"));
  PlayerPrefs::DeleteKey("b");
  EXPECT_EQ(OnDisk().size(), 2u);
  PlayerPrefs::DeleteAll();
  // Deleting everything leaves a file with an empty object, not a missing file.
  EXPECT_EQ(OnDisk(), nlohmann::json::object());
  EXPECT_TRUE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, HasKeyAndDelete) {
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  // A zero or an empty string is still a stored value, so HasKey must not judge by the value.
  PlayerPrefs::SetInt("a", 0);
  PlayerPrefs::SetString("b", "");
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteKey("a");
  PlayerPrefs::DeleteKey("never there");
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(PlayerPrefs::HasKey("b"));
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Reset();
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));
}

TEST_F(PlayerPrefsTest, FileIsReadOnFirstUseOnly) {
  WriteText(File(), R"({"n":{"type":"int","value":42},"t":{"type":"string","value":"hi"}})");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 42);
  // Later changes to the file are not seen until the next run.
  WriteText(File(), R"({"n":{"type":"int","value":43}})");
  EXPECT_EQ(PlayerPrefs::GetInt("n"), 42);
  EXPECT_EQ(PlayerPrefs::GetString("t"), "hi");
}

TEST_F(PlayerPrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  // The third case lacks its last brace, the next two are valid JSON but not objects, and the last
  // needs an explicit length because it begins with a zero byte.
  const std::string cases[] = {"", "not json", R"({"a":{"type":"int","value":1})", "[1,2]", "\"text\"",
                               std::string("\0\xff\xfe", 3)};
  for (const std::string& text : cases) {
    // A folder for each case keeps the number of the copy at 1.
    TempFolder folder;
    DataFolder::Set(folder.path());
    PlayerPrefs::Reset();
    const auto file = folder.path() / "prefs.json";
    WriteText(file, text);
    LogCapture log;
    // The first use is what loads the file, so the error is logged here and not at Reset().
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, "prefs.json cannot be read")) << text;
    EXPECT_EQ(ReadText(folder.path() / "prefs.json.unreadable-1"), text) << "the player's bytes are kept";
    EXPECT_FALSE(std::filesystem::exists(file));

    PlayerPrefs::SetInt("a", 2);
    PlayerPrefs::Reset();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_EQ(ReadText(folder.path() / "prefs.json.unreadable-1"), text);
  }
}

TEST_F(PlayerPrefsTest, ACutFileIsQuotedOnlyInPart) {
  // A file cut short in a long string value: the parser would quote all it read.
  std::string text = R"({"GameSave":{"type":"string","value":")";
  for (int i = 0; i < 300; ++i) text += "progress" + std::to_string(i) + ",";
  WriteText(File(), text);
  LogCapture log;
  EXPECT_FALSE(PlayerPrefs::HasKey("GameSave"));
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  const std::string& line = log.entries().front().text;
  EXPECT_LT(line.size(), 400u) << line;
  EXPECT_NE(line.find("prefs.json cannot be read"), std::string::npos) << line;
  EXPECT_NE(line.find("line 1, column"), std::string::npos) << line;
  // The excerpt is the end of what was read, where the cut is.
  EXPECT_NE(line.find("progress299,"), std::string::npos) << line;
  // The comma keeps this from matching progress10 or progress199. The item sits near the start of
  // the text, outside the excerpt.
  EXPECT_EQ(line.find("progress1,"), std::string::npos) << line;
  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-1"), text);
}

TEST_F(PlayerPrefsTest, EachUnreadableFileGetsItsOwnCopy) {
  WriteText(File(), "broken one");
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  PlayerPrefs::Reset();
  WriteText(File(), "broken two");
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
  // The second copy takes the next number, so the first is not overwritten.
  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-1"), "broken one");
  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-2"), "broken two");
}

TEST_F(PlayerPrefsTest, BadEntriesAreNamedAndTheGoodOnesKept) {
  const std::string text = R"({"good":{"type":"int","value":7},
    "noType":{"value":1},
    "wrongValue":{"type":"int","value":"7"},
    "tooBig":{"type":"int","value":4294967296},
    "fraction":{"type":"int","value":1.5},
    "unknownType":{"type":"bool","value":true},
    "notAnObject":3,
    "alsoGood":{"type":"float","value":"-inf"}})";
  // Eight entries, two of them good. 4294967296 is 2^32 and would turn into 0 if cut to 32 bits,
  // so it must be refused instead. Infinity is stored as the string "-inf", since JSON has no
  // number for it.
  WriteText(File(), text);
  LogCapture log;
  EXPECT_EQ(PlayerPrefs::GetInt("good"), 7);
  EXPECT_EQ(PlayerPrefs::GetFloat("alsoGood"), -std::numeric_limits<float>::infinity());
  EXPECT_FALSE(PlayerPrefs::HasKey("wrongValue"));
  for (const char* key : {"noType", "wrongValue", "tooBig", "fraction", "unknownType", "notAnObject"})
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::Error, std::string("\"") + key + "\"")) << key;
  EXPECT_EQ(ReadText(temp.path() / "prefs.json.unreadable-1"), text);
  // The file now holds what could be read.
  EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_F(PlayerPrefsTest, CrashBeforeRenameLeavesTheOldValue) {
  PlayerPrefs::SetInt("level", 1);
  // Stops the write before the temporary file replaces prefs.json, so memory holds 2 while the
  // disk still has 1.
  SetAtomicWriteFaultForTests(AtomicWriteFault::Crash);
  PlayerPrefs::SetInt("level", 2);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);

  // The process died: a new run finds the old value, and the stray temporary file is ignored.
  SetAtomicWriteFaultForTests(AtomicWriteFault::None);
  PlayerPrefs::Reset();
  // These are prefs.json and the temporary file that was left behind.
  EXPECT_EQ(temp.Names().size(), 2u);
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, StrayTemporaryFileIsIgnored) {
  PlayerPrefs::SetInt("level", 1);
  // The text is cut in the middle of a key, so a store that picked it up could not read level from
  // it.
  WriteText(temp.path() / ".prefs.json.123.0.tmp", R"({"level":{"type":"int","va)");
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
}

TEST_F(PlayerPrefsTest, FailedWriteIsRetriedBySave) {
  PlayerPrefs::SetInt("gold", 10);
  SetAtomicWriteFaultForTests(AtomicWriteFault::Rename);
  LogCapture log;
  PlayerPrefs::SetInt("gold", 20);
  // The setter logs the failure at once, before Save is called. Memory has 20 and the disk 10
  // until a write succeeds.
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk()["gold"]["value"], 10);

  SetAtomicWriteFaultForTests(AtomicWriteFault::None);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk()["gold"]["value"], 20);
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 20);
}

TEST_F(PlayerPrefsTest, FailedWriteIsRetriedByTheNextSetOfTheSameValue) {
  SetAtomicWriteFaultForTests(AtomicWriteFault::Write);
  PlayerPrefs::SetInt("gold", 20);
  SetAtomicWriteFaultForTests(AtomicWriteFault::None);
  // The value in memory is already 20, so a check for an unchanged value alone would skip the
  // write; the earlier failure must be remembered.
  PlayerPrefs::SetInt("gold", 20);
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 20);
}


TEST_F(PlayerPrefsTest, HeldChangesReachTheDiskWhenReleased) {
  PlayerPrefs::SetInt("level", 1);
  // From here sets and deletes stay in memory, where reads see them at once, and the file keeps
  // level 1.
  PlayerPrefs::HoldWrites();
  PlayerPrefs::SetInt("level", 2);
  PlayerPrefs::SetString("name", "Lan");
  PlayerPrefs::DeleteKey("missing");
  EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
  EXPECT_EQ(OnDisk(), nlohmann::json::parse(R"({"level":{"type":"int","value":1}})"));

  EXPECT_TRUE(PlayerPrefs::ReleaseWrites());
  EXPECT_EQ(OnDisk()["level"]["value"], 2);
  EXPECT_EQ(OnDisk()["name"]["value"], "Lan");
  // Released, every change is on disk at once again.
  PlayerPrefs::SetInt("level", 3);
  EXPECT_EQ(OnDisk()["level"]["value"], 3);
  // No hold is in force and nothing is waiting, so this reports success.
  EXPECT_TRUE(PlayerPrefs::ReleaseWrites());
}

TEST_F(PlayerPrefsTest, SaveWritesWhileHeld) {
  PlayerPrefs::HoldWrites();
  PlayerPrefs::SetInt("gold", 5);
  EXPECT_FALSE(std::filesystem::exists(File()));
  // Save writes at once but leaves the hold in place, so the DeleteAll below reaches the disk only
  // at the release.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(OnDisk()["gold"]["value"], 5);
  PlayerPrefs::DeleteAll();
  EXPECT_EQ(OnDisk()["gold"]["value"], 5);  // still held
  EXPECT_TRUE(PlayerPrefs::ReleaseWrites());
  EXPECT_EQ(OnDisk(), nlohmann::json::object());
}

TEST_F(PlayerPrefsTest, FailedReleaseIsRetriedBySave) {
  PlayerPrefs::SetInt("gold", 10);
  PlayerPrefs::HoldWrites();
  PlayerPrefs::SetInt("gold", 20);
  SetAtomicWriteFaultForTests(AtomicWriteFault::Sync);
  LogCapture log;
  // The release fails to write, but the change still counts as unwritten, so Save can write it
  // later without another set.
  EXPECT_FALSE(PlayerPrefs::ReleaseWrites());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(OnDisk()["gold"]["value"], 10);
  SetAtomicWriteFaultForTests(AtomicWriteFault::None);
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Reset();
  EXPECT_EQ(PlayerPrefs::GetInt("gold"), 20);
}

TEST_F(PlayerPrefsTest, ReleaseWithoutHoldOrChangeWritesNothing) {
  EXPECT_TRUE(PlayerPrefs::ReleaseWrites());
  // A hold without a change is released without creating the file, so an idle run leaves no
  // prefs.json behind.
  PlayerPrefs::HoldWrites();
  EXPECT_TRUE(PlayerPrefs::ReleaseWrites());
  EXPECT_FALSE(std::filesystem::exists(File()));
}

}  // namespace
