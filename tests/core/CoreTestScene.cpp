/*
 * Gives the core tests a root object built from a small fixed catalogue, direct access to the
 * stored save text, and service hooks that write each call down as a line of text. A test can
 * adjust the catalogue before the root is built, then compare the record or count the noted calls
 * afterwards.
 */
#include "CoreTestScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/storage/PlayerPrefs.h"

namespace coretest {

RootObjectData SmallCatalogue() {
  RootObjectData d;
  d.listMiniGame = {
      {"day0", 0, "Red light", "banner_red", MiniGame::RedLightGreenLight_reskin},
      {"day1", 1, "Candy", "banner_candy", MiniGame::Scene_Tach_Keo},
      {"day2", 2, "Tug", "banner_tug", MiniGame::TugOfWar_Reskin_2},
  };
  d.listSkins_Hair = {
      {"hair_0", "Plain", true, true, 0, 0, "icon_h0", false},
      {"hair_1", "Crown", true, false, 500, 1, "icon_h1", true},
      {"hair_2", "Braid", false, true, 300, 2, "icon_h2", false},
  };
  d.listSkins_Body = {
      {"body_0", "Tracksuit", true, true, 0, 0, "icon_b0", false},
      {"body_1", "Guard", true, false, 400, 1, "icon_b1", false},
  };
  d.listUniform = {"uniform_green"};
  d.listColorSkin = {"skin_light", "skin_mid", "skin_dark"};
  d.music.clip = engine::AudioClip::Synthesize("menu_music");
  d.music.volume = 0.5f;
  d.click.clip = engine::AudioClip::Synthesize("click");
  return d;
}

GameManager* BuildRoot(const std::function<void(RootObjectData&)>& edit) {
  // Each call starts from a fresh catalogue, so one test's edits do not reach the next.
  RootObjectData d = SmallCatalogue();
  if (edit) edit(d);
  return BuildRootObject(d);
}

engine::OrderedJson StoredRecord() {
  if (!engine::PlayerPrefs::HasKey("GameSave")) return nullptr;
  return engine::OrderedJson::parse(engine::PlayerPrefs::GetString("GameSave"));
}

void Store(const std::string& gameSaveText) { engine::PlayerPrefs::SetString("GameSave", gameSaveText); }

int ServiceCalls::Count(const std::string& prefix) const {
  int n = 0;
  // Searching from position 0 matches only at the start of the text. The prefix "check_point 3"
  // therefore also counts "check_point 30 a b", and an empty prefix counts every call.
  for (const auto& c : calls) n += c.rfind(prefix, 0) == 0;
  return n;
}

Services ServiceCalls::Hooks() {
  Services s;
  // The hooks hold a pointer to this object, so it must stay alive and in place for as long as the
  // services may be called.
  auto note = [this](std::string c) { calls.push_back(std::move(c)); };
  s.analytics.OnSetUserProperty = [note] { note("OnSetUserProperty"); };
  s.analytics.check_point = [note](int n, const std::string& cur, const std::string& max) {
    note("check_point " + std::to_string(n) + " " + cur + " " + max);
  };
  s.analytics.earn_virtual_currency = [note](const std::string& c, int v, const std::string& src) {
    note("earn " + c + " " + std::to_string(v) + " " + src);
  };
  s.analytics.spend_virtual_currency = [note](const std::string& c, int v, const std::string& item) {
    note("spend " + c + " " + std::to_string(v) + " " + item);
  };
  s.ads.OnStart = [note] { note("OnStart"); };
  s.ads.ShowBanner = [note] { note("ShowBanner"); };
  s.ads.HideBanner = [note] { note("HideBanner"); };
  return s;
}

}  // namespace coretest
