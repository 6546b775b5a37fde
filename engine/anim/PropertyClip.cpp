/*
 * Turns keyframed curves into values for transforms and setter callbacks. Each builder method
 * packs its curves into a Binding, passes it to Add, which also keeps the clip's length up to
 * date, and returns the clip so that calls can be chained. Sample evaluates the bindings in the
 * order they were added and appends the results to the AnimationSample without writing to any
 * transform itself. Setter results point into the clip, so the clip must outlive the sample.
 */
#include "engine/anim/PropertyClip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// Without a fixed length the clip grows to its latest key: curves ending at 0.5 and 1.2 give 1.2,
// and a later one ending at 0.8 leaves that alone. Empty curves are passed over, as they have no
// last key to read.
void PropertyClip::Add(Binding b) {
  if (!fixedLength_) {
    float end = length();
    for (int i = 0; i < b.count; ++i)
      if (b.curves[i].length() > 0) end = Mathf::Max(end, b.curves[i].keys().back().time);
    SetLength(end);
  }
  bindings_.push_back(std::make_unique<Binding>(std::move(b)));
}

PropertyClip& PropertyClip::LocalPosition(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  Add(Binding{Target::Position, std::move(path), {std::move(x), std::move(y), std::move(z), {}}, 3, {}});
  return *this;
}

PropertyClip& PropertyClip::LocalEulerAngles(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  Add(Binding{Target::Euler, std::move(path), {std::move(x), std::move(y), std::move(z), {}}, 3, {}});
  return *this;
}

PropertyClip& PropertyClip::LocalScale(std::string path, AnimationCurve x, AnimationCurve y, AnimationCurve z) {
  Add(Binding{Target::Scale, std::move(path), {std::move(x), std::move(y), std::move(z), {}}, 3, {}});
  return *this;
}

// The value travels in x of the common four-part vector. An empty function is accepted and does
// nothing.
PropertyClip& PropertyClip::Float(AnimationCurve curve, std::function<void(GameObject*, float)> set) {
  AnimatedSetter s = [set = std::move(set)](GameObject* root, const Vector4& v) {
    if (set) set(root, v.x);
  };
  Add(Binding{Target::Setter, {}, {std::move(curve), {}, {}, {}}, 1, std::move(s)});
  return *this;
}

PropertyClip& PropertyClip::Colour(AnimationCurve r, AnimationCurve g, AnimationCurve b, AnimationCurve a,
                                   std::function<void(GameObject*, const Color&)> set) {
  AnimatedSetter s = [set = std::move(set)](GameObject* root, const Vector4& v) {
    if (set) set(root, Color(v.x, v.y, v.z, v.w));
  };
  Add(Binding{Target::Setter, {}, {std::move(r), std::move(g), std::move(b), std::move(a)}, 4, std::move(s)});
  return *this;
}

PropertyClip& PropertyClip::MaterialColor(std::string path, AnimationCurve r, AnimationCurve g, AnimationCurve b,
                                          AnimationCurve a) {
  // Noted before the curves are moved away below. Sample fills unkeyed parts with 0 or 1, so
  // without these flags the setter would overwrite channels that are meant to stay.
  bool keyed[4] = {r.length() > 0, g.length() > 0, b.length() > 0, a.length() > 0};
  AnimatedSetter s = [path, k0 = keyed[0], k1 = keyed[1], k2 = keyed[2], k3 = keyed[3]](GameObject* root,
                                                                                      const Vector4& v) {
    if (!root) return;
    // Looked up on each call instead of being stored, so one clip can serve many characters and
    // follows models swapped under the path.
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    MeshRenderer* mr = t ? t->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    Material* m = mr ? mr->material() : nullptr;
    if (!m) return;
    if (k0) m->color.r = v.x;
    if (k1) m->color.g = v.y;
    if (k2) m->color.b = v.z;
    if (k3) m->color.a = v.w;
  };
  Add(Binding{Target::Setter, {}, {std::move(r), std::move(g), std::move(b), std::move(a)}, 4, std::move(s)});
  return *this;
}

void PropertyClip::Sample(float time, AnimationSample& out) const {
  for (const auto& bp : bindings_) {
    const Binding& b = *bp;
    AnimatedValue v;
    if (b.target == Target::Setter) {
      v.kind = AnimatedValue::Kind::Setter;
      v.setter = &b.setter;
      float c[4] = {0, 0, 0, 1};  // an unkeyed alpha is opaque
      for (int i = 0; i < b.count; ++i)
        if (b.curves[i].length() > 0) c[i] = b.curves[i].Evaluate(time);
      v.value = Vector4(c[0], c[1], c[2], c[3]);
      out.values.push_back(v);
      continue;
    }
    // An empty path means the root itself; a missing root or child skips just this binding.
    Transform* t = b.path.empty() ? out.root : (out.root ? out.root->Find(b.path) : nullptr);
    if (!t) continue;
    v.target = t;
    // Starts from the transform's present value, so unkeyed axes pass through: at (1, 2, 3) with
    // only y keyed to 5, the result is (1, 5, 3).
    Vector3 current = b.target == Target::Position ? t->localPosition()
                      : b.target == Target::Scale  ? t->localScale()
                                                   : t->localEulerAngles();
    for (int i = 0; i < 3; ++i)
      if (b.curves[i].length() > 0) current[i] = b.curves[i].Evaluate(time);
    switch (b.target) {
      case Target::Position:
        v.kind = AnimatedValue::Kind::LocalPosition;
        v.value = Vector4(current, 0);
        break;
      case Target::Scale:
        v.kind = AnimatedValue::Kind::LocalScale;
        v.value = Vector4(current, 0);
        break;
      // Only Euler gets here, since setters have already moved on. The angles become a quaternion,
      // stored in all four parts of the value.
      default: {
        v.kind = AnimatedValue::Kind::LocalRotation;
        Quaternion q = Quaternion::Euler(current);
        v.value = Vector4(q.x, q.y, q.z, q.w);
        break;
      }
    }
    out.values.push_back(v);
  }
}

}  // namespace engine
