#pragma once
// The candy discs as meshes: for each of the six shapes, the shape itself, the thin rim pieces
// pressed in around it, the outer pieces out to the disc's edge, and two sets of crack lines.
// Every piece's mesh is centred on its own middle, which lies inside the piece.
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace candy {

struct CandyPiece {
  engine::Vector3 middle;  // in the disc's frame, y up
  std::shared_ptr<engine::Mesh> mesh;
};

struct CandyGeometry {
  CandyPiece shape;
  std::vector<CandyPiece> rim;
  std::vector<CandyPiece> outer;
  std::shared_ptr<engine::Mesh> cracks1;  // around the shape's middle
  std::shared_ptr<engine::Mesh> cracks2;  // the ones added by the second miss
};

constexpr float kDiscRadius = 0.78f;

// Built once per process and shared by every candy of that shape.
const CandyGeometry& CandyShape(int shape);

}  // namespace candy
