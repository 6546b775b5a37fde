#pragma once
// Draws a mesh (a primitive shape or a run-time Mesh) with one material per slot.
// Slot i colours submesh i; this engine's meshes have one submesh, so slot 0 is what
// shows and the other slots are kept for code that sets them.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace engine {

class MeshRenderer;
class RenderSystem;
class Transform;

// A renderer's mesh and its sorting order read like the plain shared pointer and int, and
// every change tells the renderer: the render list keeps a record of each renderer that stays
// exact without reading the renderer every frame.
class RendererMesh {
 public:
  RendererMesh(MeshRenderer* owner, std::shared_ptr<const Mesh> m) : owner_(owner), mesh_(std::move(m)) {}
  RendererMesh(const RendererMesh&) = delete;
  RendererMesh& operator=(const RendererMesh& other) { return *this = other.mesh_; }
  RendererMesh& operator=(std::shared_ptr<const Mesh> m);
  void reset() { *this = nullptr; }
  const Mesh* get() const { return mesh_.get(); }
  const Mesh* operator->() const { return mesh_.get(); }
  const Mesh& operator*() const { return *mesh_; }
  explicit operator bool() const { return mesh_ != nullptr; }
  operator const std::shared_ptr<const Mesh>&() const { return mesh_; }
  friend bool operator==(const RendererMesh& a, const std::shared_ptr<const Mesh>& b) { return a.mesh_ == b; }
  friend bool operator==(const RendererMesh& a, const Mesh* b) { return a.mesh_.get() == b; }

 private:
  MeshRenderer* owner_;
  std::shared_ptr<const Mesh> mesh_;
};

class RendererOrder {
 public:
  explicit RendererOrder(MeshRenderer* owner) : owner_(owner) {}
  RendererOrder(const RendererOrder&) = delete;
  RendererOrder& operator=(const RendererOrder& other) { return *this = other.value_; }
  RendererOrder& operator=(int v);
  operator int() const { return value_; }

 private:
  MeshRenderer* owner_;
  int value_ = 0;
};

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(PrimitiveType type, Color color = Color(1, 1, 1, 1));
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, Color color = Color(1, 1, 1, 1));
  ~MeshRenderer() override;

  RendererMesh mesh{this, nullptr};
  void SetPrimitive(PrimitiveType type) { mesh = Primitives::Get(type); }

  // Slot 0, shared: changing it changes every renderer that uses it.
  Material* sharedMaterial() const { return material0_; }
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // Slot 0, this renderer's own: copied from the shared one on first use.
  Material* material();
  // Uses m as this renderer's own material (no copy is made).
  void SetMaterial(std::shared_ptr<Material> m);

  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
  // Every slot as this renderer's own copy.
  std::vector<Material*> materials();
  int materialCount() const { return static_cast<int>(materials_.size()); }

  // World-space bounds of the mesh under this object's transform.
  Bounds bounds() const;
  // The transform's local-to-world matrix (cached there).
  const Matrix4x4& localToWorldMatrix() const;

  // Drawn after others of the same camera, nearer first otherwise; for overlays.
  RendererOrder sortingOrder{this};

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RendererMesh;
  friend class RendererOrder;
  friend class RenderSystem;
  // The render list's record of this renderer made again.
  void Changed();
  // Slot 0 kept at hand for the render list.
  void KeepSlot0() {
    material0_ = materials_.empty() ? nullptr : materials_[0].get();
    Changed();
  }
  Material* material0_ = nullptr;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;
  RenderSystem* system_ = nullptr;
  std::size_t slot_ = 0;  // where it is in the system's renderers while enabled
};

}  // namespace engine
