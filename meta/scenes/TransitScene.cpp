/*
 * Builds the loading scene entirely in code: stage, crowd and form, on top of the shared hub
 * objects. One set of closed loops ties the crowd together: MakeLoops lays them out, and Walkers
 * uses them both to place the queues and to fill in the walkers' paths. The form hangs from the
 * hub's canvas and is entered in the hub as the current one, so the hub objects have to exist
 * before it is built.
 */
#include "meta/scenes/TransitScene.h"

#include <vector>

#include "core/loading/DemoMinigame.h"
#include "core/transit/Form_Loading2.h"
#include "meta/L2_AnimationManager.h"
#include "core/loading/Loading.h"
#include "core/transit/MovePath.h"
#include "core/transit/Path_All.h"
#include "core/hub/SceneManager.h"
#include "core/scenes/HubObjects.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellStage.h"
#include "core/scenes/ShellUi.h"
#include "engine/core/GameObject.h"
#include "engine/render/Primitives.h"
#include "meta/PlayerSkinManager.h"
#include "meta/scenes/CharacterBuilder.h"

namespace shell {

namespace {

using engine::Color;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// The loops, closed (the last corner is the first again), on the ground of the square.
std::vector<Vector3> Rectangle(float x0, float z0, float x1, float z1, float y = 0) {
  // Four corners make five points. Rectangle(-3, -3.6, 3, -1.4) runs (-3, -3.6), (3, -3.6), (3,
  // -1.4), (-3, -1.4) and back to (-3, -3.6) in x and z, so the start is the corner given by the
  // first two arguments.
  return {Vector3(x0, y, z0), Vector3(x1, y, z0), Vector3(x1, y, z1), Vector3(x0, y, z1), Vector3(x0, y, z0)};
}

// Both arrays share one index, the number behind an e_path value: Walkers casts a lane's id to int
// and reads start with it. The two must stay in step with the enumeration, within 0 to 4.
struct Loops {
  std::vector<Vector3> loop[5];
  Vector3 start[5];
};

Loops MakeLoops() {
  Loops l;
  // Round the square in front of the preview, the far lane behind it, two corners and
  // the top of the box; the preview card covers the middle of the view.
  l.loop[0] = Rectangle(-3.0f, -3.6f, 3.0f, -1.4f);
  l.loop[1] = Rectangle(-6.5f, 13.0f, 6.5f, 15.5f);
  l.loop[2] = Rectangle(-6.0f, -2.5f, -3.8f, 1.5f);
  l.loop[3] = Rectangle(3.8f, -2.5f, 6.0f, 1.5f);
  // The height 1.2 is the top of the "Box" block in BuildStage, centred at 0.6 and 1.2 high. That
  // block spans x -1.7 to 1.7 and z 17.1 to 19.9, so this loop keeps 0.5 from its edges; moving or
  // resizing the block means changing this line too.
  l.loop[4] = Rectangle(-1.2f, 17.6f, 1.2f, 19.4f, 1.2f);
  for (int i = 0; i < 5; ++i) l.start[i] = l.loop[i][0];
  return l;
}

// Walkers queue behind their loop's start point and join it one after another.
void Walkers(const Loops& loops, engine::Transform* parent) {
  // The counts add up to 20 walkers. The box lane has room for just two: they queue at z 18.7 and
  // 19.8, while the block under them ends at 19.9.
  const struct {
    e_path id;
    int count;
    Vector3 back;  // the direction the queue trails away from the start
  } lanes[] = {
      {e_path::path1, 5, Vector3(0, 0, 1)},
      {e_path::path2, 7, Vector3(0, 0, 1)},
      {e_path::path3, 3, Vector3(0, 0, -1)},
      {e_path::path4, 3, Vector3(0, 0, -1)},
      {e_path::pathBox, 2, Vector3(0, 0, 1)},
  };
  int n = 0;
  for (const auto& lane : lanes) {
    const int li = static_cast<int>(lane.id);
    for (int k = 0; k < lane.count; ++k) {
      // Counting from k + 1 keeps the start point itself free: the first walker stands 1.1 behind
      // it, the second 2.2, and so on.
      const float gap = 1.1f * static_cast<float>(k + 1);
      meta::CharacterOptions o;
      o.name = "Walker" + std::to_string(++n);
      o.position = loops.start[li] + lane.back * gap;
      o.scale = 0.9f;
      // Filled in by setUp and read by the other callback, both of which capture it by reference.
      // setUp therefore has to run first, or the skin assignment below would go through a null
      // pointer.
      L2_AnimationManager* anim = nullptr;
      // The animation set-up wakes before the appearance, which then dresses at random.
      auto setUp = [&](engine::Humanoid* h) {
        anim = h->gameObject()->AddComponent<L2_AnimationManager>();
        anim->animator = h->animator();
        anim->isMinion = true;
      };
      meta::BuildCharacter(parent, o, [&](meta::Character& c) {
        anim->PlayerSkinManager = c.skin;
        auto* walk = c.gameObject()->AddComponent<MovePath>();
        walk->id = lane.id;
        // The path begins with the lane's start corner alone, which brings the walker out of the
        // queue. The five full loops are handed over as well, whatever the lane, so loop and start
        // numbers below must match pairwise.
        walk->path = {loops.start[li]};
        walk->start_pos1 = loops.start[0];
        walk->fullPath1 = loops.loop[0];
        walk->start_pos2 = loops.start[1];
        walk->fullPath2 = loops.loop[1];
        walk->start_pos3 = loops.start[2];
        walk->fullPath3 = loops.loop[2];
        walk->start_pos4 = loops.start[3];
        walk->fullPath4 = loops.loop[3];
        walk->start_pos_box = loops.start[4];
        walk->fullPathBox = loops.loop[4];
      }, setUp);
    }
  }
}

void Bystanders(engine::Transform* parent) {
  // The front two stand wholly inside the view, beside the loading pill.
  const Vector3 spots[] = {Vector3(-1.9f, 0, -4.1f), Vector3(1.9f, 0, -4.1f), Vector3(-8.0f, 0, 12), Vector3(8.0f, 0, 12)};
  int n = 0;
  for (const Vector3& p : spots) {
    meta::CharacterOptions o;
    o.name = "Bystander" + std::to_string(++n);
    o.position = p;
    // A yaw of 180 looks down the z axis towards the camera. The 20 degrees off it turn those on
    // the left (160) and those on the right (200) inwards, towards the middle of the view.
    o.yaw = p.x < 0 ? 160 : 200;
    L2_AnimationManager* anim = nullptr;
    meta::BuildCharacter(
        parent, o, [&](meta::Character& c) { anim->PlayerSkinManager = c.skin; },
        [&](engine::Humanoid* h) {
          anim = h->gameObject()->AddComponent<L2_AnimationManager>();
          anim->animator = h->animator();
          anim->isMinion = false;
        });
  }
}

void BuildStage() {
  MakeCamera(Vector3(0, 9.5f, -9.5f), Vector3(0, 0, 5.5f), palette::skyDeep, 62);
  MakeSun();
  MakeFloor(Vector3(0, -0.25f, 8), Vector3(44, 0.5f, 44), Color(0.40f, 0.78f, 0.42f), "grid");
  // This pad's top lies at 0.05 and the grass's at 0, so the two surfaces never share a depth and
  // flicker. It reaches x ±3.7 and z -4.2 to -0.8, which leaves a margin of at least 0.6 round the
  // first loop.
  MakeFloor(Vector3(0, -0.2f, -2.5f), Vector3(7.4f, 0.5f, 3.4f), Color(1.0f, 0.78f, 0.35f), "checker");
  MakeBlock("Box", PrimitiveType::Cube, Vector3(0, 0.6f, 18.5f), Vector3(3.4f, 1.2f, 2.8f), palette::pink);
  MakeBlock("Ball", PrimitiveType::Sphere, Vector3(-8.5f, 1, 4), Vector3(2, 2, 2), palette::yellow);
  MakeBlock("Ball", PrimitiveType::Sphere, Vector3(8.5f, 1.4f, 6), Vector3(2.8f, 2.8f, 2.8f), palette::blue);
  MakeBlock("Cone", PrimitiveType::Cone, Vector3(-4.5f, 1.2f, 20), Vector3(2, 2.5f, 2), palette::orange);
  MakeBlock("Cone", PrimitiveType::Cone, Vector3(4.8f, 1.2f, 21), Vector3(2, 2.5f, 2), palette::purple);
  MakeBlock("Block", PrimitiveType::Cube, Vector3(-9, 1.5f, 18), Vector3(3, 3, 3), palette::purple, Vector3(0, 30, 0));
  MakeBlock("Block", PrimitiveType::Cube, Vector3(9.5f, 1.2f, 17), Vector3(2.4f, 2.4f, 2.4f),
            palette::orange, Vector3(0, -25, 0));
  // Markers of the far lane, collected by the path helper.
  auto* markers = engine::GameObject::Create("Path_All");
  auto* all = markers->AddComponent<Path_All>();
  // The same rectangle as loop[1] in MakeLoops, written out again: change both together. The
  // closing corner gets a marker too, which makes five.
  for (const Vector3& p : Rectangle(-6.5f, 13.0f, 6.5f, 15.5f)) {
    auto* m = engine::GameObject::Create("Point", markers->transform());
    m->transform()->SetPosition(p);
    all->obj_pathPoints.emplace_back(m);
  }
}

void BuildForm(HubObjects& h) {
  engine::GameObject* root = MakeLayer("Form_Loading2", h.formCanvas->transform());
  auto* form = root->AddComponent<Form_Loading2>();
  form->idForm = FormUI::Form_Loading2;
  h.hub->Form_Loading2 = form;
  // Nothing in this scene opens the form through a call, so it is entered here both as the hub's
  // form of this kind and as the one now showing.
  h.hub->formCurrent = form;
  engine::Transform* r = root->transform();

  auto* ribbon = MakePanel("Ribbon", r, Vector2(0, -230), Vector2(820, 150), palette::pink, "ui_pill", Vector2(0.5f, 1));
  MakeLabel("Title", ribbon->transform(), "Get ready!", 88, palette::white, Vector2(0, 4), Vector2(800, 140));

  auto* frame = MakePanel("DemoFrame", r, Vector2(0, 60), Vector2(840, 540), palette::white);
  auto* pictureObject = MakeRect("Img", frame->transform(), Vector2(0, 0), Vector2(790, 490));
  auto* picture = pictureObject->AddComponent<engine::ui::Image>();
  picture->raycastTarget = false;
  auto* demo = frame->gameObject()->AddComponent<DemoMinigame>();
  demo->listDemo = PreviewPictures();
  demo->Img = picture;
  // Days that leave the picture as it is show this one, which names no game.
  picture->sprite = NextGamePicture();

  auto* next = MakePanel("NextUp", r, Vector2(0, 360), Vector2(420, 90), palette::yellow, "ui_pill");
  MakeLabel("Text", next->transform(), "NEXT GAME", 50, palette::ink, Vector2(0, 2), Vector2(400, 86));
  auto* pill = MakePanel("LoadingPill", r, Vector2(0, 170), Vector2(420, 110), Color(0.12f, 0.10f, 0.25f, 0.55f),
                         "ui_pill", Vector2(0.5f, 0));
  auto* dots = MakeDotsLabel("Loading", pill->transform(), 60, palette::white, Vector2(0, 2));
  dots->gameObject()->AddComponent<Loading>();
}

}  // namespace

// The order matters: the sprites are registered before the panels that ask for them by name, and
// the hub objects come before BuildForm, which needs their canvas and hub. The crowd shares one
// parent object.
void BuildTransitScene() {
  RegisterShellSprites();
  HubObjects h = BuildHubObjects();
  BuildStage();
  auto* crowd = engine::GameObject::Create("Crowd");
  Walkers(MakeLoops(), crowd->transform());
  Bystanders(crowd->transform());
  BuildForm(h);
}

}  // namespace shell
