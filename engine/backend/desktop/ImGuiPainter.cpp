#include "engine/backend/desktop/ImGuiPainter.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>

namespace engine::desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

ImU32 ToU32(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(c(r), c(g), c(b), c(a));
}
ImU32 ToU32(const ui::UiColor& c) { return ToU32(c.r, c.g, c.b, c.a); }

// Turns the vertices added since `from` about a centre, clockwise on screen.
void RotateSince(ImDrawList* dl, int from, ImVec2 centre, float degrees) {
  float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
  for (int i = from; i < dl->VtxBuffer.Size; ++i) {
    ImVec2& p = dl->VtxBuffer[i].pos;
    float dx = p.x - centre.x, dy = p.y - centre.y;
    p = ImVec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
  }
}

// A filled pie slice from angle a0 to a1 (a1 > a0, radians, y down), in convex pieces.
void Wedge(ImDrawList* dl, ImVec2 centre, float radius, float a0, float a1, ImU32 col) {
  const float maxPiece = kPi * 0.5f;
  for (float a = a0; a < a1 - 1e-4f; a += maxPiece) {
    float b = std::min(a + maxPiece, a1);
    int segments = std::max(2, static_cast<int>((b - a) / (2 * kPi) * 64));
    dl->PathLineTo(centre);
    dl->PathArcTo(centre, radius, a, b, segments);
    dl->PathFillConvex(col);
  }
}

}  // namespace

ImGuiPainter::~ImGuiPainter() {
  if (fonts_.valid()) fonts_.wait();
  if (ready_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext();
  }
  delete atlas_;
}

void ImGuiPainter::BeginFonts() {
  if (!fonts_.valid() && !atlas_) fonts_ = std::async(std::launch::async, [this] { BakeFonts(); });
}

void ImGuiPainter::BakeFonts() {
  atlas_ = new ImFontAtlas();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas_->GetGlyphRangesVietnamese());
  // The few symbols the game's texts use: dashes, quotes, bullet, ellipsis, arrows,
  // stars, ticks and crosses, a heart.
  static const ImWchar extra[] = {0x2013, 0x2026, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0x2764, 0x2764, 0x20AB, 0x20AC, 0};
  builder.AddRanges(extra);
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  ranges_.assign(built.begin(), built.end());

  sizes_ = {14, 20, 28, 40, 56, 80};
  const bool haveFonts = std::filesystem::exists(kRegular) && std::filesystem::exists(kBold);
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  for (float s : sizes_) {
    if (haveFonts) {
      regular_.push_back(atlas_->AddFontFromFileTTF(kRegular, s, &cfg, reinterpret_cast<const ImWchar*>(ranges_.data())));
      bold_.push_back(atlas_->AddFontFromFileTTF(kBold, s, &cfg, reinterpret_cast<const ImWchar*>(ranges_.data())));
    } else {
      ImFontConfig def;
      def.SizePixels = s;
      ImFont* f = atlas_->AddFontDefault(&def);
      regular_.push_back(f);
      bold_.push_back(f);
    }
  }
  if (!haveFonts) fontError_ = "DejaVu fonts not found (install fonts-dejavu-core); using ImGui's built-in font";
  fontsBuilt_ = atlas_->Build();
  if (fontsBuilt_) {
    // The GL side asks for this form; converting here keeps it off the main thread too.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
}

bool ImGuiPainter::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  BeginFonts();
  fonts_.get();
  ImGui::CreateContext(atlas_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (!fontError_.empty()) error = fontError_;
  if (!fontsBuilt_) {
    ImGui::DestroyContext();
    error = "could not build the font atlas";
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    error = "could not start ImGui's OpenGL 3 renderer";
    return false;
  }
  ImGuiStyle& style = ImGui::GetStyle();
  style.AntiAliasedFill = true;
  style.AntiAliasedLines = true;
  style.CircleTessellationMaxError = 0.2f;
  ready_ = true;
  return true;
}

ImFont* ImGuiPainter::FontFor(float sizePx, bool bold) const {
  const auto& list = bold ? bold_ : regular_;
  for (std::size_t i = 0; i < sizes_.size(); ++i)
    if (sizes_[i] >= sizePx * 0.95f) return list[i];
  return list.back();
}

ImGuiPainter::LaidOut ImGuiPainter::Layout(const ui::UiTextRun* runs, int count, float maxWidth, bool wrap,
                                           float lineSpacing) const {
  struct Token {
    int run;
    std::string text;
    bool space, newline;
    float width;
  };
  std::vector<Token> tokens;
  for (int r = 0; r < count; ++r) {
    const ui::UiTextRun& run = runs[r];
    ImFont* font = FontFor(run.sizePx, run.bold);
    const std::string& s = run.text;
    std::size_t i = 0;
    while (i < s.size()) {
      if (s[i] == '\n') {
        tokens.push_back({r, "", false, true, 0});
        ++i;
        continue;
      }
      bool space = s[i] == ' ';
      std::size_t j = i;
      while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space) ++j;
      std::string piece = s.substr(i, j - i);
      float w = font->CalcTextSizeA(run.sizePx, FLT_MAX, 0, piece.c_str(), piece.c_str() + piece.size()).x;
      tokens.push_back({r, std::move(piece), space, false, w});
      i = j;
    }
  }

  LaidOut out;
  struct Line {
    std::vector<const Token*> items;
    float width = 0;
    float size = 0;
  };
  std::vector<Line> lines(1);
  for (const Token& t : tokens) {
    Line& line = lines.back();
    float size = runs[t.run].sizePx;
    if (t.newline) {
      if (line.size == 0) line.size = size;
      lines.emplace_back();
      continue;
    }
    if (wrap && !t.space && !line.items.empty() && line.width + t.width > maxWidth + 0.5f) {
      // Trailing spaces do not count at a break.
      while (!line.items.empty() && line.items.back()->space) {
        line.width -= line.items.back()->width;
        line.items.pop_back();
      }
      lines.emplace_back();
    }
    Line& cur = lines.back();
    if (t.space && cur.items.empty() && lines.size() > 1 && wrap) continue;  // no leading space after a wrap
    cur.items.push_back(&t);
    cur.width += t.width;
    cur.size = std::max(cur.size, size);
  }
  // Fragments line by line, each line closed by a marker (no font; size holds its width).
  float y = 0;
  for (Line& line : lines) {
    if (line.size == 0) line.size = count > 0 ? runs[0].sizePx : 16;
    float lineHeight = line.size * 1.17f * lineSpacing;
    float baseline = y + line.size * 0.93f;
    float x = 0;
    for (const Token* t : line.items) {
      const ui::UiTextRun& run = runs[t->run];
      if (!t->space) {
        ImFont* font = FontFor(run.sizePx, run.bold);
        float ascent = font->Ascent / font->FontSize * run.sizePx;
        out.fragments.push_back({font, run.sizePx, x, baseline - ascent, ToU32(run.color), t->text});
      }
      x += t->width;
    }
    out.fragments.push_back({nullptr, line.width, 0, y, 0, {}});
    out.width = std::max(out.width, line.width);
    y += lineHeight;
  }
  out.height = y;
  return out;
}

void ImGuiPainter::PlaceIn(LaidOut& text, const ui::UiRect& rect, ui::TextAnchor anchor) const {
  int a = static_cast<int>(anchor);
  int col = a % 3, row = a / 3;
  float top = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - text.height) * 0.5f : rect.y + rect.h - text.height;
  // Fragments of a line are followed by their line's marker (font null, size = width).
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.fragments.size(); ++i) {
    if (text.fragments[i].font) continue;
    float width = text.fragments[i].size;
    float left = col == 0 ? rect.x : col == 1 ? rect.x + (rect.w - width) * 0.5f : rect.x + rect.w - width;
    for (std::size_t k = start; k < i; ++k) {
      text.fragments[k].x += left;
      text.fragments[k].y += top;
    }
    start = i + 1;
  }
}

void ImGuiPainter::DrawShape(ImDrawList* dl, const ui::UiDrawCommand& c) const {
  const ui::UiRect& r = c.rect;
  if (r.w <= 0 || r.h <= 0 || c.color.a <= 0) return;
  ImU32 col = ToU32(c.color);
  ImVec2 mn(r.x, r.y), mx(r.x + r.w, r.y + r.h);
  ImVec2 centre(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
  float fill = std::clamp(c.fillAmount, 0.0f, 1.0f);
  if (c.fillMethod != ui::FillMethod::None && fill <= 0) return;

  bool clipped = false;
  if (c.fillMethod == ui::FillMethod::Horizontal || c.fillMethod == ui::FillMethod::Vertical) {
    ImVec2 cmn = mn, cmx = mx;
    if (c.fillMethod == ui::FillMethod::Horizontal) {
      if (c.fillOrigin == ui::FillOrigin::Right) cmn.x = mx.x - r.w * fill;
      else cmx.x = mn.x + r.w * fill;
    } else {
      if (c.fillOrigin == ui::FillOrigin::Top) cmx.y = mn.y + r.h * fill;
      else cmn.y = mx.y - r.h * fill;
    }
    dl->PushClipRect(cmn, cmx, true);
    clipped = true;
  }

  if (c.fillMethod == ui::FillMethod::Radial360 && fill < 0.999f) {
    float start = c.fillOrigin == ui::FillOrigin::Bottom ? kPi * 0.5f
                  : c.fillOrigin == ui::FillOrigin::Top  ? -kPi * 0.5f
                  : c.fillOrigin == ui::FillOrigin::Left ? kPi
                                                         : 0.0f;
    float sweep = fill * 2 * kPi;
    float a0 = c.fillClockwise ? start : start - sweep;
    float a1 = c.fillClockwise ? start + sweep : start;
    if (c.shape == ui::UiShape::Circle) {
      Wedge(dl, centre, std::min(r.w, r.h) * 0.5f, a0, a1, col);
    } else {
      dl->PushClipRect(mn, mx, true);
      Wedge(dl, centre, std::sqrt(r.w * r.w + r.h * r.h) * 0.5f + 1, a0, a1, col);
      dl->PopClipRect();
    }
  } else if (c.shape == ui::UiShape::Circle) {
    float radius = std::min(r.w, r.h) * 0.5f;
    if (std::fabs(r.w - r.h) < 0.5f) {
      dl->AddCircleFilled(centre, radius, col, 0);
    } else {
      // An ellipse: a circle stretched.
      int from = dl->VtxBuffer.Size;
      dl->AddCircleFilled(centre, radius, col, 64);
      float kx = r.w / (2 * radius), ky = r.h / (2 * radius);
      for (int i = from; i < dl->VtxBuffer.Size; ++i) {
        ImVec2& p = dl->VtxBuffer[i].pos;
        p = ImVec2(centre.x + (p.x - centre.x) * kx, centre.y + (p.y - centre.y) * ky);
      }
    }
  } else {
    float rounding = c.shape == ui::UiShape::RoundedRect ? std::min(c.cornerRadius, std::min(r.w, r.h) * 0.5f) : 0.0f;
    dl->AddRectFilled(mn, mx, col, rounding, rounding > 0 ? ImDrawFlags_RoundCornersAll : ImDrawFlags_None);
  }
  if (clipped) dl->PopClipRect();
}

void ImGuiPainter::DrawText(ImDrawList* dl, const ui::UiDrawList& list, const ui::UiDrawCommand& c) const {
  if (c.runCount <= 0 || c.firstRun < 0 || c.firstRun + c.runCount > static_cast<int>(list.runs.size())) return;
  LaidOut text = Layout(&list.runs[c.firstRun], c.runCount, c.rect.w, c.wrap, c.lineSpacing);
  PlaceIn(text, c.rect, c.alignment);
  for (const Fragment& f : text.fragments)
    if (f.font) dl->AddText(f.font, f.size, ImVec2(f.x, f.y), f.color, f.text.c_str(), f.text.c_str() + f.text.size());
}

void ImGuiPainter::DrawWorldText(ImDrawList* dl, const TextDraw& t) const {
  if (t.runs.empty() || t.linePixels < 1) return;
  // Laid out at the label's on-screen line height, then mapped onto its screen axes.
  const float L = t.linePixels;
  std::vector<ui::UiTextRun> runs;
  for (const auto& r : t.runs)
    runs.push_back({r.text, {r.color.r, r.color.g, r.color.b, r.color.a}, r.bold, L * r.size / t.baseSize});
  LaidOut text = Layout(runs.data(), static_cast<int>(runs.size()), FLT_MAX, false, 1);
  ui::TextAnchor anchor = t.alignment == TextAlignment::Left    ? ui::TextAnchor::MiddleLeft
                          : t.alignment == TextAlignment::Right ? ui::TextAnchor::MiddleRight
                                                                : ui::TextAnchor::MiddleCenter;
  PlaceIn(text, ui::UiRect{0, 0, 0, 0}, anchor);
  const float ax = t.axisX[0] / L, ay = t.axisX[1] / L, bx = t.axisY[0] / L, by = t.axisY[1] / L;
  auto map = [&](ImDrawList* d, int from) {
    for (int i = from; i < d->VtxBuffer.Size; ++i) {
      ImVec2& p = d->VtxBuffer[i].pos;
      p = ImVec2(t.x + p.x * ax + p.y * bx, t.y + p.x * ay + p.y * by);
    }
  };
  // A soft dark shadow keeps light labels readable over any background.
  float shadow = std::max(1.0f, L * 0.06f);
  // Laid out around (0, 0) before mapping: ImGui must not cull what lies left of or
  // above the origin.
  dl->PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f), false);
  for (int pass = 0; pass < 2; ++pass) {
    int from = dl->VtxBuffer.Size;
    for (const Fragment& f : text.fragments) {
      if (!f.font) continue;
      ImU32 col = f.color;
      ImVec2 pos(f.x, f.y);
      if (pass == 0) {
        ImU32 alpha = (col >> IM_COL32_A_SHIFT) & 0xFF;
        col = IM_COL32(0, 0, 0, alpha / 2);
        pos.x += shadow;
        pos.y += shadow;
      }
      dl->AddText(f.font, f.size, pos, col, f.text.c_str(), f.text.c_str() + f.text.size());
    }
    map(dl, from);
  }
  dl->PopClipRect();
}

void ImGuiPainter::Paint(const RenderList* scene, const ui::UiDrawList* ui, int width, int height, float dt) {
  if (!ready_) return;
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* dl = ImGui::GetBackgroundDrawList();
  if (scene)
    for (const CameraDraw& cam : scene->cameras)
      for (const TextDraw& t : cam.texts) DrawWorldText(dl, t);
  if (ui) {
    // The list is in the window pixels of the frame it was built for.
    const float kx = ui->screenWidth > 0 ? static_cast<float>(width) / ui->screenWidth : 1.0f;
    const float ky = ui->screenHeight > 0 ? static_cast<float>(height) / ui->screenHeight : 1.0f;
    const bool scale = std::fabs(kx - 1) > 1e-3f || std::fabs(ky - 1) > 1e-3f;
    for (const ui::UiDrawCommand& c : ui->commands) {
      int from = dl->VtxBuffer.Size;
      if (c.hasClip) dl->PushClipRect(ImVec2(c.clip.x, c.clip.y), ImVec2(c.clip.xMax(), c.clip.yMax()), true);
      if (c.rotated && c.rotationDeg != 0) {
        // Drawn upright in its own rectangle, then turned about its centre.
        ui::UiDrawCommand upright = c;
        const ui::UiPoint* q = c.quad;
        float cx = (q[0].x + q[2].x) * 0.5f, cy = (q[0].y + q[2].y) * 0.5f;
        float w = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y), h = std::hypot(q[3].x - q[0].x, q[3].y - q[0].y);
        upright.rect = ui::UiRect{cx - w * 0.5f, cy - h * 0.5f, w, h};
        if (c.kind == ui::UiDrawCommand::Kind::Shape) {
          DrawShape(dl, upright);
        } else {
          // The upright text may reach off screen before it is turned back in.
          if (!c.hasClip) dl->PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f), false);
          DrawText(dl, *ui, upright);
          if (!c.hasClip) dl->PopClipRect();
        }
        RotateSince(dl, from, ImVec2(cx, cy), c.rotationDeg);
      } else if (c.kind == ui::UiDrawCommand::Kind::Shape) {
        DrawShape(dl, c);
      } else {
        DrawText(dl, *ui, c);
      }
      if (c.hasClip) dl->PopClipRect();
      if (scale)
        for (int i = from; i < dl->VtxBuffer.Size; ++i) {
          ImVec2& p = dl->VtxBuffer[i].pos;
          p = ImVec2(p.x * kx, p.y * ky);
        }
    }
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine::desktop
