#pragma once
// The built-in shapes every model is made of. Sizes (object space, centred on the origin):
//   Cube      1 x 1 x 1
//   Sphere    diameter 1
//   Capsule   diameter 1, height 2 along Y
//   Cylinder  diameter 1, height 2 along Y
//   Plane     10 x 10 in XZ, facing +Y
//   Quad      1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
//   HexPrism  flat-topped hexagon of corner radius 0.5, height 1 along Y
//   Cone      base diameter 1 at y = -0.5, tip at y = +0.5
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

// The shapes, written once: the enum and Primitives::Name both come from this list.
#define PRIMITIVE_TYPES(X) X(Cube) X(Sphere) X(Capsule) X(Cylinder) X(Plane) X(Quad) X(HexPrism) X(Cone)

#define PRIMITIVE_TYPE_MEMBER(name) name,
enum class PrimitiveType { PRIMITIVE_TYPES(PRIMITIVE_TYPE_MEMBER) };
#undef PRIMITIVE_TYPE_MEMBER
#define PRIMITIVE_TYPE_ONE(name) +1
inline constexpr int kPrimitiveTypeCount = 0 PRIMITIVE_TYPES(PRIMITIVE_TYPE_ONE);
#undef PRIMITIVE_TYPE_ONE

class Primitives {
 public:
  // One shared mesh per kind for the whole process; treat it as read-only.
  static std::shared_ptr<const Mesh> Get(PrimitiveType type);
  // A fresh editable copy (to bend or recolour).
  static std::shared_ptr<Mesh> Build(PrimitiveType type);
  static const char* Name(PrimitiveType type);
  // For a shared round shape (sphere, capsule, cylinder, cone) whose curve has this radius
  // on screen, the coarsest copy that still looks round; any other mesh is given back.
  static const Mesh* DetailFor(const Mesh* mesh, float radiusPixels) {
    // Most meshes have no coarser copies: told apart here without a call.
    for (const Mesh* r : round_)
      if (mesh == r) return CoarserFor(mesh, radiusPixels);
    return mesh;
  }
  // An object with a MeshRenderer showing the shape in a plain white material.
  static GameObject* Create(PrimitiveType type, std::string name = {}, Transform* parent = nullptr);

 private:
  static const Mesh* CoarserFor(const Mesh* mesh, float radiusPixels);
  // The shared round meshes, each noted when it is first made.
  static inline const Mesh* round_[4] = {};
};

}  // namespace engine
