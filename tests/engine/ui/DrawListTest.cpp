/*
 * Checks the flat list of draw commands that a frame produces from the canvases, and the parser
 * that splits rich text into styled runs. The drawing tests build a scene, run one frame and then
 * read the current list, whose order is the drawing order. Commands are in window pixels with the
 * origin at the top left, while the scene is laid out in 1080 by 1920 units with y growing upward.
 * Several tests therefore halve the window to 540 by 960, so that an unscaled value would fail.
 * Text commands don't hold their text: they point into a run array shared by the list.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiTestHelpers.h"

using namespace engine;
using namespace engine::ui;
using namespace uitest;

namespace {

// The popup canvas is made first but has the higher sort order, so creation order alone would give
// the wrong result.
TEST(DrawList, ShapesInDrawingOrderWithTopLeftOrigin) {
  test::TestWorld t;
  Screen::SetSize(540, 960);
  auto* popups = MakeCanvas("Popups", 3);
  auto* forms = MakeCanvas("Forms", 0);
  auto* back = FullScreen("Back", forms);
  back->GetComponent<Image>()->color = Color(0, 0, 1, 1);
  auto* top = Box("TopLeft", forms, 0, 0, 200, 100);
  RT(top)->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  RT(top)->SetPivot(Vector2(0, 1));
  Box("Popup", popups, 0, 0, 100, 100)->GetComponent<Image>()->color = Color(1, 0, 0, 1);
  t.Frames(1);
  // Read after the frame, since the list describes the scene as that frame drew it. The canvases
  // add no commands of their own: three images, three commands.
  const UiDrawList& list = CurrentDrawList();
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.screenWidth, 540);
  EXPECT_FLOAT_EQ(list.commands[0].color.b, 1);  // forms first: lower sort order
  const UiDrawCommand& tl = list.commands[1];
  EXPECT_FLOAT_EQ(tl.rect.x, 0);
  EXPECT_FLOAT_EQ(tl.rect.y, 0);  // top left of the window
  EXPECT_FLOAT_EQ(tl.rect.w, 100);
  EXPECT_FLOAT_EQ(tl.rect.h, 50);
  EXPECT_FALSE(tl.rotated);
  EXPECT_FLOAT_EQ(list.commands[2].color.r, 1);  // the popup last, on top
  // The centred popup is 100 units high, 50 pixels here, so its top edge is 25 above the middle of
  // a window 960 high.
  EXPECT_FLOAT_EQ(list.commands[2].rect.y, 480 - 25);
  // The size is set through a static call and outlasts the scene, so it goes back to what the
  // pixel numbers in other tests assume.
  Screen::SetSize(1080, 1920);
}

// Alpha is the product along the parent chain: 0.5 from the canvas, 0.5 from the panel's own group
// and 0.8 from its colour make 0.2.
TEST(DrawList, GroupsMultiplyAlphaAndHiddenThingsAreLeftOut) {
  test::TestWorld t;
  auto* c = MakeCanvas();
  c->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* panel = Box("Panel", c, 0, 0, 400, 400);
  panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
  panel->GetComponent<Image>()->color = Color(1, 1, 1, 0.8f);
  Box("Off", c, 0, 0, 10, 10)->SetActive(false);
  Box("Disabled", c, 0, 0, 10, 10)->GetComponent<Image>()->SetEnabled(false);
  t.Frames(1);
  const UiDrawList& list = CurrentDrawList();
  // The inactive box and the disabled image leave no command at all, rather than one with alpha 0.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_FLOAT_EQ(list.commands[0].color.a, 0.2f);
}

TEST(DrawList, SpritesDrawTheirShapeTintedWithLabelAndIcon) {
  test::TestWorld t;
  Sprite s;
  s.name = "test_badge";
  s.color = Color(0, 1, 0, 1);
  s.shape = UiShape::RoundedRect;
  s.cornerRadius = 20;
  s.label = "AD";
  s.labelSize = 30;
  s.icon = "*";
  s.size = Vector2(120, 80);
  // Images refer to sprites by name, so the sprite is registered before SetSprite looks for it.
  Sprites::Register(s);
  auto* go = Box("Badge", MakeCanvas(), 0, 0, 10, 10);
  auto* img = go->GetComponent<Image>();
  img->SetSprite("test_badge");
  img->color = Color(1, 0.5f, 1, 1);
  // Has to follow SetSprite, because the size comes from the sprite: the box grows from 10 by 10
  // to 120 by 80, drawn as 60 by 40 in the halved window.
  img->SetNativeSize();
  img->type = Image::Type::Filled;
  img->fillMethod = FillMethod::Radial360;
  img->fillOrigin = FillOrigin::Top;
  img->SetFillAmount(0.25f);
  Screen::SetSize(540, 960);
  t.Frames(1);
  const UiDrawList& list = CurrentDrawList();
  // The order is fixed and used by index below: 0 is the shape, 1 the icon, 2 the label.
  ASSERT_EQ(list.commands.size(), 3u);  // shape, icon, label
  const UiDrawCommand& shape = list.commands[0];
  EXPECT_EQ(shape.shape, UiShape::RoundedRect);
  EXPECT_FLOAT_EQ(shape.cornerRadius, 10);  // scaled with the window
  EXPECT_FLOAT_EQ(shape.color.g, 0.5f);     // sprite colour tinted by the image colour
  EXPECT_FLOAT_EQ(shape.color.r, 0);
  EXPECT_FLOAT_EQ(shape.rect.w, 60);
  EXPECT_EQ(shape.fillMethod, FillMethod::Radial360);
  EXPECT_EQ(shape.fillOrigin, FillOrigin::Top);
  EXPECT_FLOAT_EQ(shape.fillAmount, 0.25f);
  const UiDrawCommand& label = list.commands[2];
  EXPECT_EQ(label.kind, UiDrawCommand::Kind::Text);
  ASSERT_EQ(label.runCount, 1);
  EXPECT_EQ(list.runs[label.firstRun].text, "AD");
  // Text scales with the window just as shapes do: a label size of 30 becomes 15 pixels.
  EXPECT_FLOAT_EQ(list.runs[label.firstRun].sizePx, 15);
  EXPECT_EQ(list.runs[list.commands[1].firstRun].text, "*");
  // The icon stands above the label, not behind it: their boxes share no row, and together
  // they fill the picture (rows go down the screen).
  const UiRect& iconBox = list.commands[1].rect;
  const UiRect& labelBox = label.rect;
  EXPECT_LE(iconBox.y + iconBox.h, labelBox.y + 1e-3f);
  EXPECT_NEAR(iconBox.y, shape.rect.y, 1e-3f);
  EXPECT_NEAR(labelBox.y + labelBox.h, shape.rect.y + shape.rect.h, 1e-3f);
  EXPECT_GT(labelBox.h, list.runs[label.firstRun].sizePx);
  EXPECT_EQ(Sprites::Find("no such sprite"), nullptr);
  Screen::SetSize(1080, 1920);
}

TEST(DrawList, MaskedChildrenCarryTheClipAndTurnedOnesTheirQuad) {
  test::TestWorld t;
  auto* c = MakeCanvas();
  auto* view = Box("Viewport", c, 0, 0, 200, 100);
  // Hiding the mask's picture does not stop it from clipping its children.
  view->AddComponent<Mask>()->showMaskGraphic = false;
  auto* item = Box("Item", view, 0, 0, 300, 50);
  RT(item)->SetLocalEulerAngles(Vector3(0, 0, 90));
  t.Frames(1);
  const UiDrawList& list = CurrentDrawList();
  ASSERT_EQ(list.commands.size(), 1u);  // the mask's own image is not drawn
  const UiDrawCommand& cmd = list.commands[0];
  EXPECT_TRUE(cmd.hasClip);
  // The clip is the viewport in window pixels: 540 - 100 = 440 from the left and 960 - 50 = 910
  // from the top.
  EXPECT_FLOAT_EQ(cmd.clip.x, 440);
  EXPECT_FLOAT_EQ(cmd.clip.y, 910);
  EXPECT_FLOAT_EQ(cmd.clip.w, 200);
  EXPECT_FLOAT_EQ(cmd.clip.h, 100);
  EXPECT_TRUE(cmd.rotated);
  // The sign flips because y grows downward in the list, so a turn of 90 in the scene becomes -90
  // here.
  EXPECT_NEAR(cmd.rotationDeg, -90, 1e-3f);
  // The rectangle bounds the item after the turn, so 300 by 50 is reported as 50 by 300.
  EXPECT_NEAR(cmd.rect.w, 50, 1e-3f);
  EXPECT_NEAR(cmd.rect.h, 300, 1e-3f);
}

// A source string and the runs expected from it, in reading order.
struct RichCase {
  const char* text;
  std::vector<Text::Run> runs;
};

TEST(RichText, ParsedIntoRuns) {
  const Color w = Color::white;
  // Text outside tags keeps the defaults passed in: white, not bold, size 40. Nested tags add up,
  // so bold inside size 60 gives bold at 60. An eight digit colour ends in alpha, where 80 in hex
  // is 128 / 255. A tag that is unknown, has a bad value or closes nothing stays in the text as
  // typed, without splitting the run.
  const RichCase cases[] = {
      {"plain", {{"plain", w, false, 40}}},
      {"a <b>bold</b> word", {{"a ", w, false, 40}, {"bold", w, true, 40}, {" word", w, false, 40}}},
      {"<color=#FF0000>red</color>!", {{"red", Color(1, 0, 0, 1), false, 40}, {"!", w, false, 40}}},
      {"<color=red>R</color><color=#00FF0080>g</color>",
       {{"R", Color(1, 0, 0, 1), false, 40}, {"g", Color(0, 1, 0, 128 / 255.0f), false, 40}}},
      {"<size=60>Big <b>and bold</b></size>", {{"Big ", w, false, 60}, {"and bold", w, true, 60}}},
      {"<color=\"yellow\">y</color>", {{"y", Color(1, 1, 0, 1), false, 40}}},
      {"1 < 2 <i>x</i> </b>", {{"1 < 2 <i>x</i> </b>", w, false, 40}}},
      {"<color=nope>x</color>", {{"<color=nope>x</color>", w, false, 40}}},
      {"line one\nline two", {{"line one\nline two", w, false, 40}}},
  };
  for (const RichCase& c : cases) {
    SCOPED_TRACE(c.text);
    auto runs = Text::ParseRichText(c.text, w, false, 40);
    // Stops here when the counts differ, because the loop indexes both vectors with the same i.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].text);
      EXPECT_EQ(runs[i].color, c.runs[i].color);
      EXPECT_EQ(runs[i].bold, c.runs[i].bold);
      EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size);
    }
  }
}

// Group alpha and window scale must reach each run, not just the command: 48 becomes 24 pixels and
// alpha 1 becomes 0.5.
TEST(DrawList, TextRunsScaleAndFade) {
  test::TestWorld t;
  Screen::SetSize(540, 960);
  auto* c = MakeCanvas();
  c->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* go = CreateUIObject("txt_Time", c->transform());
  auto* txt = go->AddComponent<Text>();
  txt->SetText("Time <color=#FFFF00>3</color>");
  txt->fontSize = 48;
  txt->alignment = TextAnchor::MiddleCenter;
  txt->wrap = false;
  t.Frames(1);
  const UiDrawList& list = CurrentDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  const UiDrawCommand& cmd = list.commands[0];
  EXPECT_EQ(cmd.alignment, TextAnchor::MiddleCenter);
  EXPECT_FALSE(cmd.wrap);
  ASSERT_EQ(cmd.runCount, 2);
  // firstRun is an offset into the list's shared array, so the second run, the coloured "3", is at
  // firstRun + 1.
  EXPECT_EQ(list.runs[cmd.firstRun + 1].text, "3");
  EXPECT_FLOAT_EQ(list.runs[cmd.firstRun + 1].sizePx, 24);
  EXPECT_FLOAT_EQ(list.runs[cmd.firstRun + 1].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.runs[cmd.firstRun + 1].color.b, 0);
  Screen::SetSize(1080, 1920);
}

}  // namespace
