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

class RenderSystem;
class Transform;

class MeshRenderer : public Component {
 public:
  MeshRenderer();
  explicit MeshRenderer(PrimitiveType type, Color color = Color(1, 1, 1, 1));
  explicit MeshRenderer(std::shared_ptr<const Mesh> m, Color color = Color(1, 1, 1, 1));
  ~MeshRenderer() override;

  std::shared_ptr<const Mesh> mesh;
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
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Slot 0 kept at hand: the render list reads it for every renderer each frame.
  void KeepSlot0() { material0_ = materials_.empty() ? nullptr : materials_[0].get(); }
  Material* material0_ = nullptr;
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;
  RenderSystem* system_ = nullptr;
};

}  // namespace engine
