/*
 * Builds the win or lose, revive and rating popups in code. Each template wraps a function that
 * starts from PopupRoot, adds the popup's component, creates the widgets, stores those the
 * component will change in its fields, and ties the buttons to its methods. PopupRoot registers
 * the sprites first, so later lookups by name find them. GameRootData then joins these templates
 * with the season, settings and skin popups into the data for the game's root.
 */
#include "meta/scenes/EndOfPlayPopups.h"

#include <algorithm>
#include <string>

#include "core/root/GameManager.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "core/sound/SoundObject.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TweenComponent.h"
#include "meta/Card_Star.h"
#include "meta/Popup_EndGame.h"
#include "meta/Popup_Rate.h"
#include "meta/Popup_Revive.h"
#include "meta/scenes/SeasonPopups.h"
#include "meta/scenes/SettingsPopup.h"
#include "meta/scenes/SkinPopups.h"

namespace shell {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

const Color kDim(0.08f, 0.06f, 0.18f, 0.62f);
const Color kNodeOff(0.30f, 0.30f, 0.38f);
const Color kStarOff(0.50f, 0.50f, 0.58f);
const Color kCoinMark(0.55f, 0.33f, 0.0f);


// The popup's root: full screen, a dim that takes the taps meant for what lies below, and
// the card in the middle.
engine::GameObject* PopupRoot(const std::string& name, engine::ui::Image*& card, Vector2 cardPos, Vector2 cardSize) {
  // Both calls come before any widget is made, because images refer to these sprites by name. They
  // run again for each popup built.
  RegisterShellSprites();
  RegisterNodeSprites();
  engine::GameObject* root = MakeLayer(name, nullptr);
  auto* dim = MakeBackdrop(root->transform(), kDim);
  dim->raycastTarget = true;
  // The card goes back through the reference parameter: callers pass in a null pointer and hang
  // their widgets on the result.
  card = MakePanel("Panel", root->transform(), cardPos, cardSize, palette::panel);
  // The card pops in as the popup opens.
  auto* pop = PanelObject(card)->AddComponent<engine::TweenScale>();
  // OutBack runs a little past full size and then settles. Ignoring the time scale lets the card
  // open even while play is paused.
  pop->from = Vector3(0.6f, 0.6f, 1);
  pop->to = Vector3(1, 1, 1);
  pop->duration = 0.3f;
  pop->ease = engine::Ease::OutBack;
  pop->ignoreTimeScale = true;
  pop->playOnEnable = true;
  return root;
}

// The text colour is worked out from the ribbon's colour, so a new colour needs no matching text
// colour. The object is returned so that a caller can show or hide the whole ribbon.
engine::GameObject* Ribbon(const std::string& name, engine::Transform* card, float y, Color color,
                           const std::string& text) {
  auto* ribbon = MakePanel(name, card, Vector2(0, y), Vector2(720, 150), color, "ui_pill");
  MakeLabel("Text", ribbon->transform(), text, 76, LegibleOn(color), Vector2(0, 4), Vector2(700, 140));
  return PanelObject(ribbon);
}

// A badge saying the button plays an advert.
void AdBadge(engine::Transform* button, Vector2 size) {
  // Places the badge near the button's top right corner: a 620 x 170 button puts its centre at
  // (280, 65). The size passed in must be the button's own.
  auto* badge = MakeRect("AdsBadge", button, Vector2(size.x / 2 - 30, size.y / 2 - 20), Vector2(96, 64));
  auto* image = badge->AddComponent<engine::ui::Image>();
  image->SetSprite("ui_badge_ads");
  image->color = palette::orange;
  // The badge must not catch taps, or that corner of the button would stop working.
  image->raycastTarget = false;
}

engine::ui::Image* Coin(engine::Transform* parent, Vector2 pos, float size) {
  auto* coin = MakeRect("Coin", parent, pos, Vector2(size, size));
  auto* image = coin->AddComponent<engine::ui::Image>();
  image->SetSprite("ui_circle");
  image->color = palette::yellow;
  image->raycastTarget = false;
  // The mark grows with the coin: a size of 110 gives lettering of about 68.
  MakeLabel("Mark", coin->transform(), "$", size * 0.62f, kCoinMark, Vector2(0, 2), Vector2(size, size));
  return image;
}

// Without a GameManager, or with fewer than five games, the row still has five nodes, so the
// spacing is never divided by zero.
int NodeCount() {
  GameManager* root = GameManager::ins;
  const int days = root ? static_cast<int>(root->listMiniGame.size()) : 0;
  return std::max(days, 5);
}

}  // namespace

void RegisterNodeSprites() {
  // One registration serves all popups; the flag makes the later calls from PopupRoot return at
  // once.
  static bool done = false;
  if (done) return;
  done = true;
  auto node = [](const char* name, Color c, const char* icon) {
    engine::Sprite s;
    s.name = name;
    s.shape = engine::ui::UiShape::Circle;
    s.color = c;
    s.icon = icon;
    s.iconColor = palette::white;
    engine::Sprites::Register(s);
  };
  node(kNodeBlack, kNodeOff, "");
  node(kNodeGreen, palette::green, "");
  node(kNodeRed, palette::pink, "");
  // The revive button's face carries its green itself, so that the face's tint can say
  // whether a video is ready (white: as drawn, grey: dimmed).
  engine::Sprite green;
  green.name = "ui_button_revive";
  green.shape = engine::ui::UiShape::RoundedRect;
  green.cornerRadius = 40;
  green.color = palette::green;
  engine::Sprites::Register(green);
}

engine::Prefab EndGamePopupTemplate() {
  return engine::Prefab("Popup_EndGame", []() -> engine::GameObject* {
    engine::ui::Image* card = nullptr;
    engine::GameObject* root = PopupRoot("Popup_EndGame", card, Vector2(0, 20), Vector2(940, 1320));
    auto* popup = root->AddComponent<Popup_EndGame>();
    popup->idPopup = PopupUI::Popup_EndGame;
    engine::Transform* c = card->transform();
    // The button handlers keep this reference instead of the bare pointer and test it on each tap,
    // so a tap after the popup is gone does nothing.
    engine::Ref<Popup_EndGame> self(popup);

    // Both ribbons lie in the same spot, so only one of them may be shown at a time.
    popup->obj_TitleWin = Ribbon("obj_TitleWin", c, 640, palette::green, "YOU WIN!");
    popup->obj_TitleFail = Ribbon("obj_TitleFail", c, 640, palette::pink, "YOU LOSE");
    popup->txt_Top = MakeLabel("txt_Top", c, "", 40, palette::ink, Vector2(0, 540), Vector2(800, 50));
    popup->txt_Day = MakeLabel("txt_Day", c, "DAY 1", 62, palette::ink, Vector2(0, 470), Vector2(860, 80));

    // One node per day, joined by a track.
    const int nodes = NodeCount();
    // Nodes stand 96 apart until the row would grow too wide. Seven keep 96 and span 6 * 96 = 576;
    // ten shrink to 82 and span 738. The span counts the gaps, one fewer than the nodes.
    const float spacing = std::min(96.0f, 820.0f / static_cast<float>(nodes));
    const float width = spacing * static_cast<float>(nodes - 1);
    auto* row = MakeRect("Nodes", c, Vector2(0, 350), Vector2(width + 80, 90));
    auto* track = MakePanel("Track", row->transform(), Vector2(0, 0), Vector2(width, 18), kNodeOff, "ui_bar");
    track->raycastTarget = false;
    for (int j = 0; j < nodes; ++j) {
      // Centred on the row: with seven nodes the first is at -288 and the last at 288, the two
      // ends of the track.
      auto* node = MakeRect("Node" + std::to_string(j + 1), row->transform(),
                            Vector2(-width / 2 + spacing * static_cast<float>(j), 0), Vector2(70, 70));
      auto* image = node->AddComponent<engine::ui::Image>();
      image->SetSprite(kNodeBlack);
      image->raycastTarget = false;
      MakeLabel("Number", node->transform(), std::to_string(j + 1), 34, palette::white, Vector2(0, 2), Vector2(70, 70));
      // Pushed in day order, so entry 0 is day 1.
      popup->listNodeProccess.push_back(image);
    }
    // The three looks a node can take are looked up once here, ready for the popup to swap as days
    // are won or lost.
    popup->sprite_NodeBlack = engine::Sprites::Find(kNodeBlack);
    popup->sprite_NodeGreen = engine::Sprites::Find(kNodeGreen);
    popup->sprite_NodeRed = engine::Sprites::Find(kNodeRed);

    // The reward: a box for season play and one for challenge play, the amount over both.
    auto* season = MakePanel("obj_BoxReward_ModeSeason", c, Vector2(0, 120), Vector2(640, 260), palette::sky);
    MakeLabel("Caption", season->transform(), "REWARD", 46, palette::ink, Vector2(0, 82), Vector2(600, 60));
    popup->obj_BoxReward_ModeSeason = PanelObject(season);
    auto* challenge =
        MakePanel("obj_BoxReward_ModePopupMinigame", c, Vector2(0, 120), Vector2(640, 260), palette::purple);
    MakeLabel("Caption", challenge->transform(), "CHALLENGE REWARD", 46, palette::white, Vector2(0, 82),
              Vector2(600, 60));
    popup->obj_BoxReward_ModePopupMinigame = PanelObject(challenge);
    // A child of the card and not of either box, so it stays visible whichever box is hidden. It
    // is made after them so that it is drawn on top.
    auto* amount = MakeRect("Reward", c, Vector2(0, 90), Vector2(600, 150));
    Coin(amount->transform(), Vector2(-170, 0), 110);
    popup->txt_GoldReward =
        MakeLabel("txt_GoldReward", amount->transform(), "+200$", 96, palette::ink, Vector2(60, 4), Vector2(420, 140));

    // After a win: the reward five times over for a video, and a plain continue a moment later.
    auto* win = MakeLayer("obj_BtnWin", c);
    popup->obj_BtnWin = win;
    const Vector2 big(620, 170);
    auto* multi = MakeButton("Btn_MultiReward", win->transform(), "", Vector2(0, -160), big, palette::orange, [self] {
      if (self) self->Btn_MultiReward();
    });
    // The caption hangs on the button's Face child, and so do the coin and the amount. The lookup
    // depends on MakeButton using that name, so renaming it there breaks the buttons here.
    MakeLabel("Caption", multi->transform()->Find("Face"), "CLAIM", 64, palette::white, Vector2(-120, 4),
              Vector2(300, 150));
    Coin(multi->transform()->Find("Face"), Vector2(60, 0), 70);
    popup->txt_MultiGoldReward = MakeLabel("txt_MultiGoldReward", multi->transform()->Find("Face"), "1000", 64,
                                           palette::white, Vector2(190, 4), Vector2(200, 150));
    AdBadge(multi->transform(), big);
    auto* next = MakeButton("Btn_Next", win->transform(), "CONTINUE", Vector2(0, -360), Vector2(480, 130),
                            palette::green, [self] {
                              if (self) self->Btn_Next();
                            }, 56);
    // Kept in its own field, besides the layer, so that it can appear later than the video button.
    popup->obj_BtnTouchToContinue = next->gameObject();

    // After a loss: the next day for a video, and a retry a moment later.
    auto* fail = MakeLayer("obj_BtnFail", c);
    popup->obj_BtnFail = fail;
    auto* skip = MakeButton("Btn_ContinueNextDay", fail->transform(), "", Vector2(0, -160), big, palette::blue, [self] {
      if (self) self->Btn_ContinueNextDay();
    });
    popup->txt_NextDay =
        MakeLabel("txt_NextDay", skip->transform()->Find("Face"), "NEXT DAY", 64, palette::white, Vector2(0, 4), big);
    AdBadge(skip->transform(), big);
    auto* retry = MakeButton("Btn_Restart", fail->transform(), "RETRY", Vector2(0, -360), Vector2(480, 130),
                             palette::green, [self] {
                               if (self) self->Btn_Restart();
                             }, 56);
    popup->obj_BtnRetry = retry->gameObject();

    // Home, whatever the outcome.
    auto* home = MakeButton("Btn_Home", c, "HOME", Vector2(0, -560), Vector2(300, 110), palette::purple, [self] {
      if (self) self->Btn_Home();
    }, 48);
    (void)home;
    // Left inactive, so that the card's opening tween, which plays on enable, starts when the
    // popup is shown and not when it is built.
    root->SetActive(false);
    return root;
  });
}

engine::Prefab RevivePopupTemplate() {
  return engine::Prefab("Popup_Revive", []() -> engine::GameObject* {
    engine::ui::Image* card = nullptr;
    engine::GameObject* root = PopupRoot("Popup_Revive", card, Vector2(0, 40), Vector2(880, 1060));
    auto* popup = root->AddComponent<Popup_Revive>();
    popup->idPopup = PopupUI::Popup_Revive;
    engine::Transform* c = card->transform();
    engine::Ref<Popup_Revive> self(popup);

    Ribbon("Title", c, 510, palette::title, "SECOND CHANCE!");
    MakeLabel("Ask", c, "Keep playing?", 54, palette::ink, Vector2(0, 380), Vector2(800, 70));

    // The countdown: a ring that beats once a second, on real time.
    auto* ring = MakeRect("Countdown", c, Vector2(0, 140), Vector2(330, 330));
    auto* ringImage = ring->AddComponent<engine::ui::Image>();
    ringImage->SetSprite("ui_circle");
    ringImage->color = palette::pink;
    ringImage->raycastTarget = false;
    // The white disc leaves a pink rim 30 wide around it. Disc and number are children of the
    // ring, so they swell with each beat.
    auto* inner = MakeRect("Inner", ring->transform(), Vector2(0, 0), Vector2(270, 270));
    auto* innerImage = inner->AddComponent<engine::ui::Image>();
    innerImage->SetSprite("ui_circle");
    innerImage->color = palette::white;
    innerImage->raycastTarget = false;
    popup->txt_Time = MakeLabel("txt_Time", inner->transform(), "3", 180, palette::title, Vector2(0, 6), Vector2(300, 260));
    auto* beat = ring->AddComponent<engine::TweenScale>();
    // Each beat starts enlarged by 18 percent and eases back to normal size, so the jump falls on
    // the change of the number.
    beat->from = Vector3(1.18f, 1.18f, 1);
    beat->to = Vector3(1, 1, 1);
    beat->duration = 1;
    beat->ease = engine::Ease::OutQuad;
    // A loop count of -1 repeats without end, so the tween itself never finishes the countdown.
    // Each completed loop calls CountTime, which makes the tween the popup's clock: changing its
    // duration changes how fast the number falls.
    beat->loops = -1;
    beat->ignoreTimeScale = true;
    beat->onLoopComplete.AddListener([self] {
      if (self) self->CountTime();
    });
    popup->twn_Countdown = beat;

    auto* tick = engine::GameObject::Create("soundCountdown", root->transform());
    auto* source = tick->AddComponent<engine::AudioSource>();
    // Silent until the popup asks for a tick; otherwise the first one would sound as soon as the
    // object wakes.
    source->playOnAwake = false;
    auto* sound = tick->AddComponent<SoundObject>();
    Data_Sound record;
    record.clip = engine::AudioClip::Load("countdown_tick");
    record.volume = 0.8f;
    // The list holds this one record, so the tick is the same sound each time.
    sound->listDataSound = {record};
    popup->soundCountdown = sound;

    const Vector2 big(620, 180);
    auto* revive = MakeButton("Btn_ReviveByAds", c, "", Vector2(0, -170), big, palette::green, [self] {
      if (self) self->Btn_ReviveByAds();
    });
    engine::Transform* face = revive->transform()->Find("Face");
    MakeLabel("Caption", face, "REVIVE", 70, palette::white, Vector2(-90, 4), Vector2(340, 160));
    auto* price = MakePanel("Price", face, Vector2(180, 0), Vector2(190, 90), Color(1, 1, 1, 0.9f), "ui_pill");
    Coin(price->transform(), Vector2(-52, 0), 56);
    popup->txt_Money = MakeLabel("txt_Money", price->transform(), "200", 44, palette::ink, Vector2(30, 2),
                                 Vector2(120, 80));
    AdBadge(revive->transform(), big);
    // The popup gets the face's image, not the whole button, so that it can tint the face by
    // itself.
    popup->image_ButtonFree = face->GetComponent<engine::ui::Image>();
    popup->image_ButtonFree->SetSprite("ui_button_revive");
    // MakeButton has already coloured the face green. The sprite now brings its own green, so the
    // tint is set back to the ready colour; otherwise the two would mix.
    popup->image_ButtonFree->color = Popup_Revive::kReady;
    // The face alone is tinted grey while no video is ready: a neutral lip suits both looks.
    if (engine::Transform* lip = revive->transform()->Find("Lip"))
      lip->gameObject()->GetComponent<engine::ui::Image>()->color = Color(0.28f, 0.30f, 0.34f);

    auto* lose = MakeButton("Btn_LoseIt", c, "NO, THANKS", Vector2(0, -390), Vector2(420, 110),
                            Color(0.55f, 0.55f, 0.62f), [self] {
                              if (self) self->Btn_LoseIt();
                            }, 46);
    // Held as an object so that the popup can choose when the refusal is offered.
    popup->obj_LoseIt = lose->gameObject();
    root->SetActive(false);
    return root;
  });
}

engine::Prefab RatePopupTemplate() {
  return engine::Prefab("Popup_Rate", []() -> engine::GameObject* {
    engine::ui::Image* card = nullptr;
    engine::GameObject* root = PopupRoot("Popup_Rate", card, Vector2(0, 40), Vector2(900, 900));
    auto* popup = root->AddComponent<Popup_Rate>();
    popup->idPopup = PopupUI::Popup_Rate;
    // Of the three popups built here, this one alone lets the back key close it.
    popup->isCloseByEscape = true;
    engine::Transform* c = card->transform();
    engine::Ref<Popup_Rate> self(popup);

    Ribbon("Title", c, 430, palette::title, "RATE US");
    MakeLabel("Ask", c, "Enjoying the games?\nTap a star to rate!", 52, palette::ink, Vector2(0, 240),
              Vector2(820, 160));
    // Five stars 160 apart, at x -320, -160, 0, 160 and 320.
    for (int i = 0; i < 5; ++i) {
      // No handler is given yet, because the tap has to pass on the star's Card_Star, which is
      // only added to the button afterwards. The listener follows below.
      auto* star = MakeButton("Star" + std::to_string(i + 1), c, "", Vector2(-320 + 160.0f * i, 30), Vector2(140, 140),
                              kStarOff, nullptr);
      auto* card_ = star->gameObject()->AddComponent<Card_Star>();
      MakeLabel("Off", star->transform()->Find("Face"), "*", 120, palette::white, Vector2(0, -18), Vector2(140, 140));
      // The lit look covers the whole grey face, so showing or hiding this one panel is enough to
      // switch the star.
      auto* on = MakePanel("obj_StarOn", star->transform(), Vector2(0, 0), Vector2(140, 140), palette::yellow,
                           "ui_button");
      MakeLabel("On", on->transform(), "*", 120, kCoinMark, Vector2(0, -18), Vector2(140, 140));
      // The lit panel lies over the button, so it must let taps through; a lit star could not be
      // tapped again otherwise.
      on->raycastTarget = false;
      card_->obj_StarOn = PanelObject(on);
      PanelObject(on)->SetActive(false);
      // Made anew in each pass and copied into the listener, so each button reports its own star.
      engine::Ref<Card_Star> ref(card_);
      star->onClick.AddListener([self, ref] {
        if (self && ref) self->BtnStar(ref.get());
      });
      // Pushed from left to right, so entry 0 is the first star and entry 4 the fifth.
      popup->listStar.push_back(card_);
    }
    // Shared by both RATE buttons below, which lie in the same place and differ only in colour.
    // The grey one is live too, so a tap on it also arrives in BtnOk, and telling the two cases
    // apart is up to that method.
    auto ok = [self] {
      if (self) self->BtnOk();
    };
    auto* on = MakeButton("BtnSureOn", c, "RATE", Vector2(0, -190), Vector2(520, 160), palette::green, ok, 66);
    auto* off = MakeButton("BtnSureOff", c, "RATE", Vector2(0, -190), Vector2(520, 160), kStarOff,
                           ok, 66);
    popup->obj_BtnSureOn = on->gameObject();
    popup->obj_BtnSureOff = off->gameObject();
    MakeButton("BtnClose", c, "LATER", Vector2(0, -360), Vector2(320, 100), palette::purple, [self] {
      if (self) self->BtnClose();
    }, 44);
    root->SetActive(false);
    return root;
  });
}

RootObjectData GameRootData() {
  // Starts from the shell's own data and then sets eight popups. The order matters: these
  // assignments replace whatever the shell put in those fields, while its other fields stay as
  // they were.
  RootObjectData d = ShellRootData();
  d.popup_Rate = RatePopupTemplate();
  d.popup_EndGame = EndGamePopupTemplate();
  d.popup_Revive = RevivePopupTemplate();
  d.popup_Settings = SettingsPopupTemplate();
  d.popup_WinAll = WinAllPopupTemplate();
  d.popup_Minigame = MinigamePopupTemplate();
  d.popup_Skin = SkinPopupTemplate();
  d.popup_Offer = OfferPopupTemplate();
  return d;
}

}  // namespace shell
