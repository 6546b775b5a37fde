#pragma once
// Small shared helpers: vectors and angles, children, time texts, shuffling.
#include <cstdint>
#include <cstddef>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/save/DataPersistent.h"
#include "core/root/GameEnums.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Animator;
class Camera;
class SpriteRenderer;
namespace ui {
class Canvas;
class Image;
}  // namespace ui
}  // namespace engine

class GameHelper {
 public:
  static constexpr float DegToRad = 3.14159265358979323846f / 180.0f;

  // The point of a world position on the canvas, from its centre, in canvas units; through
  // the main camera when none is given.
  static engine::Vector2 WorldToCanvas(const engine::ui::Canvas* canvas, engine::Vector3 world_position,
                                       const engine::Camera* camera = nullptr);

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

  // Does nothing.
  static void SetBool(engine::Animator* p, std::string_view key, bool value);

  // Sized to the sprite's proportions, at the given width or height; nothing without a sprite.
  static void SetSizeFollowWidth(engine::ui::Image* img, float maxWidth);
  static void SetSizeFollowHeight(engine::ui::Image* img, float maxHeight);
  // The element's pivot at the sprite's own; sprites here are drawn about their centre.
  static void AlignWithPivot(engine::ui::Image* i);
  // Scales a world sprite so that its width (or height) is `size`; z scale 0.
  static void SetSizeX(engine::SpriteRenderer* render, float size);
  static void SetSizeY(engine::SpriteRenderer* render, float size);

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

  // The member of that name, letter case ignored; nothing when there is none.
  template <class E>
    requires std::is_enum_v<E>
  static std::optional<E> ToEnum(std::string_view value) {
    for (int i = 0; i <= kMaxEnumValue; ++i) {
      const std::string name = ToString(static_cast<E>(i));
      if (!IsNumber(name) && EqualsIgnoreCase(name, value)) return static_cast<E>(i);
    }
    return std::nullopt;
  }
  template <class E>
    requires std::is_enum_v<E>
  static E ToEnum(int value) {
    return static_cast<E>(value);
  }

  // A copy made through the record file format; nothing when the round trip fails.
  template <NrbfRecord T>
  static std::optional<T> DeepClone(const T& obj) {
    return DataPersistent::FromNrbf<T>(engine::DecodeNrbf(engine::EncodeNrbf(DataPersistent::ToNrbf(obj))));
  }

 private:
  static constexpr int kMaxEnumValue = 63;  // the game's enumerations stay well below
  static bool IsNumber(std::string_view text);
  static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};
