#pragma once
// The tug-of-war scene: two teams on platforms over a dark gap, the rope between them, the
// blade over the gap, the power bar and the plush monsters below.
namespace tug_of_war {

void BuildScene();

// The layer of the two platforms, which the pullers' feet probe.
int PlatformLayer();

}  // namespace tug_of_war
