#pragma once
// Helpers of the game core tests: a small catalogue, the root object built from it, and
// service stand-ins that note every call.
#include <functional>
#include <string>
#include <vector>

#include "core/root/GameManager.h"
#include "core/scenes/RootObject.h"
#include "core/root/Services.h"
#include "engine/storage/JsonRecord.h"
#include "support/TestWorld.h"

namespace coretest {

// Three days, three hair skins (the second VIP, the third for women only), two body skins.
RootObjectData SmallCatalogue();

// The root object with the small catalogue (changed by `edit` first, when given).
GameManager* BuildRoot(const std::function<void(RootObjectData&)>& edit = {});

// The stored "GameSave" text, parsed; null when there is none.
engine::OrderedJson StoredRecord();
void Store(const std::string& gameSaveText);

struct ServiceCalls {
  std::vector<std::string> calls;  // "ShowBanner", "check_point 3 a b", ...
  int Count(const std::string& prefix) const;
  Services Hooks();
};

}  // namespace coretest
