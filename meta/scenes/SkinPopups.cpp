/*
 * Builds the skin shop popup, its card and the season offer popup as prefabs made in code. Each
 * builder registers the sprites it names, creates the widgets, passes them to the component
 * through its fields and returns the root. Button callbacks hold a Ref to their component and test
 * it before calling. The portraits are not part of the templates: the components get hooks,
 * onCardMade and onShowSkin, that draw a picture for a given skin id. Both popup roots are
 * returned inactive, while the card stays active.
 */
#include "meta/scenes/SkinPopups.h"

#include "core/root/GameEnums.h"
#include "core/root/GameManager.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "meta/Card_Skin.h"
#include "meta/Popup_Offer.h"
#include "meta/Popup_Skin.h"
#include "meta/scenes/SkinPortraits.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;

const Color kLockGrey(0.78f, 0.78f, 0.84f);
const Color kCardBlue(0.80f, 0.92f, 1.0f);
const Color kTabOff(0.42f, 0.40f, 0.56f);
const Color kVideoOff(0.42f, 0.42f, 0.48f);

void RegisterSprites() {
  // One lookup stands for all four sprites, since they are registered together. This lets every
  // builder call the function freely. A new sprite belongs below this test, and registering
  // card_unlock anywhere else first would leave the other three out.
  if (engine::Sprites::Find("card_unlock")) return;
  // The colour is part of the sprite, so swapping sprite names, as between card_unlock and
  // card_lock, is enough to change the look.
  auto rounded = [](const char* name, Color c, float radius) {
    engine::Sprite s;
    s.name = name;
    s.color = c;
    s.shape = engine::ui::UiShape::RoundedRect;
    s.cornerRadius = radius;
    return s;
  };
  engine::Sprites::Register(rounded("card_unlock", kCardBlue, 30));
  engine::Sprites::Register(rounded("card_lock", kLockGrey, 30));
  engine::Sprites::Register(rounded("video_on", palette::green, 40));
  engine::Sprites::Register(rounded("video_off", kVideoOff, 40));
}

// Pictures ignore taps by default so that decoration does not block the button beneath it. A
// caller that needs one to catch taps turns raycastTarget on again, as the card background does.
engine::ui::Image* Picture(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                           const char* sprite, Color color) {
  auto* rect = MakeRect(name, parent, pos, size);
  auto* image = rect->AddComponent<engine::ui::Image>();
  image->SetSprite(sprite);
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// A small rounded tag with a word on it.
engine::GameObject* Tag(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, Color color,
                        const std::string& text, float fontSize) {
  // The word is a child of the pill, so switching the returned object on or off takes both along.
  auto* tag = Picture(name, parent, pos, size, "ui_pill", color);
  MakeLabel("Text", tag->transform(), text, fontSize, palette::white, Vector2(0, 1), size);
  return tag->gameObject();
}

// Registers the sprites itself, so a card can be built without relying on the shop popup having
// been built first. Pictures are added from back to front: frame, background, avatar, then the
// tags.
engine::Prefab CardTemplate() {
  return engine::Prefab("Card_Skin", []() -> engine::GameObject* {
    RegisterShellSprites();
    RegisterSprites();
    // At a scale of 0.86 the 220 x 250 card measures about 189 x 215, which just fits the 190 x
    // 216 cell in CardList. Change the size, the scale and the cell together.
    engine::GameObject* root = MakeRect("Card_Skin", nullptr, Vector2(0, 0), Vector2(220, 250));
    // Drawn at 220 x 250 and shown smaller, five to a row: a gender's whole list fits in two.
    root->transform()->SetLocalScale(engine::Vector3(0.86f, 0.86f, 1));
    auto* card = root->AddComponent<Card_Skin>();
    engine::Transform* r = root->transform();
    // The selection frame lies behind the card and shows round its edge.
    card->obj_Selecting = Picture("obj_Selecting", r, Vector2(0, 0), Vector2(224, 254), "ui_button", palette::yellow)
                              ->gameObject();
    // The background is 20 units smaller than the frame both ways, which leaves a yellow rim of 10
    // units on each side. It also takes the card's taps and is the button's target graphic.
    auto* bg = Picture("image_BG", r, Vector2(0, 0), Vector2(204, 234), "card_unlock", palette::white);
    bg->raycastTarget = true;
    card->image_BG = bg;
    card->image_Avatar = Picture("image_Avatar", r, Vector2(0, 12), Vector2(180, 180), "ui_button", palette::white);
    card->obj_Wearing = Tag("obj_Wearing", r, Vector2(0, -98), Vector2(150, 44), palette::green, "WEARING", 26);
    card->obj_VIP = Tag("obj_VIP", r, Vector2(-62, 96), Vector2(90, 44), palette::orange, "VIP", 28);
    auto* button = root->AddComponent<engine::ui::Button>();
    button->targetGraphic = bg;
    engine::Ref<Card_Skin> self(card);
    button->onClick.AddListener([self] {
      if (self) self->Btn_Select();
    });
    return root;
  });
}

// One list of cards, five to a row.
engine::GameObject* CardList(const std::string& name, engine::Transform* parent) {
  // Two rows need 2 x 216 + 24 = 456 of the 540 units of height. A third row would need 696 and
  // run past the list into the buy buttons, so a longer skin list calls for smaller cells or
  // another layout.
  engine::GameObject* list = MakeRect(name, parent, Vector2(0, -10), Vector2(980, 540));
  auto* grid = list->AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = Vector2(190, 216);
  grid->spacing = Vector2(8, 24);
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 5;
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  return list;
}

}  // namespace

// The shop's widgets come in pairs that share one place: tab faces, gender words, card lists, and
// the locked row with the owned tag. The builder leaves both halves of each pair active and passes
// them to the popup, which has to choose between them.
engine::Prefab SkinPopupTemplate() {
  return engine::Prefab("Popup_Skin", []() -> engine::GameObject* {
    RegisterShellSprites();
    RegisterSprites();
    engine::GameObject* root = MakeLayer("Popup_Skin", nullptr);
    auto* popup = root->AddComponent<Popup_Skin>();
    popup->idPopup = PopupUI::Popup_Skin;
    popup->isCloseByEscape = true;
    popup->card_SkinBase = CardTemplate();
    popup->sprite_Unlock = "card_unlock";
    popup->sprite_Lock = "card_lock";
    // Adds the picture and name to a card under its avatar image. The lambda captures nothing and
    // takes all it needs from its arguments and GameManager, so it does not depend on this popup
    // staying alive. A null card or one without an avatar is skipped.
    popup->onCardMade = [](Card_Skin* card, bool hair, int id) {
      if (!card || !card->image_Avatar) return;
      engine::Transform* avatar = card->image_Avatar->transform();
      // Points at the manager's own list instead of copying it. With no manager the pointer is
      // null: the portrait is still drawn, and only the name is left out.
      const auto* list = GameManager::ins ? (hair ? &GameManager::ins->listSkins_Hair : &GameManager::ins->listSkins_Body)
                                          : nullptr;
      // A plate for the picture, and the skin's name under it.
      auto* plate = Picture("Plate", avatar, Vector2(0, 12), Vector2(146, 146), "ui_circle", Color(1, 1, 1, 1));
      // The size passed equals the plate's 146 units, so the drawing scales to the circle it lies
      // on.
      if (hair) DrawHairPortrait(plate->transform(), id, 146);
      else DrawBodyPortrait(plate->transform(), id, 146);
      // An id outside the list gets no name, but still has a portrait from the default branches of
      // the drawing code. The test for a negative id comes before the cast to an unsigned type.
      if (list && id >= 0 && static_cast<std::size_t>(id) < list->size())
        MakeLabel("Name", avatar, (*list)[static_cast<std::size_t>(id)].nameCharSkin, 22, palette::ink,
                  Vector2(0, -74), Vector2(176, 30));
    };
    engine::Ref<Popup_Skin> self(popup);
    // Clear above the shop so the figure shows; it still takes the taps meant for the form.
    auto* catcher = MakeBackdrop(root->transform(), Color(0, 0, 0, 0));
    catcher->raycastTarget = true;

    auto* card = MakePanel("Panel", root->transform(), Vector2(0, -250), Vector2(1040, 980), palette::panel);
    engine::Transform* c = card->transform();
    auto* ribbon = MakePanel("Ribbon", c, Vector2(0, 480), Vector2(560, 130), palette::pink, "ui_pill");
    MakeLabel("Title", ribbon->transform(), "SKINS", 72, palette::white, Vector2(0, 4), Vector2(540, 120));
    MakeButton("Btn_Close", c, "X", Vector2(450, 460), Vector2(110, 110), palette::orange, [self] {
      if (self) self->Btn_Close();
    }, 60);

    // Tabs: each has an on and an off look; the off one takes the tap.
    const struct {
      const char* name;
      const char* caption;
      float x;
      int tab;
    } tabs[] = {{"TapHair", "HAIR", -300, 0}, {"TapBody", "OUTFIT", -20, 1}};
    // Tab 0 goes to the hair fields and any other number to the body fields, so a third entry
    // would overwrite the body tab's buttons unless the two assignments below change too.
    for (const auto& t : tabs) {
      // The number is copied so that the callback owns it; the tabs array is gone by the time a
      // tap arrives.
      const int id = t.tab;
      // The lit face has an empty handler, so tapping the tab that is already open does nothing.
      auto* on = MakeButton(std::string(t.name) + "_On", c, t.caption, Vector2(t.x, 345), Vector2(260, 100),
                            palette::blue, [] {}, 46);
      auto* off = MakeButton(std::string(t.name) + "_Off", c, t.caption, Vector2(t.x, 345), Vector2(260, 100), kTabOff,
                             [self, id] {
                               if (self) self->Btn_ChangeTab(id);
                             }, 46);
      (id == 0 ? popup->obj_TapHair_On : popup->obj_TapBody_On) = on->gameObject();
      (id == 0 ? popup->obj_TapHair_Off : popup->obj_TapBody_Off) = off->gameObject();
    }
    // Gender: one button, its face shows the chosen one.
    auto* gender = MakeButton("Btn_ChangeGender", c, "", Vector2(330, 345), Vector2(260, 100), palette::purple, [self] {
      if (self) self->Btn_ChangeGender();
    }, 46);
    // Both words are children of the button's own face at the same spot. They are kept as separate
    // objects so that a change of gender only switches which one is active.
    popup->obj_ManOn = MakeLabel("obj_ManOn", gender->targetGraphic->transform(), "BOY", 46, palette::white, Vector2(0, 2),
                                 Vector2(250, 96))->gameObject();
    popup->obj_WomanOn = MakeLabel("obj_WomanOn", gender->targetGraphic->transform(), "GIRL", 46, palette::white, Vector2(0, 2),
                                   Vector2(250, 96))->gameObject();

    // The two lists lie exactly over each other. For each, the popup gets the object, to show or
    // hide the list, and its transform, to act as the cards' parent.
    popup->obj_ListCardSkins_Hair = CardList("ListCardSkins_Hair", c);
    popup->tran_ListCardSkins_Hair = popup->obj_ListCardSkins_Hair->transform();
    popup->obj_ListCardSkins_Body = CardList("ListCardSkins_Body", c);
    popup->tran_ListCardSkins_Body = popup->obj_ListCardSkins_Body->transform();

    // A locked skin: buy it with coins, or wear it for one play after a video.
    engine::GameObject* locked = MakeRect("BtnSkinLock", c, Vector2(0, -385), Vector2(960, 170));
    // Both buttons are children of the locked row, so hiding that one object removes buying and
    // the video offer together. At -230 and 230 with a width of 440 they leave a gap of 20 units
    // between them.
    auto* buy = MakeButton("Btn_Buy", locked->transform(), "", Vector2(-230, 0), Vector2(440, 150), palette::yellow,
                           [self] {
                             if (self) self->Btn_Buy();
                           });
    engine::Transform* buyFace = buy->targetGraphic->transform();
    auto* coin = Picture("Coin", buyFace, Vector2(-120, 0), Vector2(80, 80), "ui_circle", palette::orange);
    MakeLabel("Mark", coin->transform(), "$", 50, palette::white, Vector2(0, 2), Vector2(80, 80));
    popup->txt_Cost = MakeLabel("txt_Cost", buyFace, "0", 64, palette::ink, Vector2(40, 2), Vector2(260, 140));
    auto* video = MakeButton("Btn_VideoAds", locked->transform(), "", Vector2(230, 0), Vector2(440, 150), palette::green,
                             [self] {
                               if (self) self->Btn_VideoAds();
                             });
    engine::Transform* videoFace = video->targetGraphic->transform();
    Picture("Ad", videoFace, Vector2(-130, 0), Vector2(96, 64), "ui_badge_ads", palette::orange);
    MakeLabel("Text", videoFace, "TRY IT", 54, palette::white, Vector2(50, 2), Vector2(280, 140));
    popup->obj_BtnSkinLock = locked;
    // Lies at the same height as the locked row, as the two stand for opposite states of a skin.
    popup->obj_BtnSkinUnlock =
        Tag("BtnSkinUnlock", c, Vector2(0, -385), Vector2(440, 130), palette::greenDark, "OWNED", 58);
    popup->obj_OneTime = Tag("OneTime", c, Vector2(0, -290), Vector2(300, 60), palette::orange, "FOR ONE PLAY", 30);
    root->SetActive(false);
    return root;
  });
}

// Unlike the shop, this builder does not set isCloseByEscape and leaves it at the component's
// default. The button at the bottom is the one that calls BtnClose.
engine::Prefab OfferPopupTemplate() {
  return engine::Prefab("Popup_Offer", []() -> engine::GameObject* {
    RegisterShellSprites();
    RegisterSprites();
    engine::GameObject* root = MakeLayer("Popup_Offer", nullptr);
    auto* popup = root->AddComponent<Popup_Offer>();
    popup->idPopup = PopupUI::Popup_Offer;
    // The component gets sprite names, not images, and can change the video button's look by
    // setting one of them on img_BtnVideoAds.
    popup->sprite_BtnOn = "video_on";
    popup->sprite_BtnOff = "video_off";
    engine::Ref<Popup_Offer> self(popup);
    auto* dim = MakeBackdrop(root->transform(), Color(0.08f, 0.06f, 0.18f, 0.65f));
    dim->raycastTarget = true;

    auto* card = MakePanel("Panel", root->transform(), Vector2(0, 60), Vector2(880, 1060), palette::panel);
    engine::Transform* c = card->transform();
    auto* ribbon = MakePanel("Ribbon", c, Vector2(0, 500), Vector2(700, 150), palette::orange, "ui_pill");
    MakeLabel("Title", ribbon->transform(), "SEASON REWARD", 64, palette::white, Vector2(0, 4), Vector2(680, 140));
    MakeLabel("Caption", c, "A VIP look, yours for good!", 44, palette::title, Vector2(0, 370), Vector2(820, 80));
    // A glow behind the skin's picture.
    Picture("Glow", c, Vector2(0, 90), Vector2(460, 460), "ui_circle", Color(1.0f, 0.86f, 0.35f, 0.55f));
    popup->img_Skin = Picture("img_Skin", c, Vector2(0, 90), Vector2(340, 340), "ui_button", palette::white);
    auto* worth = MakePanel("Worth", c, Vector2(0, -170), Vector2(360, 86), palette::white, "ui_pill");
    MakeLabel("Caption", worth->transform(), "WORTH", 34, palette::orange, Vector2(-80, 2), Vector2(150, 80));
    auto* coin = Picture("Coin", worth->transform(), Vector2(20, 0), Vector2(50, 50), "ui_circle", palette::orange);
    MakeLabel("Mark", coin->transform(), "$", 32, palette::white, Vector2(0, 2), Vector2(50, 50));
    popup->txt_Cost = MakeLabel("txt_Cost", worth->transform(), "0", 44, palette::ink, Vector2(100, 2), Vector2(120, 80));
    // The popup comes in as an argument instead of being captured, so the hook works on whichever
    // instance calls it.
    popup->onShowSkin = [](Popup_Offer* shown, int id) {
      if (!shown || !shown->img_Skin) return;
      // Earlier drawings are removed first, or portraits would pile up when the hook runs again.
      // The loop relies on immediate destruction: each pass has to lower childCount, and with a
      // delayed destroy it would not end.
      engine::Transform* picture = shown->img_Skin->transform();
      while (picture->childCount() > 0) engine::DestroyImmediate(picture->GetChild(0)->gameObject());
      auto* plate = Picture("Plate", picture, Vector2(0, 0), Vector2(320, 320), "ui_circle", palette::white);
      // The id is read as a hair id here, so the offer draws its picture from the hair set and
      // never from the outfits.
      DrawHairPortrait(plate->transform(), id, 320);
    };

    auto* video = MakeButton("BtnVideoAds", c, "", Vector2(0, -320), Vector2(620, 170), palette::white, [self] {
      if (self) self->BtnVideoAds_Unlock();
    });
    popup->obj_BtnVideoAds = video->gameObject();
    // targetGraphic has a more general type, and SetSprite needs an Image. The cast gives null for
    // any other kind of graphic, so this button must keep an Image as its target.
    popup->img_BtnVideoAds = dynamic_cast<engine::ui::Image*>(video->targetGraphic.get());
    popup->img_BtnVideoAds->SetSprite("video_on");
    engine::Transform* videoFace = video->targetGraphic->transform();
    Picture("Ad", videoFace, Vector2(-200, 0), Vector2(110, 72), "ui_badge_ads", palette::orange);
    MakeLabel("Text", videoFace, "CLAIM", 70, palette::white, Vector2(50, 2), Vector2(360, 150));
    auto* lose = MakeButton("BtnLoseIt", c, "No, thanks", Vector2(0, -470), Vector2(360, 90), kVideoOff, [self] {
      if (self) self->BtnClose();
    }, 40);
    popup->obj_BtnLoseIt = lose->gameObject();
    root->SetActive(false);
    return root;
  });
}

}  // namespace shell
