#pragma once
// The enumerations every part of the game shares. Member names double as scene names,
// saved challenge keys and animator parameters, so they are spelled exactly and the
// ToString / ...FromName helpers are the one way to turn them into text and back.
//
// Each enumeration is written once, as a list of (member, value) rows: the enum and its
// name table (GameEnums.cpp) are both made from that list.
#include <optional>
#include <string>
#include <string_view>

// The mini-games; every member but None is also the name of its scene.
#define MINIGAME_MEMBERS(X) \
  X(RedLightGreenLight_reskin, 0) \
  X(Scene_Tach_Keo, 1) \
  X(TugOfWar_Reskin_2, 2) \
  X(Skorvane_ios, 3) \
  X(Quelmar_ios, 4) \
  X(SutDat_Reskin, 5) \
  X(BrenvikAddAsset_reskin, 6) \
  X(Skorvane_End_ios, 7) \
  X(None, 8) \
  X(Skorvane_dark_ios, 9) \
  X(Scene_PerfectMatch, 10) \
  X(Scene_TeamUp1, 11) \
  X(BrenvikBothPlayMode, 12)

// Form ids; Form_Loading, Form_Home_reskin_2 and Form_Loading2 are also scene names.
#define FORMUI_MEMBERS(X) \
  X(None, 0) \
  X(Form_Loading, 1) \
  X(Form_Home_reskin_2, 2) \
  X(RedLightGreenLight, 3) \
  X(Skorvane, 4) \
  X(Skorvane_dark, 5) \
  X(Skorvane_End, 6) \
  X(Gameplay_Sut_Dat, 7) \
  X(Form_Loading2, 8) \
  X(Form_Tutorial, 9) \
  X(BrenvikAddAsset, 10) \
  X(Quelmar, 11) \
  X(Scene_TeamUp1, 12) \
  X(TugOfWar, 13) \
  X(Scene_Tach_Keo, 14) \
  X(BrenvikBothPlayMode, 15) \
  X(Scene_PerfectMatch, 16)

#define POPUPUI_MEMBERS(X) \
  X(None, 0) \
  X(Popup_Rate, 1) \
  X(Popup_EndGame, 2) \
  X(Popup_Revive, 3) \
  X(Popup_Settings, 4) \
  X(Popup_Skin, 5) \
  X(Popup_Offer, 6) \
  X(Popup_WinAll, 7) \
  X(Popup_Minigame, 8)

// Humanoid animation states; the name is the animator parameter (a bool, except the two
// Pose_ members, which are integer pose numbers).
#define ANI_STATE_MEMBERS(X) \
  X(None, 0) \
  X(Idle, 1) \
  X(Run, 2) \
  X(Dead, 3) \
  X(Win, 4) \
  X(Dance, 5) \
  X(Attack, 6) \
  X(Ulti, 7) \
  X(Walk_Up, 8) \
  X(Idle_InGame, 9) \
  X(Pose_InGame, 10) \
  X(Idle_Army, 11) \
  X(Attack_Army_Pistol, 12) \
  X(Attack_Army_AK, 13) \
  X(Pose_InHome, 14) \
  X(Push_Player_Other, 15)

#define GAME_ENUM_MEMBER(name, value) name = value,
enum class MiniGame { MINIGAME_MEMBERS(GAME_ENUM_MEMBER) };
enum class FormUI { FORMUI_MEMBERS(GAME_ENUM_MEMBER) };
enum class PopupUI { POPUPUI_MEMBERS(GAME_ENUM_MEMBER) };
enum class Ani_State { ANI_STATE_MEMBERS(GAME_ENUM_MEMBER) };
#undef GAME_ENUM_MEMBER

// Every mini-game (None too), in the order of the list.
#define GAME_ENUM_MINIGAME(name, value) MiniGame::name,
inline constexpr MiniGame kEveryMiniGame[] = {MINIGAME_MEMBERS(GAME_ENUM_MINIGAME)};
#undef GAME_ENUM_MINIGAME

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
