#pragma once
// The glass bridge's own record: the caps of its level rules, a count of bridges crossed and
// the chosen control scheme, kept in "dataGlass2" in the data folder.
#include <filesystem>
#include <memory>

#include "core/save/DataPersistent.h"

namespace Brenvik3 {

class UserData {
 public:
  static constexpr const char* nrbfClassName = "Brenvik3.UserData";

  int countGroundPerLevel = 0;
  int countMaxGround = 0;
  int countBotPerLevel = 0;
  int countMaxBot = 0;
  int currentLevel = 0;
  bool isControl1 = false;

  // The live record, read from the file on first use; defaults written in place of a missing
  // or unreadable file (an unreadable one is kept aside first).
  static UserData* Instance();
  // Writes the live record (whichever record it is called on); false, logged, on failure.
  bool Save() const;
  static UserData GetDefault();

  // Values from a file within what the rules can build: at least one row, no fewer than no bots.
  void Clamp();

  // Forgets the live record (tests; a new data folder).
  static void Forget();

 private:
  static inline std::unique_ptr<UserData> instance_;
  static inline std::filesystem::path folder_;
};

TOLLIVEX_RECORD(UserData, countGroundPerLevel, countMaxGround, countBotPerLevel, countMaxBot, currentLevel, isControl1)

}  // namespace Brenvik3
