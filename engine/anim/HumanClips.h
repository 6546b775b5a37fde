#pragma once
// The procedural clips of the humanoid characters, by state name. Every name the game gives
// its character states maps to one of them ("Run", "Dead", "Dance_Win", "Pose_InGame_3"...);
// a name it does not know plays the idle clip.
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonClip.h"

namespace engine {

class HumanClips {
 public:
  // Shared clips, made on first use.
  static AnimationClipPtr Get(std::string_view stateName);
  // Idle poses 0 to 9 (wrapped into that range).
  static AnimationClipPtr Pose(int index);
  // The clip names proper: idle, idle_ingame, walk, run, jump, fall, land, dead, win, dance,
  // dance2, attack, ulti, punch, push, pull, slip, sit, idle_army, aim_pistol, aim_rifle,
  // pose0 ... pose9.
  static const std::vector<std::string_view>& Names();
};

}  // namespace engine
