#pragma once
// The snow day: a hex floor of ice over a dark drop, falling snowballs with their shadows,
// doll heads under the floor, the player and nine bots, and the play's interface.
#include <memory>

#include "engine/render/Mesh.h"

namespace sut_dat {

void BuildScene();

// The tile's bevelled hexagon (corners towards +z and -z), shared by every tile: `radius` to
// the corners, `height` tall, centred on the origin, with vertex colours for top, bevel and
// sides.
std::shared_ptr<engine::Mesh> BevelledHexMesh(float radius, float height, float bevel);

}  // namespace sut_dat
