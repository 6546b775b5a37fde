/*
 * Runs the desktop backend against a small test world and checks what comes out. One test builds a
 * scene in code, runs it for a second on a virtual display, reads the saved PNG back and compares
 * pixels at fixed coordinates with the colours the scene should give there. The other feeds
 * command lines to the option parser, then starts a run with no display and checks the error text.
 * Both change environment variables, which the whole process shares, so DISPLAY is saved first and
 * put back before later code can depend on it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stb/stb_image.h>

#include "engine/backend/desktop/DesktopBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"
#include "support/WindowTestKit.h"

using namespace engine;

namespace {

using test::VirtualDisplay;

// The cast is unchecked, so pass objects that have a RectTransform, such as those from
// ui::CreateUIObject.
ui::RectTransform* RT(GameObject* go) { return static_cast<ui::RectTransform*>(go->transform()); }

// The pixel coordinates in the screenshot test are tied to the positions, sizes and colours set
// here. Moving or recolouring an object means updating its row in that table as well.
void BuildScene() {
  auto* camGo = GameObject::Create("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition(Vector3(0, 0, -5));
  auto* cam = camGo->AddComponent<Camera>();
  cam->backgroundColor = Color(0.1f, 0.15f, 0.3f, 1);

  auto* sun = GameObject::Create("Sun");
  sun->transform()->SetEulerAngles(Vector3(30, 20, 0));
  sun->AddComponent<Light>();

  auto* cube = Primitives::Create(PrimitiveType::Cube, "Cube");
  cube->GetComponent<MeshRenderer>()->material()->color = Color::red;

  // A mesh with colours of its own, on a white material: its colours show.
  auto* tinted = GameObject::Create("Tinted");
  tinted->transform()->SetPosition(Vector3(-0.9f, -1.6f, 0));
  tinted->transform()->SetLocalScale(Vector3(0.8f, 0.8f, 0.8f));
  std::shared_ptr<Mesh> quad = Primitives::Build(PrimitiveType::Quad);
  // One colour per vertex: the list is sized from the mesh's own vertex count.
  quad->SetColors(std::vector<Color>(quad->vertices().size(), Color(1, 0, 1, 1)));
  tinted->AddComponent<MeshRenderer>(quad);

  // A cube with a thick yellow outline, which also draws the mesh a second way.
  auto* outlined = Primitives::Create(PrimitiveType::Cube, "Outlined");
  outlined->transform()->SetPosition(Vector3(0.9f, -1.6f, 0));
  outlined->transform()->SetLocalScale(Vector3(0.6f, 0.6f, 0.6f));
  outlined->GetComponent<MeshRenderer>()->material()->color = Color(0.2f, 0.2f, 0.9f, 1);
  outlined->AddComponent<Outline>(Color(1, 0.9f, 0, 1), 0.12f);

  auto* label = GameObject::Create("Label");
  label->transform()->SetPosition(Vector3(0, 1.4f, 0));
  label->AddComponent<WorldText>("<b>7</b> Lan", 10, Color::white);

  GameObject* canvas = ui::CreateUIObject("Canvas");
  canvas->AddComponent<ui::Canvas>();
  // A green panel 300 x 200 reference pixels, 100 in from the top-left corner.
  GameObject* panel = ui::CreateUIObject("Panel", canvas->transform());
  panel->AddComponent<ui::Image>()->color = Color(0.1f, 0.8f, 0.3f, 1);
  // Anchors and pivot both sit at the parent's top-left corner and y grows upwards, so -100 moves
  // the panel down. The 540 pixel wide window shows reference pixels at half size, which puts the
  // panel at x 50 to 200 and y 50 to 150 in the screenshot.
  RT(panel)->SetAnchors(Vector2(0, 1), Vector2(0, 1));
  RT(panel)->SetPivot(Vector2(0, 1));
  RT(panel)->SetAnchoredPosition(Vector2(100, -100));
  RT(panel)->SetSizeDelta(Vector2(300, 200));
  GameObject* title = ui::CreateUIObject("Title", panel->transform());
  auto* text = title->AddComponent<ui::Text>();
  text->text = "Xin chào!";
  text->fontSize = 48;
  text->bold = true;
  text->alignment = ui::TextAnchor::MiddleCenter;
  // Filling the panel makes MiddleCenter mean the middle of the panel, the area the test searches
  // for white pixels.
  RT(title)->Stretch();
}

struct Pixel {
  int r, g, b;
};

}  // namespace

TEST(DesktopWindow, DrawsTheSceneAndTheInterfaceIntoAScreenshot) {
  TOLLIVEX_VIRTUAL_DISPLAY(x);
  const char* oldDisplay = std::getenv("DISPLAY");
  // Copied into a string because the pointer from getenv may stop being valid once setenv changes
  // the variable.
  std::string saved = oldDisplay ? oldDisplay : "";
  setenv("DISPLAY", x.display().c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  test::TestWorld tw;
  BuildScene();
  DesktopOptions opt;
  opt.seconds = 1;
  opt.screenshot = (tw.dir.path() / "shot.png").string();
  opt.audio = false;
  DesktopResult r = RunDesktop(tw.world, opt);
  // The display is restored and stopped before the first ASSERT, since a failing ASSERT returns
  // from the test at once and would skip any cleanup placed after it.
  if (saved.empty()) unsetenv("DISPLAY");
  else setenv("DISPLAY", saved.c_str(), 1);
  x.Stop();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_GT(r.frames, 1);
  ASSERT_EQ(r.screenshot, opt.screenshot);
  // Setting this variable to a path keeps the picture for a look by eye. Without
  // overwrite_existing a second run would throw, because the target is already there.
  if (const char* keep = std::getenv("TOLLIVEX_KEEP_SHOT")) std::filesystem::copy_file(opt.screenshot, keep, std::filesystem::copy_options::overwrite_existing);

  int w = 0, h = 0, n = 0;
  // The final 3 asks for three channels whatever the file holds, so the pixel stride is 3; n
  // receives the file's own channel count and is not used for indexing.
  unsigned char* img = stbi_load(opt.screenshot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(img, nullptr);
  // 540 x 960 is the size used when no --window is given. Stopping here on a mismatch also keeps
  // the fixed coordinates below inside the image, as the lookup has no bounds check.
  ASSERT_EQ(w, 540);
  ASSERT_EQ(h, 960);
  auto at = [&](int px, int py) {  // top-left origin, as the PNG rows go
    // Rows are packed without padding: (20, 900) starts at byte (900 * 540 + 20) * 3 = 1458060.
    const unsigned char* p = img + (static_cast<std::size_t>(py) * w + px) * 3;
    return Pixel{p[0], p[1], p[2]};
  };
  struct Expect {
    const char* what;
    int x, y;
    // A plain function pointer is enough because the checks capture nothing.
    bool (*ok)(Pixel);
  };
  // The checks compare channels loosely, leaving room for shading. The panel is probed 5 pixels
  // inside its far corner (195, 145 against 200, 150) and 20 pixels beyond its right edge, which
  // pins down its size as well as its colour.
  const Expect expects[] = {
      {"background", 20, 900, [](Pixel p) { return p.b > p.r + 30 && p.b > p.g && p.r < 60; }},
      {"lit red cube", 270, 480, [](Pixel p) { return p.r > 150 && p.g < 70 && p.b < 70; }},
      {"green panel", 60, 60, [](Pixel p) { return p.g > 150 && p.r < 80 && p.b < 120; }},
      {"green panel far corner", 195, 145, [](Pixel p) { return p.g > 150 && p.r < 80; }},
      {"outside the panel", 220, 60, [](Pixel p) { return p.g < 100; }},
      {"the mesh's own colours", 120, 745, [](Pixel p) { return p.r > 200 && p.b > 200 && p.g < 60; }},
      {"outlined cube", 425, 770, [](Pixel p) { return p.b > 180 && p.r < 120 && p.g < 120; }},
      {"its outline", 490, 760, [](Pixel p) { return p.r > 200 && p.g > 180 && p.b < 80; }},
  };
  for (const Expect& e : expects) {
    Pixel p = at(e.x, e.y);
    EXPECT_TRUE(e.ok(p)) << e.what << " at (" << e.x << ", " << e.y << ") is " << p.r << ", " << p.g << ", " << p.b;
  }
  // The title is drawn in white over the panel's middle.
  int bright = 0;
  // Scans exactly the panel's rectangle. The panel's own red is about 26 of 255, so its plain
  // pixels cannot pass as white.
  for (int py = 50; py < 150; ++py)
    for (int px = 50; px < 200; ++px) {
      Pixel p = at(px, py);
      bright += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(bright, 100);
  stbi_image_free(img);
}

TEST(DesktopWindow, ArgumentsAndNoDisplay) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    int w, h;
    double seconds;
    // What ParseArgs must leave in the vector after taking out the options it knows.
    std::vector<std::string> rest;
  };
  // Unrecognised arguments such as --headless are left for the caller. The numbers in the failing
  // rows are placeholders, since the loop moves on before comparing them.
  const Case cases[] = {
      {{"--window", "720x1280", "--headless"}, true, 720, 1280, 0, {"--headless"}},
      {{"--seconds", "2.5", "--screenshot", "a.png"}, true, 540, 960, 2.5, {}},
      {{"--window", "720"}, false, 0, 0, 0, {}},
      {{"--window"}, false, 0, 0, 0, {}},
      {{"--seconds", "soon"}, false, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    // A copy, because ParseArgs edits the vector it is given and the table is const.
    std::vector<std::string> args = c.args;
    DesktopOptions o;
    std::string error;
    bool ok = DesktopOptions::ParseArgs(args, o, error);
    EXPECT_EQ(ok, c.ok) << c.args[0];
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o.width, c.w);
    EXPECT_EQ(o.height, c.h);
    EXPECT_DOUBLE_EQ(o.seconds, c.seconds);
    EXPECT_EQ(args, c.rest);
  }

  const char* oldDisplay = std::getenv("DISPLAY");
  std::string saved = oldDisplay ? oldDisplay : "";
  const char* oldWayland = std::getenv("WAYLAND_DISPLAY");
  std::string savedWayland = oldWayland ? oldWayland : "";
  // Both variables have to go, as either one could lead the run to a real display and the expected
  // failure would not happen.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  test::TestWorld tw;
  DesktopResult r = RunDesktop(tw.world, DesktopOptions{});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("No display"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("--headless"), std::string::npos);
  EXPECT_NE(r.error.find("Xvfb"), std::string::npos);
  // A variable that was unset before stays unset instead of coming back as an empty one.
  if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
  if (!savedWayland.empty()) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}
