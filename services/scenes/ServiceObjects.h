#pragma once
// The services' persistent objects, built into the loading scene.
namespace services {

void BuildServiceObjects();

}  // namespace services
