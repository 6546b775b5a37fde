#pragma once
// A clip of keyframed curves: a transform's local position, rotation (Euler degrees) or
// scale, a colour or a float handed to a setter. Paths are child paths from the animator's
// object ("" is the object itself); a path that finds nothing is skipped. An empty curve
// leaves that component of the value as it is (a setter's unkeyed parts read 0, alpha 1).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"

namespace engine {

class PropertyClip : public AnimationClip {
 public:
  // A length of 0 takes the time of the last key of any curve.
  PropertyClip(std::string name, float length = 0, bool loop = false) : AnimationClip(std::move(name), length, loop),
                                                                      fixedLength_(length > 0) {}

  PropertyClip& LocalPosition(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
  PropertyClip& LocalEulerAngles(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
  PropertyClip& LocalScale(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z);
  PropertyClip& Float(AnimationCurve curve, std::function<void(GameObject* root, float value)> set);
  PropertyClip& Colour(AnimationCurve r, AnimationCurve g, AnimationCurve b, AnimationCurve a,
                       std::function<void(GameObject* root, const Color& value)> set);
  // The colour of the own material of the MeshRenderer at path (an unkeyed part stays as it is).
  PropertyClip& MaterialColor(std::string path, AnimationCurve r, AnimationCurve g, AnimationCurve b,
                              AnimationCurve a);

  void Sample(float time, AnimationSample& out) const override;

 private:
  enum class Target { Position, Euler, Scale, Setter };
  struct Binding {
    Target target;
    std::string path;
    AnimationCurve curves[4];
    int count;
    AnimatedSetter setter;
  };
  void Add(Binding b);

  // Samples point at the setters, so each binding keeps its own allocation.
  std::vector<std::unique_ptr<Binding>> bindings_;
  bool fixedLength_;
};

}  // namespace engine
