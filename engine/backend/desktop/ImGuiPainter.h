#pragma once
// Paints the interface draw list and the world's text labels through Dear ImGui's draw
// lists, with DejaVu Sans (regular and bold, several sizes, Vietnamese glyphs included).
// Needs a current GL context; owns the ImGui context.
#include <future>
#include <string>
#include <vector>

#include "engine/render/RenderList.h"
#include "engine/ui/UiDrawList.h"

struct ImFont;
struct ImFontAtlas;
struct ImDrawData;
struct ImDrawList;

namespace engine::desktop {

class ImGuiPainter {
 public:
  ImGuiPainter() = default;
  ~ImGuiPainter();
  ImGuiPainter(const ImGuiPainter&) = delete;
  ImGuiPainter& operator=(const ImGuiPainter&) = delete;

  // Starts baking the fonts on a worker (the slowest part of opening a window); Init waits
  // for it. Init without it bakes them there.
  void BeginFonts();
  bool Init(std::string& error);
  // One frame: world texts of every camera, then the interface on top.
  void Paint(const RenderList* scene, const ui::UiDrawList* ui, int width, int height, float dt);

  // The font for a pixel size: the nearest baked size at or above it (scaled down by ImGui).
  ImFont* FontFor(float sizePx, bool bold) const;

 private:
  struct Fragment {
    ImFont* font;
    float size;
    float x, y;
    unsigned color;
    std::string text;
  };
  struct LaidOut {
    std::vector<Fragment> fragments;
    float width = 0, height = 0;
  };
  LaidOut Layout(const ui::UiTextRun* runs, int count, float maxWidth, bool wrap, float lineSpacing) const;
  void PlaceIn(LaidOut& text, const ui::UiRect& rect, ui::TextAnchor anchor) const;
  void DrawShape(ImDrawList* dl, const ui::UiDrawCommand& c) const;
  void DrawText(ImDrawList* dl, const ui::UiDrawList& list, const ui::UiDrawCommand& c) const;
  void DrawWorldText(ImDrawList* dl, const TextDraw& t) const;

  void BakeFonts();
  bool InitGl();
  void FreeGl();
  void Render(const ImDrawData* data, int width, int height);

  bool ready_ = false;
  ImFontAtlas* atlas_ = nullptr;   // ours: the context only borrows it
  std::string fontError_;
  bool fontsBuilt_ = false;
  std::future<void> fonts_;
  unsigned solidProgram_ = 0, texturedProgram_ = 0, fontTexture_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
  int solidProj_ = -1, texturedProj_ = -1;
  std::vector<float> sizes_;
  std::vector<ImFont*> regular_, bold_;
  std::vector<unsigned short> ranges_;
};

}  // namespace engine::desktop
