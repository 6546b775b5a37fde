/*
 * Plays the home screen's skin shop, VIP offer, camera and piggy bank by calling the button
 * handlers directly, then compares the saved record with what is switched on in the scene. Nearly
 * every test makes a fresh `ShellRun`, fills in the save, and only then loads home, so the form
 * starts from the prepared record. `Shop` works through the hub that `Home` has loaded, so it has
 * to come second. The lists in the catalogue, the save, the shop cards and the figure's models
 * share one index, which is why a single id serves them all. The camera's own tests need no save.
 */
#include <gtest/gtest.h>

#include "engine/core/Build.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "meta/EndOfPlayTestKit.h"
#include "meta/Form_Home.h"
#include "meta/MyPlayer_Home.h"
#include "meta/PlayerSkinManager.h"
#include "meta/PiggyBankControl.h"
#include "meta/Popup_Offer.h"
#include "meta/Popup_Skin.h"
#include "meta/camFollower.h"
#include "support/TestWorld.h"

using endtest::ShellRun;

namespace {

// Yields null if the hub's home form is of another type.
Form_Home* Home(ShellRun& w) {
  w.Load("Form_Home_reskin_2");
  return dynamic_cast<Form_Home*>(SceneManager::ins->form_Home.get());
}

// Needs a scene with a hub loaded first, since it goes through `SceneManager::ins`. The short wait
// lets the opened popup run a few frames before a test presses anything.
Popup_Skin* Shop(ShellRun& w) {
  SceneManager::ins->ShowPopup_Skin();
  w.t.Seconds(0.1);
  return dynamic_cast<Popup_Skin*>(SceneManager::ins->popup_Skin.get());
}

// The first locked, non-VIP hair of the man's list.
int LockedHair(ShellRun& w, bool vip) {
  // `vip` picks the kind wanted: false finds a hair sold for coins, true a VIP one. The catalogue
  // says what the hair is, the save whether it is still locked.
  const auto& list = w.root().listSkins_Hair;
  // Index 0 is skipped because it is the default hair, shown to both genders.
  for (std::size_t i = 1; i < list.size(); ++i)
    if (list[i].isVip == vip && list[i].isMan && !w.save().listSkins_Hair[i].isUnlock) return static_cast<int>(i);
  // No match. Callers cast the result to `size_t`, where -1 would become a huge index, so check it
  // before use.
  return -1;
}

}  // namespace

TEST(Popup_Skin, BuyTable) {
  // Each row changes one condition of the sale: the purse, the ownership or the VIP mark.
  const struct {
    const char* name;
    bool vip, owned;
    int gold;
    bool unlocked;
    int goldAfter;  // -1: the gold less the price
  } table[] = {
      {"enough coins", false, false, 5000, true, -1},
      {"too few coins", false, false, 10, false, 10},
      {"already owned", false, true, 5000, true, 5000},
      {"VIP is never sold", true, false, 5000, false, 5000},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ShellRun w;
    w.save().isMan = true;
    w.save().isWoman = false;
    w.save().level = 1;
    // Has to run before `isUnlock` is set below, because it only finds hairs that are still
    // locked.
    const int id = LockedHair(w, row.vip);
    ASSERT_GE(id, 0);
    w.save().listSkins_Hair[static_cast<std::size_t>(id)].isUnlock = row.owned;
    w.save().gold = row.gold;
    Home(w);
    Popup_Skin* shop = Shop(w);
    ASSERT_NE(shop, nullptr);
    shop->Btn_SelectSkin(shop->listSkins_Hair[static_cast<std::size_t>(id)].get());
    // The lock button depends on ownership and VIP alone, not on the purse: the row with 10 coins
    // still shows it.
    EXPECT_EQ(shop->obj_BtnSkinLock->activeSelf(), !row.owned && !row.vip);
    shop->Btn_Buy();
    // The price comes from the catalogue, so it may change freely as long as this hair costs more
    // than 10 and no more than 5000 coins; outside that range the first two rows stop meaning what
    // they say.
    const int cost = w.root().listSkins_Hair[static_cast<std::size_t>(id)].cost;
    EXPECT_EQ(w.save().listSkins_Hair[static_cast<std::size_t>(id)].isUnlock, row.unlocked);
    // A balance is not negative here, so -1 can stand for "work it out": 5000 less the price for
    // the sale, while the other rows must keep exactly 10 or 5000.
    EXPECT_EQ(w.save().gold, row.goldAfter < 0 ? row.gold - cost : row.goldAfter);
    if (row.goldAfter < 0) EXPECT_EQ(w.save().idSkin_Hair, id) << "bought is worn";
  }
}

TEST(Popup_Skin, ATabChangeMovesBuyToTheBodyList) {
  ShellRun w;
  w.save().isMan = true;
  w.save().isWoman = false;
  w.save().gold = 5000;
  Home(w);
  Popup_Skin* shop = Shop(w);
  const int hair = LockedHair(w, false);
  // Leaves a locked hair selected, so that a Buy still tied to the old tab would spend coins on
  // it.
  shop->Btn_SelectSkin(shop->listSkins_Hair[static_cast<std::size_t>(hair)].get());
  // On the body tab the selected body is the worn body 0: owned, so Buy takes nothing.
  shop->Btn_ChangeTab(1);
  EXPECT_FALSE(shop->obj_BtnSkinLock->activeSelf());
  EXPECT_TRUE(shop->obj_BtnSkinUnlock->activeSelf());
  shop->Btn_Buy();
  EXPECT_EQ(w.save().gold, 5000);
  EXPECT_FALSE(w.save().listSkins_Hair[static_cast<std::size_t>(hair)].isUnlock);
  // The price label follows the selection too: it shows body 0's cost although nothing is for
  // sale.
  EXPECT_EQ(shop->txt_Cost->text, std::to_string(w.root().listSkins_Body[0].cost));
}

// A lent skin has `isUnlock` set just like a bought one; what tells them apart is `amountVideAds`,
// above zero while lent. The count goes 0, 1, 2 with the videos and back to 0 on purchase.
TEST(Popup_Skin, TrialByVideoIsCountedAndBuyingMakesItPermanent) {
  ShellRun w;
  w.save().isMan = true;
  w.save().isWoman = false;
  w.save().gold = 5000;
  Home(w);
  Popup_Skin* shop = Shop(w);
  const int hair = LockedHair(w, false);
  const auto i = static_cast<std::size_t>(hair);
  shop->Btn_SelectSkin(shop->listSkins_Hair[i].get());
  // Scripts the outcome of the next video: shown, but not watched to the reward.
  w.calls.rewardedEarned = false;
  shop->Btn_VideoAds();
  EXPECT_FALSE(w.save().listSkins_Hair[i].isUnlock) << "an unearned video changes nothing";
  w.calls.rewardedEarned = true;
  shop->Btn_VideoAds();
  EXPECT_EQ(w.calls.rewarded.back(), "BuySkinHair_VideoAds");
  EXPECT_TRUE(w.save().listSkins_Hair[i].isUnlock);
  EXPECT_EQ(w.save().listSkins_Hair[i].amountVideAds, 1);
  // The one-time mark is on only while the skin is lent.
  EXPECT_TRUE(shop->obj_OneTime->activeSelf());
  // Lending also puts the skin on, as buying does.
  EXPECT_EQ(w.save().idSkin_Hair, hair);
  // A second video only counts; buying the lent skin makes it the player's for good.
  shop->Btn_VideoAds();
  EXPECT_EQ(w.save().listSkins_Hair[i].amountVideAds, 2);
  shop->Btn_Buy();
  const int cost = w.root().listSkins_Hair[i].cost;
  EXPECT_EQ(w.save().gold, 5000 - cost);
  // Clearing the count is what makes the skin permanent. If it stayed at 2, the skin would still
  // look lent.
  EXPECT_EQ(w.save().listSkins_Hair[i].amountVideAds, 0);
  EXPECT_FALSE(shop->obj_OneTime->activeSelf());
  // Bought: neither button takes anything more.
  shop->Btn_Buy();
  // `rewardedEarned` is still true here, so the count staying at 0 shows that the button ignores
  // an owned skin and cannot turn it back into a trial.
  shop->Btn_VideoAds();
  EXPECT_EQ(w.save().gold, 5000 - cost);
  EXPECT_EQ(w.save().listSkins_Hair[i].amountVideAds, 0);
}

TEST(Popup_Skin, TheTrialEndsAtTheNextEndOfGameAndABoughtSkinStays) {
  // Both passes take the same steps except for the purchase, so a difference at the end comes from
  // that alone.
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought);
    ShellRun w;
    w.save().isMan = true;
    w.save().isWoman = false;
    w.save().gold = 5000;
    Home(w);
    Popup_Skin* shop = Shop(w);
    const int hair = LockedHair(w, false);
    const auto i = static_cast<std::size_t>(hair);
    shop->Btn_SelectSkin(shop->listSkins_Hair[i].get());
    w.calls.rewardedEarned = true;
    shop->Btn_VideoAds();
    if (bought) shop->Btn_Buy();
    shop->Btn_Close();
    // The trial outlasts closing the shop and is settled by the end of a day's game, so a whole
    // day has to be loaded and ended.
    w.LoadDay();
    ASSERT_NE(w.EndGame(true), nullptr);
    w.t.Seconds(0.5);
    // `bought` doubles as the expected value: the lent hair is locked again, the bought one stays
    // open.
    EXPECT_EQ(w.save().listSkins_Hair[i].isUnlock, bought);
  }
}

TEST(Popup_Skin, APreviewedLockedSkinGoesWhenTheShopCloses) {
  ShellRun w;
  w.save().isMan = true;
  w.save().isWoman = false;
  Form_Home* home = Home(w);
  PlayerSkinManager* figure = home->myPlayerHome->playerSkinManager;
  ASSERT_NE(figure, nullptr);
  // Read before the selection, to prove below that a preview leaves the record alone.
  const int worn = w.save().idSkin_Hair;
  Popup_Skin* shop = Shop(w);
  const int hair = LockedHair(w, false);
  shop->Btn_SelectSkin(shop->listSkins_Hair[static_cast<std::size_t>(hair)].get());
  EXPECT_TRUE(figure->listHair[static_cast<std::size_t>(hair)]->activeSelf()) << "previewed";
  EXPECT_EQ(w.save().idSkin_Hair, worn) << "the record keeps the worn one";
  // Closing has to undo the preview on the figure itself, putting the saved hair back on in place
  // of the locked one.
  shop->Btn_Close();
  EXPECT_FALSE(figure->listHair[static_cast<std::size_t>(hair)]->activeSelf());
  EXPECT_TRUE(figure->listHair[static_cast<std::size_t>(worn)]->activeSelf());
}

TEST(Popup_Skin, GenderHidesTheOtherGendersCardsButCardZero) {
  ShellRun w;
  w.save().isMan = true;
  w.save().isWoman = false;
  Home(w);
  Popup_Skin* shop = Shop(w);
  shop->Btn_ChangeGender();
  EXPECT_TRUE(w.save().isWoman);
  // Both worn ids fall back to 0, the one card that suits either gender; the old id could belong
  // to the other gender's list.
  EXPECT_EQ(w.save().idSkin_Hair, 0);
  EXPECT_EQ(w.save().idSkin_Body, 0);
  const auto& list = w.root().listSkins_Hair;
  // Starts at 1 because card 0 stays visible whatever its `isWoman` says; it is checked on its own
  // below.
  for (std::size_t k = 1; k < list.size(); ++k)
    EXPECT_EQ(shop->listSkins_Hair[k]->gameObject()->activeSelf(), list[k].isWoman) << k;
  EXPECT_TRUE(shop->listSkins_Hair[0]->gameObject()->activeSelf());
  EXPECT_TRUE(shop->obj_WomanOn->activeSelf());
  EXPECT_FALSE(shop->obj_ManOn->activeSelf());
}

TEST(Popup_Skin, TheCameraDancesInTheSkinViewAndComesBack) {
  ShellRun w;
  Form_Home* home = Home(w);
  ASSERT_TRUE(home->camFollower);
  w.t.Seconds(1);
  EXPECT_EQ(home->camFollower->state, 0) << "at rest in the home view";
  Popup_Skin* shop = Shop(w);
  // State 2 is the move towards the skin view, still under way 0.1 s after opening.
  EXPECT_EQ(home->camFollower->state, 2);
  w.t.Seconds(0.1);
  EXPECT_EQ(home->myPlayerHome->ani_Apply, Ani_State::Dance);
  EXPECT_FALSE(home->obj_BtnSkin->activeSelf());
  w.t.Seconds(1.5);
  // State 0 means at rest in either view, so the position has to be compared as well to know that
  // the camera stopped at the skin view and not at home.
  EXPECT_EQ(home->camFollower->state, 0);
  EXPECT_NEAR((home->camFollower->transform()->localPosition() - home->camFollower->localPosition_2).magnitude(), 0,
              1e-4);
  shop->Btn_Close();
  w.t.Seconds(0.1);
  EXPECT_EQ(home->myPlayerHome->ani_Apply, Ani_State::Idle);
  EXPECT_TRUE(home->obj_BtnSkin->activeSelf());
  EXPECT_TRUE(home->txt_PiggyBank->gameObject()->activeSelf());
}

TEST(camFollower, APitchOf350To10PassesThroughTheAnglesBetween) {
  test::TestWorld t;
  auto* rig = engine::GameObject::Create("camFollower");
  rig->transform()->SetLocalEulerAngles(engine::Vector3(350, 0, 0));
  auto* cam = rig->AddComponent<camFollower>();
  cam->localPosition_1 = engine::Vector3(0, 1, 0);
  cam->angle_1 = 10;
  t.Frames(1);
  // One frame at 60 per second moves a third of the way: 350 - 340 / 3, the long way round.
  const float expected = 350.0f + (10.0f - 350.0f) * (20.0f / 60.0f);
  // Rotations are compared rather than Euler angles, since one rotation can be written with
  // several sets of angles.
  EXPECT_TRUE(rig->transform()->localRotation() == engine::Quaternion::Euler(engine::Vector3(expected, 0, 0)));
  t.Frames(120);
  EXPECT_EQ(cam->state, 0) << "rests once there";
  EXPECT_TRUE(rig->transform()->localRotation() == engine::Quaternion::Euler(engine::Vector3(10, 0, 0)));
}

TEST(camFollower, TallScreensStandFurtherOut) {
  // 1920 / 1080 is 1.7778, just under the 1.7889 limit, so the factor stays at 1.
  EXPECT_FLOAT_EQ(camFollower::TallScreenFactor(1080, 1920), 1.0f);
  // 1950 / 900 is 2.1667, which is 0.3778 over the limit; 0.4 of that gives a factor of about
  // 1.151.
  EXPECT_NEAR(camFollower::TallScreenFactor(900, 1950), 1 + 0.4f * (1950.0f / 900 - 1.7888889f), 1e-5);
  EXPECT_GT(camFollower::TallScreenFactor(900, 1950), 1.14f);
  // A screen without a size must give the neutral factor, not the NaN of 0 / 0.
  EXPECT_FLOAT_EQ(camFollower::TallScreenFactor(0, 0), 1.0f);
}

TEST(Popup_Offer, ClaimedByAVideoOrDismissed) {
  for (bool earned : {true, false}) {
    SCOPED_TRACE(earned);
    ShellRun w;
    w.save().idOffer = 10;
    // Guards the premise: the offered hair is a VIP one, which coins cannot buy.
    ASSERT_TRUE(w.root().listSkins_Hair[10].isVip);
    // This flag makes the offer open by itself when home loads; the last part of the test clears
    // it and opens the popup by its button.
    w.save().isShowOffer = true;
    w.save().victoryAllCount = 1;
    Form_Home* home = Home(w);
    auto* offer = dynamic_cast<Popup_Offer*>(SceneManager::ins->popup_Offer.get());
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isOpened);
    EXPECT_FALSE(offer->obj_BtnLoseIt->activeSelf()) << "hidden for its first 2 s when it opened by itself";
    w.t.Seconds(2.2);
    EXPECT_TRUE(offer->obj_BtnLoseIt->activeSelf());
    w.calls.rewardedEarned = earned;
    offer->BtnVideoAds_Unlock();
    // The popup closes whether or not the reward was earned; only the record differs.
    EXPECT_FALSE(offer->isOpened);
    EXPECT_EQ(w.calls.rewarded.back(), "OfferSkin_VideoAds");
    EXPECT_EQ(w.save().listSkins_Hair[10].isUnlock, earned);
    // -1 means no offer is left, and the home button goes with it. An unearned video keeps offer
    // 10 for another try.
    EXPECT_EQ(w.save().idOffer, earned ? -1 : 10);
    EXPECT_EQ(home->obj_BtnOffer->activeSelf(), !earned);
    if (earned) EXPECT_EQ(w.save().idSkin_Hair, 10);
  }
  ShellRun w;
  w.save().idOffer = 10;
  w.save().isShowOffer = false;
  Form_Home* home = Home(w);
  home->Btn_Offer();
  auto* offer = dynamic_cast<Popup_Offer*>(SceneManager::ins->popup_Offer.get());
  EXPECT_TRUE(offer->obj_BtnLoseIt->activeSelf()) << "opened by the player: the way out shows at once";
  offer->BtnClose();
  EXPECT_FALSE(offer->isOpened);
  EXPECT_FALSE(w.save().listSkins_Hair[10].isUnlock);
}

TEST(PiggyBankControl, AnUnreadablePileIsEmptyAndKeptAside) {
  ShellRun w;
  w.save().level = 1;
  w.save().piggyBank = 200;
  // Broken JSON in place of the stored poses.
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, "{\"moneys\": [ {\"pos\": broken");
  Form_Home* home = Home(w);
  // The raw text is copied to a second key, so an unreadable pile is not lost when a new one is
  // stored.
  EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankControl::kKeyMoneyUnreadable),
            "{\"moneys\": [ {\"pos\": broken");
  // One coin stands for 10 saved: 200 / 10 = 20, and no stored pose counts towards them.
  EXPECT_EQ(home->piggyBank_Case, 20) << "the whole pile drops again";
}

TEST(PiggyBankControl, DeveloperKeysOnlyInDevelopmentBuilds) {
  for (bool development : {false, true}) {
    SCOPED_TRACE(development);
    ShellRun w;
    w.save().level = 1;
    // Set before home loads. The build identity is global, so it is reset at the end of each pass
    // to keep it from reaching later tests.
    engine::Build::identity().isDevelopmentBuild = development;
    Form_Home* home = Home(w);
    PiggyBankControl* pile = home->piggyBankControl;
    // Held for 0.05 s, about three frames, so that a frame update can see the key go down.
    engine::Input::PushKey(engine::KeyCode::Space, true);
    w.t.Seconds(0.05);
    engine::Input::PushKey(engine::KeyCode::Space, false);
    w.t.Seconds(1.0);
    EXPECT_EQ(pile->isRun, development);
    EXPECT_EQ(pile->moneys.empty(), !development);
    engine::Build::Reset();
  }
}

TEST(PiggyBankControl, StoredPosesComeBackAndThePileIsToppedUpByWhatItLacks) {
  ShellRun w;
  w.save().level = 1;
  w.save().piggyBank = 100;  // ten coins
  MoneyInPiggyBank stored;
  for (int k = 0; k < 4; ++k) {
    Money_Data d;
    // Four distinct poses, x running from 0.80 to 0.95, so that mixed-up coins would show.
    d.pos = {0.8f + 0.05f * static_cast<float>(k), 0.2f, -1.2f};
    d.euler = {0, 30.0f * static_cast<float>(k), 0};
    stored.moneys.push_back(d);
  }
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, engine::ToJsonText(stored));
  Form_Home* home = Home(w);
  PiggyBankControl* pile = home->piggyBankControl;
  // 100 saved makes ten coins; four have stored poses, so six are left to drop.
  EXPECT_EQ(home->piggyBank_Case, 6);
  // 0.3 s before the drop, 0.12 s for each of the six coins and 0.2 s to spare: 1.22 s.
  w.t.Seconds(0.3 + 6 * 0.12 + 0.2);
  EXPECT_EQ(pile->moneys.size(), 10u);
  EXPECT_EQ(pile->Money_Count(), 10) << "stored once the drop ends";

  // What is stored comes back exactly where it was.
  pile->save();
  const std::string text = engine::PlayerPrefs::GetString(PiggyBankControl::kKeyMoney);
  MoneyInPiggyBank before;
  // The expected poses are read from the stored text, not from the live coins, so the comparison
  // covers both writing and reading.
  ASSERT_TRUE(static_cast<bool>(engine::FromJsonText(text, before)));
  // Clears the coins and the stored text together, so whatever `load_and_init` brings back can
  // only come from the text put back below.
  pile->DeleteData();
  EXPECT_TRUE(pile->moneys.empty());
  EXPECT_EQ(engine::PlayerPrefs::GetString(PiggyBankControl::kKeyMoney), "");
  engine::PlayerPrefs::SetString(PiggyBankControl::kKeyMoney, text);
  pile->load_and_init();
  // Stops here on a mismatch, because the loop indexes both lists by the same `k`.
  ASSERT_EQ(pile->moneys.size(), before.moneys.size());
  for (std::size_t k = 0; k < before.moneys.size(); ++k) {
    const engine::Vector3 at = pile->moneys[k]->transform()->position();
    EXPECT_NEAR(at.x, before.moneys[k].pos.x, 1e-4);
    EXPECT_NEAR(at.y, before.moneys[k].pos.y, 1e-4);
    EXPECT_NEAR(at.z, before.moneys[k].pos.z, 1e-4);
  }
}
