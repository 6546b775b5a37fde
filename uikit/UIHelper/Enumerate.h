#pragma once
// Keys of the library's popups, rewards and daily quests.
namespace UIHelper::Enumerate {

enum class PopupKey {
  POPUP_BACKGROUND = 0,
  POPUP_QUEST = 1,
  POPUP_DAILY_GIFT = 2,
  POPUP_LUCKY_WHEEL = 3,
  POPUP_PIGGY_BANK = 4,
  POPUP_TRANSPORTATION = 5,
};

enum class RewardKey {
  COIN = 0,
  GOLDEN_TICKET = 1,
  SKILL_UNDO = 2,
  SKILL_ADDITIONAL_CARD = 3,
  SKILL_WILD_CARD = 4,
  FUEL = 5,
};

enum class DailyQuestKey {
  COLLECT_BLACK_CARD = 0,
  USE_WILD_CARD = 1,
  COLLECT_RED_CARD = 2,
  GET_STREAKS = 3,
  SAVE_CARD_IN_HAND = 4,
};

}  // namespace UIHelper::Enumerate
