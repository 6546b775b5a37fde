#pragma once
// What the 3D scene looks like this frame, for each camera in drawing order: plain data
// built on the CPU after LateUpdate that a GL backend uploads and draws as it is.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RichText.h"
#include "engine/render/WorldText.h"

namespace engine {

struct MeshDraw {
  const Mesh* mesh = nullptr;
  Matrix4x4 model;
  Color color;
  Color emission;
  TexturePattern pattern = TexturePattern::None;
  Vector2 patternScale{1, 1};
  Color patternColor;       // the resolved second colour of the pattern
  float viewDepth = 0;      // distance along the camera's forward axis
  int sortingOrder = 0;
};

struct OutlineDraw {
  const Mesh* mesh = nullptr;
  Matrix4x4 model;
  Color color;
  float width = 0;          // world units along the hull normals
};

// Particles and sprites: a quad of `size` world units, facing the camera unless `flat`
// (then `right` and `up` are the quad's world half-axes, already scaled).
struct BillboardDraw {
  Vector3 position;
  Vector3 right;
  Vector3 up;
  Color color;
  bool round = true;        // disc, else a rounded square
  bool soft = false;        // particles fade towards their rim
  float viewDepth = 0;
  int sortingOrder = 0;
};

struct TextDraw {
  std::vector<RichTextRun> runs;
  TextAlignment alignment = TextAlignment::Center;
  // Screen placement (window pixels, origin TOP LEFT): the text's anchor point and the
  // pixel axes of one line (x: one line height along the text, y: one line height down).
  float x = 0, y = 0;
  float axisX[2] = {1, 0};
  float axisY[2] = {0, 1};
  float linePixels = 0;     // height of one line at the base size, in pixels
  float baseSize = 10;      // the size a run's `size` is relative to
  float viewDepth = 0;
};

struct CameraDraw {
  Matrix4x4 view;
  Matrix4x4 projection;
  Matrix4x4 viewProjection;
  Vector3 position;
  Vector3 forward;
  Rect pixelRect;           // window pixels, origin bottom left
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color background;
  std::vector<MeshDraw> opaque;       // nearest first
  std::vector<MeshDraw> transparent;  // farthest first
  std::vector<OutlineDraw> outlines;
  std::vector<BillboardDraw> billboards;  // farthest first
  std::vector<TextDraw> texts;            // farthest first
};

struct LightingDraw {
  Vector3 direction{0.3f, -0.8f, 0.5f};  // where the light goes, unit
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient;
};

struct RenderList {
  int screenWidth = 0;
  int screenHeight = 0;
  LightingDraw light;
  std::vector<CameraDraw> cameras;
  int meshCount() const;
  void Clear() { cameras.clear(); }
};

}  // namespace engine
