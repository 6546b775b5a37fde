#pragma once
// The obstacle runner's scene, "Quelmar_ios".
namespace runner {

void BuildScene();

}  // namespace runner
