/*
 * Copies marker positions at Awake; null markers are skipped, and later moves do not show.
 */
#include "core/transit/Path_All.h"

void Path_All::Awake() { TurnObjPathPointsToPosPoints(); }

void Path_All::TurnObjPathPointsToPosPoints() {
  for (auto& point : obj_pathPoints)
    if (point) posPoints.push_back(point->transform()->position());
}

void Path_All::InitMinionOnThePath(int /*number_minions*/) {}
