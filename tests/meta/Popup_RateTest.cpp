/*
 * Checks the rating popup: what opening, choosing stars, confirming and closing leave in the save,
 * and when a store page is opened. The popup records that it has asked as soon as it opens, and
 * confirming then overwrites that mark with the chosen rating. The end popup reads the same
 * starRate field to decide whether to ask.
 */
#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "meta/Card_Star.h"
#include "meta/EndOfPlayTestKit.h"
#include "meta/Popup_Rate.h"

using endtest::ShellRun;

namespace {

Popup_Rate* OpenRate(ShellRun& w) {
  w.Load("Form_Home_reskin_2");
  SceneManager::ins->ShowPopup_Rate();
  return dynamic_cast<Popup_Rate*>(SceneManager::ins->popup_Rate.get());
}

std::vector<bool> Lit(Popup_Rate* p) {
  std::vector<bool> lit;
  for (auto& star : p->listStar) lit.push_back(star->obj_StarOn->activeSelf());
  return lit;
}

}  // namespace

// Opening alone stores 0, so quitting without an answer still counts as asked. The rating is the
// tapped index plus one, so index 2 gives 3, and a lower choice puts the higher stars out again.
TEST(Popup_Rate, OpeningAsksOnceAndStarsLightUpToTheOneChosen) {
  ShellRun w;
  engine::Device::Reset();
  Popup_Rate* p = OpenRate(w);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->listStar.size(), 5u);
  EXPECT_EQ(w.save().starRate, 0);
  EXPECT_EQ(loadingtest::StoredRecord()["starRate"], 0);
  EXPECT_EQ(p->idStarRate, -1);
  EXPECT_FALSE(p->obj_BtnSureOn->activeSelf());
  EXPECT_TRUE(p->obj_BtnSureOff->activeSelf());
  p->BtnStar(p->listStar[2]);
  EXPECT_EQ(Lit(p), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(p->idStarRate, 3);
  EXPECT_TRUE(p->obj_BtnSureOn->activeSelf());
  p->BtnStar(p->listStar[0]);
  EXPECT_EQ(Lit(p), (std::vector<bool>{true, false, false, false, false}));
}

// Confirming with no star stores -1 over the 0 written at opening. As the value is negative again,
// the prompt can come back later.
TEST(Popup_Rate, ConfirmingStoresTheRatingAndOnlyFiveStarsOpenTheStore) {
  const struct {
    int star;  // index tapped, -1 none
    int stored;
    bool store;
  } table[] = {{4, 5, true}, {3, 4, false}, {0, 1, false}, {-1, -1, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.star);
    ShellRun w;
    // Clears the addresses recorded for the previous row, which would otherwise spoil the count
    // below.
    engine::Device::Reset();
    Popup_Rate* p = OpenRate(w);
    if (row.star >= 0) p->BtnStar(p->listStar[static_cast<std::size_t>(row.star)]);
    p->BtnOk();
    EXPECT_FALSE(p->isOpened);
    EXPECT_EQ(w.save().starRate, row.stored);
    EXPECT_EQ(loadingtest::StoredRecord()["starRate"], row.stored);
    const auto& urls = engine::Device::record().openedUrls;
    if (row.store) {
      ASSERT_EQ(urls.size(), 1u);
      EXPECT_EQ(urls[0], RateStorePages::settings().androidDetails + engine::Device::identifier());
    } else {
      EXPECT_TRUE(urls.empty());
    }
  }
}

TEST(Popup_Rate, TheStorePageComesFromTheSettingsForEachStore) {
  ShellRun w;
  // The settings are shared by all tests, so a copy is kept and put back at the end. The checks
  // between are EXPECT, which lets the restore run even when one fails.
  RateStorePages saved = RateStorePages::settings();
  RateStorePages::settings().apple = "https://apple.example/app";
  RateStorePages::settings().androidDetails = "https://android.example/details?id=";
  w.root().isIOS = true;
  EXPECT_EQ(Popup_Rate::StorePage(), "https://apple.example/app");
  w.root().isIOS = false;
  EXPECT_EQ(Popup_Rate::StorePage(), "https://android.example/details?id=" + engine::Device::identifier());
  RateStorePages::settings() = saved;
}

TEST(Popup_Rate, ClosingWithoutRatingKeepsThePopupFromComingBack) {
  ShellRun w;
  Popup_Rate* p = OpenRate(w);
  p->BtnClose();
  EXPECT_FALSE(p->isOpened);
  EXPECT_EQ(w.save().starRate, 0);
  // A won day with a negative starRate would bring the prompt; the 0 left by opening holds it
  // back.
  w.LoadDay();
  w.EndGame(true);
  EXPECT_FALSE(w.Open(&SceneManager::popup_Rate));
}
