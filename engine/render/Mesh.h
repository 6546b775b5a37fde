#pragma once
// Geometry: vertices with normals and optional colours, triangles as index triples.
// Meshes are shared by pointer (std::shared_ptr<Mesh>); a renderer draws the current
// contents. Every setter bumps `version()` so the GL side knows when to upload again:
// a mesh rebuilt each frame (a vision cone) just calls the setters again.
//
// Winding: a triangle is front facing when its corners are seen clockwise (the maths
// convention of this engine), and RecalculateNormals follows that.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Mesh {
 public:
  Mesh();
  explicit Mesh(std::string meshName);
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Color>& colors() const { return colors_; }   // empty: white
  const std::vector<Vector2>& uv() const { return uv_; }         // empty: patterns use positions
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  int triangleCount() const { return static_cast<int>(triangles_.size() / 3); }

  // Setting vertices also recalculates the bounds. Normals, colours and uvs must match the
  // vertex count to be used; a mismatch leaves them out of the draw.
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetColors(std::vector<Color> c);
  void SetUV(std::vector<Vector2> uv);
  // Indices out of range are dropped with a warning, whole triangles at a time.
  void SetTriangles(std::vector<int> t);
  void Clear();

  // Smooth normals: each vertex gets the normalised sum of the area-weighted normals of
  // the triangles that use it. Vertices in no triangle get (0, 1, 0).
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }

  unsigned version() const { return version_; }
  // Unique for the process: lets a backend cache uploads without trusting addresses.
  std::uint64_t id() const { return id_; }
  // Normals, colours and uvs that fit the vertex list.
  bool hasNormals() const { return !normals_.empty() && normals_.size() == vertices_.size(); }
  bool hasColors() const { return !colors_.empty() && colors_.size() == vertices_.size(); }
  bool hasUV() const { return !uv_.empty() && uv_.size() == vertices_.size(); }

  // Changes of any mesh, counted, and the mesh changed last with the count its unbroken run
  // of changes started at: a cache of meshes' bounds (the render list's) sees at a glance that
  // nothing changed, or that only the one mesh rebuilt each frame did.
  static unsigned edits() { return edits_; }
  static const Mesh* lastEdited() { return lastEdited_; }
  static unsigned lastEditedSince() { return lastEditedSince_; }

 private:
  void Touch() {
    ++version_;
    ++edits_;
    if (lastEdited_ != this) {
      lastEdited_ = this;
      lastEditedSince_ = edits_;
    }
  }
  static inline unsigned edits_ = 0;
  static inline const Mesh* lastEdited_ = nullptr;
  static inline unsigned lastEditedSince_ = 0;

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  unsigned version_ = 1;
  std::uint64_t id_;
};

}  // namespace engine
