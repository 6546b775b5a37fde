#pragma once
// The candy-carving scene, and the walk-in lobby's scene of its own (opened with --scene).

namespace candy {

inline constexpr const char* kLobbyScene = "Scene_Tach_Keo_Lobby";

void BuildScene();
void BuildLobbyScene();

}  // namespace candy
