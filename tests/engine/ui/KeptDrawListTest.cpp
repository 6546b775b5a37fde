// The interface keeps its draw list between frames and draws again only what changed: every
// kind of change must show in the very next frame's list exactly as a fresh walk draws it,
// and a still frame must give the same list.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// Every field of the list, floats to the last bit.
}  // namespace

namespace engine::ui {
// GoogleTest finds PrintTo by argument-dependent lookup, so it must stand in engine::ui, the
// namespace that holds UiSystem. In the unnamed namespace below it would not be found, and a
// failed comparison of build kinds would not name them.
void PrintTo(UiSystem::BuildKind k, std::ostream* os) {
  *os << (k == UiSystem::BuildKind::Walked ? "Walked" : k == UiSystem::BuildKind::Kept ? "Kept" : "Patched");
}
}  // namespace engine::ui

namespace {

// Flattens a list into text, one line per command and then one per run, so two lists compare with
// == and a failure prints both. The tests see only what is written here: a new field of
// UiDrawCommand or UiTextRun must be added too, or a stale value in it goes unnoticed.
std::string Describe(const UiDrawList& l) {
  std::string out;
  char buf[160];
  auto f = [&](float v) {
    // %a writes the float in hexadecimal without rounding, and widening to double is exact. The
    // alpha 1 - 1e-7f used below would print as 1.000000 with %f and look unchanged.
    std::snprintf(buf, sizeof buf, "%a ", static_cast<double>(v));
    out += buf;
  };
  // The comma operator runs these strictly left to right, so the numbers come out in a fixed
  // order.
  auto rect = [&](const UiRect& r) { f(r.x), f(r.y), f(r.w), f(r.h); };
  auto color = [&](const UiColor& c) { f(c.r), f(c.g), f(c.b), f(c.a); };
  out += std::to_string(l.screenWidth) + "x" + std::to_string(l.screenHeight) + "\n";
  // Commands are written in list order, so two elements that swap places in the drawing differ
  // even when neither has changed itself.
  for (const UiDrawCommand& c : l.commands) {
    out += c.kind == UiDrawCommand::Kind::Text ? "text " : "shape ";
    rect(c.rect);
    out += c.rotated ? "rot " : "";
    for (const UiPoint& q : c.quad) f(q.x), f(q.y);
    f(c.rotationDeg);
    // The comma puts both the word and the rectangle under the if. The clip rectangle of an
    // unclipped command is left out, so leftover values there do not count as a difference.
    if (c.hasClip) out += "clip ", rect(c.clip);
    out += std::to_string(static_cast<int>(c.shape)) + " ";
    color(c.color);
    f(c.cornerRadius);
    out += std::to_string(static_cast<int>(c.fillMethod)) + std::to_string(static_cast<int>(c.fillOrigin)) +
           (c.fillClockwise ? "cw " : "ccw ");
    f(c.fillAmount);
    // A text command names its runs by first index and count. When an earlier text gains or loses
    // a run, the first index of later texts shifts too.
    out += std::to_string(c.firstRun) + "+" + std::to_string(c.runCount) + " " +
           std::to_string(static_cast<int>(c.alignment)) + (c.wrap ? "w " : "nw ");
    f(c.lineSpacing);
    out += "\n";
  }
  for (const UiTextRun& r : l.runs) {
    out += "run '" + r.text + "' ";
    color(r.color);
    out += r.bold ? "b " : "";
    f(r.sizePx);
    out += "\n";
  }
  return out;
}

// A list drawn afresh from the whole tree, for comparison.
std::string Fresh() {
  // Without this mark the build could hand back the kept list, and the comparison would be of the
  // list with itself. The expectation below checks that a walk really took place.
  MarkInterfaceChanged();
  std::string s = Describe(BuildDrawList());
  EXPECT_EQ(UiSystem::Find()->lastBuild(), UiSystem::BuildKind::Walked);
  return s;
}

// A screen with one of each thing the cases change: nested groups, a mask, a fill, rich text, a
// turned box and elements without a graphic. Build it after the TestWorld, and use its pointers
// only while the objects live; a case that destroys one leaves its pointer dangling.
struct Screenful {
  GameObject *back, *front, *group, *panel, *badge, *bar, *label, *view, *row, *rowText, *popup, *spacer, *holder;
  Screenful() {
    // One Sprite is reused, so fields carry over: kept_star keeps the radius of 12, and kept_both
    // keeps the circle and the icon. That gives kept_badge a label only, kept_star an icon only
    // and kept_both two, which decides whether a swap is patched or walked. Registering in the
    // constructor also restores kept_badge after the case that redefines it.
    Sprite s;
    s.name = "kept_badge";
    s.shape = UiShape::RoundedRect;
    s.cornerRadius = 12;
    s.label = "GO";
    Sprites::Register(s);
    s.name = "kept_star";
    s.shape = UiShape::Circle;
    s.label = "";
    s.icon = "*";
    Sprites::Register(s);
    s.name = "kept_both";
    s.label = "WIN";
    Sprites::Register(s);

    back = MakeCanvas("Back", 0);
    front = MakeCanvas("Front", 1);
    FullScreen("Backdrop", back)->GetComponent<Image>()->color = Color(0.1f, 0.2f, 0.3f, 1);
    group = CreateUIObject("Group", back->transform());
    RT(group)->Stretch();
    // An alpha below 1 from the start makes the group's share visible in the first list already.
    group->AddComponent<CanvasGroup>()->alpha = 0.75f;
    panel = Box("Panel", group, -100, 200, 500, 300);
    badge = Box("Badge", panel, 100, 0, 120, 120);
    badge->GetComponent<Image>()->SetSprite("kept_badge");
    bar = Box("Bar", panel, 0, -100, 400, 40);
    auto* fill = bar->GetComponent<Image>();
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.25f;
    bar->AddComponent<CanvasGroup>();  // a group inside a group
    label = CreateUIObject("Label", panel->transform());
    RT(label)->Stretch();
    label->AddComponent<Text>()->SetText("Day <b>3</b> of <color=#FFD700>7</color>");
    view = Box("View", back, 0, -400, 600, 200);
    view->AddComponent<Mask>();
    // In the view's own units the row spans -150 to 450 and the view -300 to 300, so the right 150
    // are clipped from the start. Scrolled to -100 it spans -400 to 200 and is clipped on the left
    // instead.
    row = Box("Row", view, 150, 0, 600, 80);
    rowText = CreateUIObject("RowText", row->transform());
    RT(rowText)->Stretch();
    rowText->AddComponent<Text>()->SetText("a row");
    popup = Box("Popup", front, 200, 600, 300, 300);
    popup->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 20));
    spacer = CreateUIObject("Spacer", panel->transform());  // no graphic of its own
    // Draws nothing itself but carries an image, unlike the spacer. Moving or reordering it must
    // therefore change the list, where the same done to the spacer must not.
    holder = CreateUIObject("Holder", front->transform());
    Box("Held", holder, 0, -300, 80, 80);
  }
};

Image* Img(GameObject* go) { return go->GetComponent<Image>(); }
Text* Txt(GameObject* go) { return go->GetComponent<Text>(); }

// One row of the table: a change made between two frames, and how the next frame should come by
// its list. Patched means the kept list was altered in place, Walked that the whole tree was gone
// through again.
struct KeptCase {
  const char* what;
  std::function<void(Screenful&)> change;
  UiSystem::BuildKind kind;  // how the frame after the change came by its list
  // Rows that leave this out expect a visible change; only those that touch the bare spacer alone
  // set it to false.
  bool shows = true;         // whether the list changes at all
};

using K = UiSystem::BuildKind;

// Each row runs in a world of its own. As a rule, changes that keep the same commands and run
// counts are patched, while those that add, remove or reorder them are walked.
TEST(KeptDrawList, EveryChangeShowsInTheNextFrame) {
  const KeptCase cases[] = {
      {"an image's colour", [](Screenful& s) { Img(s.panel)->color = Color(1, 0, 0, 1); }, K::Patched},
      {"the least change of alpha", [](Screenful& s) { Img(s.panel)->color.a = 1 - 1e-7f; }, K::Patched},
      {"a tint", [](Screenful& s) { Img(s.badge)->tint = Color(0.5f, 0.5f, 0.5f, 1); }, K::Patched},
      {"a text's colour", [](Screenful& s) { Txt(s.label)->color = Color::black; }, K::Patched},
      {"a fill amount", [](Screenful& s) { Img(s.bar)->SetFillAmount(0.5f); }, K::Patched},
      {"a fill origin", [](Screenful& s) { Img(s.bar)->fillOrigin = FillOrigin::Right; }, K::Patched},
      {"an image turned into a fill", [](Screenful& s) { Img(s.panel)->type = Image::Type::Filled; }, K::Patched},
      {"a sprite for one with as many labels", [](Screenful& s) { Img(s.badge)->SetSprite("kept_star"); }, K::Patched},
      {"a sprite with a label more", [](Screenful& s) { Img(s.badge)->SetSprite("kept_both"); }, K::Walked},
      {"a sprite where there was none", [](Screenful& s) { Img(s.panel)->SetSprite("kept_badge"); }, K::Walked},
      {"a sprite registered again",
       [](Screenful&) {
         // No Image is touched here, only the registered sprite, and the badge still has a single
         // label. The list must follow all the same, and by a walk.
         Sprite b;
         b.name = "kept_badge";
         b.label = "STOP";
         b.color = Color(0, 1, 0, 1);
         Sprites::Register(b);
       },
       K::Walked},
      {"a new text of as many runs", [](Screenful& s) { Txt(s.label)->SetText("Day <b>4</b> of <color=#FFD700>7</color>"); },
       K::Patched},
      {"a text of fewer runs", [](Screenful& s) { Txt(s.label)->SetText("Done"); }, K::Walked},
      {"a text emptied", [](Screenful& s) { Txt(s.rowText)->SetText(""); }, K::Walked},
      {"a font size", [](Screenful& s) { Txt(s.label)->fontSize = 40; }, K::Patched},
      {"an alignment", [](Screenful& s) { Txt(s.label)->alignment = TextAnchor::MiddleCenter; }, K::Patched},
      {"wrapping", [](Screenful& s) { Txt(s.label)->wrap = false; }, K::Patched},
      {"bold", [](Screenful& s) { Txt(s.rowText)->bold = true; }, K::Patched},
      {"rich text off", [](Screenful& s) { Txt(s.label)->richText = false; }, K::Walked},
      {"line spacing", [](Screenful& s) { Txt(s.label)->lineSpacing = 1.5f; }, K::Patched},
      {"a group's alpha", [](Screenful& s) { s.group->GetComponent<CanvasGroup>()->alpha = 0.5f; }, K::Patched},
      {"a group's alpha and a move inside it", [](Screenful& s) {
         // The badge is reached twice in one frame, by its own move and by the fade of the group
         // around it; the patched command must carry both.
         RT(s.badge)->SetAnchoredPosition(Vector2(0, 50));
         s.group->GetComponent<CanvasGroup>()->alpha = 0.5f;
       }, K::Patched},
      {"an inner group's alpha", [](Screenful& s) { s.bar->GetComponent<CanvasGroup>()->alpha = 0.5f; }, K::Patched},
      {"an inner group's alpha and its outer one's", [](Screenful& s) {
         // The bar lies in both groups, so its colour must take in both new values, though the
         // inner group is changed first.
         s.bar->GetComponent<CanvasGroup>()->alpha = 0.5f;
         s.group->GetComponent<CanvasGroup>()->alpha = 0.4f;
       }, K::Patched},
      {"a new group's alpha and its outer one's", [](Screenful& s) {
         // An alpha change alone is patched, but here a group joins the tree between the outer
         // group and the bar's, so the frame has to walk.
         s.panel->AddComponent<CanvasGroup>();
         s.panel->GetComponent<CanvasGroup>()->alpha = 0.3f;
         s.group->GetComponent<CanvasGroup>()->alpha = 0.9f;
       }, K::Walked},
      {"a group's alpha when it blocks no taps", [](Screenful& s) {
         // The alpha alone would be patched, as in the earlier case; switching blocksRaycasts as
         // well is what makes this a walk.
         s.group->GetComponent<CanvasGroup>()->blocksRaycasts = false;
         s.group->GetComponent<CanvasGroup>()->alpha = 0.2f;
       }, K::Walked},
      {"a group switched off", [](Screenful& s) { s.group->GetComponent<CanvasGroup>()->SetEnabled(false); }, K::Walked},
      {"a mask's own image hidden", [](Screenful& s) { s.view->GetComponent<Mask>()->showMaskGraphic = false; },
       K::Walked},
      {"a mask switched off", [](Screenful& s) { s.view->GetComponent<Mask>()->SetEnabled(false); }, K::Walked},
      {"a row scrolled", [](Screenful& s) { RT(s.row)->SetAnchoredPosition(Vector2(-100, 10)); }, K::Patched},
      {"a mask resized", [](Screenful& s) { RT(s.view)->SetSizeDelta(Vector2(300, 100)); }, K::Patched},
      {"a panel scaled", [](Screenful& s) { s.panel->transform()->SetLocalScale(Vector3(1.2f, 0.8f, 1)); }, K::Patched},
      {"a popup turned", [](Screenful& s) { s.popup->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -5)); },
       K::Patched},
      {"anchors", [](Screenful& s) { RT(s.bar)->SetAnchors(Vector2(0, 0), Vector2(1, 0)); }, K::Patched},
      {"a pivot", [](Screenful& s) { RT(s.badge)->SetPivot(Vector2(0, 0)); }, K::Patched},
      {"an element switched off", [](Screenful& s) { s.badge->SetActive(false); }, K::Walked},
      {"a branch switched off", [](Screenful& s) { s.panel->SetActive(false); }, K::Walked},
      {"an image disabled", [](Screenful& s) { Img(s.bar)->SetEnabled(false); }, K::Walked},
      {"a text disabled", [](Screenful& s) { Txt(s.label)->SetEnabled(false); }, K::Walked},
      {"a destruction asked for", [](Screenful& s) { Destroy(s.badge); }, K::Walked},
      {"a branch's destruction asked for", [](Screenful& s) { Destroy(s.panel); }, K::Walked},
      {"an image destroyed at once", [](Screenful& s) { DestroyImmediate(Img(s.popup)); }, K::Walked},
      {"a new element", [](Screenful& s) { Box("New", s.panel, 0, 0, 50, 50); }, K::Walked},
      {"a new image on a bare element", [](Screenful& s) { s.group->AddComponent<Image>(); }, K::Walked},
      {"siblings reordered", [](Screenful& s) { s.bar->transform()->SetAsFirstSibling(); }, K::Walked},
      {"a bare holder of an image put first", [](Screenful& s) { s.holder->transform()->SetAsFirstSibling(); },
       K::Walked},
      {"a bare element put first, no image changing place",
       [](Screenful& s) { s.spacer->transform()->SetSiblingIndex(0); }, K::Patched, false},
      {"a child moved, then its parent", [](Screenful& s) {
         // The badge ends at (0, 50) in a panel at (30, 30), which is (30, 80) from the canvas
         // centre. Its own move comes first, so the parent's later move must still carry it along.
         RT(s.badge)->SetAnchoredPosition(Vector2(0, 50));
         RT(s.panel)->SetAnchoredPosition(Vector2(30, 30));
       }, K::Patched},
      {"a parent moved, then its child", [](Screenful& s) {
         // The mask moves as well as the row, so both the row's rectangle and its clip are new. In
         // the view's units the row now spans -500 to 100.
         RT(s.view)->SetAnchoredPosition(Vector2(30, -300));
         RT(s.row)->SetAnchoredPosition(Vector2(-200, 0));
       }, K::Patched},
      {"a bare element moved", [](Screenful& s) { RT(s.spacer)->SetAnchoredPosition(Vector2(5, 5)); }, K::Patched,
       false},
      {"a bare element moved with its image child", [](Screenful& s) { RT(s.holder)->SetAnchoredPosition(Vector2(-40, 0)); },
       K::Patched},
      {"a moved element switched off", [](Screenful& s) {
         // The move is still waiting for the frame when the badge goes; it must not bring the
         // badge back into the list.
         RT(s.badge)->SetAnchoredPosition(Vector2(0, 50));
         s.badge->SetActive(false);
       }, K::Walked},
      {"a moved bare element destroyed at once", [](Screenful& s) {
         RT(s.spacer)->SetAnchoredPosition(Vector2(5, 5));
         // The spacer draws nothing, so the row's move is what makes this frame's list differ. It
         // also shows that a pending move of a destroyed element does not hold up the others.
         RT(s.row)->SetAnchoredPosition(Vector2(-200, 0));
         DestroyImmediate(s.spacer);
       }, K::Patched},
      {"a moved bare element destroyed at once after its rectangle was read", [](Screenful& s) {
         (void)RT(s.spacer)->rect();
         // Apart from the rectangle read just before, the steps are those of the case above, yet
         // that read turns the expected Patched into Walked.
         RT(s.spacer)->SetAnchoredPosition(Vector2(5, 5));
         RT(s.row)->SetAnchoredPosition(Vector2(-200, 0));
         DestroyImmediate(s.spacer);
       }, K::Walked},
      {"a moved element with a new text", [](Screenful& s) {
         RT(s.row)->SetAnchoredPosition(Vector2(-200, 0));
         Txt(s.rowText)->SetText("moved");
       }, K::Patched},
      {"a moved element with a longer text", [](Screenful& s) {
         // The bold tag splits the text into "a" and " row", two runs where there was one, so the
         // list cannot be patched in place as in the case above.
         RT(s.row)->SetAnchoredPosition(Vector2(-200, 0));
         Txt(s.rowText)->SetText("<b>a</b> row");
       }, K::Walked},
      {"a canvas's reference resolution", [](Screenful& s) {
         // A 720 x 1280 reference in a 1080 x 1920 window gives a scale of 1.5, so the 300 wide
         // popup becomes 450 pixels wide.
         s.front->GetComponent<Canvas>()->referenceResolution = Vector2(720, 1280);
       }, K::Patched},
      {"an element moved to another parent", [](Screenful& s) { s.bar->transform()->SetParent(s.popup->transform(), false); },
       K::Walked},
      {"canvases reordered", [](Screenful& s) { s.back->GetComponent<Canvas>()->sortingOrder = 5; }, K::Walked},
      {"a canvas switched off", [](Screenful& s) { s.front->GetComponent<Canvas>()->SetEnabled(false); }, K::Walked},
      {"a new canvas", [](Screenful&) { Box("Over", MakeCanvas("Over", 9), 0, 0, 100, 100); }, K::Walked},
      {"the window resized", [](Screenful&) { Screen::SetSize(720, 1280); }, K::Walked},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::TestWorld t;
    Screen::SetSize(1080, 1920);
    Screenful s;
    // The pointer is put in place before the settling frames, so its arrival is not part of the
    // change under test.
    Input::PushPointerMove(Vector2(400, 1300));
    t.Frames(3);
    UiSystem* ui = UiSystem::Find();
    ASSERT_NE(ui, nullptr);
    const std::string before = Describe(CurrentDrawList());
    // The starting list must itself be right, or the comparisons after the change would prove
    // nothing; hence an ASSERT.
    ASSERT_EQ(before, Fresh());
    t.Frames(1);
    EXPECT_EQ(ui->lastBuild(), K::Kept) << "a still frame keeps its list";
    EXPECT_EQ(Describe(CurrentDrawList()), before);

    c.change(s);
    t.Frames(1);
    const std::string after = Describe(CurrentDrawList());
    // Read before Fresh() is called below, because Fresh() builds again and leaves Walked as the
    // last kind.
    EXPECT_EQ(ui->lastBuild(), c.kind);
    // Guards against a change that does nothing: an unchanged list would also match a fresh walk
    // and pass the check below.
    if (c.shows) EXPECT_NE(after, before) << "the change shows";
    else EXPECT_EQ(after, before);
    EXPECT_EQ(after, Fresh()) << "as a fresh walk draws it";
    t.Frames(1);
    EXPECT_EQ(ui->lastBuild(), K::Kept) << "and is kept after";
    EXPECT_EQ(Describe(CurrentDrawList()), after);
    // The window size outlives the world, so the case that resizes it must not leave 720 x 1280
    // behind for later tests.
    Screen::SetSize(1080, 1920);
  }
}

// Hit tests answered from the kept records agree with a walk of the tree, at every point.
TEST(KeptDrawList, HitTestsFromTheRecordsMatchAWalk) {
  test::TestWorld t;
  Screen::SetSize(1080, 1920);
  Screenful s;
  // The row now spans -50 to 550 in a view that ends at 300, so its right 250 must not answer a
  // hit.
  RT(s.row)->SetAnchoredPosition(Vector2(250, 0));  // partly clipped by the view
  s.view->GetComponent<Mask>()->showMaskGraphic = false;
  Img(s.bar)->raycastTarget = false;
  t.Frames(2);
  UiSystem* ui = UiSystem::Find();
  std::vector<Graphic*> kept, walked;
  int hitPoints = 0;
  for (float y = 0; y <= 1920; y += 40)
    for (float x = 0; x <= 1080; x += 40) {
      // The last round ended with the interface marked as changed. Without a build here the first
      // raycast would walk the tree too, and the two answers would agree without testing the
      // records.
      ui->Build();  // the records as a frame leaves them
      ui->Raycast(Vector2(x, y), kept);
      MarkInterfaceChanged();
      ui->Raycast(Vector2(x + 0, y), walked);
      // Compares the same graphics in the same order, not just the same set.
      ASSERT_EQ(kept, walked) << x << "," << y;
      hitPoints += !kept.empty();
    }
  // The grid has 28 x 49 = 1372 points. Two empty answers also agree, so enough points must really
  // hit something.
  EXPECT_GT(hitPoints, 100);
}

// A label that ticks, a bar that fills, a row that scrolls and a panel that fades, every
// frame: each is drawn again in place.
TEST(KeptDrawList, ThingsChangingEveryFrameAreDrawnInPlace) {
  test::TestWorld t;
  Screenful s;
  t.Frames(2);
  UiSystem* ui = UiSystem::Find();
  for (int i = 0; i < 20; ++i) {
    // The text runs from 100 down to 81 and stays a single run even when it loses a digit, which
    // is what allows a patch.
    Txt(s.rowText)->SetText(std::to_string(100 - i));
    Img(s.bar)->SetFillAmount(i / 20.0f);
    RT(s.row)->SetAnchoredPosition(Vector2(10.0f * i, 0));
    // Already in the first round all four values differ from the screen's own: the alpha goes from
    // 0.75 to 1, and ends at 0.525 in the last.
    s.group->GetComponent<CanvasGroup>()->alpha = 1 - i / 40.0f;
    t.Frames(1);
    ASSERT_EQ(ui->lastBuild(), K::Patched);
    const std::string now = Describe(CurrentDrawList());
    // The quotes are part of the search, so the whole run must be the number and not merely
    // contain it.
    EXPECT_NE(now.find("run '" + std::to_string(100 - i) + "'"), std::string::npos);
    ASSERT_EQ(now, Fresh());
  }
}

}  // namespace
