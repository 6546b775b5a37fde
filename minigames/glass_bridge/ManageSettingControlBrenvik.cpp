/*
 * Stores the chosen control scheme, opens the canvas that follows and closes the panel. Both
 * choices save before they send OnSettingClose, so a listener that reads the user data finds the
 * new scheme. In a first play, Start locks the other ways out and SelectControl2 unlocks them.
 */
#include "minigames/glass_bridge/ManageSettingControlBrenvik.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "minigames/glass_bridge/BrenvikHandle.h"
#include "minigames/glass_bridge/UserData.h"

namespace Brenvik3 {

namespace {
bool FirstPlay() { return !engine::PlayerPrefs::HasKey(BrenvikSetting::keyTutorial); }
}  // namespace

void ManageSettingControlBrenvik::Start() {
  if (buttonControl1) buttonControl1->onClick.AddListener([this] { SelectControl1(); });
  if (buttonControl2) buttonControl2->onClick.AddListener([this] { SelectControl2(); });
  if (FirstPlay()) {
    for (auto* b : {buttonControl1.get(), buttonBigClose.get(), buttonSmallClose.get()})
      if (b) b->SetInteractable(false);
    // The first child of the second button appears only in a first play, to mark the one choice
    // left open.
    if (buttonControl2 && buttonControl2->transform()->childCount() > 0)
      buttonControl2->transform()->GetChild(0)->gameObject()->SetActive(true);
  }
}

void ManageSettingControlBrenvik::SelectControl1() {
  // Without the key the main canvas is left as it is.
  if (engine::PlayerPrefs::HasKey(BrenvikSetting::keyTut1) && canvasMain) canvasMain->SetActive(true);
  UserData* data = UserData::Instance();
  data->isControl1 = true;
  data->Save();
  BrenvikHandle::OnSettingClose.Invoke();
  if (panelSetting) panelSetting->SetActive(false);
}

void ManageSettingControlBrenvik::SelectControl2() {
  UserData* data = UserData::Instance();
  data->isControl1 = false;
  data->Save();
  if (engine::PlayerPrefs::HasKey(BrenvikSetting::keyTut2)) {
    if (canvasMain) canvasMain->SetActive(true);
  } else {
    if (canvasTut2) canvasTut2->SetActive(true);
    // Written as soon as the canvas opens, so later choices of this scheme go straight to the main
    // canvas.
    engine::PlayerPrefs::SetString(BrenvikSetting::keyTut2, "done");
  }
  BrenvikHandle::OnSettingClose.Invoke();
  if (panelSetting) panelSetting->SetActive(false);
  if (FirstPlay()) {
    for (auto* b : {buttonControl1.get(), buttonBigClose.get(), buttonSmallClose.get()})
      if (b) b->SetInteractable(true);
  }
}

}  // namespace Brenvik3
