#pragma once
// Small shared helpers: vectors and angles, children, time texts, shuffling.
#include <cstdint>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "core/DataPersistent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class GameHelper {
 public:
  static constexpr float DegToRad = 3.14159265358979323846f / 180.0f;

  // Moves t by d in x and y; the new position lies at z = 0.
  static void MoveXY(engine::Transform* t, engine::Vector2 d);

  static std::vector<engine::GameObject*> GetAllChilds(engine::Transform* t);
  // Destroyed at the end of the frame.
  static void RemoveAllChild(engine::Transform* t);
  static void DeleteAllChilds(engine::Transform* t);
  static void RemoveAllChild2(engine::Transform* t, int ortherIndex);
  static void RemoveAllChildOther(engine::Transform* t, engine::GameObject* obj);
  // Destroyed at once.
  static void RemoveAllChildOnEditor(engine::Transform* t);
  static void DeleteImmediateAllChilds(engine::Transform* t);

  static engine::Vector2 Rotate(engine::Vector2 v, float degrees);
  static engine::Vector2 RotateRadians(engine::Vector2 v, float radians);
  static engine::Vector3 Rotate(engine::Vector3 v, float degrees);
  static engine::Vector3 RotateRadians(engine::Vector3 v, float radians);
  // Always of length max, also when v was shorter.
  static engine::Vector2 Truncate(engine::Vector2 v, float max);

  static float GetAngle(const engine::Transform* t, engine::Vector3 target);
  static float GetAngle(engine::Vector3 t, engine::Vector3 target);
  static float GetAngleZero(const engine::Transform* t, engine::Vector3 target);
  static float GetAngleZero(engine::Vector3 t, engine::Vector3 target);
  static float GetAngle(engine::Vector2 t);
  static float GetAngle(engine::Vector3 t);

  static std::vector<engine::Vector3> FlipList(const std::vector<engine::Vector3>& l);
  static engine::Color SetColorAlpha(engine::Color c, float a);

  // Whole seconds from 1 January 1970 to the local time now.
  static std::int64_t CurrentTimeInSecond();
  static std::string FormatTimeMMSS(int second);
  static std::string FormatTimeHHMMSS(int second);

  static void FlipX(engine::Transform* t);
  static void FlipX(engine::Transform* t, float dir);

  // Fisher-Yates from the last element down, drawing from the world's one generator, so
  // successive shuffles go on with one random sequence.
  template <std::ranges::random_access_range R>
    requires std::ranges::sized_range<R>
  static void Shuffle(R&& items) {
    auto first = std::ranges::begin(items);
    for (auto k = static_cast<std::ptrdiff_t>(std::ranges::size(items)); k >= 2; --k) {
      auto j = static_cast<std::ptrdiff_t>(engine::Random::RangeExclusive(0, static_cast<int>(k)));
      std::ranges::iter_swap(first + (k - 1), first + j);
    }
  }

  // A copy made through the record file format; nothing when the round trip fails.
  template <NrbfRecord T>
  static std::optional<T> DeepClone(const T& obj) {
    return DataPersistent::FromNrbf<T>(engine::DecodeNrbf(engine::EncodeNrbf(DataPersistent::ToNrbf(obj))));
  }
};
