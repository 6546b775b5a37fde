/*
 * Checks the general helpers in three ways: tables of worked inputs and results, a reference
 * algorithm run beside the helper, and small object trees built in a test::TestWorld. Tests that
 * create objects or set the clock construct that world first, because the objects and the clock
 * belong to it; the table tests for times, angles and enum names do without. Random results are
 * compared by seeding the shared generator twice with the same number. The removal tests run a
 * frame before looking at the result, since most removals take effect only at the end of the
 * frame.
 */
#include "core/helpers/GameHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>

#include "core/helpers/Brisko/Config.h"
#include "core/helpers/Corrabel/Common/TransformUtils.h"
#include "core/helpers/PluginExtension.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

TEST(GameHelperTest, FormatsTimes) {
  struct Case {
    int second;
    const char* mmss;
    const char* hhmmss;
  };
  const Case cases[] = {
      {0, "00:00", "00:00:00"},       {5, "00:05", "00:00:05"},       {65, "01:05", "00:01:05"},
      {599, "09:59", "00:09:59"},     {600, "10:00", "00:10:00"},     {3599, "59:59", "00:59:59"},
      {3600, "60:00", "01:00:00"},    {3661, "61:01", "01:01:01"},    {35999, "599:59", "09:59:59"},
      {36000, "600:00", "10:00:00"},  {86399, "1439:59", "23:59:59"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameHelper::FormatTimeMMSS(c.second), c.mmss) << c.second;
    EXPECT_EQ(GameHelper::FormatTimeHHMMSS(c.second), c.hhmmss) << c.second;
  }
}

TEST(GameHelperTest, CurrentTimeInSecondCountsFromTheEpochInLocalTime) {
  test::TestWorld t;  // its clock stands at 27/12/2026 10:00:00
  // One full day and one second after the start of 1970, so 86400 + 1 = 86401. The date set on the
  // clock is counted as it stands, with no shift for a time zone.
  t.world.clock.Set(*engine::DateTime::Make(1970, 1, 2, 0, 0, 1));
  EXPECT_EQ(GameHelper::CurrentTimeInSecond(), 86401);
}

// The draws the shuffle must make: j from 0 to k - 1 for k from n down to 2.
template <class T>
void ReferenceShuffle(std::vector<T>& v) {
  // Slot k - 1 is settled in each round and may be swapped with itself, since the upper bound k is
  // excluded. Three elements take two draws, from 0..2 and then 0..1. The size is cast to int so
  // that an empty vector gives 0 and the loop is skipped.
  for (int k = static_cast<int>(v.size()); k >= 2; --k) std::swap(v[k - 1], v[engine::Random::RangeExclusive(0, k)]);
}

TEST(GameHelperTest, ShuffleIsFisherYatesOnTheSharedGenerator) {
  test::TestWorld t;
  for (int n : {0, 1, 2, 3, 10, 33}) {
    std::vector<int> items(n), expected(n);
    std::iota(items.begin(), items.end(), 0);
    std::iota(expected.begin(), expected.end(), 0);

    engine::Random::Seed(2024);
    GameHelper::Shuffle(items);
    // One more draw after the shuffle records where the generator stands. If the helper drew more
    // or fewer numbers than the reference, the value drawn at the end of the round would differ
    // even when the order happened to agree.
    const std::uint32_t after = engine::Random::Next();

    engine::Random::Seed(2024);
    ReferenceShuffle(expected);
    EXPECT_EQ(items, expected) << n;
    // The same number of draws: n - 1, none for one element or none.
    EXPECT_EQ(engine::Random::Next(), after) << n;
  }
}

TEST(GameHelperTest, SuccessiveShufflesContinueOneSequence) {
  test::TestWorld t;
  std::array<int, 6> a{1, 2, 3, 4, 5, 6};
  std::array<int, 6> b = a;
  engine::Random::Seed(9);
  GameHelper::Shuffle(a);
  // There is no new seed between the two calls, so b must match the second reference shuffle. A
  // helper that reseeded itself on each call would give a and b the same order and fail here.
  GameHelper::Shuffle(b);

  std::vector<int> ra{1, 2, 3, 4, 5, 6}, rb = ra;
  engine::Random::Seed(9);
  ReferenceShuffle(ra);
  ReferenceShuffle(rb);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), ra.begin()));
  EXPECT_TRUE(std::equal(b.begin(), b.end(), rb.begin()));
  // Sorting back to 1..6 shows that the shuffle only moved elements and neither lost nor repeated
  // one.
  std::sort(b.begin(), b.end());
  EXPECT_EQ(b, (std::array<int, 6>{1, 2, 3, 4, 5, 6}));
}

TEST(GameHelperTest, PluginShuffleWithASeedRepeats) {
  std::vector<int> a(20), b(20);
  std::iota(a.begin(), a.end(), 0);
  std::iota(b.begin(), b.end(), 0);
  // The seed is an argument here, so the result has to repeat without touching engine::Random.
  PluginExtension::Shuffle(a, 77u);
  PluginExtension::Shuffle(b, 77u);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Twenty integers with smallest 0, largest 19 and no two equal can only be 0 to 19, so these
  // three checks together prove a permutation.
  EXPECT_EQ(sorted[0], 0);
  EXPECT_EQ(sorted[19], 19);
  EXPECT_TRUE(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
}

TEST(GameHelperTest, RotatesAndMeasuresAngles) {
  struct Case {
    Vector2 v;
    float degrees;
    Vector2 expected;
  };
  const Case cases[] = {
      {{1, 0}, 90, {0, 1}}, {{1, 0}, 180, {-1, 0}}, {{0, 2}, -90, {2, 0}}, {{3, 4}, 0, {3, 4}}, {{1, 1}, 45, {0, 1.4142135f}},
  };
  for (const Case& c : cases) {
    Vector2 r = GameHelper::Rotate(c.v, c.degrees);
    EXPECT_NEAR(r.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-5f);
    Vector3 r3 = GameHelper::Rotate(Vector3(c.v.x, c.v.y, 7), c.degrees);
    EXPECT_NEAR(r3.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(r3.y, c.expected.y, 1e-5f);
    // The Vector3 overload turns in the plane and drops depth: z goes in as 7 and comes out as 0.
    EXPECT_EQ(r3.z, 0);
  }
  // The form with one vector measures from the x axis, so straight up is 90. The form with two
  // points takes up as zero: from (1, 1) to (2, 1) points right and gives -90. GetAngleZero
  // returns 90 for that same pair, so the two are not interchangeable.
  EXPECT_NEAR(GameHelper::GetAngle(Vector2(0, 1)), 90, 1e-4f);
  EXPECT_NEAR(GameHelper::GetAngle(Vector3(0, 0, 0), Vector3(0, 5, 0)), 0, 1e-4f);
  EXPECT_NEAR(GameHelper::GetAngle(Vector3(1, 1, 0), Vector3(2, 1, 0)), -90, 1e-4f);
  EXPECT_NEAR(GameHelper::GetAngleZero(Vector3(1, 1, 0), Vector3(2, 1, 0)), 90, 1e-4f);
  // Truncate also lengthens: (3, 4) has length 5 and is scaled by 2 to reach 10, giving (6, 8).
  Vector2 cut = GameHelper::Truncate(Vector2(3, 4), 10);
  EXPECT_NEAR(cut.x, 6, 1e-5f);
  EXPECT_NEAR(cut.y, 8, 1e-5f);
  auto flipped = GameHelper::FlipList({Vector3(1, 2, 3), Vector3(-4, 5, 6)});
  ASSERT_EQ(flipped.size(), 2u);
  // The sign of x is turned, y is kept and z is set to 0 whatever it was.
  EXPECT_EQ(flipped[0], Vector3(-1, 2, 0));
  EXPECT_EQ(flipped[1], Vector3(4, 5, 0));
  EXPECT_EQ(GameHelper::SetColorAlpha(engine::Color(1, 0.5f, 0, 1), 0.25f), engine::Color(1, 0.5f, 0, 0.25f));
}

TEST(GameHelperTest, MovesAndFlipsTransforms) {
  test::TestWorld t;
  GameObject* go = GameObject::Create("go");
  go->transform()->SetPosition(Vector3(1, 2, 3));
  GameHelper::MoveXY(go->transform(), Vector2(0.5f, -1));
  // The offset is added to x and y, and z becomes 0 instead of keeping its 3.
  EXPECT_EQ(go->transform()->position(), Vector3(1.5f, 1, 0));

  go->transform()->SetLocalScale(Vector3(2, 1, 1));
  // Without a second argument the sign of the x scale is reversed. With one, only the argument's
  // sign counts and the size stays 2: -0.1 gives -2, and -3 on a scale already at -2 changes
  // nothing.
  GameHelper::FlipX(go->transform());
  EXPECT_EQ(go->transform()->localScale().x, -2);
  GameHelper::FlipX(go->transform(), 1);
  EXPECT_EQ(go->transform()->localScale().x, 2);
  GameHelper::FlipX(go->transform(), -0.1f);
  EXPECT_EQ(go->transform()->localScale().x, -2);
  GameHelper::FlipX(go->transform(), -3);
  EXPECT_EQ(go->transform()->localScale().x, -2);
}

TEST(GameHelperTest, ToEnumReadsNamesInAnyCase) {
  EXPECT_EQ(GameHelper::ToEnum<MiniGame>("scene_tach_keo"), MiniGame::Scene_Tach_Keo);
  EXPECT_EQ(GameHelper::ToEnum<MiniGame>("BRENVIKBOTHPLAYMODE"), MiniGame::BrenvikBothPlayMode);
  EXPECT_EQ(GameHelper::ToEnum<FormUI>("Form_Loading2"), FormUI::Form_Loading2);
  EXPECT_EQ(GameHelper::ToEnum<Ani_State>("pose_inhome"), Ani_State::Pose_InHome);
  // An unknown name gives an empty result, not a default value. Digits in a string are not read as
  // a number either: "3" finds nothing, while the integer 3 below gives Popup_Revive.
  EXPECT_FALSE(GameHelper::ToEnum<PopupUI>("Popup_Nothing"));
  EXPECT_FALSE(GameHelper::ToEnum<PopupUI>("3"));
  EXPECT_FALSE(GameHelper::ToEnum<PopupUI>(""));
  EXPECT_EQ(GameHelper::ToEnum<PopupUI>(3), PopupUI::Popup_Revive);
  EXPECT_EQ(GameHelper::ToEnum<MiniGame>(8), MiniGame::None);
}

TEST(GameHelperTest, SizesPicturesToTheirSpritesProportions) {
  test::TestWorld t;
  engine::Sprite wide;
  wide.name = "test_wide";
  wide.size = engine::Vector2(200, 100);
  const engine::Sprite* sprite = engine::Sprites::Register(wide);

  auto* img = engine::ui::CreateUIObject("img")->AddComponent<engine::ui::Image>();
  img->rectTransform()->SetSizeDelta(Vector2(7, 7));
  GameHelper::SetSizeFollowWidth(img, 300);  // no sprite yet: unchanged
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(7, 7));
  img->SetSprite(sprite);
  GameHelper::SetSizeFollowWidth(img, 300);
  // The sprite is 200 by 100, so a width of 300 gives a height of 300 * 100 / 200 = 150. In the
  // next call a height of 50 gives a width of 100.
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(300, 150));
  GameHelper::SetSizeFollowHeight(img, 50);
  EXPECT_EQ(img->rectTransform()->sizeDelta(), Vector2(100, 50));
  // The pivot is moved to a corner first, so that finding it in the middle shows the helper set
  // it. The sprite was registered with its pivot left at the default.
  img->rectTransform()->SetPivot(Vector2(0, 1));
  GameHelper::AlignWithPivot(img);
  EXPECT_EQ(img->rectTransform()->pivot(), Vector2(0.5f, 0.5f));

  auto* sr = GameObject::Create("sprite")->AddComponent<engine::SpriteRenderer>();
  sr->size = Vector2(2, 4);
  GameHelper::SetSizeX(sr, 3);
  // The factor is the wanted size over the sprite's own size, 3 / 2 = 1.5, and goes to both x and
  // y, with z set to 0. SetSizeY then gives 3 / 4 = 0.75, so it starts from the size again and not
  // from the scale left by the call before.
  EXPECT_EQ(sr->transform()->localScale(), Vector3(1.5f, 1.5f, 0));
  GameHelper::SetSizeY(sr, 3);
  EXPECT_EQ(sr->transform()->localScale(), Vector3(0.75f, 0.75f, 0));
}

TEST(GameHelperTest, WorldToCanvasMeasuresFromTheCanvasCentre) {
  test::TestWorld t;
  auto* canvas = engine::ui::CreateUIObject("Canvas")->AddComponent<engine::ui::Canvas>();
  EXPECT_EQ(GameHelper::WorldToCanvas(canvas, Vector3(0, 0, 10)), Vector2(0, 0));  // no camera
  auto* cam = GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
  cam->orthographic = true;
  // An orthographic size of 5 is half the height of the view, so the world point at y = 5 lies on
  // the top edge and must land half a canvas height above the centre.
  cam->orthographicSize = 5;
  const Vector2 size = canvas->size();
  Vector2 centre = GameHelper::WorldToCanvas(canvas, Vector3(0, 0, 10));
  EXPECT_NEAR(centre.x, 0, 1e-2f);
  EXPECT_NEAR(centre.y, 0, 1e-2f);
  Vector2 top = GameHelper::WorldToCanvas(canvas, Vector3(0, 5, 10), cam);
  EXPECT_NEAR(top.x, 0, 1e-2f);
  EXPECT_NEAR(top.y, size.y * 0.5f, 1e-2f);
}

// A parent with its children in creation order. The pointers are plain, so after a removal they
// may only be compared as addresses, not followed.
struct Family {
  GameObject* parent;
  std::vector<GameObject*> kids;
};

Family MakeFamily(int n) {
  Family f{GameObject::Create("parent"), {}};
  for (int i = 0; i < n; ++i) f.kids.push_back(GameObject::Create("kid" + std::to_string(i), f.parent->transform()));
  return f;
}

TEST(GameHelperTest, RemovesChildren) {
  test::TestWorld t;
  enum class Op { All, AllDeferred2, Other, ButIndex, Immediate };
  struct Case {
    Op op;
    int keep;  // index of the child left, -1 for none
    bool atOnce;
  };
  const Case cases[] = {
      {Op::All, -1, false}, {Op::AllDeferred2, -1, false}, {Op::Other, 0, false}, {Op::Other, 2, false},
      {Op::ButIndex, 1, false}, {Op::ButIndex, 7, false}, {Op::Immediate, -1, true},
  };
  for (const Case& c : cases) {
    Family f = MakeFamily(3);
    EXPECT_EQ(GameHelper::GetAllChilds(f.parent->transform()), f.kids);
    engine::Transform* p = f.parent->transform();
    switch (c.op) {
      case Op::All: GameHelper::RemoveAllChild(p); break;
      case Op::AllDeferred2: GameHelper::DeleteAllChilds(p); break;
      // Only the Other cases index kids with keep, and theirs are 0 and 2. The -1 and 7 used by
      // the other operations would be out of range here.
      case Op::Other: GameHelper::RemoveAllChildOther(p, f.kids[c.keep]); break;
      case Op::ButIndex: GameHelper::RemoveAllChild2(p, c.keep); break;
      case Op::Immediate: GameHelper::DeleteImmediateAllChilds(p); break;
    }
    if (!c.atOnce) {
      EXPECT_EQ(p->childCount(), 3) << "destroyed before the end of the frame";
    }
    t.Frames(1);
    if (c.keep >= 0 && c.keep < 3) {
      // Asserted before GetChild(0) is read, because an empty parent would have no child to
      // return.
      ASSERT_EQ(p->childCount(), 1);
      EXPECT_EQ(p->GetChild(0)->gameObject(), f.kids[c.keep]);
    } else {
      EXPECT_EQ(p->childCount(), 0);
    }
    // One world serves all the cases, so each family is removed at once and does not pile up
    // beside the next.
    engine::DestroyImmediate(f.parent);
  }
}

TEST(HelperTransformUtilsTest, FindsNearestLevelsFirst) {
  test::TestWorld t;
  using Corrabel::Common::TransformUtils;
  // root
  //   a
  //     deep (under a/a1/a11)
  //     a1 -> a11 -> x
  //   b -> x (grandchild: found before the deeper one under a)
  //   c
  GameObject* root = GameObject::Create("root");
  GameObject* a = GameObject::Create("a", root->transform());
  GameObject* b = GameObject::Create("b", root->transform());
  GameObject::Create("c", root->transform());
  GameObject* a1 = GameObject::Create("a1", a->transform());
  GameObject* a11 = GameObject::Create("a11", a1->transform());
  GameObject* deepX = GameObject::Create("x", a11->transform());
  GameObject* bx = GameObject::Create("x", b->transform());
  GameObject* y = GameObject::Create("y", a11->transform());

  // The search goes level by level: the x under b is two levels down and wins over the x four
  // levels down under a, although a comes first among the children.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), "x"), bx->transform());
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root, "a"), a->transform());
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), "y"), y->transform());
  EXPECT_EQ(TransformUtils::GetTransformRecursive(a->transform(), "x"), deepX->transform());
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), "nothing"), nullptr);
  // Each name is looked for below the object found for the one before. Going through a reaches the
  // deep x that the plain search passes over.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), std::vector<std::string>{"a", "x"}),
            deepX->transform());
  // The path fails as a whole when one step finds nothing: c has no x below it, and the search
  // does not turn to the x elsewhere in the tree.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(root->transform(), std::vector<std::string>{"c", "x"}), nullptr);
  EXPECT_EQ(TransformUtils::GetGameObjectRecursive(root->transform(), "a11"), a11);
  EXPECT_EQ(TransformUtils::GetRecursive<engine::Transform>(root->transform(), "b"), b->transform());
  auto* label = engine::ui::CreateUIObject("label", a1->transform())->AddComponent<engine::ui::Text>();
  EXPECT_EQ(TransformUtils::GetTextRecursive(root->transform(), "label"), label);
  // An object called label exists, but it carries a Text and no Image, so the typed lookup returns
  // null.
  EXPECT_EQ(TransformUtils::GetImageRecursive(root->transform(), "label"), nullptr);
  EXPECT_EQ(TransformUtils::GetButtonRecursive(root->transform(), "label"), nullptr);
  EXPECT_EQ(Brisko::Config::GetDelayByGateValue(12), 0);
}

}  // namespace
