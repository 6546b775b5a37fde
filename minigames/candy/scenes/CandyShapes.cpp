/*
 * Builds the meshes of a round candy for six shapes, numbered 0 to 5: a centre cut to an outline,
 * a lower rim around it, an outer ring, and two sets of surface cracks. An outline is a table of
 * 120 radii, one per sample angle, and the centre, rings and cracks all work from that table, so
 * neighbouring parts meet exactly. Triangles go through a builder that fixes their winding and
 * stores them relative to the piece's own middle. The public function builds all six shapes on its
 * first call and afterwards only looks them up.
 */
#include "minigames/candy/scenes/CandyShapes.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace candy {

namespace {

using engine::Vector2;
using engine::Vector3;

// Both piece counts below must divide this evenly. The spans come from integer division, so a
// remainder would leave a gap in the ring.
constexpr int kSamples = 120;    // angles around the disc
constexpr int kRimPieces = 20;   // 6 samples each
constexpr int kOuterPieces = 10;  // 12 samples each
// Radial width of the rim. The star's tips reach 0.49, so the rim goes out to 0.565 there, and the
// disc radius has to stay above that for the outer ring to keep any width.
constexpr float kBand = 0.075f;
constexpr float kTop = 0.02f, kBottom = -0.02f;
// Both lie below kTop, and the rim is lowest, so it reads as a groove between the shape and the
// outer ring.
constexpr float kShapeTop = 0.016f, kGrooveTop = 0.008f;
constexpr float kPi = 3.14159265f;

// The first crossing of a ray from the middle with a closed outline.
float RayHit(const std::vector<Vector2>& outline, float angle) {
  const Vector2 d(std::cos(angle), std::sin(angle));
  float best = 1e9f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const Vector2 e(b.x - a.x, b.y - a.y);
    const float den = d.x * e.y - d.y * e.x;
    // The ray runs parallel to this edge, or the edge has no length; dividing would blow up, and a
    // neighbouring edge supplies the hit.
    if (std::fabs(den) < 1e-9f) continue;
    // Solves t * d = a + u * e with 2D cross products. Since d has length 1, t is the distance
    // from the middle, while u is the position along the edge, from 0 to 1.
    const float t = (a.x * e.y - a.y * e.x) / den;
    const float u = (a.x * d.y - a.y * d.x) / den;
    // The slack on u keeps a ray through a corner from slipping between two edges. Keeping the
    // smallest t gives the nearest crossing.
    if (t > 1e-5f && u >= -1e-5f && u <= 1 + 1e-5f && t < best) best = t;
  }
  // With nothing hit, or an empty outline, a plain radius of 0.3 comes back, so the meshes still
  // get a usable value.
  return best < 1e8f ? best : 0.3f;
}

// With an inner radius the point count doubles and odd points use it: 5 corners give 10 points, 36
// degrees apart, alternating between tip and notch.
std::vector<Vector2> Polygon(int corners, float radius, float firstAngle, float innerRadius = 0) {
  std::vector<Vector2> p;
  const int n = innerRadius > 0 ? corners * 2 : corners;
  for (int k = 0; k < n; ++k) {
    const float r = innerRadius > 0 && (k % 2) ? innerRadius : radius;
    const float a = firstAngle + 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
    p.emplace_back(r * std::cos(a), r * std::sin(a));
  }
  return p;
}

// The shape's distance from the middle at each sample angle (angle k: 2 pi k / kSamples,
// measured from +x towards +z, which is up on the screen).
std::array<float, kSamples> Outline(int shape) {
  std::array<float, kSamples> r{};
  std::vector<Vector2> outline;
  switch (shape) {
    case 1: outline = Polygon(3, 0.47f, kPi / 2); break;                // triangle
    case 2: outline = Polygon(5, 0.49f, kPi / 2, 0.215f); break;        // star
    case 3: outline = Polygon(4, 0.44f, kPi / 4); break;                // square
    case 4:                                                              // heart
      for (int k = 0; k < 160; ++k) {
        const float t = 2 * kPi * static_cast<float>(k) / 160;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The shift by 3 moves the curve up around the origin, which the rays need inside the
        // outline. The notch (y = 5) lands at 0.208 and the lower tip (y = -17) at -0.364.
        outline.emplace_back(x * 0.026f, (y + 3.0f) * 0.026f);
      }
      break;
    default: break;
  }
  for (int k = 0; k < kSamples; ++k) {
    const float a = 2 * kPi * static_cast<float>(k) / kSamples;
    if (shape == 0) r[static_cast<std::size_t>(k)] = 0.37f;                          // circle
    else if (shape == 5) r[static_cast<std::size_t>(k)] = 0.33f + 0.1f * std::cos(6 * a - kPi / 2);  // flower
    else r[static_cast<std::size_t>(k)] = RayHit(outline, a);
  }
  return r;
}

Vector3 At(float angle, float radius, float y) { return Vector3(radius * std::cos(angle), y, radius * std::sin(angle)); }

// A mesh made of flat-shaded triangles, each turned to face the way asked.
class Builder {
 public:
  explicit Builder(Vector3 middle) : middle_(middle) {}
  void Tri(Vector3 a, Vector3 b, Vector3 c, Vector3 facing) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // The normal points against the requested side, so swapping two corners reverses the winding
    // and the normal is flipped to match. Callers can therefore pass corners in either order.
    if (Vector3::Dot(n, facing) < 0) {
      std::swap(b, c);
      n = n * -1.0f;
    }
    n = n.normalized();
    // A triangle without area has no direction to face and is dropped.
    if (n.sqrMagnitude() == 0) return;
    // Corners are not shared between triangles; each triangle gets three vertices of its own with
    // one normal, which keeps the edges hard.
    for (const Vector3& v : {a, b, c}) {
      tris_.push_back(static_cast<int>(verts_.size()));
      verts_.push_back(v - middle_);
      normals_.push_back(n);
    }
  }
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 facing) {
    Tri(a, b, c, facing);
    Tri(a, c, d, facing);
  }
  // A wall from a to b (bottom edge), up to the two tops, facing away from `inside`.
  void Wall(Vector3 a, Vector3 b, float topA, float topB, Vector3 inside) {
    const Vector3 mid = (a + b) * 0.5f;
    Vector3 out = mid - inside;
    // Only the horizontal direction counts, so the height of `inside` doesn't matter.
    out.y = 0;
    Quad(a, b, Vector3(b.x, topB, b.z), Vector3(a.x, topA, a.z), out);
  }
  std::shared_ptr<engine::Mesh> Make(const char* name) {
    auto m = std::make_shared<engine::Mesh>(name);
    m->SetVertices(verts_);
    m->SetNormals(normals_);
    m->SetTriangles(tris_);
    return m;
  }

 private:
  Vector3 middle_;
  std::vector<Vector3> verts_;
  std::vector<Vector3> normals_;
  std::vector<int> tris_;
};

float Angle(int k) { return 2 * kPi * static_cast<float>(k) / kSamples; }

// A ring piece between two radius curves over samples [from, to].
CandyPiece Band(const char* name, const std::array<float, kSamples>& inner, const std::array<float, kSamples>& outer,
                int from, int to, float top) {
  const int midK = (from + to) / 2;
  const float midA = Angle(midK);
  // Wraps any sample number into 0..119. The last outer piece runs up to sample 123, which reads
  // entry 3.
  const auto at = [](int k) { return static_cast<std::size_t>(((k % kSamples) + kSamples) % kSamples); };
  const float midR = (inner[at(midK)] + outer[at(midK)]) * 0.5f;
  // The piece's origin. Vertices are stored relative to it and it is returned with the mesh, so
  // the mesh has to be placed there to line up with the others.
  const Vector3 middle = At(midA, midR, 0);
  Builder b(middle);
  const Vector3 up(0, 1, 0), down(0, -1, 0);
  for (int k = from; k < to; ++k) {
    const float a0 = Angle(k), a1 = Angle(k + 1);
    const float i0 = inner[at(k)], i1 = inner[at(k + 1)], o0 = outer[at(k)], o1 = outer[at(k + 1)];
    b.Quad(At(a0, i0, top), At(a0, o0, top), At(a1, o1, top), At(a1, i1, top), up);
    b.Quad(At(a0, i0, kBottom), At(a0, o0, kBottom), At(a1, o1, kBottom), At(a1, i1, kBottom), down);
    // A point far outside the ring serves as the inside here, which turns the wall towards the
    // disc's middle.
    b.Wall(At(a0, i0, kBottom), At(a1, i1, kBottom), top, top, middle * 10.0f);       // inner side faces in
    b.Wall(At(a0, o0, kBottom), At(a1, o1, kBottom), top, top, Vector3(0, 0, 0));     // outer side faces out
  }
  // Closes the two cut ends, facing away from the piece's middle, so a piece looks solid once
  // separated from its neighbours.
  for (int k : {from, to}) {
    const float a = Angle(k);
    const Vector3 p = At(a, inner[at(k)], kBottom), q = At(a, outer[at(k)], kBottom);
    b.Wall(p, q, top, top, middle);
  }
  return {middle, b.Make(name)};
}

// Cheap repeatable numbers, so building a shape never touches the game's random draws.
struct Hash {
  std::uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // Drops the low 8 bits, which vary least in this kind of generator, and scales the next 16 to
    // 0..1, both ends included.
    return static_cast<float>((s >> 8) & 0xffff) / 65535.0f;
  }
};

void CrackLine(Builder& b, Hash& h, const std::array<float, kSamples>& outline, float angle, float startR) {
  // Raised slightly above the shape's top so that the crack doesn't flicker against the surface.
  Vector3 p = At(angle, startR, kShapeTop + 0.003f);
  float heading = angle;
  for (int step = 0; step < 6; ++step) {
    // Turns by at most 0.55 radians either way, so the line wanders without doubling back in one
    // step.
    heading += (h.Next() - 0.5f) * 1.1f;
    const float len = 0.035f + h.Next() * 0.03f;
    Vector3 q = p + Vector3(std::cos(heading) * len, 0, std::sin(heading) * len);
    // Stay well inside the shape.
    float qa = std::atan2(q.z, q.x);
    if (qa < 0) qa += 2 * kPi;
    // The modulo catches an angle that rounds up to a full turn, which would otherwise index entry
    // 120.
    const auto k = static_cast<std::size_t>(static_cast<int>(qa / (2 * kPi) * kSamples) % kSamples);
    const float qr = std::sqrt(q.x * q.x + q.z * q.z);
    if (qr > outline[k] * 0.85f) break;
    Vector3 side(-(q.z - p.z), 0, q.x - p.x);
    // Half the crack's width, from 0.01 on the first step down to 0.006 on the sixth; each segment
    // also narrows to 80% at its far end.
    side = side.normalized() * (0.006f + 0.004f * static_cast<float>(5 - step) / 5);
    b.Quad(p - side, p + side, q + side * 0.8f, q - side * 0.8f, Vector3(0, 1, 0));
    p = q;
  }
}

CandyGeometry Build(int shape) {
  CandyGeometry g;
  const auto inside = Outline(shape);
  std::array<float, kSamples> rimOut{}, edge{};
  for (std::size_t k = 0; k < kSamples; ++k) {
    rimOut[k] = inside[k] + kBand;
    edge[k] = kDiscRadius;
  }
  // The shape: a fan from the middle.
  Builder s(Vector3(0, 0, 0));
  const Vector3 up(0, 1, 0), down(0, -1, 0);
  // A fan works even for the star and heart because the outline holds exactly one radius per
  // angle.
  for (int k = 0; k < kSamples; ++k) {
    const std::size_t a = static_cast<std::size_t>(k), c = static_cast<std::size_t>((k + 1) % kSamples);
    const float a0 = Angle(k), a1 = Angle(k + 1);
    s.Tri(Vector3(0, kShapeTop, 0), At(a0, inside[a], kShapeTop), At(a1, inside[c], kShapeTop), up);
    s.Tri(Vector3(0, kBottom, 0), At(a0, inside[a], kBottom), At(a1, inside[c], kBottom), down);
    s.Wall(At(a0, inside[a], kBottom), At(a1, inside[c], kBottom), kShapeTop, kShapeTop, Vector3(0, 0, 0));
  }
  g.shape = {Vector3(0, 0, 0), s.Make("CandyShape")};
  for (int p = 0; p < kRimPieces; ++p) {
    const int span = kSamples / kRimPieces;
    g.rim.push_back(Band("CandyRim", inside, rimOut, p * span, (p + 1) * span, kGrooveTop));
  }
  for (int p = 0; p < kOuterPieces; ++p) {
    // Rim joints fall on samples 0, 6, 12 and so on; the shift of 3 puts outer joints on 3, 15,
    // 27.
    const int span = kSamples / kOuterPieces;
    // Offset by half a piece, so outer joints fall between rim joints.
    g.outer.push_back(Band("CandyOuter", rimOut, edge, p * span + 3, (p + 1) * span + 3, kTop));
  }
  // The seed depends only on the shape, so its cracks come out the same each run. Both sets draw
  // from this one sequence, so adding or reordering draws changes the cracks that follow.
  Hash h{static_cast<std::uint32_t>(shape * 7919 + 17)};
  Builder c1(Vector3(0, 0, 0)), c2(Vector3(0, 0, 0));
  const float turn = h.Next() * 2 * kPi;
  // Two cracks start close to the middle; the second set adds four more, starting 0.05 to 0.08 out
  // and spaced 1.6 radians apart.
  for (int i = 0; i < 2; ++i) CrackLine(c1, h, inside, turn + static_cast<float>(i) * 2.6f, 0.02f);
  for (int i = 0; i < 4; ++i) CrackLine(c2, h, inside, turn + 1.2f + static_cast<float>(i) * 1.6f, 0.05f + 0.03f * h.Next());
  g.cracks1 = c1.Make("CandyCracks1");
  g.cracks2 = c2.Make("CandyCracks2");
  return g;
}

}  // namespace

const CandyGeometry& CandyShape(int shape) {
  static const std::array<CandyGeometry, 6> shapes = [] {
    std::array<CandyGeometry, 6> all;
    for (int k = 0; k < 6; ++k) all[static_cast<std::size_t>(k)] = Build(k);
    return all;
  }();
  // Out-of-range numbers are clamped, so -1 gives the circle and 9 the flower. The reference
  // points into the static table and stays valid until the program exits.
  return shapes[static_cast<std::size_t>(engine::Mathf::Clamp(shape, 0, 5))];
}

}  // namespace candy
