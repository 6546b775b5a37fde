/*
 * Simulates an advert SDK: Present decides how an advert will end, puts up an overlay and queues
 * its display, and each frame start delivers due callbacks and advances the countdown. State is
 * kept in a Stage per world, with one static Stage for calls made outside any world. At most one
 * full-screen advert exists at a time. Callbacks may call back into AdStage, so the code copies or
 * moves handlers out and checks the state again after running them.
 */
#include "sdk/AdStage.h"

#include <cmath>
#include <deque>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sdk {
namespace {

using engine::Color;
using engine::Vector2;

// Above every canvas of the game, the banner below the full-screen advert.
constexpr int kOverlayOrder = 1000;
constexpr int kBannerOrder = 500;
constexpr float kBannerHeight = 150;

// Kept outside Stage, so the setting holds across worlds.
bool& PlayerClosesFlag() {
  static bool on = false;
  return on;
}

double RealNow() {
  engine::World* w = engine::World::current();
  return w ? w->time.realtimeSinceStartup : 0.0;
}

// Reads one kind's block; a wrong value is an error naming it.
bool ReadKind(const nlohmann::json& j, const char* name, AdKindConfig& k, std::string& error) {
  auto it = j.find(name);
  if (it == j.end()) return true;
  if (!it->is_object()) {
    error = std::string("\"") + name + "\" must be an object";
    return false;
  }
  struct Field {
    const char* key;
    double* value;
    bool chance;
  };
  const Field fields[] = {{"fill", &k.fill, true},          {"load_seconds", &k.loadSeconds, false},
                          {"show_seconds", &k.showSeconds, false}, {"watched", &k.watched, true},
                          {"click", &k.click, true},        {"revenue", &k.revenue, false}};
  for (const Field& f : fields) {
    auto v = it->find(f.key);
    if (v == it->end()) continue;
    // The type test comes first because get<double>() throws on a value of the wrong type, such as
    // text.
    const bool ok = v->is_number() && v->get<double>() >= 0 && (!f.chance || v->get<double>() <= 1);
    if (!ok) {
      error = std::string("\"") + name + "." + f.key + "\" must be " +
              (f.chance ? "a chance from 0 to 1" : "a number from 0 up");
      return false;
    }
    *f.value = v->get<double>();
  }
  return true;
}

// Without a file the defaults apply silently; one wrong value logs an error and gives up
// everything read so far, so a file is taken whole or not at all. Keys it does not know are
// ignored.
AdConfig ReadConfig() {
  AdConfig c;
  const auto path = engine::DataFolder::File(AdStage::kFileName);
  std::optional<std::string> text = engine::ReadFile(path);
  if (!text) return c;
  // With exceptions off, broken JSON comes back as a discarded value, which the check below
  // catches.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
  std::string error;
  AdConfig read;
  auto bad = [&](const std::string& why) {
    engine::Log::Error("Adverts: " + path.string() + ": " + why + "; the defaults hold");
    return AdConfig{};
  };
  if (j.is_discarded() || !j.is_object()) return bad("not a JSON object");
  if (auto it = j.find("init_seconds"); it != j.end()) {
    if (!it->is_number() || it->get<double>() < 0) return bad("\"init_seconds\" must be a number from 0 up");
    read.initSeconds = it->get<double>();
  }
  if (auto it = j.find("country_code"); it != j.end()) {
    if (!it->is_string()) return bad("\"country_code\" must be text");
    read.countryCode = it->get<std::string>();
  }
  if (auto it = j.find("network_name"); it != j.end()) {
    if (!it->is_string()) return bad("\"network_name\" must be text");
    read.networkName = it->get<std::string>();
  }
  // Stops at the first kind that fails, so error names that one.
  if (!ReadKind(j, "interstitial", read.interstitial, error) || !ReadKind(j, "rewarded", read.rewarded, error) ||
      !ReadKind(j, "banner", read.banner, error) || !ReadKind(j, "app_open", read.appOpen, error))
    return bad(error);
  return read;
}

// The cast is unchecked: go must have been made as a UI object.
engine::ui::RectTransform* RectOf(engine::GameObject* go) {
  return static_cast<engine::ui::RectTransform*>(go->transform());
}

// An element placed by its centre relative to an anchor of its parent.
engine::GameObject* Element(const char* name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
  engine::GameObject* go = engine::ui::CreateUIObject(name, parent);
  auto* rt = RectOf(go);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(Vector2(0.5f, 0.5f));
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return go;
}

engine::ui::Image* Fill(engine::GameObject* go, Color color, bool takesTaps) {
  auto* image = go->AddComponent<engine::ui::Image>();
  image->color = color;
  image->raycastTarget = takesTaps;
  return image;
}

// Labels take no taps, so text lying over a button does not block it.
engine::ui::Text* Label(engine::GameObject* go, const std::string& text, float size, Color color, bool bold = false) {
  auto* label = go->AddComponent<engine::ui::Text>();
  label->text = text;
  label->fontSize = size;
  label->alignment = engine::ui::TextAnchor::MiddleCenter;
  label->color = color;
  label->bold = bold;
  label->raycastTarget = false;
  return label;
}

const char* Headline(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return "REWARDED VIDEO";
    case AdKind::AppOpen: return "WELCOME BACK";
    default: return "ADVERT";
  }
}

Color Tone(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return Color(0.98f, 0.72f, 0.18f);
    case AdKind::AppOpen: return Color(0.32f, 0.78f, 0.52f);
    default: return Color(0.30f, 0.56f, 0.96f);
  }
}

// What a showing advert needs later: Finish destroys root, and UpdateLabel writes to countdown.
struct Overlay {
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::ui::Text> countdown;
};

// The full screen is itself a button, and the card and labels let taps through to it, so a tap
// nearly anywhere counts as a click. Only the close button catches its own.
Overlay BuildOverlay(AdKind kind) {
  Overlay o;
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("AdvertOverlay");
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = kOverlayOrder;
  // Keeps the advert up when the game changes scene underneath it.
  engine::DontDestroyOnLoad(canvasObject);
  engine::GameObject* screen = engine::ui::CreateUIObject("Screen", canvasObject->transform());
  RectOf(screen)->Stretch();
  Fill(screen, Color(0.07f, 0.08f, 0.13f), true);
  screen->AddComponent<engine::ui::Button>()->onClick.AddListener([] { AdStage::Click(); });
  engine::Transform* s = screen->transform();

  const Color tone = Tone(kind);
  Label(Element("Kind", s, Vector2(0.5f, 1), Vector2(0, -140), Vector2(900, 90)), Headline(kind), 56, tone, true);
  engine::GameObject* card = Element("Card", s, Vector2(0.5f, 0.5f), Vector2(0, 60), Vector2(900, 900));
  Fill(card, tone, false);
  Label(Element("Title", card->transform(), Vector2(0.5f, 0.5f), Vector2(0, 160), Vector2(860, 200)),
        "Your advert here", 84, Color(0.08f, 0.08f, 0.12f), true);
  Label(Element("Text", card->transform(), Vector2(0.5f, 0.5f), Vector2(0, -60), Vector2(820, 200)),
        "A stand-in advert: nothing is sold", 48, Color(0.12f, 0.12f, 0.18f));
  Label(Element("Hint", card->transform(), Vector2(0.5f, 0.5f), Vector2(0, -300), Vector2(820, 120)),
        "Tap to open it", 44, Color(0.12f, 0.12f, 0.18f));
  // Left blank here; Present fills it through UpdateLabel as soon as the advert is stored.
  o.countdown = Label(Element("Countdown", s, Vector2(0.5f, 0), Vector2(0, 260), Vector2(1000, 110)), "", 56,
                      Color(0.95f, 0.95f, 0.98f), true);

  // Added last so that it lies over the screen's own button.
  engine::GameObject* close = Element("Btn_Close", s, Vector2(1, 1), Vector2(-110, -120), Vector2(150, 150));
  Fill(close, Color(0.95f, 0.95f, 0.98f), true);
  Label(Element("Text", close->transform(), Vector2(0.5f, 0.5f), Vector2(0, 0), Vector2(150, 150)), "X", 80,
        Color(0.07f, 0.08f, 0.13f), true);
  close->AddComponent<engine::ui::Button>()->onClick.AddListener([] { AdStage::Close(); });
  o.root = canvasObject;
  return o;
}

engine::GameObject* BuildBanner(const std::string& unit) {
  engine::GameObject* canvasObject = engine::ui::CreateUIObject("AdvertBanner");
  canvasObject->AddComponent<engine::ui::Canvas>()->sortingOrder = kBannerOrder;
  engine::DontDestroyOnLoad(canvasObject);
  engine::GameObject* strip = engine::ui::CreateUIObject("Strip", canvasObject->transform());
  auto* rt = RectOf(strip);
  // Anchored to both bottom corners, so a width delta of 0 means the full width of the canvas.
  rt->SetAnchors(Vector2(0, 0), Vector2(1, 0));
  rt->SetPivot(Vector2(0.5f, 0));
  rt->SetSizeDelta(Vector2(0, kBannerHeight));
  rt->SetAnchoredPosition(Vector2(0, 0));
  // Takes taps although it has no button, so that they do not reach the game beneath.
  Fill(strip, Color(0, 0, 0), true);
  engine::GameObject* text = engine::ui::CreateUIObject("Text", strip->transform());
  RectOf(text)->Stretch();
  Label(text, "Advert banner (" + unit + ")", 40, Color(0.85f, 0.85f, 0.9f));
  return canvasObject;
}

// The stand-ins' state in one world.
class Stage : public engine::System {
 public:
  // A callback waiting for its time. The frame it was asked for is kept so that it cannot run
  // within that same frame.
  struct Delivery {
    double due;
    long long frame;
    std::function<void()> fn;
  };
  // How an advert ends: by itself when the countdown is over, by itself at closeAfter, or only
  // through Close.
  enum class Plan { Watch, CloseEarly, Player };
  // The advert on the screen, from Present until Finish. started and displayFrame mean nothing
  // until displayed is set.
  struct Showing {
    AdShow show;
    double seconds = 0;
    Plan plan = Plan::Watch;
    double closeAfter = 0;  // CloseEarly: seconds after it showed
    bool click = false;
    bool displayed = false;
    double started = 0;
    long long displayFrame = 0;
    bool over = false;  // the countdown has ended
    bool clicked = false;
    // Tells this advert from a later one after a handler has run, when showing may already hold a
    // different advert.
    int id = 0;
    Overlay overlay;
  };
  int lastId = 0;

  std::optional<AdConfig> config;
  std::deque<AdOutcome> script;
  std::vector<Delivery> deliveries;
  std::optional<Showing> showing;
  engine::Ref<engine::GameObject> banner;
  std::string bannerUnit;
  bool bannerVisible = false;
  // A fixed seed makes the rolls repeat from one run to the next.
  std::mt19937 random{20260101};

  long long Frame() const {
    engine::World* w = engine::World::current();
    return w ? w->time.frameCount : 0;
  }

  // Due callbacks are moved out before the first one runs, because a callback may call After and
  // grow the list being walked. They run in the order they were asked for, not by due time. One
  // asked for with no delay in frame 10 runs at the start of frame 11.
  void OnFrameStart() override {
    const double now = RealNow();
    const long long frame = Frame();
    std::vector<Delivery> due;
    for (auto it = deliveries.begin(); it != deliveries.end();) {
      if (it->due <= now + 1e-9 && it->frame < frame) {
        due.push_back(std::move(*it));
        it = deliveries.erase(it);
      } else {
        ++it;
      }
    }
    for (Delivery& d : due) engine::CallSafely("an advert SDK callback", d.fn);
    Tick(now, frame);
  }

  // Pays the reward when the countdown ends, not when the advert closes, then closes it if its
  // plan says so. Under the Player plan it stays up after the countdown until Close.
  void Tick(double now, long long frame) {
    if (!showing || !showing->displayed) return;
    Showing& s = *showing;
    const int id = s.id;
    const double elapsed = now - s.started;
    if (!s.over && elapsed + 1e-9 >= s.seconds) {
      s.over = true;
      // Copied because the handler may call Close, which destroys the Showing that holds it.
      auto reward = s.show.kind == AdKind::Rewarded ? s.show.onReward : nullptr;
      if (reward) engine::CallSafely("an advert SDK callback", reward);
      // s dangles once the advert is gone, so nothing may touch it before this check. The id also
      // catches a handler that closed this advert and presented another.
      if (!showing || showing->id != id) return;  // closed by the handler
    }
    UpdateLabel();
    // An early close waits for a frame after the one it was displayed in, so even with closeAfter
    // at 0 the advert is up for a frame.
    if ((s.plan == Plan::Watch && s.over) ||
        (s.plan == Plan::CloseEarly && frame > s.displayFrame && elapsed + 1e-9 >= s.closeAfter))
      Finish();
  }

  void UpdateLabel() {
    if (!showing) return;
    Showing& s = *showing;
    engine::ui::Text* label = s.overlay.countdown;
    if (!label) return;
    // Rounds up, so 4.8 seconds left reads 5 and 0 appears only at the end. Taking off 1e-9 keeps
    // a rounding error just above 4 from reading as 5.
    const int left = s.displayed ? static_cast<int>(std::ceil(std::max(0.0, s.seconds - (RealNow() - s.started)) - 1e-9))
                                 : static_cast<int>(std::ceil(s.seconds));
    if (s.show.kind == AdKind::Rewarded)
      label->text = s.over ? "Reward earned: close the video" : "Reward in " + std::to_string(left) + " s";
    else
      label->text = s.over ? "Advert over: close it" : "Advert ends in " + std::to_string(left) + " s";
  }

  // Clears showing before onClosed runs, so the handler sees no advert on the screen and may
  // present the next one at once.
  void Finish() {
    if (!showing) return;
    Showing s = std::move(*showing);
    showing.reset();
    if (engine::GameObject* root = s.overlay.root) engine::Destroy(root);
    if (s.show.onClosed) engine::CallSafely("an advert SDK callback", s.show.onClosed);
  }
};

Stage* StageOf() {
  engine::World* w = engine::World::current();
  return w ? &w->GetSystem<Stage>() : nullptr;
}

// Outside any world (a unit test of a piece alone) the stand-ins still answer.
Stage& StageOrOutside() {
  if (Stage* s = StageOf()) return *s;
  // No frame start drives this one: an advert presented here is displayed at once and stays until
  // Close.
  static Stage outside;
  return outside;
}

}  // namespace

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return "interstitial";
    case AdKind::Rewarded: return "rewarded";
    case AdKind::Banner: return "banner";
    case AdKind::AppOpen: return "app_open";
  }
  // Reached only by a value outside the enum.
  return "?";
}

AdKindConfig& AdConfig::of(AdKind kind) {
  switch (kind) {
    case AdKind::Interstitial: return interstitial;
    case AdKind::Rewarded: return rewarded;
    case AdKind::Banner: return banner;
    case AdKind::AppOpen: return appOpen;
  }
  return interstitial;
}

// The file is read on the first call for each Stage and then kept, so later edits to it go
// unnoticed. Callers get a reference and can change the settings in place.
AdConfig& AdStage::Config() {
  Stage& s = StageOrOutside();
  if (!s.config) s.config = ReadConfig();
  return *s.config;
}

// Outcomes queue up, and each Present that is not refused takes one from the front.
void AdStage::Script(AdOutcome outcome) { StageOrOutside().script.push_back(outcome); }

int AdStage::ScriptedLeft() { return static_cast<int>(StageOrOutside().script.size()); }

void AdStage::SetPlayerCloses(bool on) { PlayerClosesFlag() = on; }

bool AdStage::PlayerCloses() { return PlayerClosesFlag(); }

// Picks the ending in order of priority: a scripted outcome, then the player's own closing, then a
// roll of the watched chance. A failure is reported through After, so inside a world onFailed
// arrives in a later frame and not during this call.
void AdStage::Present(AdShow show) {
  Stage& s = StageOrOutside();
  // An advert still waiting to be displayed also counts. The refusal comes before the script is
  // read, so no scripted outcome is used up.
  if (s.showing) {
    auto failed = std::move(show.onFailed);
    After(0, [failed] {
      if (failed) failed("another advert is on the screen");
    });
    return;
  }
  const AdKindConfig& k = Config().of(show.kind);
  Stage::Showing next;
  next.seconds = k.showSeconds;
  if (!s.script.empty()) {
    const AdOutcome o = s.script.front();
    s.script.pop_front();
    if (o == AdOutcome::Fails) {
      auto failed = std::move(show.onFailed);
      After(0, [failed] {
        if (failed) failed("the advert failed to show");
      });
      return;
    }
    // A scripted early close keeps closeAfter at 0 and so ends on the first frame after display.
    next.plan = o == AdOutcome::Watched ? Stage::Plan::Watch : Stage::Plan::CloseEarly;
  } else if (PlayerCloses()) {
    next.plan = Stage::Plan::Player;
  } else if (Roll(k.watched)) {
    next.plan = Stage::Plan::Watch;
  } else {
    next.plan = Stage::Plan::CloseEarly;
    // Half of the showing time: a 30 second advert closes at 15, before its reward is due.
    next.closeAfter = k.showSeconds / 2;
  }
  // Real taps decide when the player closes adverts, so no click is simulated then.
  next.click = !PlayerCloses() && Roll(k.click);
  next.show = std::move(show);
  next.id = ++s.lastId;
  if (engine::World::current()) next.overlay = BuildOverlay(next.show.kind);
  s.showing = std::move(next);
  s.UpdateLabel();
  // The advert already blocks others, but its clock starts only when this runs. Close and Click do
  // nothing before that.
  After(0, [id = s.showing->id] {
    Stage& st = StageOrOutside();
    if (!st.showing || st.showing->id != id || st.showing->displayed) return;
    st.showing->displayed = true;
    st.showing->started = RealNow();
    st.showing->displayFrame = st.Frame();
    auto shown = st.showing->show.onDisplayed;
    if (shown) engine::CallSafely("an advert SDK callback", shown);
    // The display handler may have closed the advert, so showing is tested again before the
    // simulated click.
    if (st.showing && st.showing->click) Click();
  });
}

bool AdStage::IsShowing() { return StageOrOutside().showing.has_value(); }

// Closing before the countdown ends forfeits the reward, since only Tick pays it.
void AdStage::Close() {
  Stage& s = StageOrOutside();
  if (!s.showing || !s.showing->displayed) return;
  s.Finish();
}

void AdStage::Click() {
  Stage& s = StageOrOutside();
  if (!s.showing || !s.showing->displayed || s.showing->clicked) return;
  // Set before the handler runs, so an advert reports one click at most, even if the handler calls
  // Click again.
  s.showing->clicked = true;
  auto clicked = s.showing->show.onClicked;
  if (clicked) engine::CallSafely("an advert SDK callback", clicked);
}

void AdStage::SetBanner(const std::string& unit, bool visible) {
  Stage& s = StageOrOutside();
  // Hiding a hidden banner changes nothing, whatever the unit; showing a different unit rebuilds
  // it. Repeated calls leave no trace event.
  if (s.bannerVisible == visible && (!visible || s.bannerUnit == unit)) return;
  if (engine::GameObject* old = s.banner) engine::Destroy(old);
  s.banner.reset();
  s.bannerVisible = visible;
  s.bannerUnit = unit;
  // Outside a world the flag and the unit are still recorded, only nothing is drawn.
  if (visible && engine::World::current()) s.banner = BuildBanner(unit);
  engine::Trace::Emit("banner", {{"unit", unit}, {"visible", visible}});
}

bool AdStage::BannerVisible() { return StageOrOutside().bannerVisible; }

// Queues fn for the first frame start after this frame at which the delay has passed. Without a
// world it runs before After returns, whatever the delay, so callers must have their state ready
// first.
void AdStage::After(double seconds, std::function<void()> fn) {
  Stage* s = StageOf();
  if (!s) {
    // Nothing drives time: the answer comes at once.
    engine::CallSafely("an advert SDK callback", fn);
    return;
  }
  s->deliveries.push_back({RealNow() + seconds, s->Frame(), std::move(fn)});
}

double AdStage::Chance() { return std::uniform_real_distribution<double>(0.0, 1.0)(StageOrOutside().random); }

// Certain and impossible chances draw no number, so they leave the random sequence where it was.
// With 0.25, a draw of 0.1 succeeds and 0.6 fails.
bool AdStage::Roll(double chance) {
  if (chance >= 1) return true;
  if (chance <= 0) return false;
  return Chance() < chance;
}

}  // namespace sdk
