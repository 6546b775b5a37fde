#pragma once
// Draws a RenderList with OpenGL 3.3 core: lit meshes with their patterns, outlines as
// inverted hulls, then blended surfaces, sprites and particles. Needs a current context.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderList.h"

namespace engine::desktop {

class GlRenderer {
 public:
  GlRenderer() = default;
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders; false (and a reason) when the context cannot.
  bool Init(std::string& error);
  // Draws every camera into the window's framebuffer of the given pixel size.
  void Draw(const RenderList& list, int framebufferWidth, int framebufferHeight);
  // A window without cameras still gets a clean background.
  void Clear(int framebufferWidth, int framebufferHeight, const Color& c);

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    unsigned version = 0;
    long long lastUsed = 0;
  };
  GpuMesh& Upload(const Mesh& mesh);
  void DrawMeshes(const std::vector<MeshDraw>& draws, const CameraDraw& cam);
  void DrawOutlines(const CameraDraw& cam);
  void DrawBillboards(const CameraDraw& cam);
  void Evict();

  unsigned meshProgram_ = 0;
  unsigned billboardProgram_ = 0;
  unsigned billboardVao_ = 0, billboardVbo_ = 0;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::vector<float> scratch_;
  long long frame_ = 0;
  const LightingDraw* light_ = nullptr;

  struct MeshUniforms {
    int model, viewProj, normalMat, color, emission, lightDir, lightColor, ambient, pattern, patternScale,
        patternColor, push, outline;
  } mu_{};
  struct BillboardUniforms {
    int viewProj;
  } bu_{};
};

}  // namespace engine::desktop
