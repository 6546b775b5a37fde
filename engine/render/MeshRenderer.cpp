/*
 * Connects an object's mesh and materials to the render list. Assigning the mesh, the sorting
 * order or slot 0 ends in Changed, which has the system renew its record while one is known. The
 * materials_ and instanced_ lists run in parallel: a false flag means the slot may be shared and
 * must be copied before it is handed out for editing.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// One object for every white renderer, so an edit through sharedMaterial() shows on all of them.
std::shared_ptr<Material> DefaultMaterial() {
  static auto m = Material::Create(Color(1, 1, 1, 1), "Default");
  return m;
}
}  // namespace

MeshRenderer::MeshRenderer() : MeshRenderer(PrimitiveType::Cube) {}

MeshRenderer::MeshRenderer(PrimitiveType type, Color color) : MeshRenderer(Primitives::Get(type), color) {}

RendererMesh& RendererMesh::operator=(std::shared_ptr<const Mesh> m) {
  mesh_ = std::move(m);
  owner_->Changed();
  return *this;
}

RendererOrder& RendererOrder::operator=(int v) {
  value_ = v;
  owner_->Changed();
  return *this;
}

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> m, Color color) : mesh(this, std::move(m)) {
  // White is the shared default; any other colour gets a material of its own.
  if (color.r == 1 && color.g == 1 && color.b == 1 && color.a == 1) materials_ = {DefaultMaterial()};
  else materials_ = {Material::Create(color)};
  instanced_ = {false};
  KeepSlot0();
}

MeshRenderer::~MeshRenderer() { if (system_) system_->RemoveRenderer(this); }

// Clearing the flag makes the next material() call copy m instead of editing it for everyone.
void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (materials_.empty()) {
    materials_.push_back(nullptr);
    instanced_.push_back(false);
  }
  materials_[0] = std::move(m);
  instanced_[0] = false;
  KeepSlot0();
}

Material* MeshRenderer::material() {
  if (materials_.empty()) {
    materials_.push_back(DefaultMaterial());
    instanced_.push_back(false);
  }
  // Only the first call copies; later ones return the same pointer until the slot is set again. An
  // empty slot gets a new white material.
  if (!instanced_[0]) {
    materials_[0] = materials_[0] ? materials_[0]->Instance() : Material::Create(Color(1, 1, 1, 1));
    instanced_[0] = true;
    KeepSlot0();
  }
  return materials_[0].get();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // Marked as owned, so material() returns m itself. Another renderer holding m would see the
  // edits too.
  instanced_[0] = true;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
  materials_ = std::move(list);
  // Both lists must stay the same length, as they are indexed together.
  instanced_.assign(materials_.size(), false);
  KeepSlot0();
}

std::vector<Material*> MeshRenderer::materials() {
  std::vector<Material*> out;
  for (std::size_t i = 0; i < materials_.size(); ++i) {
    if (!instanced_[i]) {
      materials_[i] = materials_[i] ? materials_[i]->Instance() : Material::Create(Color(1, 1, 1, 1));
      instanced_[i] = true;
    }
    out.push_back(materials_[i].get());
  }
  // Slot 0 may have been replaced by its copy, so the cached pointer has to follow.
  KeepSlot0();
  return out;
}

void MeshRenderer::Changed() {
  if (system_) system_->RendererChanged(this);
}

const Matrix4x4& MeshRenderer::localToWorldMatrix() const { return transform()->localToWorldMatrix(); }

Bounds MeshRenderer::bounds() const {
  // Without a mesh the bounds are a point at the object's position.
  if (!mesh) return Bounds(transform()->position(), Vector3());
  const Matrix4x4& m = localToWorldMatrix();
  const Bounds& b = mesh->bounds();
  Vector3 c = b.center, e = b.extents;
  Vector3 wc(m.m[0] * c.x + m.m[4] * c.y + m.m[8] * c.z + m.m[12], m.m[1] * c.x + m.m[5] * c.y + m.m[9] * c.z + m.m[13],
             m.m[2] * c.x + m.m[6] * c.y + m.m[10] * c.z + m.m[14]);
  // Absolute values give the world-aligned box around the turned one. A unit cube (extents 0.5)
  // turned 45 degrees about y gets an x extent of 0.707 * 0.5 + 0.707 * 0.5 = 0.707.
  Vector3 we(std::fabs(m.m[0]) * e.x + std::fabs(m.m[4]) * e.y + std::fabs(m.m[8]) * e.z,
             std::fabs(m.m[1]) * e.x + std::fabs(m.m[5]) * e.y + std::fabs(m.m[9]) * e.z,
             std::fabs(m.m[2]) * e.x + std::fabs(m.m[6]) * e.y + std::fabs(m.m[10]) * e.z);
  Bounds out;
  out.center = wc;
  out.extents = we;
  return out;
}

void MeshRenderer::OnEnable() {
  if (!system_) system_ = RenderSystem::Current();
  if (system_) system_->AddRenderer(this);
}

void MeshRenderer::OnDisable() {
  if (system_) system_->RemoveRenderer(this);
}

}  // namespace engine
