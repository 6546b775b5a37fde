#pragma once

namespace team_up {

// The circles game's scene: the arena, 25 bodies, the circles, the interface.
void BuildScene();

}  // namespace team_up
