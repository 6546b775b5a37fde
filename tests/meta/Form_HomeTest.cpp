/*
 * Checks the home form by filling the save, loading the home scene in a full shell run and reading
 * the form's texts, buttons and coin pile. The save has to be filled before the load, because the
 * form takes its day, season, offer and bank from it on opening. The coin pile is stored apart
 * from the save, as JSON in PlayerPrefs, and is compared with the bank at ten to the coin.
 * Simulated seconds then let missing coins drop, settle and be held still.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/EndOfPlayTestKit.h"
#include "meta/Form_Home.h"
#include "meta/PiggyBankControl.h"

using endtest::ShellRun;

namespace {

// Loads the scene anew on each call, so a form or pile pointer from an earlier call must be
// fetched again. About 0.7 seconds of play have passed when it returns.
Form_Home* Home(ShellRun& w) {
  w.Load("Form_Home_reskin_2");
  return dynamic_cast<Form_Home*>(SceneManager::ins->form_Home.get());
}

// A stored pile of `coins` coins.
void StorePile(int coins) {
  // The coins keep their default place and rotation; only their number matters to the tests that
  // use this.
  MoneyInPiggyBank pile;
  pile.moneys.resize(static_cast<std::size_t>(coins));
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, engine::ToJsonText(pile));
}

}  // namespace

TEST(Form_Home, ShowsCoinsDayAndSeason) {
  const struct {
    int level, seasons;
    const char* day;
    bool seasonShown;
    const char* season;
  } table[] = {{0, 0, "1/11", false, ""}, {4, 1, "5/11", true, "(Season 2)"}, {10, 3, "11/11", true, "(Season 4)"}};
  // The level counts from 0 and the text from 1, so level 4 reads "5/11". The season is likewise
  // one more than the seasons finished, and its label stays hidden during the first.
  for (const auto& row : table) {
    ShellRun w;
    w.save().gold = 345;
    w.save().level = row.level;
    w.save().victoryAllCount = row.seasons;
    w.root().isPlay_PopupChallenges = true;
    Form_Home* home = Home(w);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->txt_Gold->text, "345");
    EXPECT_EQ(home->txt_Day->text, row.day);
    EXPECT_EQ(home->txt_Season->gameObject()->activeSelf(), row.seasonShown);
    if (row.seasonShown) EXPECT_EQ(home->txt_Season->text, row.season);
    EXPECT_FALSE(w.root().isPlay_PopupChallenges) << "challenge play ends at home";
    // Every change of coins shows at once.
    DataManager::ins->ChangeGold(55, "Test", false);
    EXPECT_EQ(home->txt_Gold->text, "400");
  }
}

// The button needs an offered skin that exists and is still locked. The popup needs isShowOffer as
// well, so the third row has a button and no popup.
TEST(Form_Home, TheOfferButtonShowsOnlyForALockedOfferedSkin) {
  const struct {
    int idOffer;
    bool unlocked, showOffer;
    bool button, popup;
  } table[] = {
      {-1, false, true, false, false},
      {3, true, true, false, false},  // bought meanwhile
      {3, false, false, true, false},
      {3, false, true, true, true},
      {999, false, true, false, false},  // an offer past the catalogue
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.idOffer);
    ShellRun w;
    // The test writes to entry 3 directly, so the list must be long enough before it goes on.
    ASSERT_GT(w.save().listSkins_Hair.size(), 3u);
    w.save().idOffer = row.idOffer;
    w.save().victoryAllCount = 2;
    w.save().isShowOffer = row.showOffer;
    w.save().listSkins_Hair[3].isUnlock = row.unlocked;
    Form_Home* home = Home(w);
    EXPECT_EQ(home->obj_BtnOffer->activeSelf(), row.button);
    // The offer counts differently from the season label: victoryAllCount is 2 here and the text
    // says season 2, where the label would say Season 3.
    if (row.button) EXPECT_EQ(home->txt_Offer->text, "Free reward \n season 2");
    EXPECT_EQ(w.Open(&SceneManager::popup_Offer), row.popup);
    if (row.popup) EXPECT_FALSE(w.save().isShowOffer) << "once per season end";
  }
}

// A bank of 600 asks for 60 coins, so a stored pile of 20 lacks 40. A pile of 70 gives -10:
// nothing drops and nothing is taken away.
TEST(Form_Home, ThePiggyPileDropsTheCoinsItLacks) {
  const struct {
    int level, piggyBank, stored;
    int missing;
    int pileAfter;
  } table[] = {
      {3, 600, 20, 40, 60}, {3, 600, 30, 30, 60}, {3, 600, 60, 0, 60}, {3, 600, 70, -10, 70},
      {0, 600, 20, 0, 0},  // day 0 of a season clears the pile whatever the bank holds
      {1, 200, 0, 20, 20},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(std::to_string(row.level) + " " + std::to_string(row.stored));
    ShellRun w;
    w.save().level = row.level;
    w.save().piggyBank = row.piggyBank;
    StorePile(row.stored);
    Form_Home* home = Home(w);
    EXPECT_EQ(home->txt_PiggyBank->text, std::to_string(row.piggyBank) + "$");
    if (row.level > 0) EXPECT_EQ(home->piggyBank_Case, row.missing);
    // 0.3 s, then one coin every 0.12 s, then the pile is stored.
    w.t.Seconds(0.3 + 0.12 * std::max(row.missing, 0) + 0.2);
    EXPECT_EQ(home->piggyBankControl->moneys.size(), static_cast<std::size_t>(row.pileAfter));
    EXPECT_EQ(home->piggyBankControl->Money_Count(), row.level == 0 ? 0 : std::max(row.pileAfter, row.stored));
  }
}

TEST(Form_Home, APileStoredWhileCoinsFellComesDownBeforeItRests) {
  ShellRun w;
  w.save().level = 1;
  w.save().piggyBank = 200;
  // Stored in mid-air, as a drop stopped at once leaves it.
  MoneyInPiggyBank pile;
  // Twenty coins above one another, from 0.3 up to 0.528. That is the number a bank of 200 asks
  // for, so no new coin drops and just these are seen to fall.
  for (int k = 0; k < 20; ++k) pile.moneys.push_back({{0.88f, 0.3f + 0.012f * static_cast<float>(k), -1.25f}, {0, 0, 0}});
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, engine::ToJsonText(pile));
  Form_Home* home = Home(w);
  w.t.Seconds(2.5);
  ASSERT_EQ(home->piggyBankControl->moneys.size(), 20u);
  for (const auto& coin : home->piggyBankControl->moneys) {
    // Coins from the tenth on started above 0.4, at 0.408 and higher, so a pile frozen where it
    // was stored would fail here.
    EXPECT_LT(coin->transform()->position().y, 0.4f) << "every coin fell to the bottom";
    EXPECT_TRUE(coin->GetComponent<engine::Rigidbody>()->isKinematic());
  }
}

TEST(Form_Home, PlayStopsTheCoinDropAndStartsTheDay) {
  ShellRun w;
  w.save().level = 1;
  // Asks for 40 coins, about 5 seconds of dropping, so the drop is still going when play is
  // pressed.
  w.save().piggyBank = 400;
  Form_Home* home = Home(w);
  PiggyBankControl* pile = home->piggyBankControl;
  ASSERT_TRUE(pile->isSpawning());
  w.t.Seconds(1);
  const std::size_t dropped = pile->moneys.size();
  EXPECT_GT(dropped, 0u);
  home->Btn_Play();
  // The pile is stored only once a drop has finished, so stopping here leaves the key empty, and
  // the next visit would count all 40 coins as missing again.
  EXPECT_FALSE(pile->isSpawning());
  // The stored pile stays as it was before the drop.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankControl::kKeyMoney), "");
  w.t.Frames(2);
  EXPECT_EQ(w.t.world.activeSceneName(), "Form_Loading2");
  EXPECT_EQ(w.root().formGamePlay, w.root().listMiniGame[1].scene);
}

// The second argument is the full crowd. The floor of three shows at (4, 10) and (2, 4), but it
// does not raise a crowd that is smaller to begin with: (1, 2) stays 2. Levels 5 and 9 give a
// single one.
TEST(Form_Home, CrowdShrinksOverTheSeasonButNeverBelowThree) {
  EXPECT_EQ(Form_Home::CrowdFor(0, 10), 10);
  EXPECT_EQ(Form_Home::CrowdFor(1, 10), 8);
  EXPECT_EQ(Form_Home::CrowdFor(4, 10), 3);
  EXPECT_EQ(Form_Home::CrowdFor(2, 4), 3);
  EXPECT_EQ(Form_Home::CrowdFor(1, 2), 2);
  EXPECT_EQ(Form_Home::CrowdFor(5, 10), 1);
  EXPECT_EQ(Form_Home::CrowdFor(9, 10), 1);
}

TEST(Form_Home, OpenedWithoutTheRootTheRunStartsAtLoading) {
  loadingtest::AdStandIn ads;
  Services::Scoped services{ads.Hooks()};
  test::TestWorld t;
  // The scenes are registered without the service objects, and home is loaded directly instead of
  // through ShellRun, which would have passed the loading form first.
  app::RegisterGameScenes(app::ServiceObjects::Without);
  ASSERT_TRUE(t.world.LoadSceneNow("Form_Home_reskin_2"));
  auto* home = dynamic_cast<Form_Home*>(SceneManager::ins->form_Home.get());
  ASSERT_NE(home, nullptr);
  EXPECT_FALSE(home->fakeLoading->activeSelf()) << "no cover without the run";
  t.Frames(3);
  EXPECT_EQ(t.world.activeSceneName(), "Form_Loading");
}

namespace {
// Coins held still (the pile at rest).
int Still(const PiggyBankControl& pile) {
  // A kinematic body is one that physics no longer moves, which is how a settled coin is kept in
  // place. Coins without a body are not counted.
  int n = 0;
  for (const auto& coin : pile.moneys)
    if (auto* body = coin->GetComponent<engine::Rigidbody>(); body && body->isKinematic()) ++n;
  return n;
}
}  // namespace

TEST(Form_Home, ThePileIsHeldStillOnceAtRestAndLaterCoinsLandOnIt) {
  ShellRun w;
  w.save().level = 1;
  w.save().piggyBank = 600;
  Form_Home* home = Home(w);
  PiggyBankControl* pile = home->piggyBankControl;
  // Sixty coins need 0.3 + 7.2 seconds to drop; the other 3.2 let the last ones settle and be
  // held.
  w.t.Seconds(0.3 + 0.12 * 60 + 3.2);
  ASSERT_FALSE(pile->isSpawning());
  ASSERT_EQ(pile->moneys.size(), 60u);
  EXPECT_EQ(Still(*pile), 60) << "the settled pile is held";

  // The next visit brings the stored pile back and holds it again once it is down; on the one
  // after, twenty more coins fall on it.
  home = Home(w);
  pile = home->piggyBankControl;
  ASSERT_EQ(pile->moneys.size(), 60u);
  w.t.Seconds(2);
  EXPECT_EQ(Still(*pile), 60);
  // Eighty coins are now due and sixty are stored, so twenty drop.
  w.save().piggyBank = 800;
  home = Home(w);
  pile = home->piggyBankControl;
  const engine::Vector3 stand = pile->transform()->position();
  // Long enough for the twenty to be dropped but not to come to rest. Sixty held coins at this
  // moment means that the old pile is fixed while the new coins still move.
  w.t.Seconds(0.3 + 0.12 * 20);
  EXPECT_EQ(Still(*pile), 60) << "the new coins fall freely";
  w.t.Seconds(3);
  ASSERT_EQ(pile->moneys.size(), 80u);
  EXPECT_EQ(Still(*pile), 80);
  for (const auto& coin : pile->moneys) {
    const engine::Vector3 p = coin->transform()->position();
    EXPECT_GT(p.y, stand.y) << "no coin fell through the pile";
    EXPECT_LT(p.y, stand.y + 0.7f);
  }
}
