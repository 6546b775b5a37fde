#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

int RenderList::meshCount() const {
  int n = 0;
  for (const auto& c : cameras) n += static_cast<int>(c.opaque.size() + c.transparent.size());
  return n;
}

RenderSystem* RenderSystem::Current() {
  World* w = World::current();
  return w ? &w->GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::FillMesh(Record& rec) {
  const Mesh* mesh = rec.renderer->mesh.get();
  rec.mesh = mesh;
  rec.meshBounds = mesh ? mesh->bounds() : Bounds();
  rec.drawable = mesh && !mesh->triangles().empty() && rec.material;
}

void RenderSystem::FillRecord(Record& rec, MeshRenderer* r) {
  rec.renderer = r;
  rec.transform = r->gameObject()->transform();
  rec.material = r->sharedMaterial();
  rec.layer = r->gameObject()->layer;
  rec.sortingOrder = r->sortingOrder;
  FillMesh(rec);
}

void RenderSystem::AddRenderer(MeshRenderer* r) {
  r->slot_ = renderers.size();
  renderers.push_back(r);
  FillRecord(records_.emplace_back(), r);
  ++rendererSetChanges_;
}

void RenderSystem::RemoveRenderer(MeshRenderer* r) {
  std::size_t i = r->slot_;
  if (i >= renderers.size() || renderers[i] != r) {
    i = std::find(renderers.begin(), renderers.end(), r) - renderers.begin();
    if (i == renderers.size()) return;
  }
  renderers[i] = renderers.back();
  renderers[i]->slot_ = i;
  renderers.pop_back();
  ++rendererSetChanges_;
  if (records_.size() == renderers.size() + 1) {
    records_[i] = records_.back();
    records_.pop_back();
  }
}

void RenderSystem::RendererChanged(MeshRenderer* r) {
  const std::size_t i = r->slot_;
  if (i < renderers.size() && renderers[i] == r && i < records_.size()) FillRecord(records_[i], r);
}

void RenderSystem::RefreshRecords() {
  if (records_.size() != renderers.size()) {  // the list was edited by hand
    ++rendererSetChanges_;
    records_.resize(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
      renderers[i]->slot_ = i;
      FillRecord(records_[i], renderers[i]);
    }
  }
  if (ObjectLayer::changes() != layerChangesSeen_) {
    layerChangesSeen_ = ObjectLayer::changes();
    for (Record& rec : records_) rec.layer = rec.renderer->gameObject()->layer;
  }
  if (Mesh::edits() != meshEditsSeen_) {
    // Mostly one mesh rebuilt each frame: only its renderers are looked at again.
    const Mesh* only = Mesh::lastEditedSince() <= meshEditsSeen_ + 1 ? Mesh::lastEdited() : nullptr;
    meshEditsSeen_ = Mesh::edits();
    for (Record& rec : records_)
      if (!only || rec.mesh == only) FillMesh(rec);
  }
}

bool RenderSystem::InsertSeen(const Transform* t, std::size_t& seen) {
  const std::size_t mask = chainSeen_.size() - 1;
  for (std::size_t h = (reinterpret_cast<std::uintptr_t>(t) >> 6) * 0x9E3779B97F4A7C15ull >> 24;; ++h) {
    const Transform*& slot = chainSeen_[h & mask];
    if (slot == t) return false;
    if (!slot) {
      slot = t;
      ++seen;
      return true;
    }
  }
}

void RenderSystem::MakeMatrices() {
  if (chainEpoch_ != Transform::hierarchyEpoch() || chainSet_ != rendererSetChanges_) {
    // Moved this frame: maybe again next frame, so it is laid out once it stands.
    chainEpoch_ = Transform::hierarchyEpoch();
    chainSet_ = rendererSetChanges_;
    chainLaid_ = false;
    chain_.clear();
    return;
  }
  if (!chainLaid_) {
    chainLaid_ = true;
    chainSeen_.assign(64, nullptr);
    std::size_t seen = 0;
    // True the first time a transform is seen.
    auto firstSight = [&](const Transform* t) {
      if (2 * (seen + 1) > chainSeen_.size()) {
        std::vector<const Transform*> old(chainSeen_.size() * 2, nullptr);
        old.swap(chainSeen_);
        seen = 0;
        for (const Transform* o : old)
          if (o) InsertSeen(o, seen);
      }
      return InsertSeen(t, seen);
    };
    for (const Record& rec : records_) {
      chainUp_.clear();
      for (const Transform* t = rec.transform; t && firstSight(t); t = t->parent()) chainUp_.push_back(t);
      chain_.insert(chain_.end(), chainUp_.rbegin(), chainUp_.rend());
    }
  }
  const std::size_t n = chain_.size();
  const Transform* const* ts = chain_.data();
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) ts[i + kAhead]->PrefetchWorld();
    ts[i]->localToWorldMatrix();
  }
}

void RenderSystem::OnAfterLateUpdate() {
  if (particleSystems.empty()) return;
  // A stop callback may switch systems off or destroy them: walk guarded copies.
  std::vector<Ref<ParticleSystem>> list(particleSystems.begin(), particleSystems.end());
  float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
  for (auto& ps : list)
    if (ps && ps->isActiveAndEnabled()) ps->Simulate(ps->useUnscaledTime ? udt : dt);
}

void RenderSystem::OnRender() {
  if (buildEachFrame) Build();
}

const std::vector<RichTextRun>& RenderSystem::RunsOf(const WorldText* wt) {
  ParsedText& p = parsed_[wt];
  const Color& c = wt->color;
  if (!p.valid || p.text != wt->text || p.color.r != c.r || p.color.g != c.g || p.color.b != c.b || p.color.a != c.a ||
      p.size != wt->fontSize || p.bold != wt->bold) {
    p.text = wt->text;
    p.color = c;
    p.size = wt->fontSize;
    p.bold = wt->bold;
    p.runs = RichText::Parse(wt->text, c, wt->fontSize, wt->bold);
    p.valid = true;
  }
  p.seen = builds_;
  return p.runs;
}

void RenderSystem::OnObjectDestroyed(GameObject* go) {
  if (!buildEachFrame) return;  // nobody draws a list after this frame
  // Through the list itself: a destroyed object's components no longer answer GetComponent.
  for (const auto& c : go->components())
    if (auto* r = dynamic_cast<MeshRenderer*>(c.get()); r && r->mesh) keptForTheList_.push_back(r->mesh);
}

const RenderList& RenderSystem::Build() {
  keptForTheList_.clear();
  // Texts not drawn for a while (gone, hidden) are forgotten; the key is only a lookup, the
  // inputs are compared, so a text made where an old one was is parsed afresh.
  if ((++builds_ & 255) == 0)
    std::erase_if(parsed_, [&](const auto& e) { return builds_ - e.second.seen > 255; });
  list_.screenWidth = Screen::width();
  list_.screenHeight = Screen::height();
  LightingDraw& l = list_.light;
  l.ambient = ambientLight;
  if (!lights.empty()) {
    Light* light = lights.front();
    l.direction = light->direction().normalized();
    l.color = light->color;
    l.intensity = light->intensity;
  } else {
    l.direction = Vector3(0.3f, -0.8f, 0.5f).normalized();
    l.color = Color(1, 1, 1, 1);
    l.intensity = 0.9f;
  }
  RefreshRecords();
  if (!cameras.empty()) MakeMatrices();
  cameraOrder_.assign(cameras.begin(), cameras.end());
  std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  list_.cameras.resize(cameraOrder_.size());
  for (std::size_t i = 0; i < cameraOrder_.size(); ++i) BuildCamera(cameraOrder_[i], list_.cameras[i], i);
  return list_;
}

namespace {

// The radius whose roundness shows: the middle side of the bounds. A rod shows its thin
// sides, a disc laid flat its wide ones (its thinnest side is only its thickness).
float RoundExtent(const Vector3& extents) {
  const float x = extents.x, y = extents.y, z = extents.z;
  return std::max(std::min(x, y), std::min(std::max(x, y), z));
}

struct Frustum {
  typedef float F4 __attribute__((vector_size(16)));
  typedef int I4 __attribute__((vector_size(16)));
  // The six planes by component, four at a time (two spare planes that everything passes),
  // so a test is two rows of products and one look at the signs.
  F4 x[2], y[2], z[2], w[2];
  explicit Frustum(const Matrix4x4& vp) {
    Vector4 r0 = vp.GetRow(0), r1 = vp.GetRow(1), r2 = vp.GetRow(2), r3 = vp.GetRow(3);
    Vector4 p[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int j = 0; j < 2; ++j) x[j] = y[j] = z[j] = F4{0, 0, 0, 0}, w[j] = F4{FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    for (int i = 0; i < 6; ++i) {
      float len = std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y + p[i].z * p[i].z);
      Vector4 n = len > 0 ? Vector4(p[i].x / len, p[i].y / len, p[i].z / len, p[i].w / len) : p[i];
      x[i / 4][i % 4] = n.x;
      y[i / 4][i % 4] = n.y;
      z[i / 4][i % 4] = n.z;
      w[i / 4][i % 4] = n.w;
    }
  }
  bool Sees(const Vector3& c, float radius) const {
    const F4 cx = {c.x, c.x, c.x, c.x}, cy = {c.y, c.y, c.y, c.y}, cz = {c.z, c.z, c.z, c.z};
    const F4 nr = {-radius, -radius, -radius, -radius};
    const I4 out = (x[0] * cx + y[0] * cy + z[0] * cz + w[0] < nr) | (x[1] * cx + y[1] * cy + z[1] * cz + w[1] < nr);
    return !(out[0] | out[1] | out[2] | out[3]);
  }
};

// A renderer whose bounding sphere's radius is under this many pixels on screen is left out.
constexpr float kSmallestPixels = 0.5f;

// Asks for every cache line of [from, to).
inline void Prefetch(const void* from, const void* to) {
  const auto a = reinterpret_cast<std::uintptr_t>(from) & ~std::uintptr_t{63}, b = reinterpret_cast<std::uintptr_t>(to);
  for (std::uintptr_t p = a; p < b; p += 64) __builtin_prefetch(reinterpret_cast<const void*>(p));
}

inline bool InMask(int mask, int layer) { return layer < 0 || layer > 31 || ((mask >> layer) & 1); }

Color PatternColorOf(const Material& m) {
  if (m.patternColor.a > 0) return m.patternColor;
  float k = 1 - std::clamp(m.patternStrength, 0.0f, 1.0f);
  return Color(m.color.r * k, m.color.g * k, m.color.b * k, m.color.a);
}

}  // namespace

// One integer key per draw: the sorting order (when there are several), then the depth as an
// ordered bit pattern; ties keep the order the draws were found in. Each draw is then written
// once, in its place.
void RenderSystem::EmitDraws(const std::vector<Found>& found, std::vector<MeshDraw>& into, bool farthestFirst,
                             LastOrder& last) {
  auto depthBits = [](float d) {
    std::uint32_t u;
    std::memcpy(&u, &d, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  };
  const std::size_t n = found.size();
  bool oneOrder = true;
  for (std::size_t i = 0; i < n; ++i) oneOrder = oneOrder && found[i].sortingOrder == found[0].sortingOrder;
  auto item = [&](std::size_t i) {
    const Found& f = found[i];
    const std::uint64_t order = oneOrder ? 0 : static_cast<std::uint32_t>(f.sortingOrder) ^ 0x80000000u;
    return SortItem{(order << 32) | depthBits(farthestFirst ? -f.viewDepth : f.viewDepth), static_cast<unsigned>(i)};
  };
  auto less = [](const SortItem& a, const SortItem& b) { return a.key != b.key ? a.key < b.key : a.index < b.index; };
  // The draws in the last list's order, then the new ones in the order found.
  if (++stamp_ == 0) stamp_ = 1;
  if (foundStamp_.size() < records_.size()) {
    foundStamp_.resize(records_.size(), 0);
    foundAt_.resize(records_.size());
  }
  for (std::size_t i = 0; i < n; ++i) {
    foundAt_[found[i].record] = static_cast<unsigned>(i);
    foundStamp_[found[i].record] = stamp_;
  }
  sortItems_.clear();
  if (last.rendererSet == rendererSetChanges_)
    for (unsigned r : last.records)
      if (r < foundStamp_.size() && foundStamp_[r] == stamp_) {
        sortItems_.push_back(item(foundAt_[r]));
        foundStamp_[r] = 0;
      }
  for (std::size_t i = 0; i < n; ++i)
    if (foundStamp_[found[i].record] == stamp_) sortItems_.push_back(item(i));
  // An insertion sort, unless too much has moved (a new view): then a sort from scratch.
  SortItem* a = sortItems_.data();
  std::size_t moves = 0;
  const std::size_t budget = 8 * n + 64;
  for (std::size_t i = 1; i < n && moves <= budget; ++i) {
    const SortItem v = a[i];
    std::size_t j = i;
    for (; j > 0 && less(v, a[j - 1]); --j) a[j] = a[j - 1];
    a[j] = v;
    moves += i - j;
  }
  if (moves > budget) std::sort(sortItems_.begin(), sortItems_.end(), less);
  last.records.clear();
  for (const SortItem& it : sortItems_) last.records.push_back(found[it.index].record);
  last.rendererSet = rendererSetChanges_;
  into.reserve(found.size());
  for (const SortItem& item : sortItems_) {
    const Found& f = found[item.index];
    const Material& mat = *f.material;
    const TexturePattern pattern = mat.texture.empty() ? TexturePattern::None : mat.pattern();
    into.emplace_back(f.mesh, *f.model, mat.color, mat.emission, pattern, mat.textureScale, PatternColorOf(mat),
                      f.viewDepth, f.sortingOrder);
  }
}

void RenderSystem::BuildCamera(Camera* cam, CameraDraw& out, std::size_t index) {
  out.opaque.clear();
  out.transparent.clear();
  out.outlines.clear();
  out.billboards.clear();

  Transform* ct = cam->transform();
  out.position = ct->position();
  Quaternion camRot = ct->rotation();
  out.forward = camRot * Vector3(0, 0, 1);
  Vector3 camRight = camRot * Vector3(1, 0, 0), camUp = camRot * Vector3(0, 1, 0);
  out.view = Matrix4x4::WorldToCamera(out.position, camRot);
  out.projection = cam->projectionMatrix();
  out.viewProjection = out.projection * out.view;
  out.pixelRect = cam->pixelRect();
  out.clearFlags = cam->clearFlags;
  out.background = cam->backgroundColor;
  const Frustum frustum(out.viewProjection);
  const int mask = cam->cullingMask;
  auto depthOf = [&](const Vector3& p) { return Vector3::Dot(p - out.position, out.forward); };
  // Window pixels per world unit at a depth; very near (or behind) counts as huge.
  const float tanHalf = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const bool ortho = cam->orthographic;
  const float rectHeight = out.pixelRect.height;
  const float orthoPixels = rectHeight / (2 * std::max(cam->orthographicSize, 1e-4f));
  auto pixelsPerUnit = [=](float depth) {
    if (ortho) return orthoPixels;
    return depth > 1e-3f ? rectHeight / (2 * depth * tanHalf) : 1e6f;
  };

  // In steps over all the records, each a plain loop that waits on nothing of the step before:
  // the world bounds of every drawable record the mask lets through, their radii, the frustum
  // test, then what passed it. The transforms and the materials (mostly shared) are asked for
  // a few records ahead.
  found_[0].clear();
  found_[1].clear();
  const std::size_t count = records_.size();
  const Record* rs = records_.data();
  culled_.resize(count);
  Culled* cs = culled_.data();
  std::size_t inMask = 0;
  constexpr std::size_t kAhead = 12, kAheadShared = 4;
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) rs[i + kAhead].transform->PrefetchWorld();
    if (i + kAheadShared < count)
      if (const Material* m = rs[i + kAheadShared].material) Prefetch(&m->color, &m->emission + 1);
    const Record& rec = rs[i];
    if (!rec.drawable || !InMask(mask, rec.layer)) continue;
    // MeshRenderer::bounds, with the matrix kept for the draw.
    const Matrix4x4& m = rec.transform->localToWorldMatrix();
    const Vector3 c = rec.meshBounds.center, e = rec.meshBounds.extents;
    Culled& b = cs[inMask++];
    b.model = &m;
    b.record = static_cast<unsigned>(i);
    b.center = Vector3(m.m[0] * c.x + m.m[4] * c.y + m.m[8] * c.z + m.m[12], m.m[1] * c.x + m.m[5] * c.y + m.m[9] * c.z + m.m[13],
                       m.m[2] * c.x + m.m[6] * c.y + m.m[10] * c.z + m.m[14]);
    b.extents = Vector3(std::fabs(m.m[0]) * e.x + std::fabs(m.m[4]) * e.y + std::fabs(m.m[8]) * e.z,
                        std::fabs(m.m[1]) * e.x + std::fabs(m.m[5]) * e.y + std::fabs(m.m[9]) * e.z,
                        std::fabs(m.m[2]) * e.x + std::fabs(m.m[6]) * e.y + std::fabs(m.m[10]) * e.z);
  }
  for (std::size_t k = 0; k < inMask; ++k) cs[k].radius = cs[k].extents.magnitude();
  seen_.resize(inMask);
  std::size_t inView = 0;
  for (std::size_t k = 0; k < inMask; ++k) {
    seen_[inView] = static_cast<unsigned>(k);
    inView += frustum.Sees(cs[k].center, cs[k].radius);
  }
  for (std::size_t v = 0; v < inView; ++v) {
    Culled& b = cs[seen_[v]];
    b.depth = depthOf(b.center);
    b.pixels = pixelsPerUnit(b.depth);
  }
  for (std::size_t v = 0; v < inView; ++v) {
    const Culled& b = cs[seen_[v]];
    // Smaller than a pixel on screen: it could light one pixel now and then, no more.
    if (b.radius * b.pixels < kSmallestPixels) continue;
    const Record& rec = rs[b.record];
    const Mesh* shown = Primitives::DetailFor(rec.mesh, RoundExtent(b.extents) * b.pixels);
    found_[rec.material->transparent() ? 1 : 0].push_back({b.model, shown, rec.material, b.depth, rec.sortingOrder, b.record});
  }
  if (lastOrders_.size() < 2 * (index + 1)) lastOrders_.resize(2 * (index + 1));
  EmitDraws(found_[0], out.opaque, false, lastOrders_[2 * index]);
  EmitDraws(found_[1], out.transparent, true, lastOrders_[2 * index + 1]);

  for (Outline* o : outlines) {
    if (o->width <= 0 || o->color.a <= 0) continue;
    if (!InMask(mask, o->gameObject()->layer)) continue;
    MeshRenderer* r = o->GetComponent<MeshRenderer>();
    if (!r || !r->isActiveAndEnabled() || !r->mesh) continue;
    Bounds b = r->bounds();
    if (!frustum.Sees(b.center, b.extents.magnitude() + o->width)) continue;
    const float round = RoundExtent(b.extents) + o->width;
    const Mesh* mesh = Primitives::DetailFor(r->mesh.get(), round * pixelsPerUnit(depthOf(b.center)));
    out.outlines.push_back({mesh, r->localToWorldMatrix(), o->color, o->width});
  }

  for (SpriteRenderer* s : sprites) {
    if (!InMask(mask, s->gameObject()->layer) || s->color.a <= 0) continue;
    Transform* t = s->transform();
    BillboardDraw d;
    d.position = t->position();
    if (s->billboard) {
      Vector3 scale = t->lossyScale();
      float hx = s->size.x * 0.5f * std::fabs(scale.x), hy = s->size.y * 0.5f * std::fabs(scale.y);
      if (!frustum.Sees(d.position, std::max(hx, hy))) continue;
      d.right = camRight * hx;
      d.up = camUp * hy;
    } else {
      // Through the whole transform, so a sprite laid flat under an unevenly scaled parent
      // takes the parent's scale along the axes it really lies on.
      d.right = t->TransformVector(Vector3(s->size.x * 0.5f, 0, 0));
      d.up = t->TransformVector(Vector3(0, s->size.y * 0.5f, 0));
      if (!frustum.Sees(d.position, std::max(d.right.magnitude(), d.up.magnitude()))) continue;
    }
    d.color = s->color;
    d.round = s->round();
    d.viewDepth = depthOf(d.position);
    d.sortingOrder = s->sortingOrder;
    out.billboards.push_back(d);
  }

  for (ParticleSystem* ps : particleSystems) {
    if (ps->particles().empty() || !InMask(mask, ps->gameObject()->layer)) continue;
    for (const Particle& p : ps->particles()) {
      float life = p.age / p.lifetime;
      float fade = ps->fadeOut && life > 0.6f ? (1 - life) / 0.4f : 1.0f;
      float half = p.size * 0.5f * (ps->fadeOut ? 0.6f + 0.4f * fade : 1.0f);
      if (!frustum.Sees(p.position, half)) continue;
      BillboardDraw d;
      d.position = p.position;
      d.right = camRight * half;
      d.up = camUp * half;
      d.color = p.color;
      d.color.a *= fade;
      d.round = true;
      d.soft = true;
      d.viewDepth = depthOf(p.position);
      out.billboards.push_back(d);
    }
  }
  std::sort(out.billboards.begin(), out.billboards.end(), [](const BillboardDraw& a, const BillboardDraw& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.viewDepth > b.viewDepth;
  });

  const float screenH = static_cast<float>(Screen::height());
  // Camera::WorldToScreenPoint with the camera's pose and view worked out once.
  const Quaternion camInverse = Quaternion::Inverse(camRot);
  const float camAspect = cam->aspect(), camTan = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
  const Rect camRect = cam->pixelRect();
  auto toScreen = [&](const Vector3& world) {
    Vector3 local = camInverse * (world - out.position);
    Vector3 v;
    if (cam->orthographic) {
      float halfH = cam->orthographicSize, halfW = cam->orthographicSize * camAspect;
      v = Vector3(0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z);
    } else {
      float z = std::fabs(local.z) > 1e-7f ? local.z : 1e-7f;
      v = Vector3(0.5f + 0.5f * local.x / (z * camTan * camAspect), 0.5f + 0.5f * local.y / (z * camTan), local.z);
    }
    return Vector3(camRect.x + v.x * camRect.width, camRect.y + v.y * camRect.height, v.z);
  };
  // The text draws of the last frame are filled again in place, so their runs keep their storage.
  std::size_t textCount = 0;
  // Texts, their objects and transforms lie apart on the heap: asked for in stages ahead.
  const std::size_t textsIn = texts.size();
  const Transform* parentSeen = nullptr;
  bool parentTurned = false;
  Quaternion parentRotation;
  Vector3 parentScale(1, 1, 1);
  for (std::size_t ti = 0; ti < textsIn; ++ti) {
    if (ti + 8 < textsIn) __builtin_prefetch(&texts[ti + 8]->text);
    if (ti + 4 < textsIn) __builtin_prefetch(&texts[ti + 4]->gameObject()->layer);
    if (ti + 2 < textsIn) texts[ti + 2]->transform()->PrefetchWorld();
    WorldText* wt = texts[ti];
    if (wt->text.empty() || !InMask(mask, wt->gameObject()->layer)) continue;
    Transform* t = wt->transform();
    Vector3 p = t->position();
    float depth = depthOf(p);
    if (depth <= cam->nearClipPlane) continue;
    // Transform::rotation and lossyScale, with the parent's worked out once for the texts next
    // to each other under it (a shirt's two numbers); a text facing the camera needs no turn.
    Transform* parent = t->parent();
    if (parent != parentSeen) {
      parentSeen = parent;
      parentTurned = false;
      parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
    }
    Quaternion q = t->localRotation();
    if (!wt->faceCamera) {
      if (parent && !parentTurned) {
        parentRotation = parent->rotation();
        parentTurned = true;
      }
      if (parent) q = parentRotation * q;
      if (Vector3::Dot(out.position - p, q * Vector3(0, 0, 1)) > 0) continue;  // seen from behind
    }
    const float scaleY = parent ? parentScale.y * t->localScale().y : t->localScale().y;
    float line = wt->lineHeight() * std::fabs(scaleY);
    Vector3 s0 = toScreen(p);
    TextDraw& d = textCount < out.texts.size() ? out.texts[textCount] : out.texts.emplace_back();
    d.x = s0.x;
    d.y = screenH - s0.y;
    if (wt->faceCamera) {
      float ppu = cam->orthographic ? out.pixelRect.height / (2 * cam->orthographicSize)
                                    : out.pixelRect.height / (2 * depth * std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad));
      d.linePixels = line * ppu;
      d.axisX[0] = d.linePixels; d.axisX[1] = 0;
      d.axisY[0] = 0; d.axisY[1] = d.linePixels;
    } else {
      Vector3 sx = toScreen(p + (q * Vector3(1, 0, 0)) * line);
      Vector3 sy = toScreen(p - (q * Vector3(0, 1, 0)) * line);
      d.axisX[0] = sx.x - s0.x; d.axisX[1] = -(sx.y - s0.y);
      d.axisY[0] = sy.x - s0.x; d.axisY[1] = -(sy.y - s0.y);
      d.linePixels = std::sqrt(d.axisY[0] * d.axisY[0] + d.axisY[1] * d.axisY[1]);
    }
    if (d.linePixels < 1.0f) continue;
    d.runs = RunsOf(wt);
    d.alignment = wt->alignment;
    d.baseSize = wt->fontSize > 0 ? wt->fontSize : 10;
    d.viewDepth = depth;
    ++textCount;
  }
  out.texts.resize(textCount);
  std::sort(out.texts.begin(), out.texts.end(), [](const TextDraw& a, const TextDraw& b) { return a.viewDepth > b.viewDepth; });
}

}  // namespace engine
