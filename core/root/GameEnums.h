#pragma once
// The enumerations every part of the game shares. Member names double as scene names,
// saved challenge keys and animator parameters, so they are spelled exactly and the
// ToString / ...FromName helpers are the one way to turn them into text and back.
#include <optional>
#include <string>
#include <string_view>

// The mini-games; every member but None is also the name of its scene.
enum class MiniGame {
  RedLightGreenLight_reskin = 0,
  Scene_Tach_Keo = 1,
  TugOfWar_Reskin_2 = 2,
  Skorvane_ios = 3,
  Quelmar_ios = 4,
  SutDat_Reskin = 5,
  BrenvikAddAsset_reskin = 6,
  Skorvane_End_ios = 7,
  None = 8,
  Skorvane_dark_ios = 9,
  Scene_PerfectMatch = 10,
  Scene_TeamUp1 = 11,
  BrenvikBothPlayMode = 12,
};

// Form ids; Form_Loading, Form_Home_reskin_2 and Form_Loading2 are also scene names.
enum class FormUI {
  None = 0,
  Form_Loading = 1,
  Form_Home_reskin_2 = 2,
  RedLightGreenLight = 3,
  Skorvane = 4,
  Skorvane_dark = 5,
  Skorvane_End = 6,
  Gameplay_Sut_Dat = 7,
  Form_Loading2 = 8,
  Form_Tutorial = 9,
  BrenvikAddAsset = 10,
  Quelmar = 11,
  Scene_TeamUp1 = 12,
  TugOfWar = 13,
  Scene_Tach_Keo = 14,
  BrenvikBothPlayMode = 15,
  Scene_PerfectMatch = 16,
};

enum class PopupUI {
  None = 0,
  Popup_Rate = 1,
  Popup_EndGame = 2,
  Popup_Revive = 3,
  Popup_Settings = 4,
  Popup_Skin = 5,
  Popup_Offer = 6,
  Popup_WinAll = 7,
  Popup_Minigame = 8,
};

// Humanoid animation states; the name is the animator parameter (a bool, except the two
// Pose_ members, which are integer pose numbers).
enum class Ani_State {
  None = 0,
  Idle = 1,
  Run = 2,
  Dead = 3,
  Win = 4,
  Dance = 5,
  Attack = 6,
  Ulti = 7,
  Walk_Up = 8,
  Idle_InGame = 9,
  Pose_InGame = 10,
  Idle_Army = 11,
  Attack_Army_Pistol = 12,
  Attack_Army_AK = 13,
  Pose_InHome = 14,
  Push_Player_Other = 15,
};

// The member's name; a value outside the enumeration gives its number as text.
std::string ToString(MiniGame v);
std::string ToString(FormUI v);
std::string ToString(PopupUI v);
std::string ToString(Ani_State v);

// The member of that exact name, or nothing.
std::optional<MiniGame> MiniGameFromName(std::string_view name);
std::optional<FormUI> FormUIFromName(std::string_view name);
std::optional<PopupUI> PopupUIFromName(std::string_view name);
std::optional<Ani_State> Ani_StateFromName(std::string_view name);
