/*
 * Checks that records survive a save and a read, and that damaged, missing or refused data ends in
 * an empty result and a log line instead of a throw. Records go through DataPersistent to a file
 * in the world's temporary folder, and the bytes found there are held against a golden copy. Reads
 * are tried from a file name, a byte span and a stream. A TestWorld has to exist before a path is
 * asked of DataFolder, and a LogCapture sees just what is logged after it is made.
 */
#include "core/save/DataPersistent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/helpers/GameHelper.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "support/GoldenBytes.h"
#include "support/TestWorld.h"

namespace Brenvik3Test {

// The glass bridge's own record, as the file keeps it.
struct GlassRecord {
  // Stored in the file with the members, and a file that carries another class name is turned down
  // on reading.
  static constexpr const char* nrbfClassName = "Brenvik3.UserData";
  int countGroundPerLevel = 2;
  int countMaxGround = 7;
  int countBotPerLevel = 2;
  int countMaxBot = 7;
  int currentLevel = 1;
  bool isControl1 = true;
  bool operator==(const GlassRecord&) const = default;
};
// The order of this list is the order of the members in the encoded class, so countGroundPerLevel
// comes out as members[0]. Moving an entry changes the bytes and breaks the comparison with the
// golden copy.
TOLLIVEX_RECORD(GlassRecord, countGroundPerLevel, countMaxGround, countBotPerLevel, countMaxBot, currentLevel,
                isControl1)

struct OtherRecord {
  static constexpr const char* nrbfClassName = "Brenvik3.Other";
  int countMaxGround = 7;
};
TOLLIVEX_RECORD(OtherRecord, countMaxGround)

struct Mixed {
  static constexpr const char* nrbfClassName = "Test.Mixed";
  // A string, a float and a double, the kinds of member that GlassRecord lacks.
  std::string name = "glass";
  float speed = 1.5f;
  double ratio = 0.25;
  bool operator==(const Mixed&) const = default;
};
TOLLIVEX_RECORD(Mixed, name, speed, ratio)

}  // namespace Brenvik3Test

namespace {

using Brenvik3Test::GlassRecord;

const std::string& kGlassDefaults = test::kGlassRecordBytes;

std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Stream-buffer iterators take the bytes as they are, white space included. A file that cannot
  // be opened yields an empty string.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A view of the string's own memory, so the string has to outlive the call that reads it.
std::span<const std::byte> AsBytes(const std::string& s) { return std::as_bytes(std::span(s.data(), s.size())); }

TEST(HelperDataPersistentTest, WritesTheGlassRecordByteForByte) {
  test::TestWorld t;
  engine::LogCapture log;
  const auto file = engine::DataFolder::File("dataGlass2");
  ASSERT_TRUE(DataPersistent::SaveData("dataGlass2", GlassRecord{}, true));
  EXPECT_EQ(FileBytes(file), kGlassDefaults);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Saving " + (t.dir.path().string() + "/dataGlass2") + " success!"));

  GlassRecord changed;
  changed.countMaxGround = 4;
  changed.currentLevel = 12;
  changed.isControl1 = false;
  // This save takes a pointer while the one above takes the record itself, and both forms must
  // write.
  ASSERT_TRUE(DataPersistent::SaveData("dataGlass2", &changed, true));
  auto back = DataPersistent::ReadDataExist<GlassRecord>("dataGlass2", true);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, changed);
}

TEST(HelperDataPersistentTest, ReadsTheGlassRecordFromFileBytesAndStream) {
  test::TestWorld t;
  WriteBytes(engine::DataFolder::File("dataGlass2"), kGlassDefaults);
  auto fromFile = DataPersistent::ReadDataExist<GlassRecord>("dataGlass2");
  auto fromBytes = DataPersistent::ReadDataExist<GlassRecord>(AsBytes(kGlassDefaults));
  std::istringstream stream(kGlassDefaults);
  auto fromStream = DataPersistent::ReadDataExist<GlassRecord>(stream);
  std::ifstream file(engine::DataFolder::File("dataGlass2"), std::ios::binary);
  auto fromFileStream = DataPersistent::ReadDataExist<GlassRecord>(file);
  // Reading from a file stream leaves it closed, so a caller cannot read on from it.
  EXPECT_FALSE(file.is_open());
  ASSERT_TRUE(fromFile && fromBytes && fromStream && fromFileStream);
  EXPECT_EQ(*fromFileStream, GlassRecord{});
  EXPECT_EQ(*fromFile, GlassRecord{});
  EXPECT_EQ(*fromBytes, GlassRecord{});
  EXPECT_EQ(*fromStream, GlassRecord{});
}

TEST(HelperDataPersistentTest, AnUnreadableFileGivesNothingAndALogLine) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Shares the member countMaxGround with GlassRecord but carries its own class name.
  std::string otherClass = engine::EncodeNrbf(DataPersistent::ToNrbf(Brenvik3Test::OtherRecord{}));
  engine::NrbfClass typed = DataPersistent::ToNrbf(GlassRecord{});
  typed.members[0].value = true;  // countGroundPerLevel stored as a boolean
  std::string wrongType = engine::EncodeNrbf(typed);
  // The right class name with one of the six members.
  std::string missingMember = engine::EncodeNrbf(engine::NrbfClass{
      DataPersistent::libraryName, "Brenvik3.UserData", {{"countMaxGround", 4}}});
  const Case cases[] = {
      {"empty", ""},
      {"truncated", kGlassDefaults.substr(0, kGlassDefaults.size() - 5)},
      {"with a tail", kGlassDefaults + "x"},
      {"garbage", "not a record at all"},
      {"another class", otherClass},
      {"a member of another type", wrongType},
      {"a member missing", missingMember},
  };
  for (const Case& c : cases) {
    // A fresh world and log for each case, so a warning from one case cannot satisfy the next.
    test::TestWorld t;
    engine::LogCapture log;
    WriteBytes(engine::DataFolder::File("dataGlass2"), c.bytes);
    EXPECT_FALSE(DataPersistent::ReadDataExist<GlassRecord>("dataGlass2")) << c.what;
    EXPECT_FALSE(DataPersistent::ReadDataExist<GlassRecord>(AsBytes(c.bytes))) << c.what;
    EXPECT_GE(log.Count(engine::LogLevel::Warning), 1) << c.what;
  }
}

TEST(HelperDataPersistentTest, AMissingFileGivesNothingAndALogLine) {
  test::TestWorld t;
  engine::LogCapture log;
  EXPECT_FALSE(DataPersistent::ReadDataExist<GlassRecord>("dataGlass2"));
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "dataGlass2"));
}

TEST(HelperDataPersistentTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const engine::AtomicWriteFault faults[] = {engine::AtomicWriteFault::Open, engine::AtomicWriteFault::Write,
                                             engine::AtomicWriteFault::Sync, engine::AtomicWriteFault::Rename,
                                             engine::AtomicWriteFault::Crash};
  for (auto fault : faults) {
    test::TestWorld t;
    // This save has no fault and puts the default bytes on disk, the old file that must survive.
    ASSERT_TRUE(DataPersistent::SaveData("dataGlass2", GlassRecord{}));
    GlassRecord changed;
    changed.countMaxBot = 1;
    // Capturing starts after the good save, whose own success line would otherwise fail the check
    // below.
    engine::LogCapture log;
    engine::SetAtomicWriteFaultForTests(fault);
    // Starts as true so that a throw, which would skip the assignment, also fails the check on ok.
    bool ok = true;
    EXPECT_NO_THROW(ok = DataPersistent::SaveData("dataGlass2", changed));
    // Cleared before the next round, which begins with a save that has to succeed.
    engine::SetAtomicWriteFaultForTests(engine::AtomicWriteFault::None);
    EXPECT_FALSE(ok) << static_cast<int>(fault);
    EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Info, "success!"));
    EXPECT_EQ(FileBytes(engine::DataFolder::File("dataGlass2")), kGlassDefaults);
  }
}

TEST(HelperDataPersistentTest, PathsOutsideTheDataFolderAndClearing) {
  test::TestWorld t;
  const std::string outside = (t.dir.path() / "elsewhere.bin").string();
  // With false the string is used as a path of its own, so the read and the clear must be given
  // false as well.
  ASSERT_TRUE(DataPersistent::SaveData(outside, Brenvik3Test::Mixed{}, false));
  EXPECT_TRUE(std::filesystem::exists(outside));
  auto back = DataPersistent::ReadDataExist<Brenvik3Test::Mixed>(outside, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, Brenvik3Test::Mixed{});
  DataPersistent::ClearData(outside, false);
  EXPECT_FALSE(std::filesystem::exists(outside));

  // The cast gives the template a record type to deduce, which a bare nullptr cannot. A null
  // record is refused and no file appears.
  EXPECT_FALSE(DataPersistent::SaveData("dataGlass2", static_cast<const GlassRecord*>(nullptr)));
  EXPECT_FALSE(std::filesystem::exists(engine::DataFolder::File("dataGlass2")));
  // Nothing to delete is no error.
  EXPECT_NO_THROW(DataPersistent::ClearData("dataGlass2"));
}

TEST(HelperDataPersistentTest, DeepCloneCopiesEveryField) {
  Brenvik3Test::Mixed m;
  // All three values differ from the defaults, so a member left uncopied would show.
  m.name = "bridge";
  m.speed = -3.25f;
  m.ratio = 1e-9;
  auto copy = GameHelper::DeepClone(m);
  ASSERT_TRUE(copy);
  EXPECT_EQ(*copy, m);
}

}  // namespace
