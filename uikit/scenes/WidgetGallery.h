#pragma once
// The gallery's further pages: the scroll lists, sliders and panel on one; the lucky wheel,
// the reward flights and the frame-time overlay on the other. Tabs at the top switch pages.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "uikit/UIHelper/UI/Home/BasePanel.h"
#include "uikit/UIHelper/UI/ScrollCell.h"

namespace uikit {

// A numbered card that grows and brightens as it nears the centre of its list.
class GalleryCell : public UIHelper::UI::ScrollCell {
 public:
  void SetAnimation() override;
  float state = 0;  // the last state the list gave
};

// The pop-in panel of the lists page.
class GalleryPanel : public UIHelper::UI::Home::BasePanel {
 public:
  using BasePanel::BasePanel;
  std::string GetPrefabName() override { return "GalleryPanel"; }
  void SetActive() override;
  void SetDeactive() override;
};

// Switches the pages and keeps what the pages' buttons need.
class GalleryPages : public engine::Behaviour {
 public:
  std::vector<std::vector<engine::Ref<engine::GameObject>>> pages;
  std::vector<engine::Ref<engine::GameObject>> tabs;
  int page = 0;
  std::unique_ptr<GalleryPanel> panel;
  void Show(int index);
};

// Builds the tab bar and the two pages; the tween page's objects are already on the canvas.
void BuildWidgetPages(engine::Transform* canvas, std::vector<engine::Ref<engine::GameObject>> tweenPage);

}  // namespace uikit
