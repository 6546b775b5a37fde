/*
 * Small static helpers whose one piece of shared state is the random generator that Random draws
 * from. The two curve helpers pass straight on to PresetCurves, and PointProjection builds on
 * LineEquation, so it needs two points of different x as well.
 */
#include "uikit/UIHelper/Utils/CommonUtils.h"

#include "uikit/UIHelper/UI/Animation/PresetCurves.h"

namespace UIHelper::Utils {

std::mt19937& CommonUtils::random() {
  static std::mt19937 generator;
  return generator;
}

int CommonUtils::Random(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both its ends, hence max - 1: Random(0, 3) gives 0, 1 or 2.
  return std::uniform_int_distribution<int>(min, max - 1)(random());
}

engine::Vector2 CommonUtils::GetBrizerPos(float smoothTime, engine::Vector2 pos1, engine::Vector2 pos2) {
  return UI::Animation::PresetCurves::GetBrizerPos(smoothTime, pos1, pos2);
}

engine::Vector2 CommonUtils::GetBrizerRecusive(float smoothTime, const std::vector<engine::Vector2>& positions) {
  return UI::Animation::PresetCurves::GetBrizerRecusive(smoothTime, positions);
}

float CommonUtils::Pow(float f, int exponent) {
  float result = 1;
  for (int i = 0; i < exponent; ++i) result *= f;
  return result;
}

engine::Vector2 CommonUtils::LineEquation(engine::Vector2 point1, engine::Vector2 point2) {
  float a = (point1.y - point2.y) / (point1.x - point2.x);
  float b = point1.y - a * point1.x;
  return engine::Vector2(a, b);
}

engine::Vector2 CommonUtils::PointProjection(engine::Vector2 point, engine::Vector2 point1, engine::Vector2 point2) {
  engine::Vector2 line = LineEquation(point1, point2);
  float a = line.x, b = line.y;
  // For the point (0, 2) and the line y = x, a is 1 and b is 0, so x = (2 + 0 - 0) / 2 = 1 and the
  // foot is (1, 1).
  float x = (a * point.y + point.x - a * b) / (a * a + 1);
  return engine::Vector2(x, b + a * x);
}

}  // namespace UIHelper::Utils
