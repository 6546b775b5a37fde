#pragma once
namespace app {
// Registers every scene of the game with its name and build index. The first is where
// a run starts.
void RegisterScenes();
const char* FirstScene();
}  // namespace app
