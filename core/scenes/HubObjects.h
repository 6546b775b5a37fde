#pragma once
// The objects every shell scene starts with: the hub, the form canvas (with an alpha group)
// that the scene's form goes under, the popup canvas above it, and on top of both the input
// blocker, a full-screen invisible image that takes every tap while it is shown.
//
//   HubObjects h = BuildHubObjects();
//   auto* form = engine::ui::CreateUIObject("Form_Home", h.formCanvas->transform());
//   h.hub->formCurrent = form->AddComponent<Form_Home>();
#include "engine/core/GameObject.h"

class SceneManager;

namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
}  // namespace engine::ui

struct HubObjects {
  SceneManager* hub = nullptr;
  engine::ui::Canvas* formCanvas = nullptr;    // "Canvas", sort order 0
  engine::ui::CanvasGroup* formGroup = nullptr;
  engine::ui::Canvas* popupCanvas = nullptr;   // "PopupCanvas", sort order 10
  engine::GameObject* blocker = nullptr;       // "BlockInput", hidden until the hub blocks
  engine::ui::Image* blockerImage = nullptr;
};

// Sort orders: popups draw over the form, the blocker over both.
inline constexpr int kFormCanvasOrder = 0;
inline constexpr int kPopupCanvasOrder = 10;
inline constexpr int kBlockerCanvasOrder = 100;

// Builds them in the current world, wired into the hub; call it before the scene's forms
// are made, so that the hub is the scene's SceneManager::ins when they wake.
HubObjects BuildHubObjects();
