#pragma once
// The form of the first scene: a progress bar while the start-up wait runs, then either
// straight on to home (a returning player) or the first-open choice of one of three
// characters, two of them behind a rewarded advert, before day 1.
#include <string>

#include "core/hub/FormBase.h"
#include "engine/ui/Image.h"

namespace engine {
class TweenAnchoredPosition;
}

class Form_Loading : public FormBase {
 public:
  // One character of the choice, as written into the record.
  struct CharacterChoice {
    int user_number;
    int idSkin_Hair;
    int idSkin_Body;
    bool isMan;
    bool isWoman;
    bool needsAdvert;
  };
  static constexpr int kCharacterCount = 3;
  static const CharacterChoice& Character(int idChar);

  static constexpr float kBarWidth = 773;
  static constexpr float kBarSeconds = 5;

  int idCharSelect = 0;
  bool isSkin2Unlock = false;
  bool isSkin3Unlock = false;
  engine::Ref<engine::GameObject> iconSkin2Unlock;
  engine::Ref<engine::GameObject> iconSkin3Unlock;
  engine::Ref<engine::GameObject> obj_Char1;
  engine::Ref<engine::GameObject> obj_Char2;
  engine::Ref<engine::GameObject> obj_Char3;
  engine::Ref<engine::GameObject> obj_SelectChar1;
  engine::Ref<engine::GameObject> obj_SelectChar2;
  engine::Ref<engine::GameObject> obj_SelectChar3;
  engine::Ref<engine::GameObject> obj_Select;
  engine::Ref<engine::GameObject> obj_LoadingAds;
  engine::Ref<engine::GameObject> obj_ProccessLoading;
  engine::Ref<engine::ui::Image> img_ProccessLoading;
  engine::Ref<engine::TweenAnchoredPosition> twn_Logo;
  engine::Ref<engine::TweenAnchoredPosition> twn_SelectCharacter;

  void Update() override;
  void Show() override;

  void Btn_ClickToChar(int idChar);
  void Btn_Select();
  void ChangeForm();

  static constexpr const char* kPlacement = "SelectCharacter_FirstOpen";

 private:
  void Mark(int idChar);
  bool IsUnlocked(int idChar) const;
  void Unlock(int idChar);
  // Writes the character's row into the record; an advert character's skins stay owned.
  void Apply(int idChar);
  void ShowSelectButton(bool show);
  void ReportReward(const std::string& placement);
  static int TotalLevel();
  static void PlayClick();
  engine::Routine WaitAdvertAvailable();
};
