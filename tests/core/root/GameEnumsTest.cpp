/*
 * Pins the numbers and the exact texts of the mini-game, form, popup and animation enums. Each
 * table row is converted in both directions, value to text through ToString and text to value
 * through the matching FromName function, so a renumbered or renamed member fails here. The
 * mini-game test also checks the list of members and what happens outside the known range. The
 * tests need no world or root.
 */
#include <gtest/gtest.h>

#include "core/root/GameEnums.h"

TEST(GameEnums, MiniGameNamesAndValues) {
  const std::pair<int, const char*> table[] = {
      {0, "RedLightGreenLight_reskin"}, {1, "Scene_Tach_Keo"},       {2, "TugOfWar_Reskin_2"},
      {3, "Skorvane_ios"},              {4, "Quelmar_ios"},          {5, "SutDat_Reskin"},
      {6, "BrenvikAddAsset_reskin"},    {7, "Skorvane_End_ios"},     {8, "None"},
      {9, "Skorvane_dark_ios"},         {10, "Scene_PerfectMatch"},  {11, "Scene_TeamUp1"},
      {12, "BrenvikBothPlayMode"},
  };
  for (auto [value, name] : table) {
    EXPECT_EQ(ToString(static_cast<MiniGame>(value)), name);
    // Fatal on a miss, because the next line dereferences the optional.
    ASSERT_TRUE(MiniGameFromName(name));
    EXPECT_EQ(static_cast<int>(*MiniGameFromName(name)), value);
  }
  // The list of every member follows the values, None included.
  ASSERT_EQ(std::size(kEveryMiniGame), std::size(table));
  // Index and value must agree, so the member at index 8 is None with value 8. The size check
  // above keeps table[i] in range.
  for (std::size_t i = 0; i < std::size(table); ++i) EXPECT_EQ(static_cast<int>(kEveryMiniGame[i]), table[i].first);
  // One past the last member: a value without a name is printed as its number.
  EXPECT_EQ(ToString(static_cast<MiniGame>(13)), "13");
  // The lookup is case-sensitive: "None" is member 8, "none" is no member.
  EXPECT_FALSE(MiniGameFromName("none"));
  EXPECT_FALSE(MiniGameFromName(""));
}

TEST(GameEnums, FormPopupAndAnimationNames) {
  const std::pair<int, const char*> forms[] = {
      {0, "None"},          {1, "Form_Loading"},      {2, "Form_Home_reskin_2"}, {3, "RedLightGreenLight"},
      {4, "Skorvane"},      {5, "Skorvane_dark"},     {6, "Skorvane_End"},       {7, "Gameplay_Sut_Dat"},
      {8, "Form_Loading2"}, {9, "Form_Tutorial"},     {10, "BrenvikAddAsset"},   {11, "Quelmar"},
      {12, "Scene_TeamUp1"}, {13, "TugOfWar"},        {14, "Scene_Tach_Keo"},    {15, "BrenvikBothPlayMode"},
      {16, "Scene_PerfectMatch"},
  };
  for (auto [value, name] : forms) {
    EXPECT_EQ(ToString(static_cast<FormUI>(value)), name);
    // value() throws on an unknown name, so a miss fails the test instead of reading an empty
    // optional.
    EXPECT_EQ(static_cast<int>(FormUIFromName(name).value()), value);
  }
  const char* popups[] = {"None",         "Popup_Rate",  "Popup_EndGame", "Popup_Revive",  "Popup_Settings",
                          "Popup_Skin",   "Popup_Offer", "Popup_WinAll",  "Popup_Minigame"};
  // The position in the array is the expected value, so a new popup goes at its own number and the
  // bound 9 grows with it.
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(ToString(static_cast<PopupUI>(i)), popups[i]);
    EXPECT_EQ(static_cast<int>(PopupUIFromName(popups[i]).value()), i);
  }
  const char* states[] = {"None",        "Idle",        "Run",       "Dead",
                          "Win",         "Dance",       "Attack",    "Ulti",
                          "Walk_Up",     "Idle_InGame", "Pose_InGame", "Idle_Army",
                          "Attack_Army_Pistol", "Attack_Army_AK", "Pose_InHome", "Push_Player_Other"};
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(ToString(static_cast<Ani_State>(i)), states[i]);
    EXPECT_EQ(static_cast<int>(Ani_StateFromName(states[i]).value()), i);
  }
}
