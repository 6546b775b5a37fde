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
  // Draws the cameras into a four-sample target of its own, resolved into the window's
  // framebuffer at the end of Draw (off by default).
  void SetMultisample(bool on) { multisample_ = on; }
  bool multisample() const { return multisample_; }
  // A window without cameras still gets a clean background.
  void Clear(int framebufferWidth, int framebufferHeight, const Color& c);

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
    unsigned version = 0;
    long long lastUsed = 0;
    bool hull = false;  // hull normals uploaded (outlines need them)
  };
  // One shader per pattern (0 plain to 4 grid), each with and without colours of the
  // mesh's own, and one for outlines.
  static constexpr int kPatternBits = 7;
  static constexpr int kOutlineVariant = 5;
  static constexpr int kVertexColors = 8;
  static constexpr int kVariantCount = 16;
  struct MeshProgram {
    unsigned id = 0;
    bool failed = false;
    int viewProj = -1, lightDir = -1, lightColor = -1, ambient = -1;
  };
  // The draws of one mesh and shader, drawn in one instanced call.
  struct Group {
    const Mesh* mesh;
    int variant;
    std::vector<int> draws;
  };
  struct Batch {
    GpuMesh* mesh;
    int variant;
    int first, count;  // instances
  };
  GpuMesh& Upload(const Mesh& mesh, bool hullNormals);
  MeshProgram* Program(int variant);
  void UseProgram(MeshProgram& p, const CameraDraw& cam);
  void PushInstance(const Matrix4x4& model, const Color& color, const Color& emission, float width,
                    const Color& patternColor, const Vector2& patternScale);
  void DrawBatches(const CameraDraw& cam);
  void DrawMeshes(const std::vector<MeshDraw>& draws, const CameraDraw& cam, bool keepOrder);
  void DrawOutlines(const CameraDraw& cam);
  void DrawBillboards(const CameraDraw& cam);
  void Evict();

  void BindTarget(int width, int height);
  void ResolveTarget(int width, int height);
  void FreeTarget();

  bool multisample_ = false;
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int msWidth_ = 0, msHeight_ = 0;
  MeshProgram programs_[kVariantCount];
  std::string error_;
  unsigned billboardProgram_ = 0;
  unsigned billboardVao_ = 0, billboardVbo_ = 0;
  unsigned instanceVbo_ = 0;
  std::unordered_map<std::uint64_t, GpuMesh> meshes_;
  std::vector<float> scratch_;
  std::vector<float> instances_;
  std::vector<Group> order_;
  std::unordered_map<std::uint64_t, std::size_t> groupOf_;
  std::vector<Batch> batches_;
  long long frame_ = 0;
  const LightingDraw* light_ = nullptr;

  struct BillboardUniforms {
    int viewProj;
  } bu_{};
};

}  // namespace engine::desktop
