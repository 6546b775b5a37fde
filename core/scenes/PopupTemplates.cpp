#include "core/scenes/PopupTemplates.h"

#include "core/hub/PopupPlaceholder.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"

namespace shell {

namespace {

const char* TitleOf(PopupUI id) {
  switch (id) {
    case PopupUI::Popup_Rate: return "Rate Us";
    case PopupUI::Popup_EndGame: return "Game Over";
    case PopupUI::Popup_Revive: return "Revive";
    case PopupUI::Popup_Settings: return "Settings";
    case PopupUI::Popup_Skin: return "Skins";
    case PopupUI::Popup_Offer: return "Special Offer";
    case PopupUI::Popup_WinAll: return "Season Complete";
    case PopupUI::Popup_Minigame: return "Challenges";
    case PopupUI::None: break;
  }
  // Reached for None and for a value outside the enumeration, so the ribbon has some title in
  // every case.
  return "Popup";
}

}  // namespace

engine::Prefab PlaceholderPopupTemplate(PopupUI id) {
  const std::string name = ToString(id);
  // The id and name are captured by value because the closure outlives this call.
  return engine::Prefab(name, [id, name]() -> engine::GameObject* {
    RegisterShellSprites();
    engine::GameObject* root = MakeLayer(name, nullptr);
    auto* popup = root->AddComponent<PopupPlaceholder>();
    popup->idPopup = id;
    popup->isCloseByEscape = true;
    // A dimmed screen behind the card takes the taps meant for the form below.
    auto* dim = MakeBackdrop(root->transform(), engine::Color(0.08f, 0.06f, 0.18f, 0.55f));
    dim->raycastTarget = true;
    auto* card = MakePanel("Panel", root->transform(), {0, 40}, {860, 760}, palette::panel);
    engine::Transform* c = card->transform();
    auto* ribbon = MakePanel("Ribbon", c, {0, 360}, {640, 150}, palette::pink, "ui_pill");
    MakeLabel("Title", ribbon->transform(), TitleOf(id), 70, palette::white, {0, 4}, {620, 140});
    MakeLabel("Message", c, "This screen is not built yet.\nCome back soon!", 52, palette::ink, {0, 60},
              {760, 300});
    // The button's closure keeps a Ref instead of the bare pointer and tests it on each tap before
    // calling BtnClose.
    engine::Ref<PopupPlaceholder> self(popup);
    MakeButton("BtnClose", c, "OK", {0, -250}, {420, 150}, palette::green, [self] {
      if (self) self->BtnClose();
    });
    // The popup is handed over inactive and stays unseen until something activates it.
    root->SetActive(false);
    return root;
  });
}

}  // namespace shell
