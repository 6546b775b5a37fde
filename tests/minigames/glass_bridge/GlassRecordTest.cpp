// The glass bridge's record file "dataGlass2".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/save/DataPersistent.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "minigames/glass_bridge/UserData.h"
#include "support/GoldenBytes.h"
#include "support/TestWorld.h"

using Brenvik3::UserData;

namespace {

// A file that cannot be opened gives an empty string and no error. Binary mode keeps the bytes as
// they are on disk, which the byte-for-byte comparisons need.
std::string FileBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening the file creates or empties it even when there is nothing to write, so an empty string
// leaves a real file of zero length. The "empty" damage case relies on that.
void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::filesystem::path File() { return engine::DataFolder::File("dataGlass2"); }

int KeptAside() {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(engine::DataFolder::Path()))
    if (e.path().filename().string().starts_with("dataGlass2.unreadable")) ++n;
  return n;
}

TEST(GlassRecord, FirstUseWritesTheDefaultsByteForByte) {
  test::TestWorld t;
  engine::LogCapture log;
  UserData* d = UserData::Instance();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(FileBytes(File()), test::kGlassRecordBytes);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Get Default User Data"));
  EXPECT_EQ(d->countGroundPerLevel, 2);
  EXPECT_EQ(d->countMaxGround, 7);
  EXPECT_EQ(d->countBotPerLevel, 2);
  EXPECT_EQ(d->countMaxBot, 7);
  EXPECT_EQ(d->currentLevel, 1);
  EXPECT_TRUE(d->isControl1);
  EXPECT_EQ(KeptAside(), 0) << "no file: nothing to keep";
  EXPECT_EQ(UserData::Instance(), d) << "one live record";
}

TEST(GlassRecord, APlainRecordHoldsZeros) {
  UserData d;
  // The constructor leaves zeros and false. The playable values, such as a countMaxGround of 7,
  // come from GetDefault.
  EXPECT_EQ(d.countMaxGround, 0);
  EXPECT_EQ(d.currentLevel, 0);
  EXPECT_FALSE(d.isControl1);
}

TEST(GlassRecord, APatchedValueIsReadBackAndSavesGoThroughTheLiveRecord) {
  test::TestWorld t;
  UserData patched = UserData::GetDefault();
  patched.countMaxGround = 4;
  patched.isControl1 = false;
  // The file has to be written before the first Instance call, which reads it and then keeps a
  // single live record.
  ASSERT_TRUE(DataPersistent::SaveData("dataGlass2", patched, true));
  UserData* d = UserData::Instance();
  EXPECT_EQ(d->countMaxGround, 4);
  EXPECT_FALSE(d->isControl1);
  d->currentLevel = 9;
  // This copy holds level 1 and a countMaxGround of 7, so finding 9 and 4 in the file shows that
  // Save wrote the live record instead.
  UserData other = UserData::GetDefault();
  ASSERT_TRUE(other.Save()) << "writes the live record, whichever it is called on";
  auto back = DataPersistent::ReadDataExist<UserData>("dataGlass2", true);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->currentLevel, 9);
  EXPECT_EQ(back->countMaxGround, 4);
}

TEST(GlassRecord, DamagedFilesGiveDefaultsALogLineAndAKeptAsideCopy) {
  std::string foreign = test::kGlassRecordBytes;
  // The replacement has the same 17 characters in length, so the file keeps its layout and only
  // the type name is wrong.
  foreign.replace(foreign.find("Brenvik3.UserData"), 17, "Brenvik3.UserDatx");
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"truncated", test::kGlassRecordBytes.substr(0, test::kGlassRecordBytes.size() / 2)},
      {"foreign", foreign},
      {"oversized", test::kGlassRecordBytes + std::string(4096, '\x07')},
      {"empty", std::string()},
      {"text", std::string("{\"countMaxGround\": 7}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a world of its own, so the count of kept-aside copies starts at zero and must
    // come to exactly one.
    test::TestWorld t;
    WriteBytes(File(), c.bytes);
    engine::LogCapture log;
    UserData* d = UserData::Instance();
    EXPECT_EQ(d->countMaxGround, 7);
    EXPECT_EQ(d->countBotPerLevel, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Get Default User Data"));
    EXPECT_EQ(FileBytes(File()), test::kGlassRecordBytes);
    ASSERT_EQ(KeptAside(), 1);
    for (auto& e : std::filesystem::directory_iterator(engine::DataFolder::Path())) {
      if (e.path().filename().string().starts_with("dataGlass2.unreadable")) {
        EXPECT_EQ(FileBytes(e.path()), c.bytes);
      }
    }
  }
}

TEST(GlassRecord, ValuesOutsideWhatTheRulesCanBuildAreClampedWhenRead) {
  test::TestWorld t;
  UserData bad = UserData::GetDefault();
  bad.countMaxGround = -3;
  bad.countGroundPerLevel = -2;
  bad.countBotPerLevel = -1;
  bad.countMaxBot = -9;
  ASSERT_TRUE(DataPersistent::SaveData("dataGlass2", bad, true));
  UserData* d = UserData::Instance();
  // The lower limits differ: countMaxGround is raised from -3 to 1, while the other three stop at
  // 0.
  EXPECT_EQ(d->countMaxGround, 1);
  EXPECT_EQ(d->countGroundPerLevel, 0);
  EXPECT_EQ(d->countBotPerLevel, 0);
  EXPECT_EQ(d->countMaxBot, 0);
}

TEST(GlassRecord, AFailedSaveIsLoggedAndReportedNotThrown) {
  test::TestWorld t;
  UserData* d = UserData::Instance();
  std::filesystem::remove(File());
  std::filesystem::create_directory(File());  // a folder where the file should be
  // The capture starts only now because the first Instance call logs an error of its own, which
  // would satisfy the count below without any failed save.
  engine::LogCapture log;
  EXPECT_FALSE(d->Save());
  EXPECT_GT(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
