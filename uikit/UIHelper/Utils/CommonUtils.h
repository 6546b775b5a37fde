#pragma once
// One shared random generator and small maths helpers.
#include <random>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace UIHelper::Utils {

class CommonUtils {
 public:
  // Made on first use, with the generator's default seed.
  static std::mt19937& random();

  // A whole number from min to max - 1 (min itself when max <= min).
  static int Random(int min, int max);
  static int Max(int a, int b) { return a > b ? a : b; }

  static engine::Vector2 GetBrizerPos(float smoothTime, engine::Vector2 pos1, engine::Vector2 pos2);
  static engine::Vector2 GetBrizerRecusive(float smoothTime, const std::vector<engine::Vector2>& positions);

  // f multiplied by itself exponent times; 1 for an exponent of 0 or less.
  static float Pow(float f, int exponent);
  // (a, b) of the line y = a x + b through both points; they need different x.
  static engine::Vector2 LineEquation(engine::Vector2 point1, engine::Vector2 point2);
  // The foot of the perpendicular from point to the line through point1 and point2.
  static engine::Vector2 PointProjection(engine::Vector2 point, engine::Vector2 point1, engine::Vector2 point2);

  static float VectorDistance(engine::Vector2 a, engine::Vector2 b) { return engine::Vector2::Distance(a, b); }
  static float VectorDistance(engine::Vector3 a, engine::Vector3 b) { return engine::Vector3::Distance(a, b); }
  static bool IsLessThanOne(float f) { return f < 1; }
  static bool IsGreaterThanZero(float f) { return f > 0; }
  static float Add(float f1, float f2) { return f1 + f2; }
  static float Subtract(float f1, float f2) { return f1 - f2; }
};

}  // namespace UIHelper::Utils
