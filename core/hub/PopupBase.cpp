#include "core/hub/PopupBase.h"

#include <utility>

#include "core/hub/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Trace.h"

void PopupBase::Show() {
  if (!isHireUIForm && SceneManager::ins) SceneManager::ins->HideForm(true, true);
  isOpened = true;
  gameObject()->SetActive(true);
  engine::Trace::Emit("popup_shown", {{"id", ToString(idPopup)}, {"object", gameObject()->name}});
}

void PopupBase::Close(bool showUIForm) {
  isOpened = false;
  // Cleared before it runs, so that a Close from inside the action cannot run it again.
  if (auto action = std::exchange(OnClosed, nullptr)) action();
  if (showUIForm && !isHireUIForm && SceneManager::ins) SceneManager::ins->HideForm(false, true);
  gameObject()->SetActive(false);
  engine::Trace::Emit("popup_closed", {{"id", ToString(idPopup)}, {"object", gameObject()->name}});
}
