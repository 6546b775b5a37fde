/*
 * Turns enum members into text and back by searching tables built from the same macro lists as the
 * enums, so a member added to a list gets its name here too.
 */
#include "core/root/GameEnums.h"

#include <cstddef>

namespace {

struct Row {
  int value;
  std::string_view name;
};

// #name makes the member's spelling into a string, so renaming a member changes its text as well.
#define GAME_ENUM_ROW(name, value) {value, #name},
constexpr Row kMiniGames[] = {MINIGAME_MEMBERS(GAME_ENUM_ROW)};
constexpr Row kForms[] = {FORMUI_MEMBERS(GAME_ENUM_ROW)};
constexpr Row kPopups[] = {POPUPUI_MEMBERS(GAME_ENUM_ROW)};
constexpr Row kAniStates[] = {ANI_STATE_MEMBERS(GAME_ENUM_ROW)};
#undef GAME_ENUM_ROW

template <class E, std::size_t N>
std::string NameOf(const Row (&table)[N], E v) {
  for (const auto& [value, name] : table)
    if (value == static_cast<int>(v)) return std::string(name);
  // An unlisted value such as 42 gives "42", which ValueOf does not turn back.
  return std::to_string(static_cast<int>(v));
}

// E appears only in the return type, so callers must name it.
template <class E, std::size_t N>
std::optional<E> ValueOf(const Row (&table)[N], std::string_view name) {
  for (const auto& [value, n] : table)
    if (n == name) return static_cast<E>(value);
  return std::nullopt;
}

}  // namespace

std::string ToString(MiniGame v) { return NameOf(kMiniGames, v); }
std::string ToString(FormUI v) { return NameOf(kForms, v); }
std::string ToString(PopupUI v) { return NameOf(kPopups, v); }
std::string ToString(Ani_State v) { return NameOf(kAniStates, v); }

std::optional<MiniGame> MiniGameFromName(std::string_view name) { return ValueOf<MiniGame>(kMiniGames, name); }
std::optional<FormUI> FormUIFromName(std::string_view name) { return ValueOf<FormUI>(kForms, name); }
std::optional<PopupUI> PopupUIFromName(std::string_view name) { return ValueOf<PopupUI>(kPopups, name); }
std::optional<Ani_State> Ani_StateFromName(std::string_view name) { return ValueOf<Ani_State>(kAniStates, name); }
