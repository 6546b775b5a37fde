/*
 * Checks the built-in primitive meshes against a table of counts and sizes, then the Mesh
 * operations on small hand-made shapes. Winding ties the two together: a triangle's front is the
 * side from which its corners run clockwise, and stored and recalculated normals must both point
 * that way.
 */
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

using namespace engine;

namespace {

struct PrimitiveCase {
  PrimitiveType type;
  int vertices;
  int triangles;
  Vector3 size;
};

class PrimitiveMeshes : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshes, CountsNormalsBoundsAndWinding) {
  const auto& c = GetParam();
  auto mesh = Primitives::Get(c.type);
  // Ends the case early, as everything after it reads through the pointer.
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertexCount(), c.vertices) << Primitives::Name(c.type);
  EXPECT_EQ(mesh->triangleCount(), c.triangles) << Primitives::Name(c.type);
  ASSERT_TRUE(mesh->hasNormals());
  ASSERT_TRUE(mesh->hasUV());
  for (const Vector3& n : mesh->normals()) EXPECT_NEAR(n.magnitude(), 1, 1e-4f);
  Vector3 size = mesh->bounds().size();
  EXPECT_NEAR(size.x, c.size.x, 1e-4f);
  EXPECT_NEAR(size.y, c.size.y, 1e-4f);
  EXPECT_NEAR(size.z, c.size.z, 1e-4f);
  EXPECT_NEAR(mesh->bounds().center.magnitude(), 0, 1e-4f);
  // Every triangle is wound clockwise as seen from the side its normals face.
  const auto& v = mesh->vertices();
  const auto& n = mesh->normals();
  const auto& t = mesh->triangles();
  for (std::size_t i = 0; i < t.size(); i += 3) {
    Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
    // The cross product of two edges points to the clockwise side, so a positive dot product means
    // that it agrees with the corner normals. A triangle with no area gives zero and fails as
    // well.
    EXPECT_GT(Vector3::Dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]), 0) << Primitives::Name(c.type) << " triangle " << i / 3;
  }
}

// The cube has 4 vertices for each of 6 faces, so that corners can hold separate normals. The
// sphere is a grid of 17 rows by 25 columns, 24 segments plus a repeated seam, and loses one
// triangle per segment at each pole: 768 - 48 = 720. The hexagonal prism shares no vertices, 24
// triangles * 3 = 72, and is sqrt(3) / 2 deep between flat sides.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshes,
    ::testing::Values(PrimitiveCase{PrimitiveType::Cube, 24, 12, Vector3(1, 1, 1)},
                      PrimitiveCase{PrimitiveType::Sphere, 17 * 25, 16 * 24 * 2 - 2 * 24, Vector3(1, 1, 1)},
                      PrimitiveCase{PrimitiveType::Capsule, 18 * 25, 17 * 24 * 2 - 2 * 24, Vector3(1, 2, 1)},
                      PrimitiveCase{PrimitiveType::Cylinder, 6 * 25, 24 * 4, Vector3(1, 2, 1)},
                      PrimitiveCase{PrimitiveType::Plane, 4, 2, Vector3(10, 0, 10)},
                      PrimitiveCase{PrimitiveType::Quad, 4, 2, Vector3(1, 1, 0)},
                      PrimitiveCase{PrimitiveType::HexPrism, 6 * 4 * 3, 6 * 4, Vector3(1, 1, 0.8660254f)},
                      PrimitiveCase{PrimitiveType::Cone, 4 * 25, 24 * 2, Vector3(1, 1, 1)}),
    [](const auto& info) { return std::string(Primitives::Name(info.param.type)); });

TEST(Mesh, PrimitivesAreSharedAndBuildGivesAFreshCopy) {
  EXPECT_EQ(Primitives::Get(PrimitiveType::Cube).get(), Primitives::Get(PrimitiveType::Cube).get());
  // Code that wants to edit a primitive needs Build, because what Get returns is the one object
  // every other caller receives.
  auto copy = Primitives::Build(PrimitiveType::Cube);
  EXPECT_NE(copy.get(), Primitives::Get(PrimitiveType::Cube).get());
  EXPECT_NE(copy->id(), Primitives::Get(PrimitiveType::Cube)->id());
}

TEST(Mesh, RecalculateNormalsFollowsTheClockwiseFront) {
  Mesh m("fan");
  // A square in the XZ plane, wound clockwise seen from above: its normals point up.
  m.SetVertices({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(1, 0, 0), Vector3(5, 5, 5)});
  // For the first triangle the edges are (0, 0, 1) and (1, 0, 1), whose cross product is (0, 1,
  // 0), straight up. Vertex 4 is deliberately left out of both triangles.
  m.SetTriangles({0, 1, 2, 0, 2, 3});
  m.RecalculateNormals();
  ASSERT_EQ(m.normals().size(), 5u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(m.normals()[i].y, 1, 1e-5f);
    EXPECT_NEAR(m.normals()[i].magnitude(), 1, 1e-5f);
  }
  // A vertex in no triangle still gets a unit normal.
  EXPECT_NEAR(m.normals()[4].magnitude(), 1, 1e-5f);
}

TEST(Mesh, SmoothNormalsAverageTheFacesAroundAVertex) {
  Mesh m;
  // Two faces meeting at a right angle along the shared edge 0-1.
  m.SetVertices({Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, -1, 0)});
  // The first face points along +y and the second along -x, with equal areas. Their sum (-1, 1, 0)
  // becomes about (-0.707, 0.707, 0) at the shared vertices.
  m.SetTriangles({0, 1, 2, 0, 3, 1});
  m.RecalculateNormals();
  Vector3 n0 = m.normals()[0];
  // The length is checked too, because a zero normal would also satisfy the comparison after it.
  EXPECT_NEAR(n0.magnitude(), 1, 1e-5f);
  EXPECT_NEAR(n0.x, -n0.y, 1e-5f);
}

TEST(Mesh, BoundsVersionAndBadIndices) {
  Mesh m;
  unsigned v0 = m.version();
  m.SetVertices({Vector3(-1, 2, 0), Vector3(3, -2, 1), Vector3(0, 0, 4)});
  EXPECT_GT(m.version(), v0);
  // Each axis is taken on its own, so the corner (-1, -2, 0) need not be one of the vertices.
  EXPECT_EQ(m.bounds().min(), Vector3(-1, -2, 0));
  EXPECT_EQ(m.bounds().max(), Vector3(3, 2, 4));
  // With three vertices, index 7 is out of range, so the whole second triangle is dropped. The
  // trailing 2 does not fill a triangle and goes as well.
  m.SetTriangles({0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(m.triangles(), (std::vector<int>{0, 1, 2}));
  m.SetColors({Color::red});
  EXPECT_FALSE(m.hasColors());  // does not match the vertex count
  m.Clear();
  EXPECT_EQ(m.vertexCount(), 0);
  // An empty mesh reports bounds of zero size instead of keeping the old ones.
  EXPECT_EQ(m.bounds().size(), Vector3::zero);
}

}  // namespace
