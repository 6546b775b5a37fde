/*
 * Holds geometry and tells caches when it has changed. Setters replace whole arrays and end in
 * Touch, which raises both the mesh's version and the count shared by all meshes. The id says
 * which mesh it is and the version which contents, so vertices go in first, then triangles, then
 * RecalculateNormals, which reads both.
 */
#include "engine/render/Mesh.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextMeshId() {
  // Atomic, so meshes made on different threads still get different ids.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

Mesh::Mesh() : id_(NextMeshId()) {}
Mesh::Mesh(std::string meshName) : name(std::move(meshName)), id_(NextMeshId()) {}
// A copy is a new mesh: it takes a fresh id and its version starts at 1 again.
Mesh::Mesh(const Mesh& o)
    : name(o.name), vertices_(o.vertices_), normals_(o.normals_), colors_(o.colors_), uv_(o.uv_),
      triangles_(o.triangles_), bounds_(o.bounds_), id_(NextMeshId()) {}
// Assignment keeps this mesh's id and raises its version, so an upload cached under the id is seen
// as stale.
Mesh& Mesh::operator=(const Mesh& o) {
  if (this == &o) return *this;
  name = o.name;
  vertices_ = o.vertices_;
  normals_ = o.normals_;
  colors_ = o.colors_;
  uv_ = o.uv_;
  triangles_ = o.triangles_;
  bounds_ = o.bounds_;
  Touch();
  return *this;
}

// Triangles already set are kept and not checked against the new list.
void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  RecalculateBounds();
  Touch();
}

void Mesh::SetNormals(std::vector<Vector3> n) {
  normals_ = std::move(n);
  Touch();
}

void Mesh::SetColors(std::vector<Color> c) {
  colors_ = std::move(c);
  Touch();
}

void Mesh::SetUV(std::vector<Vector2> uv) {
  uv_ = std::move(uv);
  Touch();
}

// Checks against the vertices present now; with none set, every triangle is dropped. With 3
// vertices, {0,1,2, 0,1,3, 2} loses the odd last index and the second triangle, keeping {0,1,2}.
void Mesh::SetTriangles(std::vector<int> t) {
  const int n = vertexCount();
  std::size_t whole = t.size() - t.size() % 3;
  std::size_t kept = 0;
  bool dropped = whole != t.size();
  for (std::size_t i = 0; i < whole; i += 3) {
    int a = t[i], b = t[i + 1], c = t[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
      dropped = true;
      continue;
    }
    // Packs in place: kept never passes i, so no unread index is overwritten.
    t[kept++] = a;
    t[kept++] = b;
    t[kept++] = c;
  }
  t.resize(kept);
  if (dropped) Log::Warning("Mesh " + name + ": triangles with indices out of range were dropped");
  triangles_ = std::move(t);
  Touch();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = Bounds();
  Touch();
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size(), Vector3());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    // Front faces are clockwise seen from the front; the cross product's length is twice
    // the area, which weights big triangles more.
    Vector3 f = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    n[a] += f;
    n[b] += f;
    n[c] += f;
  }
  for (auto& v : n) {
    Vector3 u = v.normalized();
    // A zero sum, from an unused vertex or faces that cancel out, has no direction, so up stands
    // in.
    v = u.sqrMagnitude() > 0 ? u : Vector3(0, 1, 0);
  }
  normals_ = std::move(n);
  Touch();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (const auto& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

}  // namespace engine
