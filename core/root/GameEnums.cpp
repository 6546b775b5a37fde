#include "core/root/GameEnums.h"

#include <array>
#include <utility>

namespace {

template <class E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<MiniGame, 13> kMiniGames{{
    {MiniGame::RedLightGreenLight_reskin, "RedLightGreenLight_reskin"},
    {MiniGame::Scene_Tach_Keo, "Scene_Tach_Keo"},
    {MiniGame::TugOfWar_Reskin_2, "TugOfWar_Reskin_2"},
    {MiniGame::Skorvane_ios, "Skorvane_ios"},
    {MiniGame::Quelmar_ios, "Quelmar_ios"},
    {MiniGame::SutDat_Reskin, "SutDat_Reskin"},
    {MiniGame::BrenvikAddAsset_reskin, "BrenvikAddAsset_reskin"},
    {MiniGame::Skorvane_End_ios, "Skorvane_End_ios"},
    {MiniGame::None, "None"},
    {MiniGame::Skorvane_dark_ios, "Skorvane_dark_ios"},
    {MiniGame::Scene_PerfectMatch, "Scene_PerfectMatch"},
    {MiniGame::Scene_TeamUp1, "Scene_TeamUp1"},
    {MiniGame::BrenvikBothPlayMode, "BrenvikBothPlayMode"},
}};

constexpr NameTable<FormUI, 17> kForms{{
    {FormUI::None, "None"},
    {FormUI::Form_Loading, "Form_Loading"},
    {FormUI::Form_Home_reskin_2, "Form_Home_reskin_2"},
    {FormUI::RedLightGreenLight, "RedLightGreenLight"},
    {FormUI::Skorvane, "Skorvane"},
    {FormUI::Skorvane_dark, "Skorvane_dark"},
    {FormUI::Skorvane_End, "Skorvane_End"},
    {FormUI::Gameplay_Sut_Dat, "Gameplay_Sut_Dat"},
    {FormUI::Form_Loading2, "Form_Loading2"},
    {FormUI::Form_Tutorial, "Form_Tutorial"},
    {FormUI::BrenvikAddAsset, "BrenvikAddAsset"},
    {FormUI::Quelmar, "Quelmar"},
    {FormUI::Scene_TeamUp1, "Scene_TeamUp1"},
    {FormUI::TugOfWar, "TugOfWar"},
    {FormUI::Scene_Tach_Keo, "Scene_Tach_Keo"},
    {FormUI::BrenvikBothPlayMode, "BrenvikBothPlayMode"},
    {FormUI::Scene_PerfectMatch, "Scene_PerfectMatch"},
}};

constexpr NameTable<PopupUI, 9> kPopups{{
    {PopupUI::None, "None"},
    {PopupUI::Popup_Rate, "Popup_Rate"},
    {PopupUI::Popup_EndGame, "Popup_EndGame"},
    {PopupUI::Popup_Revive, "Popup_Revive"},
    {PopupUI::Popup_Settings, "Popup_Settings"},
    {PopupUI::Popup_Skin, "Popup_Skin"},
    {PopupUI::Popup_Offer, "Popup_Offer"},
    {PopupUI::Popup_WinAll, "Popup_WinAll"},
    {PopupUI::Popup_Minigame, "Popup_Minigame"},
}};

constexpr NameTable<Ani_State, 16> kAniStates{{
    {Ani_State::None, "None"},
    {Ani_State::Idle, "Idle"},
    {Ani_State::Run, "Run"},
    {Ani_State::Dead, "Dead"},
    {Ani_State::Win, "Win"},
    {Ani_State::Dance, "Dance"},
    {Ani_State::Attack, "Attack"},
    {Ani_State::Ulti, "Ulti"},
    {Ani_State::Walk_Up, "Walk_Up"},
    {Ani_State::Idle_InGame, "Idle_InGame"},
    {Ani_State::Pose_InGame, "Pose_InGame"},
    {Ani_State::Idle_Army, "Idle_Army"},
    {Ani_State::Attack_Army_Pistol, "Attack_Army_Pistol"},
    {Ani_State::Attack_Army_AK, "Attack_Army_AK"},
    {Ani_State::Pose_InHome, "Pose_InHome"},
    {Ani_State::Push_Player_Other, "Push_Player_Other"},
}};

template <class E, std::size_t N>
std::string NameOf(const NameTable<E, N>& table, E v) {
  for (const auto& [value, name] : table)
    if (value == v) return std::string(name);
  return std::to_string(static_cast<int>(v));
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const NameTable<E, N>& table, std::string_view name) {
  for (const auto& [value, n] : table)
    if (n == name) return value;
  return std::nullopt;
}

}  // namespace

std::string ToString(MiniGame v) { return NameOf(kMiniGames, v); }
std::string ToString(FormUI v) { return NameOf(kForms, v); }
std::string ToString(PopupUI v) { return NameOf(kPopups, v); }
std::string ToString(Ani_State v) { return NameOf(kAniStates, v); }

std::optional<MiniGame> MiniGameFromName(std::string_view name) { return ValueOf(kMiniGames, name); }
std::optional<FormUI> FormUIFromName(std::string_view name) { return ValueOf(kForms, name); }
std::optional<PopupUI> PopupUIFromName(std::string_view name) { return ValueOf(kPopups, name); }
std::optional<Ani_State> Ani_StateFromName(std::string_view name) { return ValueOf(kAniStates, name); }
