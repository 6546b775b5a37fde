#include "engine/render/Primitives.h"

#include <cmath>
#include <mutex>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

constexpr float kTau = 6.28318530718f;

struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Add(Vector3 p, Vector3 normal, Vector2 coord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(coord);
    return static_cast<int>(v.size()) - 1;
  }
  // Adds the triangle wound so that it faces along its corners' normals; skips slivers.
  void Tri(int a, int b, int c) {
    Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (f.sqrMagnitude() < 1e-12f) return;
    if (Vector3::Dot(f, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
    t.insert(t.end(), {a, b, c});
  }
  void Quad(int a, int b, int c, int d) {
    Tri(a, b, c);
    Tri(a, c, d);
  }
  std::shared_ptr<Mesh> Done(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(t));
    return m;
  }
};

// A profile point of a surface of revolution about Y: radius, height and the normal's
// outward and upward parts.
struct Profile {
  float r, y, nr, ny;
};

// Revolves the profile (bottom to top). Consecutive points at the same place make a hard
// edge. With flatSides each of the `segments` faces gets its own normal (prisms).
void Revolve(Builder& b, const std::vector<Profile>& profile, int segments, bool flatSides, float angle0 = 0) {
  const int rows = static_cast<int>(profile.size());
  if (!flatSides) {
    int base = static_cast<int>(b.v.size());
    for (int i = 0; i < rows; ++i) {
      const Profile& p = profile[i];
      for (int j = 0; j <= segments; ++j) {
        float a = angle0 + kTau * j / segments;
        float c = std::cos(a), s = std::sin(a);
        Vector3 nrm = Vector3(p.nr * c, p.ny, p.nr * s).normalized();
        b.Add(Vector3(p.r * c, p.y, p.r * s), nrm, Vector2(static_cast<float>(j) / segments, p.y + 0.5f));
      }
    }
    for (int i = 0; i + 1 < rows; ++i) {
      if (profile[i].r == profile[i + 1].r && profile[i].y == profile[i + 1].y) continue;
      for (int j = 0; j < segments; ++j) {
        int a = base + i * (segments + 1) + j;
        int c = base + (i + 1) * (segments + 1) + j;
        b.Quad(a, a + 1, c + 1, c);
      }
    }
    return;
  }
  for (int i = 0; i + 1 < rows; ++i) {
    const Profile& p0 = profile[i];
    const Profile& p1 = profile[i + 1];
    if (p0.r == p1.r && p0.y == p1.y) continue;
    bool cap = p0.nr == 0 && p1.nr == 0;
    for (int j = 0; j < segments; ++j) {
      float a0 = angle0 + kTau * j / segments, a1 = angle0 + kTau * (j + 1) / segments;
      float am = (a0 + a1) * 0.5f;
      auto at = [&](const Profile& p, float a) { return Vector3(p.r * std::cos(a), p.y, p.r * std::sin(a)); };
      Vector3 nrm = cap ? Vector3(0, p0.ny, 0)
                        : Vector3(p0.nr * std::cos(am), p0.ny, p0.nr * std::sin(am)).normalized();
      auto uvOf = [&](Vector3 q) { return cap ? Vector2(q.x + 0.5f, q.z + 0.5f) : Vector2(0, q.y + 0.5f); };
      Vector3 q[4] = {at(p0, a0), at(p0, a1), at(p1, a1), at(p1, a0)};
      int k[4];
      for (int m = 0; m < 4; ++m) {
        Vector2 uv = uvOf(q[m]);
        if (!cap) uv.x = (m == 0 || m == 3) ? 0.0f : 1.0f;
        k[m] = b.Add(q[m], nrm, uv);
      }
      b.Quad(k[0], k[1], k[2], k[3]);
    }
  }
}

std::shared_ptr<Mesh> BuildCube() {
  Builder b;
  const Vector3 axes[6] = {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 1, 0),
                           Vector3(0, -1, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)};
  for (const Vector3& nrm : axes) {
    Vector3 u = std::fabs(nrm.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    Vector3 w = Vector3::Cross(nrm, u);
    Vector3 c = nrm * 0.5f;
    int k0 = b.Add(c - u * 0.5f - w * 0.5f, nrm, Vector2(0, 0));
    int k1 = b.Add(c + u * 0.5f - w * 0.5f, nrm, Vector2(1, 0));
    int k2 = b.Add(c + u * 0.5f + w * 0.5f, nrm, Vector2(1, 1));
    int k3 = b.Add(c - u * 0.5f + w * 0.5f, nrm, Vector2(0, 1));
    b.Quad(k0, k1, k2, k3);
  }
  return b.Done("Cube");
}

std::vector<Profile> Arc(float cy, float radius, float from, float to, int steps) {
  std::vector<Profile> out;
  for (int i = 0; i <= steps; ++i) {
    float a = from + (to - from) * i / steps;  // -pi/2 is the bottom pole
    out.push_back({radius * std::cos(a), cy + radius * std::sin(a), std::cos(a), std::sin(a)});
  }
  return out;
}

// Round shapes take the number of segments around; the full one is 24, coarser ones are
// drawn when the shape is small on screen.
// `rings` counts the steps from pole to pole (0: the full mesh's finer 2/3 of the segments).
std::shared_ptr<Mesh> BuildSphere(int segments = 24, int rings = 0) {
  Builder b;
  Revolve(b, Arc(0, 0.5f, -kTau / 4, kTau / 4, rings > 0 ? rings : segments * 2 / 3), segments, false);
  return b.Done("Sphere");
}

// `rings` counts the steps of each end cap (0: the full mesh's third of the segments).
std::shared_ptr<Mesh> BuildCapsule(int segments = 24, int rings = 0) {
  Builder b;
  const int steps = rings > 0 ? rings : segments / 3;
  auto lower = Arc(-0.5f, 0.5f, -kTau / 4, 0, steps);
  auto upper = Arc(0.5f, 0.5f, 0, kTau / 4, steps);
  lower.insert(lower.end(), upper.begin(), upper.end());
  Revolve(b, lower, segments, false);
  return b.Done("Capsule");
}

std::shared_ptr<Mesh> BuildCylinder(int segments = 24) {
  Builder b;
  Revolve(b, {{0, -1, 0, -1}, {0.5f, -1, 0, -1}, {0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}, {0.5f, 1, 0, 1}, {0, 1, 0, 1}},
          segments, false);
  return b.Done("Cylinder");
}

std::shared_ptr<Mesh> BuildCone(int segments = 24) {
  // The slant normal of a cone of radius 0.5 and height 1: out 1, up 0.5 (normalised later).
  Builder b;
  Revolve(b, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0.5f}, {0, 0.5f, 1, 0.5f}}, segments, false);
  return b.Done("Cone");
}

std::shared_ptr<Mesh> BuildHexPrism() {
  Builder b;
  Revolve(b, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}, {0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}, {0.5f, 0.5f, 0, 1},
              {0, 0.5f, 0, 1}},
          6, true);
  return b.Done("HexPrism");
}

std::shared_ptr<Mesh> BuildPlane() {
  Builder b;
  Vector3 up(0, 1, 0);
  int k0 = b.Add(Vector3(-5, 0, -5), up, Vector2(0, 0));
  int k1 = b.Add(Vector3(5, 0, -5), up, Vector2(1, 0));
  int k2 = b.Add(Vector3(5, 0, 5), up, Vector2(1, 1));
  int k3 = b.Add(Vector3(-5, 0, 5), up, Vector2(0, 1));
  b.Quad(k0, k1, k2, k3);
  return b.Done("Plane");
}

std::shared_ptr<Mesh> BuildQuad() {
  Builder b;
  Vector3 back(0, 0, -1);
  int k0 = b.Add(Vector3(-0.5f, -0.5f, 0), back, Vector2(0, 0));
  int k1 = b.Add(Vector3(0.5f, -0.5f, 0), back, Vector2(1, 0));
  int k2 = b.Add(Vector3(0.5f, 0.5f, 0), back, Vector2(1, 1));
  int k3 = b.Add(Vector3(-0.5f, 0.5f, 0), back, Vector2(0, 1));
  b.Quad(k0, k1, k2, k3);
  return b.Done("Quad");
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Build(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Cube: return BuildCube();
    case PrimitiveType::Sphere: return BuildSphere();
    case PrimitiveType::Capsule: return BuildCapsule();
    case PrimitiveType::Cylinder: return BuildCylinder();
    case PrimitiveType::Plane: return BuildPlane();
    case PrimitiveType::Quad: return BuildQuad();
    case PrimitiveType::HexPrism: return BuildHexPrism();
    case PrimitiveType::Cone: return BuildCone();
  }
  return BuildCube();
}

namespace {
constexpr int kRound[] = {static_cast<int>(PrimitiveType::Sphere), static_cast<int>(PrimitiveType::Capsule),
                          static_cast<int>(PrimitiveType::Cylinder), static_cast<int>(PrimitiveType::Cone)};
}  // namespace

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveType type) {
  static std::mutex mutex;
  static std::shared_ptr<const Mesh> cache[kPrimitiveTypeCount];
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[static_cast<int>(type)];
  if (!slot) {
    slot = Build(type);
    for (int k = 0; k < 4; ++k)
      if (static_cast<int>(type) == kRound[k]) round_[k] = slot.get();
  }
  return slot;
}

namespace {
// Coarser copies of the round shapes, by segments around; the finest is the shared mesh.
constexpr int kLodSegments[] = {6, 8, 12, 16};

struct LodTable {
  const Mesh* full[4] = {};
  std::shared_ptr<const Mesh> coarse[4][4];
  // How far a polygon of each count of sides strays from its circle, per unit of radius.
  float stray[4] = {};
  LodTable() {
    for (int l = 0; l < 4; ++l) stray[l] = 1 - std::cos(kTau * 0.5f / static_cast<float>(kLodSegments[l]));
    for (int k = 0; k < 4; ++k) {
      auto type = static_cast<PrimitiveType>(kRound[k]);
      full[k] = Primitives::Get(type).get();
      for (int l = 0; l < 4; ++l) {
        int n = kLodSegments[l];
        // The profile is stepped about as coarsely as the way round (2 pi / n a step, an even
        // count so the equator stays), so the outline keeps to the same half pixel seen from
        // any side.
        std::shared_ptr<Mesh> m = type == PrimitiveType::Sphere    ? BuildSphere(n, (n / 2 + 1) / 2 * 2)
                                  : type == PrimitiveType::Capsule ? BuildCapsule(n, (n + 3) / 4)
                                  : type == PrimitiveType::Cylinder ? BuildCylinder(n)
                                                                    : BuildCone(n);
        coarse[k][l] = m;
      }
    }
  }
};
}  // namespace

const Mesh* Primitives::CoarserFor(const Mesh* mesh, float radiusPixels) {
  static const LodTable table;
  for (int k = 0; k < 4; ++k) {
    if (mesh != table.full[k]) continue;
    // A polygon of n sides strays r (1 - cos(pi / n)) from its circle: keep that under
    // half a pixel, which smooth edges hide.
    for (int l = 0; l < 4; ++l)
      if (radiusPixels * table.stray[l] <= 0.5f) return table.coarse[k][l].get();
    return mesh;
  }
  return mesh;
}

const char* Primitives::Name(PrimitiveType type) {
  switch (type) {
#define PRIMITIVE_TYPE_NAME(name) \
  case PrimitiveType::name: return #name;
    PRIMITIVE_TYPES(PRIMITIVE_TYPE_NAME)
#undef PRIMITIVE_TYPE_NAME
  }
  return "Cube";
}

GameObject* Primitives::Create(PrimitiveType type, std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(name.empty() ? Name(type) : std::move(name), parent);
  go->AddComponent<MeshRenderer>(type);
  return go;
}

}  // namespace engine
