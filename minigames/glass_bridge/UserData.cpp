/*
 * Keeps one live record per data folder, loading it on demand and writing defaults when it cannot
 * be read. A changed folder makes Instance load again, which replaces the old record, so pointers
 * from earlier calls must not be kept across such a change.
 */
#include "minigames/glass_bridge/UserData.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "minigames/glass_bridge/BrenvikSetting.h"

namespace Brenvik3 {

UserData UserData::GetDefault() {
  UserData d;
  d.countGroundPerLevel = 2;
  d.countMaxGround = 7;
  d.countBotPerLevel = 2;
  d.countMaxBot = 7;
  d.currentLevel = 1;
  d.isControl1 = true;
  return d;
}

void UserData::Clamp() {
  // A stored row cap of 0 becomes 1, while a bot cap of 0 is allowed to stand.
  countGroundPerLevel = std::max(countGroundPerLevel, 0);
  countMaxGround = std::max(countMaxGround, 1);
  countBotPerLevel = std::max(countBotPerLevel, 0);
  countMaxBot = std::max(countMaxBot, 0);
}

UserData* UserData::Instance() {
  const std::filesystem::path folder = engine::DataFolder::Path();
  // The record belongs to the data folder it came from.
  if (instance_ && folder_ == folder) return instance_.get();
  folder_ = folder;
  auto read = DataPersistent::ReadDataExist<UserData>(BrenvikSetting::keyFile, true);
  if (read) {
    read->Clamp();
    instance_ = std::make_unique<UserData>(*read);
    return instance_.get();
  }
  const std::filesystem::path file = DataPersistent::FullPath(BrenvikSetting::keyFile, true);
  std::error_code ec;
  // Must come before Save, which writes to this same path and would overwrite the unreadable file.
  if (std::filesystem::exists(file, ec)) engine::KeepAside(file);
  engine::Log::Error("Get Default User Data");
  instance_ = std::make_unique<UserData>(GetDefault());
  instance_->Save();
  return instance_.get();
}

bool UserData::Save() const {
  // Falls back to the called record when none is live.
  const UserData* live = instance_ ? instance_.get() : this;
  return DataPersistent::SaveData(BrenvikSetting::keyFile, *live, true);
}

void UserData::Forget() {
  instance_.reset();
  folder_.clear();
}

}  // namespace Brenvik3
