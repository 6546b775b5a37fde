#pragma once
// The current world's rendering: the enabled cameras, renderers, lights, particle systems,
// outlines and texts, the particle simulation (after LateUpdate) and the render list
// (built in the render phase, only when a backend asks for it or on Build()).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/RenderList.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class Outline;
class ParticleSystem;
class SpriteRenderer;
class WorldText;

class RenderSystem : public System {
 public:
  static RenderSystem& Of(World& w) { return w.GetSystem<RenderSystem>(); }
  // The current world's, or null without a world.
  static RenderSystem* Current();

  template <class T> void Add(std::vector<T*>& list, T* item) { list.push_back(item); }
  template <class T> void Remove(std::vector<T*>& list, T* item) {
    for (auto& p : list)
      if (p == item) { p = list.back(); list.pop_back(); return; }
  }

  // Renderers come and go through these, which keep the list's own records in step.
  void AddRenderer(MeshRenderer* r);
  void RemoveRenderer(MeshRenderer* r);

  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> renderers;
  std::vector<SpriteRenderer*> sprites;
  std::vector<ParticleSystem*> particleSystems;
  std::vector<Outline*> outlines;
  std::vector<WorldText*> texts;
  std::vector<Light*> lights;
  Color ambientLight{0.45f, 0.47f, 0.52f, 1};

  // When set (a window is open), the list is built in every render phase.
  bool buildEachFrame = false;
  const RenderList& list() const { return list_; }
  const RenderList& Build();

  void OnAfterLateUpdate() override;
  void OnRender() override;
  void OnObjectDestroyed(GameObject* go) override;
  int order() const override { return 100; }

 private:
  // A renderer that passed culling, before its draw is made: a draw is written once, in place.
  struct Found {
    const Matrix4x4* model;
    const Mesh* mesh;
    const Material* material;
    float viewDepth;
    int sortingOrder;
    unsigned record;
  };
  // What a frame reads of a renderer, kept side by side for all of them and made again when
  // it changes (the renderer tells; layers and meshes are counted where they change), so a
  // frame reads the records in a row and, scattered, only the transforms.
  struct Record {
    MeshRenderer* renderer;
    const Transform* transform;
    const Mesh* mesh;
    const Material* material;
    Bounds meshBounds;
    int layer;
    int sortingOrder;
    bool drawable;  // a mesh with triangles and a material
  };
  friend class MeshRenderer;
  void RendererChanged(MeshRenderer* r);
  static void FillRecord(Record& rec, MeshRenderer* r);
  static void FillMesh(Record& rec);
  // Records made again where layers or meshes changed since the last list.
  void RefreshRecords();
  unsigned layerChangesSeen_ = 0;
  unsigned meshEditsSeen_ = 0;
  unsigned rendererSetChanges_ = 0;  // renderers added or removed
  // The renderers' transforms and all their ancestors, each parent before its children, so
  // the stale world matrices are made in one walk of an array with the next transforms asked
  // for ahead, instead of chains of dependent misses up each renderer's parents. Laid out
  // again once the hierarchy and the renderers have stood still for a frame (until then the
  // matrices are made as the renderers read them); the pointers are good while both stand.
  void MakeMatrices();
  std::vector<const Transform*> chain_;
  std::vector<const Transform*> chainSeen_;  // open addressing, for laying the chain out
  std::vector<const Transform*> chainUp_;
  bool InsertSeen(const Transform* t, std::size_t& seen);
  unsigned chainEpoch_ = 0, chainSet_ = 0;
  bool chainLaid_ = false;
  // A world text's runs as last parsed, parsed again when what they come from changed.
  struct ParsedText {
    std::string text;
    Color color;
    float size = 0;
    bool bold = false;
    bool valid = false;
    unsigned seen = 0;
    std::vector<RichTextRun> runs;
  };
  const std::vector<RichTextRun>& RunsOf(const WorldText* wt);
  void BuildCamera(Camera* cam, CameraDraw& out, std::size_t index);
  // The records of a camera's draws of one kind in the order the last list drew them: from one
  // frame to the next the order hardly changes, so the draws are laid out in it first and
  // then sorted by moving the few that changed places.
  struct LastOrder {
    std::vector<unsigned> records;
    unsigned rendererSet = ~0u;
  };
  void EmitDraws(const std::vector<Found>& found, std::vector<MeshDraw>& into, bool farthestFirst, LastOrder& last);
  std::vector<Record> records_;  // one per renderer, in the same order
  std::vector<Camera*> cameraOrder_;
  RenderList list_;
  // Meshes of renderers destroyed since the list was built: the window draws the list after
  // the frame's destroys, so a mesh only such a renderer owned must last until the next list.
  std::vector<std::shared_ptr<const Mesh>> keptForTheList_;
  // A drawable record's world bounds, between the steps of the culling.
  struct Culled {
    const Matrix4x4* model;
    Vector3 center;
    Vector3 extents;
    float radius;
    float depth;   // along the camera's forward axis
    float pixels;  // window pixels per world unit at that depth
    unsigned record;
  };
  std::vector<Culled> culled_;
  std::vector<unsigned> seen_;  // the culled ones inside the frustum
  std::vector<Found> found_[2];  // opaque, transparent
  struct SortItem {
    std::uint64_t key;
    unsigned index;
  };
  std::vector<SortItem> sortItems_;
  std::vector<LastOrder> lastOrders_;  // two per camera: opaque, transparent
  // Where each record's draw is in the list being sorted, valid for records marked with the
  // current stamp.
  std::vector<unsigned> foundAt_, foundStamp_;
  unsigned stamp_ = 0;
  std::unordered_map<const WorldText*, ParsedText> parsed_;
  unsigned builds_ = 0;
  std::vector<ParticleSystem*> simulating_;
};

}  // namespace engine
