/*
 * Bakes a font atlas, turns interface commands and world labels into vertices, and draws them with
 * two small OpenGL shaders. BeginFonts runs BakeFonts on a worker; Init waits for it, creates the
 * ImGui context around the finished atlas and then makes the GL objects, so it has to succeed
 * before Paint draws anything. Each frame Paint fills ImGui's background draw list, where text
 * goes through Layout and PlaceIn and shapes through DrawShape, and hands the result to Render.
 * Rotation, stretching and label mapping are done by moving vertices already in that list, from an
 * index noted beforehand. The texture id on each draw command tells Render which shader to use.
 */
#include "engine/backend/desktop/ImGuiPainter.h"

// Has to be defined before glext.h is included, or that header leaves out the prototypes of the
// shader and buffer calls used below.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <cmath>
#include <filesystem>

namespace engine::desktop {

namespace {

constexpr float kPi = 3.14159265358979f;
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Clamping comes first so that no channel exceeds a byte and spills into its neighbour when
// IM_COL32 packs them. A value of 0.5 gives 127.5, which rounds to 128.
ImU32 ToU32(float r, float g, float b, float a) {
  auto c = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(c(r), c(g), c(b), c(a));
}
ImU32 ToU32(const ui::UiColor& c) { return ToU32(c.r, c.g, c.b, c.a); }

// Turns the vertices added since `from` about a centre, clockwise on screen.
void RotateSince(ImDrawList* dl, int from, ImVec2 centre, float degrees) {
  // With y pointing down, this matrix turns clockwise for positive degrees: at 90, a point one to
  // the right of the centre, (1, 0), moves to (0, 1), one below it. Only positions change, so the
  // indices already written stay valid.
  float a = degrees * kPi / 180.0f, c = std::cos(a), s = std::sin(a);
  for (int i = from; i < dl->VtxBuffer.Size; ++i) {
    ImVec2& p = dl->VtxBuffer[i].pos;
    float dx = p.x - centre.x, dy = p.y - centre.y;
    p = ImVec2(centre.x + dx * c - dy * s, centre.y + dx * s + dy * c);
  }
}

// A filled pie slice from angle a0 to a1 (a1 > a0, radians, y down), in convex pieces.
void Wedge(ImDrawList* dl, ImVec2 centre, float radius, float a0, float a1, ImU32 col) {
  // A slice wider than half a turn is not convex, and PathFillConvex needs convex input, so the
  // sweep is cut into quarter turns: 270 degrees becomes three pieces. The small tolerance in the
  // loop keeps rounding from adding a sliver at the end.
  const float maxPiece = kPi * 0.5f;
  for (float a = a0; a < a1 - 1e-4f; a += maxPiece) {
    float b = std::min(a + maxPiece, a1);
    // Scaled from 64 segments for a full circle, so a quarter gets about 16; very thin pieces
    // still get two.
    int segments = std::max(2, static_cast<int>((b - a) / (2 * kPi) * 64));
    // Each piece starts again at the centre because PathFillConvex empties the path once it has
    // filled it.
    dl->PathLineTo(centre);
    dl->PathArcTo(centre, radius, a, b, segments);
    dl->PathFillConvex(col);
  }
}

// Glyphs take their coverage from the font atlas; filled shapes (most of the covered pixels)
// need no texture at all, and a software rasteriser pays for every sample it takes.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";
// Reads only the red channel, since InitGl uploads the atlas as a single-channel GL_R8 texture;
// the vertex alpha is multiplied by that coverage.
const char* kUiTextured = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTex, vUV).r); }
)";
const char* kUiSolid = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Returns 0 if either stage fails to compile or the program fails to link, with everything made on
// the way deleted.
unsigned CompileUi(const char* vs, const char* fs) {
  auto stage = [](GLenum kind, const char* src) {
    unsigned sh = glCreateShader(kind);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    int ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      glDeleteShader(sh);
      return 0u;
    }
    return sh;
  };
  unsigned v = stage(GL_VERTEX_SHADER, vs), f = stage(GL_FRAGMENT_SHADER, fs);
  unsigned p = 0;
  if (v && f) {
    p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // Attribute bindings take effect at link time, so they come before glLinkProgram. The numbers
    // match the attribute pointers set up in InitGl.
    glBindAttribLocation(p, 0, "aPos");
    glBindAttribLocation(p, 1, "aUV");
    glBindAttribLocation(p, 2, "aColor");
    glLinkProgram(p);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
      glDeleteProgram(p);
      p = 0;
    }
  }
  // A linked program keeps its attached shaders alive, so the stage names can be given up here on
  // success as well as on failure.
  if (v) glDeleteShader(v);
  if (f) glDeleteShader(f);
  return p;
}

// The texture id filled shapes are drawn with: no texture.
char solidMarker;
// Only the address matters: it is a tag that Paint pushes for shapes and Render compares against,
// and it is never bound as a texture.
ImTextureID SolidId() { return static_cast<ImTextureID>(&solidMarker); }

}  // namespace

// Needs a current context and a built atlas. It may return false with one program already made;
// Init then calls FreeGl, which releases whatever exists.
bool ImGuiPainter::InitGl() {
  solidProgram_ = CompileUi(kUiVertex, kUiSolid);
  texturedProgram_ = CompileUi(kUiVertex, kUiTextured);
  if (!solidProgram_ || !texturedProgram_) return false;
  solidProj_ = glGetUniformLocation(solidProgram_, "uProj");
  texturedProj_ = glGetUniformLocation(texturedProgram_, "uProj");
  // glUniform1i acts on the program in use, so it is bound first. The sampler stays on unit 0, the
  // unit Render activates, and need not be set again.
  glUseProgram(texturedProgram_);
  glUniform1i(glGetUniformLocation(texturedProgram_, "uTex"), 0);
  glUseProgram(0);

  // One byte a texel: the glyphs need only their coverage.
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  atlas_->GetTexDataAsAlpha8(&pixels, &w, &h);
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows of one-byte texels are packed tightly, while GL by default expects each row to start on a
  // multiple of four. A width of 510 would then be read in steps of 512 and skew the glyphs. The
  // default is restored after the upload.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The GL name travels through ImGui as a pointer-sized id on each text command, and Render casts
  // it back before binding.
  atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ebo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The element buffer binding is stored in the vertex array, which is why Render binds only vbo_
  // again before uploading both buffers.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  // Normalised, so the four colour bytes reach the shader as 0 to 1, with 255 becoming 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

// Clears the ids after deleting, so a second call does nothing. It serves both a failed Init and
// the destructor, and needs the context that made the objects.
void ImGuiPainter::FreeGl() {
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ebo_) glDeleteBuffers(1, &ebo_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (solidProgram_) glDeleteProgram(solidProgram_);
  if (texturedProgram_) glDeleteProgram(texturedProgram_);
  vao_ = vbo_ = ebo_ = fontTexture_ = solidProgram_ = texturedProgram_ = 0;
}

void ImGuiPainter::Render(const ImDrawData* data, int width, int height) {
  if (!data || data->CmdListsCount == 0) return;
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage builds up in the target: 0.5 over 0.5 gives 0.5 +
  // 0.5 * 0.5 = 0.75. Using the source alpha factor there too would give only 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glViewport(0, 0, width, height);
  const float L = data->DisplayPos.x, R = L + data->DisplaySize.x;
  const float T = data->DisplayPos.y, B = T + data->DisplaySize.y;
  // Column-major orthographic projection with y flipped. For a display 720 high starting at 0, y =
  // 0 maps to +1 (top) and y = 720 to -1 (bottom).
  const float proj[16] = {2 / (R - L), 0, 0, 0, 0, 2 / (T - B), 0, 0, 0, 0, -1, 0, (R + L) / (L - R), (T + B) / (B - T), 0, 1};
  glUseProgram(solidProgram_);
  glUniformMatrix4fv(solidProj_, 1, GL_FALSE, proj);
  glUseProgram(texturedProgram_);
  glUniformMatrix4fv(texturedProj_, 1, GL_FALSE, proj);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  unsigned current = texturedProgram_;
  for (int n = 0; n < data->CmdListsCount; ++n) {
    const ImDrawList* list = data->CmdLists[n];
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                 list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                 list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback || cmd.ElemCount == 0) continue;
      float x0 = cmd.ClipRect.x - L, y0 = cmd.ClipRect.y - T, x1 = cmd.ClipRect.z - L, y1 = cmd.ClipRect.w - T;
      // Skips empty clip rectangles, and also inverted ones, whose negative size glScissor would
      // reject as an error.
      if (x1 <= x0 || y1 <= y0) continue;
      // glScissor measures from the bottom edge, clip rectangles from the top. At height 720, a
      // clip from y 40 to 100 starts at 620 and is 60 high.
      glScissor(static_cast<int>(x0), static_cast<int>(static_cast<float>(height) - y1), static_cast<int>(x1 - x0),
                static_cast<int>(y1 - y0));
      const bool solid = cmd.TextureId == SolidId();
      unsigned program = solid ? solidProgram_ : texturedProgram_;
      if (program != current) {
        glUseProgram(program);
        current = program;
      }
      if (!solid) glBindTexture(GL_TEXTURE_2D, static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(cmd.TextureId)));
      // IdxOffset counts indices and is turned into bytes here. VtxOffset is added to each index
      // by GL, which is the support that Init promises ImGui with RendererHasVtxOffset.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                               sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)),
                               static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

ImGuiPainter::~ImGuiPainter() {
  // The worker writes to this object's members, so it must finish before any of them goes away.
  // After Init the future is empty and there is nothing to wait for.
  if (fonts_.valid()) fonts_.wait();
  if (ready_) {
    FreeGl();
    ImGui::DestroyContext();
  }
  // Deleted after the context, which borrows it. This also covers an atlas that was baked without
  // Init succeeding; deleting null does nothing.
  delete atlas_;
}

void ImGuiPainter::BeginFonts() {
  // Repeated calls bake once: the future is valid until Init takes it, and from then on atlas_ is
  // set. Testing the future first also means atlas_ is not read while the worker may be writing
  // it.
  if (!fonts_.valid() && !atlas_) fonts_ = std::async(std::launch::async, [this] { BakeFonts(); });
}

// Runs on the worker and makes no GL calls. The font lists, sizes, ranges and result flags it
// fills must not be read until Init has waited on the future.
void ImGuiPainter::BakeFonts() {
  atlas_ = new ImFontAtlas();
  // As tall as the glyphs need: a power of two would leave a third of it empty, to be
  // allocated and copied into the driver all the same.
  atlas_->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(atlas_->GetGlyphRangesVietnamese());
  // The few symbols the game's texts use: dashes, quotes, bullet, ellipsis, arrows,
  // stars, ticks and crosses, a heart.
  static const ImWchar extra[] = {0x2013, 0x2026, 0x2190, 0x2193, 0x2605, 0x2606, 0x2713, 0x2717, 0x2764, 0x2764, 0x20AB, 0x20AC, 0};
  builder.AddRanges(extra);
  ImVector<ImWchar> built;
  builder.BuildRanges(&built);
  // The atlas stores the pointer it is given, not a copy of the ranges, so they are kept in a
  // member and left unchanged until Build has read them.
  ranges_.assign(built.begin(), built.end());

  // Must stay in ascending order, because FontFor takes the first size that is large enough. Each
  // size adds one entry to regular_ and one to bold_, so one index serves all three lists.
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
      // The built-in font has no bold face here, so both lists get the same pointer and their
      // indices still line up.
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
    // The GL side asks for this form: made here, off the main thread.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    atlas_->GetTexDataAsAlpha8(&pixels, &w, &h);
  }
}

// The return value decides success: error can hold a notice about missing fonts even when this
// returns true. On failure the context is destroyed and ready_ stays false, so Paint does nothing
// and the destructor does not destroy the context again.
bool ImGuiPainter::Init(std::string& error) {
  IMGUI_CHECKVERSION();
  BeginFonts();
  // Waits for the worker and rethrows anything it threw. This empties the future and BeginFonts
  // will not bake again, so Init is meant to be called once per painter.
  fonts_.get();
  ImGui::CreateContext(atlas_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (!fontError_.empty()) error = fontError_;
  if (!fontsBuilt_) {
    ImGui::DestroyContext();
    error = "could not build the font atlas";
    return false;
  }
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  if (!InitGl()) {
    FreeGl();
    ImGui::DestroyContext();
    error = "could not set up the interface's shaders";
    return false;
  }
  ImGuiStyle& style = ImGui::GetStyle();
  style.AntiAliasedFill = true;
  style.AntiAliasedLines = true;
  style.CircleTessellationMaxError = 0.2f;
  // Thick lines as geometry, not from the atlas: shapes are drawn without a texture.
  style.AntiAliasedLinesUseTex = false;
  ready_ = true;
  return true;
}

// Accepts a font up to about 5% too small rather than jumping a size: 21 asks for 19.95 and gets
// 20, while 22 asks for 20.9 and gets 28. Requests beyond the largest size get that one. The lists
// must already be baked.
ImFont* ImGuiPainter::FontFor(float sizePx, bool bold) const {
  const auto& list = bold ? bold_ : regular_;
  for (std::size_t i = 0; i < sizes_.size(); ++i)
    if (sizes_[i] >= sizePx * 0.95f) return list[i];
  return list.back();
}

// Works in three steps: cut the runs into words, spaces and newlines; gather these into lines;
// emit one fragment per word. Positions are relative to the block's top and each line's left edge
// until PlaceIn moves them. Runs are cut separately, so a line may also break where two runs meet
// inside a word.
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
      // Comparing single bytes is enough for UTF-8 text, because no byte of a multi-byte character
      // equals a space or a newline.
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
  // Starts with one line, so even empty text has a height. The lines hold pointers into tokens,
  // which must not grow from here on.
  std::vector<Line> lines(1);
  for (const Token& t : tokens) {
    Line& line = lines.back();
    float size = runs[t.run].sizePx;
    if (t.newline) {
      // A blank line takes its height from the run that holds the newline.
      if (line.size == 0) line.size = size;
      lines.emplace_back();
      continue;
    }
    // Half a pixel of slack absorbs rounding: with a limit of 100 and 70 used, a word of 30.4
    // stays and one of 31 wraps. A word wider than the limit is left whole on its own line.
    if (wrap && !t.space && !line.items.empty() && line.width + t.width > maxWidth + 0.5f) {
      // Trailing spaces do not count at a break.
      while (!line.items.empty() && line.items.back()->space) {
        line.width -= line.items.back()->width;
        line.items.pop_back();
      }
      lines.emplace_back();
    }
    // Fetched again because emplace_back may have moved the lines and left the earlier reference
    // dangling.
    Line& cur = lines.back();
    // The test covers any empty line after the first, so with wrapping on, spaces after an
    // explicit newline are dropped too. Those at the start of the first line stay.
    if (t.space && cur.items.empty() && lines.size() > 1 && wrap) continue;  // no leading space after a wrap
    cur.items.push_back(&t);
    cur.width += t.width;
    cur.size = std::max(cur.size, size);
  }
  // Fragments line by line, each line closed by a marker (no font; size holds its width).
  float y = 0;
  for (Line& line : lines) {
    // Only a line that received nothing still has size 0, such as the one after a final newline.
    if (line.size == 0) line.size = count > 0 ? runs[0].sizePx : 16;
    // At size 20 and spacing 1 a line is 23.4 high with its baseline 18.6 below its top. The
    // largest run sets both, so runs of mixed sizes share one baseline.
    float lineHeight = line.size * 1.17f * lineSpacing;
    float baseline = y + line.size * 0.93f;
    float x = 0;
    for (const Token* t : line.items) {
      const ui::UiTextRun& run = runs[t->run];
      if (!t->space) {
        ImFont* font = FontFor(run.sizePx, run.bold);
        // AddText places text by its top edge, so the ascent is taken off the baseline, scaled
        // from the baked size to the run's size.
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
  // Relies on anchors being numbered row by row from the top left: 5 gives column 2 and row 1,
  // which is right-aligned and vertically centred.
  int a = static_cast<int>(anchor);
  int col = a % 3, row = a / 3;
  float top = row == 0 ? rect.y : row == 1 ? rect.y + (rect.h - text.height) * 0.5f : rect.y + rect.h - text.height;
  // Fragments of a line are followed by their line's marker (font null, size = width).
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.fragments.size(); ++i) {
    if (text.fragments[i].font) continue;
    float width = text.fragments[i].size;
    float left = col == 0 ? rect.x : col == 1 ? rect.x + (rect.w - width) * 0.5f : rect.x + rect.w - width;
    // Adds to the positions rather than setting them, so a layout can be placed only once. Each
    // line is aligned by its own width, not the block's.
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
  // Linear fills draw the whole shape through a narrower clip, which leaves its outline
  // undistorted. With x = 10, width 200 and fill 0.25, the clip runs from 160 to 210 for a right
  // origin and from 10 to 60 otherwise.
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
    // Wedge needs a0 below a1, so an anticlockwise fill ends at the start angle instead of
    // beginning there. A quarter from the top covers -90 to 0 degrees clockwise and -180 to -90
    // anticlockwise.
    float a0 = c.fillClockwise ? start : start - sweep;
    float a1 = c.fillClockwise ? start + sweep : start;
    if (c.shape == ui::UiShape::Circle) {
      Wedge(dl, centre, std::min(r.w, r.h) * 0.5f, a0, a1, col);
    } else {
      dl->PushClipRect(mn, mx, true);
      // Half the diagonal reaches the corners, and the extra pixel makes up for the arc's straight
      // segments: 300 by 400 gives 251. The clip trims the rest to the rectangle.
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
      // The circle fits the shorter side, so only the longer axis grows: 200 by 100 starts at
      // radius 50 and is stretched by 2 across and 1 down.
      float kx = r.w / (2 * radius), ky = r.h / (2 * radius);
      for (int i = from; i < dl->VtxBuffer.Size; ++i) {
        ImVec2& p = dl->VtxBuffer[i].pos;
        p = ImVec2(centre.x + (p.x - centre.x) * kx, centre.y + (p.y - centre.y) * ky);
      }
    }
  } else {
    // Capped at half the shorter side so that opposite corners cannot overlap: a radius of 20 on
    // 100 by 30 becomes 15.
    float rounding = c.shape == ui::UiShape::RoundedRect ? std::min(c.cornerRadius, std::min(r.w, r.h) * 0.5f) : 0.0f;
    dl->AddRectFilled(mn, mx, col, rounding, rounding > 0 ? ImDrawFlags_RoundCornersAll : ImDrawFlags_None);
  }
  if (clipped) dl->PopClipRect();
}

void ImGuiPainter::DrawText(ImDrawList* dl, const ui::UiDrawList& list, const ui::UiDrawCommand& c) const {
  // Rejects run ranges that fall outside the list before the first run's address is taken.
  if (c.runCount <= 0 || c.firstRun < 0 || c.firstRun + c.runCount > static_cast<int>(list.runs.size())) return;
  LaidOut text = Layout(&list.runs[c.firstRun], c.runCount, c.rect.w, c.wrap, c.lineSpacing);
  PlaceIn(text, c.rect, c.alignment);
  for (const Fragment& f : text.fragments)
    if (f.font) dl->AddText(f.font, f.size, ImVec2(f.x, f.y), f.color, f.text.c_str(), f.text.c_str() + f.text.size());
}

void ImGuiPainter::DrawWorldText(ImDrawList* dl, const TextDraw& t) const {
  // Labels under a pixel high are skipped, which also keeps the divisions by the line height below
  // away from zero.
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
  // An empty rectangle at the origin makes (0, 0) the label's anchor point: left-aligned lines
  // start there, right-aligned ones end there, and the block is centred vertically on it.
  PlaceIn(text, ui::UiRect{0, 0, 0, 0}, anchor);
  // Dividing by the line height makes the axes per-pixel steps, so a laid-out point (L, 0) lands
  // exactly axisX away from the label's position.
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
  // The shadow goes first so that it lies beneath all the letters, at half their alpha (255
  // becomes 127). Its offset is added before mapping and so turns with the label.
  for (int pass = 0; pass < 2; ++pass) {
    // Taken anew for each pass; otherwise the shadow's vertices would be mapped a second time
    // along with the text.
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
  // ImGui needs a positive time step, so zero or negative values are replaced by a sixtieth of a
  // second.
  io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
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
        // Corners 0 and 2 are opposite, so their midpoint is the centre. The side from 0 to 1
        // gives the width and the side from 0 to 3 the height.
        float cx = (q[0].x + q[2].x) * 0.5f, cy = (q[0].y + q[2].y) * 0.5f;
        float w = std::hypot(q[1].x - q[0].x, q[1].y - q[0].y), h = std::hypot(q[3].x - q[0].x, q[3].y - q[0].y);
        upright.rect = ui::UiRect{cx - w * 0.5f, cy - h * 0.5f, w, h};
        if (c.kind == ui::UiDrawCommand::Kind::Shape) {
          dl->PushTextureID(SolidId());
          DrawShape(dl, upright);
          dl->PopTextureID();
        } else {
          // The upright text may reach off screen before it is turned back in.
          if (!c.hasClip) dl->PushClipRect(ImVec2(-1e5f, -1e5f), ImVec2(1e5f, 1e5f), false);
          DrawText(dl, *ui, upright);
          if (!c.hasClip) dl->PopClipRect();
        }
        RotateSince(dl, from, ImVec2(cx, cy), c.rotationDeg);
      } else if (c.kind == ui::UiDrawCommand::Kind::Shape) {
        // Changing the texture id makes ImGui start a new draw command, so shapes and text never
        // share one and Render can choose a shader per command.
        dl->PushTextureID(SolidId());
        DrawShape(dl, c);
        dl->PopTextureID();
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
  // Closes the ImGui frame and builds the draw data, which has to happen before GetDrawData is
  // read.
  ImGui::Render();
  Render(ImGui::GetDrawData(), width, height);
}

}  // namespace engine::desktop
