/*
 * Builds the Bullet shape of each collider type and answers bounds and closest-point queries about
 * it. Scale is baked into the shape's sizes or points, so ClosestPoint has to repeat the same
 * scaling rules to agree with it. Triangle meshes with identical scaled points and indices share
 * one MeshData, found through a table of weak pointers and kept alive by the shapes using it.
 * Setters pass changes on only while the collider has a system_.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

float MaxOf(float a, float b, float c) { return std::max(a, std::max(b, c)); }

// Convex margins must stay small next to the shape, or thin shapes (coins) grow fat.
void FitMargin(btCollisionShape* s, float smallestHalf) {
  // A fifth of the smallest half size, held between 0.001 and 0.04: a half size of 0.1 gives 0.02,
  // and 1 gives 0.04.
  s->setMargin(std::max(0.001f, std::min(0.04f, smallestHalf * 0.2f)));
}

// Triangle storage and its tree, living as long as the last shape reading them. Meshes of the
// same points at the same scale (a floor of equal tiles) share one: a query or a contact then
// walks one small tree and one list of points instead of one of each per tile.
struct MeshData {
  std::vector<btVector3> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> array;
  std::unique_ptr<btOptimizedBvh> bvh;
  std::size_t hash = 0;
  // Compares points byte by byte, as the hash does, so 0 and -0 count as different. That only
  // costs a missed sharing.
  bool Same(const MeshData& o) const {
    return indices == o.indices && vertices.size() == o.vertices.size() &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(btVector3)) == 0;
  }
};
// Must be the first base of OwnedMeshShape: the Bullet base reads data->array while it is
// constructed, and bases are constructed in order and destroyed in reverse. The data therefore
// also outlives the Bullet part.
struct MeshDataHolder {
  std::shared_ptr<MeshData> data;
};
struct OwnedMeshShape : MeshDataHolder, btBvhTriangleMeshShape {
  // The tree is built as the shape would build its own, from the same points and box.
  explicit OwnedMeshShape(std::shared_ptr<MeshData> d)
      : MeshDataHolder{std::move(d)}, btBvhTriangleMeshShape(data->array.get(), true, false) {
    // The first shape builds the tree and later ones take it over. The Bullet shape does not own a
    // tree set this way; it stays with the shared data.
    if (!data->bvh) {
      data->bvh = std::make_unique<btOptimizedBvh>();
      data->bvh->build(data->array.get(), true, m_localAabbMin, m_localAabbMax);
    }
    setOptimizedBvh(data->bvh.get());
  }
};

// The live shared meshes, by their points' hash.
std::unordered_multimap<std::size_t, std::weak_ptr<MeshData>>& SharedMeshes() {
  // Never destroyed: a shape may outlive the statics at exit.
  static auto* meshes = new std::unordered_multimap<std::size_t, std::weak_ptr<MeshData>>;
  return *meshes;
}

std::shared_ptr<MeshData> Share(std::unique_ptr<MeshData> fresh) {
  std::size_t h = fresh->indices.size();
  // Order matters to this hash, so the same triangles listed differently do not match. Equal
  // hashes prove nothing by themselves; Same decides.
  auto mix = [&h](std::uint32_t v) { h = (h ^ v) * 1099511628211ull; };
  for (int i : fresh->indices) mix(static_cast<std::uint32_t>(i));
  for (const btVector3& v : fresh->vertices)
    for (int k = 0; k < 3; ++k) {
      std::uint32_t bits;
      // Hashes the float's bits, without converting its value.
      std::memcpy(&bits, &v[k], sizeof bits);
      mix(bits);
    }
  fresh->hash = h;
  auto& meshes = SharedMeshes();
  auto [from, to] = meshes.equal_range(h);
  for (auto it = from; it != to;) {
    std::shared_ptr<MeshData> live = it->second.lock();
    if (!live) {
      it = meshes.erase(it);
      continue;
    }
    if (live->Same(*fresh)) return live;
    ++it;
  }
  // The array keeps pointers into the two vectors, so neither may be resized from here on. Handing
  // the MeshData to the shared pointer does not move it. There must be at least one vertex, which
  // BuildShape has checked.
  fresh->array = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(fresh->indices.size() / 3), fresh->indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(fresh->vertices.size()), const_cast<btScalar*>(&fresh->vertices[0].x()),
      static_cast<int>(sizeof(btVector3)));
  std::shared_ptr<MeshData> made(fresh.release(), [](MeshData* m) {
    // The entry goes with the mesh, so the table holds only live meshes.
    auto& all = SharedMeshes();
    auto [a, b] = all.equal_range(m->hash);
    // The last owner is gone when this runs, so this mesh's own entry has expired. Another expired
    // entry with the same hash may be erased in its place, which is just as dead.
    for (auto it = a; it != b; ++it)
      if (it->second.expired()) {
        all.erase(it);
        break;
      }
    delete m;
  });
  meshes.emplace(h, made);
  return made;
}

Vector3 ClosestOnSegment(const Vector3& a, const Vector3& b, const Vector3& p) {
  Vector3 ab = b - a;
  float len2 = ab.sqrMagnitude();
  // Both ends in one place, as for a sphere, would divide by zero below.
  if (len2 < 1e-12f) return a;
  float t = std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

Vector3 ClosestOnCapsule(const Vector3& a, const Vector3& b, float r, const Vector3& p) {
  Vector3 c = ClosestOnSegment(a, b, p);
  Vector3 d = p - c;
  float m = d.magnitude();
  // A point inside is its own closest point. This also covers a point on the axis, where m is 0
  // and must not divide.
  if (m <= r) return p;
  return c + d * (r / m);
}

}  // namespace

Collider::Collider() = default;

Collider::~Collider() {
  if (system_ && registered_) system_->RemoveCollider(this);
}

void Collider::OnEnable() {
  if (PhysicsSystem* s = PhysicsSystem::Current()) s->AddCollider(this);
}

void Collider::OnDisable() {
  if (system_) system_->RemoveCollider(this);
}

void Collider::ShapeChanged() {
  if (system_) system_->ColliderChanged(this, false);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  if (system_) system_->ColliderChanged(this, true);
}

void Collider::SetMaterial(const PhysicMaterial& m) {
  material_ = m;
  ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!registered_ || !system_) return nullptr;
  system_->EnsureBuilt();
  return body_;
}

Bounds Collider::bounds() const {
  std::unique_ptr<btCollisionShape> temp;
  const btCollisionShape* shape = shape_.get();
  // A collider without a built shape still has bounds: a temporary shape at the present scale is
  // measured instead.
  if (!shape) {
    Vector3 s = transform()->lossyScale();
    temp = BuildShape(Vector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)), false);
    shape = temp.get();
  }
  btVector3 mn, mx;
  shape->getAabb(PhysicsSystem::ColliderWorldTransform(this), mn, mx);
  Bounds b;
  b.center = FromBt((mn + mx) * 0.5f);
  b.extents = FromBt((mx - mn) * 0.5f);
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  Transform* t = transform();
  Vector3 s = t->lossyScale();
  Vector3 as(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
  if (auto* box = dynamic_cast<const BoxCollider*>(this)) {
    Quaternion r = t->rotation();
    Vector3 c = t->TransformPoint(box->center());
    // In the box's own frame the answer is a clamp on each axis: with half sizes of 1, (3, 0.5, 0)
    // becomes (1, 0.5, 0). A point inside comes back unchanged.
    Vector3 local = Quaternion::Inverse(r) * (position - c);
    Vector3 h = Vector3::Scale(box->size(), as) * 0.5f;
    local = Vector3(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y), std::clamp(local.z, -h.z, h.z));
    return c + r * local;
  }
  if (auto* sphere = dynamic_cast<const SphereCollider*>(this)) {
    Vector3 c = t->TransformPoint(sphere->center());
    // A sphere cannot stretch, so the largest axis counts: radius 0.5 at scale (1, 2, 1) becomes
    // 1.
    float r = sphere->radius() * MaxOf(as.x, as.y, as.z);
    return ClosestOnCapsule(c, c, r, position);
  }
  if (auto* cap = dynamic_cast<const CapsuleCollider*>(this)) {
    int d = std::clamp(cap->direction(), 0, 2);
    // The radius follows the larger scale of the two axes across the capsule, the height the one
    // along it. With height 2 and radius 0.5 unscaled, half is 0.5, from the centre to either
    // cap's centre.
    float r = cap->radius() * std::max(as[(d + 1) % 3], as[(d + 2) % 3]);
    float half = std::max(0.0f, cap->height() * as[d] * 0.5f - r);
    Vector3 axis;
    axis[d] = 1;
    Vector3 c = t->TransformPoint(cap->center());
    Vector3 w = t->rotation() * axis;
    return ClosestOnCapsule(c - w * half, c + w * half, r, position);
  }
  if (auto* cc = dynamic_cast<const CharacterController*>(this)) {
    // Scale and rotation are left out because the controller's capsule is upright and sized in
    // world units.
    Vector3 c = t->position() + cc->center();
    float half = std::max(0.0f, cc->height() * 0.5f - cc->radius());
    return ClosestOnCapsule(c - Vector3::up * half, c + Vector3::up * half, cc->radius(), position);
  }
  // Other colliders, meshes among them, answer with the closest point of their bounding box, which
  // need not lie on the surface.
  Bounds b = bounds();
  Vector3 mn = b.min(), mx = b.max();
  return Vector3(std::clamp(position.x, mn.x, mx.x), std::clamp(position.y, mn.y, mx.y),
                 std::clamp(position.z, mn.z, mx.z));
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
  Vector3 h = Vector3::Scale(size_, scale) * 0.5f;
  // A flat box, with a size or scale of 0, keeps a tiny thickness.
  h = Vector3::Max(h, Vector3(1e-4f, 1e-4f, 1e-4f));
  auto s = std::make_unique<btBoxShape>(ToBt(h));
  FitMargin(s.get(), std::min(h.x, std::min(h.y, h.z)));
  return s;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale, bool) const {
  return std::make_unique<btSphereShape>(std::max(1e-4f, radius_ * MaxOf(scale.x, scale.y, scale.z)));
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
  int d = std::clamp(direction_, 0, 2);
  float r = std::max(1e-4f, radius_ * std::max(scale[(d + 1) % 3], scale[(d + 2) % 3]));
  // Bullet wants the length between the cap centres: height 2 with radius 0.5 gives 1. A capsule
  // shorter than its diameter becomes a sphere.
  float cyl = std::max(0.0f, height_ * scale[d] - 2 * r);
  if (d == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
  if (d == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
  return std::make_unique<btCapsuleShape>(r, cyl);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Drops an incomplete last triangle: 8 indices become 6.
  triangles_.resize(triangles_.size() / 3 * 3);
  // Indices outside the vertex list fall back to vertex 0, so shapes built from them never read
  // past the points. Without vertices they all become 0, and BuildShape then returns an empty
  // shape.
  for (int& i : triangles_)
    if (i < 0 || i >= static_cast<int>(vertices_.size())) i = 0;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool forBody) const {
  if (vertices_.empty() || triangles_.empty()) return std::make_unique<btEmptyShape>();
  // Bullet's triangle meshes are meant for things that stand still, so a shape for a body is the
  // convex hull, which fills in hollows.
  if (convex_ || forBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box, which is computed once after the last point.
    for (const Vector3& v : vertices_) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    btVector3 mn, mx;
    hull->getAabb(btTransform::getIdentity(), mn, mx);
    btVector3 e = (mx - mn) * 0.5f;
    FitMargin(hull.get(), std::min(e.x(), std::min(e.y(), e.z())));
    return hull;
  }
  auto data = std::make_unique<MeshData>();
  data->vertices.reserve(vertices_.size());
  // Scaling before sharing means that only meshes of equal final size can match.
  for (const Vector3& v : vertices_) data->vertices.push_back(ToBt(Vector3::Scale(v, scale)));
  data->indices = triangles_;
  return std::make_unique<OwnedMeshShape>(Share(std::move(data)));
}

}  // namespace engine
