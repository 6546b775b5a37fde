// The candy's pieces: a tap on a piece's middle reaches that piece, for every shape.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/candy/CandyKit.h"

using namespace candytest;

// Checks, for each candy shape, that the ray through a piece's middle on screen meets that piece
// first and not a neighbour. Choosing a box first brings the camera into its carving pose, then
// the shapes are placed one after another where the real candy lay and removed again after the
// check.
TEST(CandyPieces, ARayThroughEachPiecesMiddleOnScreenHitsThatPiece) {
  Play p;
  p.ChooseAndWait(3);
  Controller* c = p.controller();
  ASSERT_NE(c, nullptr);
  for (int shape = 0; shape < Controller::kShapes; ++shape) {
    SCOPED_TRACE(shape);
    // The candy placed by the game lies in the same spot and would catch the rays. Once it is
    // destroyed the reference turns false, so later rounds skip this.
    if (c->candy) engine::DestroyImmediate(c->candy.get());
    engine::GameObject* made = engine::Instantiate(c->candies[static_cast<std::size_t>(shape)]);
    made->transform()->SetPosition(Controller::BoxPosition(3));
    p.t.Frames(1);
    int pieces = 0;
    for (int i = 0; i < made->transform()->childCount(); ++i) {
      engine::GameObject* piece = made->transform()->GetChild(i)->gameObject();
      if (!piece->GetComponent<engine::MeshCollider>()) continue;
      ++pieces;
      SCOPED_TRACE(piece->name);
      EXPECT_TRUE(piece->GetComponent<engine::Rigidbody>()->isKinematic());
      const engine::Ray ray = engine::Camera::main()->ScreenPointToRay(p.OnScreen(piece->transform()->position()));
      engine::RaycastHit hit;
      ASSERT_TRUE(engine::Physics::Raycast(ray, hit));
      EXPECT_EQ(hit.gameObject(), piece) << hit.gameObject()->name << " at " << hit.point.x << "," << hit.point.y << "," << hit.point.z << " piece " << piece->transform()->position().x << "," << piece->transform()->position().z;
    }
    // One centre, twenty rim and ten outer pieces.
    EXPECT_EQ(pieces, 31);
    EXPECT_EQ(made->transform()->GetChild(0)->gameObject()->tag, "inSide");
    engine::DestroyImmediate(made);
  }
}
