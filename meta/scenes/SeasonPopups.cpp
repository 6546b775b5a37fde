/*
 * Supplies the templates of two popups, the season's final reward and the list of challenges, each
 * as a prefab whose function builds the whole object tree. Both start from the same root, a dimmed
 * backdrop with a card that pops in, and end inactive, so they appear only when something
 * activates them. The builders create labels, lists and hidden parts and store them in the popup
 * component's fields, where its own code can reach them. Cards inside the popups come from two
 * further prefabs that share one click arrangement.
 */
#include "meta/scenes/SeasonPopups.h"

#include <cmath>
#include <string>

#include "core/root/GameEnums.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "meta/Card_Minigame.h"
#include "meta/Popup_Minigame.h"
#include "meta/Popup_WinAll.h"
#include "meta/scenes/EndOfPlayPopups.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kDim(0.08f, 0.06f, 0.18f, 0.62f);
const Color kLockFace(0.22f, 0.20f, 0.32f, 0.78f);
const Color kCoinMark(0.55f, 0.33f, 0.0f);
const Color kMarker(1.0f, 0.86f, 0.20f);

// Unlike a cast, this looks the component up, so the object must already have been created as a UI
// object.
engine::ui::RectTransform* RT(engine::GameObject* go) { return go->GetComponent<engine::ui::RectTransform>(); }

// Full screen: a dim that takes every tap meant for what lies below, and the card.
engine::GameObject* PopupRoot(const std::string& name, engine::ui::Image*& card, Vector2 cardSize) {
  // Sprites are registered before any part is made, because the builders that follow refer to them
  // by name. Both popups pass through here first, so they need no registration of their own.
  RegisterShellSprites();
  RegisterNodeSprites();
  // The root has no parent yet. The card is returned through the reference argument, since callers
  // need the root for the component and the card for the contents.
  engine::GameObject* root = MakeLayer(name, nullptr);
  MakeBackdrop(root->transform(), kDim)->raycastTarget = true;
  card = MakePanel("Panel", root->transform(), Vector2(0, 0), cardSize, palette::panel);
  // The scale tween sits on the card, not on the root, so the dim covers the screen at once while
  // only the card grows. OutBack carries the scale slightly past 1 before it settles.
  auto* pop = PanelObject(card)->AddComponent<engine::TweenScale>();
  pop->from = Vector3(0.6f, 0.6f, 1);
  pop->to = Vector3(1, 1, 1);
  pop->duration = 0.3f;
  pop->ease = engine::Ease::OutBack;
  // Keeps the opening animation running even when the game's time scale is zero, as in a pause.
  // Otherwise the card would stay at its small starting size.
  pop->ignoreTimeScale = true;
  // The root is built inactive, so this starts the pop when the popup is shown.
  pop->playOnEnable = true;
  return root;
}

// The sprite is left for the caller or the owning component to set. Taps are ignored so that a
// picture on a card doesn't block the card's button.
engine::ui::Image* Picture(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size) {
  auto* go = MakeRect(name, parent, pos, size);
  auto* image = go->AddComponent<engine::ui::Image>();
  image->raycastTarget = false;
  return image;
}

// Returns the label and not the panel, so a caller can keep it and change the title. The text
// colour is chosen from the ribbon's colour to stay readable.
engine::ui::Text* Ribbon(engine::Transform* card, float y, Color color, const std::string& text) {
  auto* ribbon = MakePanel("Title", card, Vector2(0, y), Vector2(760, 150), color, "ui_pill");
  return MakeLabel("Text", ribbon->transform(), text, 72, LegibleOn(color), Vector2(0, 4), Vector2(740, 140));
}

// A cup on a stand.
engine::GameObject* Trophy(engine::Transform* parent, Vector2 pos) {
  auto* cup = MakeRect("obj_Trophy", parent, pos, Vector2(360, 400));
  // Captures by reference, which is fine because it is called only while this function runs. The
  // order of the calls is the drawing order.
  auto part = [&](const char* name, const char* sprite, Vector2 at, Vector2 size, Color color) {
    engine::ui::Image* image = Picture(name, cup->transform(), at, size);
    image->SetSprite(sprite);
    image->color = color;
  };
  const Color gold(1.0f, 0.78f, 0.16f), deep(0.86f, 0.58f, 0.08f);
  part("HandleLeft", "ui_circle", Vector2(-110, 70), Vector2(110, 130), deep);
  part("HandleRight", "ui_circle", Vector2(110, 70), Vector2(110, 130), deep);
  // The holes are discs in the card's colour laid over the handles, so the trophy looks right only
  // on a background of palette::panel. The bowl comes later and hides the inner side of each
  // handle: the left one spans -165 to -55 and the bowl starts at -115.
  part("HandleHoleLeft", "ui_circle", Vector2(-112, 70), Vector2(60, 80), palette::panel);
  part("HandleHoleRight", "ui_circle", Vector2(112, 70), Vector2(60, 80), palette::panel);
  part("Bowl", "ui_circle", Vector2(0, 60), Vector2(230, 250), gold);
  part("Rim", "ui_pill", Vector2(0, 170), Vector2(250, 40), deep);
  part("Stem", "ui_bar", Vector2(0, -95), Vector2(60, 90), deep);
  part("Base", "ui_pill", Vector2(0, -150), Vector2(220, 56), Color(0.45f, 0.30f, 0.20f));
  part("Shine", "ui_circle", Vector2(-50, 100), Vector2(44, 64), Color(1, 1, 1, 0.7f));
  return cup;
}

engine::ui::Image* Coin(engine::Transform* parent, Vector2 pos, float size) {
  auto* coin = MakeRect("Coin", parent, pos, Vector2(size, size));
  auto* image = coin->AddComponent<engine::ui::Image>();
  image->SetSprite("ui_circle");
  image->color = palette::yellow;
  image->raycastTarget = false;
  // The mark scales with the coin, so a coin of 120 gets a font size of 74.4 and one of 66 about
  // 41.
  MakeLabel("Mark", coin->transform(), "$", size * 0.62f, kCoinMark, Vector2(0, 2), Vector2(size, size));
  return image;
}

void AdBadge(engine::Transform* button, Vector2 size) {
  // The badge straddles the button's upper right corner. On a button of 640 by 170 its centre is
  // at (290, 65), so it reaches 18 past the right edge and 12 past the top.
  auto* badge = MakeRect("AdsBadge", button, Vector2(size.x / 2 - 30, size.y / 2 - 20), Vector2(96, 64));
  auto* image = badge->AddComponent<engine::ui::Image>();
  image->SetSprite("ui_badge_ads");
  image->color = palette::orange;
  image->raycastTarget = false;
}


// The card's face; the whole card is its button.
engine::ui::Image* CardFace(engine::GameObject* go, Card_Minigame* card, Vector2 size) {
  engine::ui::Image* face = MakePanel("Face", go->transform(), Vector2(0, 0), size, palette::white);
  face->raycastTarget = false;
  // The transparent image on the card's own object is the hit area. The visible face ignores taps
  // but is the button's target graphic, so press feedback shows on it.
  auto* hit = go->AddComponent<engine::ui::Image>();
  hit->color = Color(1, 1, 1, 0);
  auto* button = go->AddComponent<engine::ui::Button>();
  button->targetGraphic = face;
  engine::Ref<Card_Minigame> self(card);
  button->onClick.AddListener([self] {
    if (self) self->ClickToCard();
  });
  return face;
}

// A row of the challenge list: banner and name, the five level nodes with their markers
// when unlocked, a padlock face when not.
engine::Prefab ListCard() {
  // The function returns a card with no parent and empty name and picture. Those are stored in
  // Card_Minigame's fields for whoever fills the list.
  return engine::Prefab("Card_Minigame", [] {
    const Vector2 size(860, 300);
    engine::GameObject* go = MakeRect("Card_Minigame", nullptr, Vector2(0, 0), size);
    auto* card = go->AddComponent<Card_Minigame>();
    engine::ui::Image* face = CardFace(go, card, size);
    engine::Transform* f = face->transform();
    card->image = Picture("image", f, Vector2(-250, 0), Vector2(320, 250));
    card->text_Name = MakeLabel("text_Name", f, "", 52, palette::ink, Vector2(160, 80), Vector2(500, 70));

    // The unlocked and locked layers are both built and neither is hidden here. The card keeps
    // both so that one can be shown in place of the other.
    auto* unlock = MakeLayer("obj_Unlock", f);
    card->obj_Unlock = unlock;
    // The track spans x -40 to 360, from the centre of the first node to the centre of the fifth,
    // and is created first so the nodes lie on top.
    auto* track = MakePanel("Track", unlock->transform(), Vector2(160, -40), Vector2(400, 14), Color(0.30f, 0.30f, 0.38f),
                            "ui_bar");
    track->raycastTarget = false;
    for (int j = 0; j < 5; ++j) {
      const Vector2 at(-40 + 100.0f * j, -40);
      // The marker is made before its node at the same place. Being 94 wide against 74, it shows
      // as a ring 10 wide around the node.
      auto* marker = MakeRect("Cur" + std::to_string(j + 1), unlock->transform(), at, Vector2(94, 94));
      auto* ring = marker->AddComponent<engine::ui::Image>();
      ring->SetSprite("ui_circle");
      ring->color = kMarker;
      ring->raycastTarget = false;
      card->listNodeCur.push_back(marker);
      engine::ui::Image* node = Picture("Node" + std::to_string(j + 1), unlock->transform(), at, Vector2(74, 74));
      node->SetSprite(kNodeBlack);
      MakeLabel("Number", node->transform(), std::to_string(j + 1), 34, palette::white, Vector2(0, 2), Vector2(74, 74));
      // Both lists grow once per pass, so index j in either one belongs to the node numbered j +
      // 1. Adding to one list without the other would break that pairing.
      card->listNodeProccess.push_back(node);
    }

    auto* lock = MakeLayer("obj_Lock", f);
    card->obj_Lock = lock;
    // Sits at the picture's centre, x -250, so the lock covers the middle of the banner and leaves
    // the name readable.
    auto* pad = MakePanel("Padlock", lock->transform(), Vector2(-250, 0), Vector2(220, 80), kLockFace, "ui_pill");
    pad->raycastTarget = false;
    MakeLabel("Text", pad->transform(), "LOCKED", 40, palette::white, Vector2(0, 2), Vector2(220, 80));
    MakeLabel("Hint", lock->transform(), "Win it in a season\nto unlock", 36, Color(0.42f, 0.42f, 0.50f),
              Vector2(160, -40), Vector2(500, 110), false);
    return go;
  });
}

// An unlock card of the summary: the banner and name, opening with a pop after its delay.
engine::Prefab UnlockCard() {
  return engine::Prefab("Card_Minigame", [] {
    // Has to agree with the cell size of the grid in WinAllPopupTemplate, which lays these cards
    // out.
    const Vector2 size(136, 176);
    engine::GameObject* go = MakeRect("Card_Minigame", nullptr, Vector2(0, 0), size);
    auto* card = go->AddComponent<Card_Minigame>();
    engine::ui::Image* face = CardFace(go, card, size);
    card->image = Picture("image", face->transform(), Vector2(0, 24), Vector2(116, 112));
    card->text_Name = MakeLabel("text_Name", face->transform(), "", 22, palette::ink, Vector2(0, -60), Vector2(130, 50));
    // The card starts at zero width and height, so it can't be seen until its tween runs. Without
    // this it would show at full size and then jump to nothing when the tween begins.
    go->transform()->SetLocalScale(Vector3(0, 0, 1));
    auto* open = go->AddComponent<engine::TweenScale>();
    open->from = Vector3(0, 0, 1);
    open->to = Vector3(1, 1, 1);
    open->duration = 0.4f;
    open->ease = engine::Ease::OutBack;
    // No delay or automatic start is set on the tween here. The card keeps it so that its opening
    // can be timed from outside, one card after another.
    card->twn_Open = open;
    return go;
  });
}

// Bursts of sparks that swell and fade, each on its own beat.
engine::GameObject* Fireworks(engine::Transform* parent) {
  auto* layer = MakeLayer("obj_EffectFirework", parent);
  const struct {
    Vector2 at;
    Color color;
    float delay;
  } bursts[] = {
      {{-380, 700}, Color(1.0f, 0.85f, 0.25f), 0},   {{360, 760}, Color(1.0f, 0.45f, 0.65f), 0.35f},
      {{-300, -620}, Color(0.45f, 0.85f, 1.0f), 0.7f}, {{330, -560}, Color(0.55f, 1.0f, 0.55f), 0.2f},
      {{0, 860}, Color(0.85f, 0.6f, 1.0f), 0.55f},
  };
  for (const auto& b : bursts) {
    // One square holds the burst's disc and its sparks, so a single scale tween on it enlarges
    // them all together.
    auto* spark = MakeRect("Burst", layer->transform(), b.at, Vector2(260, 260));
    auto* image = spark->AddComponent<engine::ui::Image>();
    image->SetSprite("ui_circle");
    image->color = b.color;
    image->raycastTarget = false;
    for (int k = 0; k < 8; ++k) {
      // The step is an eighth of a turn in radians, which spaces the eight sparks evenly on a
      // circle of radius 100. For k = 2 the angle is a quarter turn and the spark sits at about
      // (0, 100).
      const float a = 0.785398f * static_cast<float>(k);
      auto* dot = MakeRect("Spark", spark->transform(), Vector2(std::cos(a) * 100, std::sin(a) * 100), Vector2(34, 34));
      auto* dotImage = dot->AddComponent<engine::ui::Image>();
      dotImage->SetSprite("ui_circle");
      dotImage->color = palette::white;
      dotImage->raycastTarget = false;
    }
    auto* grow = spark->AddComponent<engine::TweenScale>();
    grow->from = Vector3(0.1f, 0.1f, 1);
    grow->to = Vector3(1.2f, 1.2f, 1);
    grow->duration = 1.1f;
    grow->delay = b.delay;
    grow->loops = -1;
    grow->playOnEnable = true;
    // Duration, delay and loop count match those of the scale tween, so the disc is faintest when
    // it is largest. Changing one tween alone would let the two drift apart.
    auto* fade = spark->AddComponent<engine::TweenAlpha>();
    fade->from = 0.95f;
    fade->to = 0;
    fade->duration = 1.1f;
    fade->delay = b.delay;
    fade->loops = -1;
    fade->ease = engine::Ease::InQuad;
    fade->playOnEnable = true;
    // Only the alpha is written, so the burst keeps its colour. The Ref is tested because the
    // tween could call this after the image is gone.
    fade->apply = [img = engine::Ref<engine::ui::Image>(image)](float a) {
      if (img) img->color.a = a;
    };
  }
  return layer;
}

}  // namespace

engine::Prefab WinAllPopupTemplate() {
  return engine::Prefab("Popup_WinAll", []() -> engine::GameObject* {
    engine::ui::Image* card = nullptr;
    engine::GameObject* root = PopupRoot("Popup_WinAll", card, Vector2(960, 1500));
    auto* popup = root->AddComponent<Popup_WinAll>();
    popup->idPopup = PopupUI::Popup_WinAll;
    // Escape doesn't dismiss this popup, so the player leaves through its own buttons.
    popup->isCloseByEscape = false;
    engine::Ref<Popup_WinAll> self(popup);
    engine::Transform* c = card->transform();
    // As the newest child the layer would be drawn over the card. Index 1 places it above the
    // backdrop at 0 and moves the card to 2.
    popup->obj_EffectFirework = Fireworks(root->transform());
    // The fireworks go behind the card.
    popup->obj_EffectFirework->transform()->SetSiblingIndex(1);

    popup->txt_Title = Ribbon(c, 700, palette::title, "SEASON COMPLETE!");
    MakeLabel("Caption", c, "YOUR REWARD", 46, palette::ink, Vector2(0, 560), Vector2(800, 60));
    auto* amount = MakeRect("Reward", c, Vector2(0, 440), Vector2(700, 160));
    Coin(amount->transform(), Vector2(-220, 0), 120);
    popup->txt_Gold = MakeLabel("txt_Gold", amount->transform(), "+580$", 104, palette::ink, Vector2(70, 4),
                                Vector2(500, 150));

    auto* banner = MakePanel("obj_UnlockNewChallenges", c, Vector2(0, 270), Vector2(820, 110), palette::purple, "ui_pill");
    MakeLabel("Text", banner->transform(), "NEW CHALLENGES UNLOCKED!", 48, palette::white, Vector2(0, 2),
              Vector2(800, 100));
    popup->obj_UnlockNewChallenges = PanelObject(banner);
    // The banner and the trophy both start hidden, and the popup holds them so that it can show
    // what fits the result. The trophy spans y -170 to 230 and the card area -250 to 170, so
    // showing the trophy together with cards would overlap them.
    popup->obj_UnlockNewChallenges->SetActive(false);
    popup->obj_Trophy = Trophy(c, Vector2(0, 30));
    popup->obj_Trophy->SetActive(false);
    auto* cards = MakeRect("tran_Content", c, Vector2(0, -40), Vector2(900, 420));
    auto* grid = cards->AddComponent<engine::ui::GridLayoutGroup>();
    // Six columns of 136 with five gaps of 12 take 876 of the 900 available. Two rows with their
    // gap take 376 of 420, so twelve cards fit and a third row would run past the area.
    grid->cellSize = Vector2(136, 176);
    grid->spacing = Vector2(12, 24);
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 6;
    grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
    popup->tran_Content = cards->transform();
    popup->cardMinigameBase = UnlockCard();

    const Vector2 big(640, 170);
    // The caption is empty because this button carries two labels and a coin, which are placed on
    // its face below.
    auto* multi = MakeButton("Btn_MultiReward", c, "", Vector2(0, -440), big, palette::orange, [self] {
      if (self) self->Btn_MultiReward();
    });
    // Relies on MakeButton naming the visible child "Face". Parts attached there belong to the
    // face, so they follow it if it moves.
    engine::Transform* face = multi->transform()->Find("Face");
    MakeLabel("Caption", face, "CLAIM", 60, palette::white, Vector2(-150, 4), Vector2(260, 150));
    Coin(face, Vector2(10, 0), 66);
    popup->txt_MultiGold =
        MakeLabel("txt_MultiGold", face, "+1740$", 60, palette::white, Vector2(170, 4), Vector2(260, 150));
    // The badge hangs on the button itself and takes the same size as the button, so the corner it
    // is placed on stays right if that size changes.
    AdBadge(multi->transform(), big);
    auto* next = MakeButton("Btn_Next", c, "", Vector2(0, -630), Vector2(640, 130), palette::green, [self] {
      if (self) self->Btn_Next();
    });
    popup->txt_Continue = MakeLabel("txt_Continue", next->transform()->Find("Face"), "Move To Season 2", 52,
                                    palette::white, Vector2(0, 4), Vector2(620, 120));
    popup->obj_BtnNext = next->gameObject();
    // Switched off last, after every field is set, so the popup is complete before it is first
    // shown.
    root->SetActive(false);
    return root;
  });
}

engine::Prefab MinigamePopupTemplate() {
  return engine::Prefab("Popup_Minigame", []() -> engine::GameObject* {
    engine::ui::Image* card = nullptr;
    engine::GameObject* root = PopupRoot("Popup_Minigame", card, Vector2(980, 1640));
    auto* popup = root->AddComponent<Popup_Minigame>();
    popup->idPopup = PopupUI::Popup_Minigame;
    // This list can be left with Escape as well as with its close button, since nothing has to be
    // decided in it.
    popup->isCloseByEscape = true;
    engine::Ref<Popup_Minigame> self(popup);
    engine::Transform* c = card->transform();
    Ribbon(c, 760, palette::title, "CHALLENGES");
    MakeLabel("Caption", c, "Five levels of every game you won", 40, palette::ink, Vector2(0, 640), Vector2(900, 60),
              false);

    auto* view = MakeRect("Scroll View", c, Vector2(0, -30), Vector2(900, 1260));
    auto* viewImage = view->AddComponent<engine::ui::Image>();
    viewImage->color = Color(0.86f, 0.90f, 0.98f, 1);
    // The mask clips the rows to the view's rectangle. Without it, rows scrolled out would be
    // drawn over the title and the close button.
    view->AddComponent<engine::ui::Mask>();
    auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
    scroll->horizontal = false;
    engine::GameObject* content = engine::ui::CreateUIObject("Content", view->transform());
    // Anchored across the top edge with its pivot there too, the content is as wide as the view
    // and grows downwards, so the first row stays at the top as rows are added.
    RT(content)->SetAnchors(Vector2(0, 1), Vector2(1, 1));
    RT(content)->SetPivot(Vector2(0.5f, 1));
    RT(content)->SetSizeDelta(Vector2(0, 0));
    auto* column = content->AddComponent<engine::ui::VerticalLayoutGroup>();
    column->padding = engine::ui::RectOffset{20, 20, 20, 20};
    column->spacing = 20;
    column->childAlignment = engine::ui::TextAnchor::UpperCenter;
    // The height follows the rows. Three cards of 300 need 20 + 900 + 40 + 20 = 980 and fit the
    // view of 1260, while four need 1300 and leave 40 to scroll.
    content->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
        engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = RT(content);
    popup->scroll = scroll;
    popup->cardMinigameBase = ListCard();
    // The node sprites are looked up by name, which works because PopupRoot has already registered
    // them. The cards' nodes start black, and the popup holds all three for marking progress.
    popup->sprite_NodeBlack = engine::Sprites::Find(kNodeBlack);
    popup->sprite_NodeGreen = engine::Sprites::Find(kNodeGreen);
    popup->sprite_NodeRed = engine::Sprites::Find(kNodeRed);
    popup->colorCardLock = Color(0.42f, 0.42f, 0.48f, 1);

    MakeButton("Btn_Close", c, "CLOSE", Vector2(0, -740), Vector2(360, 110), palette::purple, [self] {
      if (self) self->Btn_Close();
    }, 48);
    root->SetActive(false);
    return root;
  });
}

}  // namespace shell
