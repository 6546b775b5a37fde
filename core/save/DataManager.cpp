#include "core/save/DataManager.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "core/hub/FormBase.h"
#include "core/hub/IFormHome.h"
#include "core/hub/SceneManager.h"
#include "core/root/GameManager.h"
#include "core/root/Services.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"

engine::Ref<DataManager> DataManager::ins;

namespace {

// A date field that is text but no date is replaced by now; true when that happened.
bool MendDate(engine::OrderedJson& j, const char* field, const engine::DateTime& now) {
  auto it = j.find(field);
  if (it == j.end() || !it->is_string()) return false;
  if (engine::DateTime::Parse(it->get_ref<const std::string&>())) return false;
  engine::Log::Warning(std::string("GameSave: unreadable ") + field + " \"" + it->get<std::string>() +
                       "\", replaced by now");
  *it = now.ToString();
  return true;
}

}  // namespace

void DataManager::Awake() {
  if (ins && ins.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  ins = this;
}

void DataManager::OnApplicationPause(bool) { SaveGame(); }

void DataManager::OnApplicationQuit() { SaveGame(); }

bool DataManager::ReadStored(GameSave& out, bool& dateUnreadable) {
  const std::string text = engine::PlayerPrefs::GetString(kKeyGameSave);
  engine::OrderedJson j = engine::OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    KeepUnreadable(text, "malformed JSON");
    return false;
  }
  if (j.is_object()) {
    const engine::DateTime now = GameSave::Now();
    dateUnreadable = MendDate(j, "timeLastOpen", now);
    MendDate(j, "timeInstall", now);
  }
  // Field by field: one unreadable field must not cost the player the rest of the record.
  GameSave record;
  std::vector<std::string> skipped;
  engine::JsonResult result = engine::FromJsonFieldByField(j, record, skipped);
  if (!result) {
    KeepUnreadable(text, result.error);
    return false;
  }
  if (!skipped.empty()) {
    for (const std::string& problem : skipped) {
      // A fresh record would throw the readable progress away: an unreadable flag is a
      // returning player's.
      if (problem.starts_with("isNew:")) {
        record.isNew = false;
        engine::Log::Warning("GameSave: " + problem + "; read as a returning player's record");
      } else {
        engine::Log::Warning("GameSave: " + problem + "; the default is used");
      }
    }
    KeepAside(text, std::to_string(skipped.size()) + (skipped.size() == 1 ? " field" : " fields") +
                        " unreadable; the rest of the record is kept");
  }
  out = std::move(record);
  return true;
}

std::string DataManager::KeepAside(const std::string& text, const std::string& why) {
  // Never replace a copy kept earlier: the player's progress may still be recovered from it.
  std::string key(kKeyUnreadable);
  for (int n = 1; engine::PlayerPrefs::HasKey(key); ++n) key = std::string(kKeyUnreadable) + "_" + std::to_string(n);
  engine::PlayerPrefs::SetString(key, text);
  engine::Log::Error("GameSave: " + why + "; the text as stored is kept under \"" + key + "\"");
  return key;
}

void DataManager::KeepUnreadable(const std::string& text, const std::string& reason) {
  KeepAside(text, "unreadable (" + reason + "), starting a fresh record");
}

void DataManager::LoadData() {
  if (isLoaded) return;
  const engine::DateTime now = GameSave::Now();

  bool dateUnreadable = false;
  if (engine::PlayerPrefs::HasKey(kKeyGameSave)) {
    GameSave stored;
    if (ReadStored(stored, dateUnreadable))
      gameSave = std::move(stored);
    else
      gameSave = GameSave{};
  }

  if (gameSave.isNew) {
    // Also a record stored before the loading form first showed: nobody has played on it.
    gameSave = GameSave{};
    gameSave.timeInstall = now;
    gameSave.timeLastOpen = now;
  } else {
    gameSave.sessionCount += 1;
    // Whole calendar days, so that 1 January follows 31 December.
    if (!dateUnreadable && now.DayNumber() > gameSave.timeLastOpen.DayNumber()) {
      gameSave.daysPlayed += 1;
      gameSave.playTime_Session = 0;
    }
    gameSave.timeLastOpen = now;
  }

  GameManager* root = GameManager::ins;
  if (root && root->isSkipAds) gameSave.isNoAds = true;

  Services::Call(Services::Get().analytics.OnSetUserProperty);
  Services::Call(Services::Get().ads.OnStart);

  if (root) {
    LoadListCharSkin();
    LoadListMinigame();
  } else {
    engine::Log::Warning("DataManager.LoadData without GameManager: catalogues not merged");
  }

  isLoaded = true;
  SaveGame();
}

void DataManager::LoadListCharSkin() {
  GameManager* root = GameManager::ins;
  if (!root) return;

  auto merge = [](const std::vector<Data_Skin>& catalogue, const std::vector<Skin_Save>& stored,
                  auto&& sortId) {
    std::vector<Skin_Save> out;
    out.reserve(catalogue.size());
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
      Skin_Save skin(static_cast<int>(i), catalogue[i].keyID);
      for (const Skin_Save& s : stored) {
        if (s.keyID == skin.keyID) {
          skin.isUnlock = s.isUnlock;
          skin.amountVideAds = s.amountVideAds;
        }
      }
      if (i == 0) skin.isUnlock = true;
      sortId(static_cast<int>(i), catalogue[i]);
      out.push_back(std::move(skin));
    }
    return out;
  };

  list_IDHairNonVIP.clear();
  list_IDHairMan.clear();
  list_IDHairWoman.clear();
  list_IDHairVIP.clear();
  gameSave.listSkins_Hair = merge(root->listSkins_Hair, gameSave.listSkins_Hair, [&](int i, const Data_Skin& d) {
    (d.isVip ? list_IDHairVIP : list_IDHairNonVIP).push_back(i);
    if (d.isMan) list_IDHairMan.push_back(i);
    if (d.isWoman) list_IDHairWoman.push_back(i);
  });

  list_IDBodyMan.clear();
  list_IDBodyWoman.clear();
  gameSave.listSkins_Body = merge(root->listSkins_Body, gameSave.listSkins_Body, [&](int i, const Data_Skin& d) {
    if (d.isMan) list_IDBodyMan.push_back(i);
    if (d.isWoman) list_IDBodyWoman.push_back(i);
  });

  // A worn id past the catalogue would dress the character in nothing: the first skin instead.
  auto wear = [](int& id, std::size_t count, const char* field) {
    if (id >= 0 && static_cast<std::size_t>(id) < count) return;
    engine::Log::Warning(std::string("GameSave: ") + field + " " + std::to_string(id) +
                         " is not in the catalogue; the first skin is worn");
    id = 0;
  };
  wear(gameSave.idSkin_Hair, root->listSkins_Hair.size(), "idSkin_Hair");
  wear(gameSave.idSkin_Body, root->listSkins_Body.size(), "idSkin_Body");
}

void DataManager::LoadListMinigame() {
  GameManager* root = GameManager::ins;
  if (!root) return;
  const auto& catalogue = root->listMiniGame;
  const std::vector<MiniGame_Save>& stored = gameSave.list_Minigames;

  std::vector<MiniGame_Save> out;
  out.reserve(catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const std::string key = ToString(catalogue[i].scene);
    MiniGame_Save record(static_cast<int>(i), key);
    for (const MiniGame_Save& s : stored) {
      try {
        if (s.keyID == key) record = s;
      } catch (const std::exception& e) {
        engine::Log::Error("Load data loi: " + key + " - " + e.what());
      }
    }
    // The end-of-game popup credits records by id and results by challenge level 0 to 4,
    // so a record moved in the catalogue takes its slot's id and always has five results.
    record.id = static_cast<int>(i);
    record.listWinMinigame.resize(5, 0);
    out.push_back(std::move(record));
  }
  gameSave.list_Minigames = std::move(out);

  std::vector<int> days(catalogue.size(), 0);
  for (std::size_t i = 0; i < days.size() && i < gameSave.listWinMinigame.size(); ++i)
    days[i] = gameSave.listWinMinigame[i];
  gameSave.listWinMinigame = std::move(days);

  // A season day past a shrunk catalogue would index past its end.
  const int last = std::max(0, static_cast<int>(catalogue.size()) - 1);
  gameSave.level = std::clamp(gameSave.level, 0, last);
}

void DataManager::SaveGame() {
  if (!isLoaded) return;
  // The preference store writes the whole file atomically on every change; Save retries a
  // write that failed earlier.
  engine::PlayerPrefs::SetString(kKeyGameSave, engine::ToJsonText(gameSave));
  engine::PlayerPrefs::Save();
}

void DataManager::ChangeGold(int amount, const std::string& nameEvent, bool isFirebase) {
  if (amount == 0) return;
  gameSave.gold += amount;
  if (SceneManager* hub = SceneManager::ins)
    if (auto* home = dynamic_cast<IFormHome*>(hub->form_Home.get())) home->ShowGold(gameSave.gold);
  if (isFirebase) {
    auto& analytics = Services::Get().analytics;
    if (amount < 0)
      Services::Call(analytics.spend_virtual_currency, std::string("money"), -amount, nameEvent);
    else
      Services::Call(analytics.earn_virtual_currency, std::string("money"), amount, nameEvent);
  }
  SaveGame();
}
