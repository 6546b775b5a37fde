#pragma once
// Every scene of the game, by name and build index.
void RegisterGameScenes();
