/*
 * Exercises UIHelper::ExtensionMethod: hierarchy searches by name, button binding, label texts,
 * switching objects and components, positions, clamping and small list helpers. Searches report a
 * miss by an error in the log as well as a null result, so those tests start a LogCapture before
 * the calls whose messages they count. The tests that use objects build a TestWorld first, while
 * those on plain values and functions need none.
 */
#include "uikit/UIHelper/ExtensionMethod.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace em = UIHelper::ExtensionMethod;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using UIHelper::Enumerate::PopupKey;

namespace {

// Children are added in call order, and the searches below depend on that order as well as on
// depth.
GameObject* Child(const char* name, GameObject* parent) {
  auto* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  return go;
}

// Root
//   A
//     Deep          (the deeper one, met first depth-first)
//   B
//     C
//       Target
//   Deep            (the shallower one)
struct Tree {
  // Plain pointers to objects in the current world, which Tree never frees; a TestWorld has to
  // exist before a Tree is built.
  GameObject *root, *a, *deepUnderA, *b, *c, *target, *deep;
  Tree() {
    root = GameObject::Create("Root");
    a = Child("A", root);
    deepUnderA = Child("Deep", a);
    b = Child("B", root);
    c = Child("C", b);
    target = Child("Target", c);
    deep = Child("Deep", root);
  }
};

TEST(ExtensionMethod, DeepSearchFindsTheShallowestMatch) {
  test::TestWorld w;
  Tree t;
  engine::LogCapture log;
  // A is Root's first child and has a "Deep" of its own, so a depth-first search would return that
  // one. Going level by level, the one directly under Root is met first.
  EXPECT_EQ(em::FindDeepChilds(t.root->transform(), "Deep"), t.deep->transform());
  EXPECT_EQ(em::FindDeepChilds(t.root->transform(), "Target"), t.target->transform());
  // The path matches once the search reaches B, whose child C holds Target.
  EXPECT_EQ(em::FindDeepChilds(t.root->transform(), "C/Target"), t.target->transform());  // a path at some level
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(ExtensionMethod, MissingKeyLogsOnceAndGivesNothing) {
  test::TestWorld w;
  Tree t;
  engine::LogCapture log;
  EXPECT_EQ(em::FindDeepChilds(t.root->transform(), "Nope"), nullptr);
  // One error for the whole search, not one for each object or level looked at, and it names both
  // the key and the object the search began from.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Error! Not found object with name \"Nope\" - is child of object \"Root\""));
}

// Each key is looked for below the match of the one before it, and the last match is the result. A
// match may lie several levels down: from B, "Target" is found under C.
TEST(ExtensionMethod, MultiKeySearchStopsAtTheFirstMissingKey) {
  test::TestWorld w;
  Tree t;
  engine::LogCapture log;
  EXPECT_EQ(em::FindDeepChilds(t.root->transform(), {"B", "Target"}), t.target->transform());
  // Given a GameObject instead of a Transform, the search answers with a GameObject.
  EXPECT_EQ(em::FindDeepChilds(t.root, {"B", "C"}), t.c);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // "Deep" is not below A's sibling B: the search ends there, "Target" is never looked for.
  EXPECT_EQ(em::FindDeepChilds(t.root->transform(), {"B", "Deep", "Target"}), nullptr);
  // Root and A both have a "Deep" below them, so this miss also shows that the second search is
  // confined to B and does not start again from Root.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Error, "\"Deep\""));
}

TEST(ExtensionMethod, SearchesThatFindNothingGiveNothing) {
  test::TestWorld w;
  Tree t;
  // Only Target gets a collider, so C can serve as an object that is found but lacks the
  // component. Both that case and a missing name give null, and the result alone does not tell
  // them apart.
  t.target->AddComponent<engine::BoxCollider>();
  engine::LogCapture log;
  // Found: the component, or none when the object has no such component.
  EXPECT_NE(em::FindDeepChilds<engine::BoxCollider>(t.root->transform(), "Target"), nullptr);
  EXPECT_EQ(em::FindDeepChilds<engine::BoxCollider>(t.root->transform(), "C"), nullptr);
  EXPECT_NE((em::FindDeepChilds<engine::BoxCollider>(t.root, {"B", "Target"})), nullptr);
  // Not found: nothing, in every form.
  EXPECT_EQ(em::FindDeepChilds<engine::BoxCollider>(t.root->transform(), "Nope"), nullptr);
  EXPECT_EQ((em::FindDeepChilds<engine::BoxCollider>(t.root->transform(), {"B", "Nope"})), nullptr);
  // Target exists and has the collider, but the first key fails and the search goes no further.
  EXPECT_EQ((em::FindDeepChilds<engine::BoxCollider>(t.root, {"Nope", "Target"})), nullptr);
  EXPECT_EQ(em::FindDeepChilds(t.root, {"A", "Nope"}), nullptr);
  // A null root gives null. The cast picks the GameObject form, since a bare nullptr would fit the
  // Transform form equally well.
  EXPECT_EQ(em::FindDeepChilds(static_cast<GameObject*>(nullptr), {"A"}), nullptr);
}

TEST(ExtensionMethod, SetActionKeepsOtherListenersAndReplacesItsOwn) {
  test::TestWorld w;
  auto* button = engine::ui::CreateUIObject("Btn")->AddComponent<engine::ui::Button>();
  int other = 0, mine = 0;
  button->onClick.AddListener([&] { ++other; });
  int owner = 0;
  // The key, an address and a name, is what identifies the action: two std::function objects
  // cannot be compared with each other. The owner is there only for its address.
  engine::ui::ListenerKey key{&owner, "OnTap"};
  em::SetAction(button, key, [&] { ++mine; });
  em::SetAction(button, key, [&] { ++mine; });  // the same action again: still bound once
  button->Press();
  EXPECT_EQ(other, 1);
  EXPECT_EQ(mine, 1);
  // The plain listener and one keyed action; without the key the second SetAction would have made
  // it three.
  EXPECT_EQ(button->onClick.listenerCount(), 2);
}

// Unlike the keyed form, this one clears the button before binding. If the first action stayed
// bound, the second press would give 7 again before the 9.
TEST(ExtensionMethod, SetActionWithAValueReplacesEveryListener) {
  test::TestWorld w;
  auto* button = engine::ui::CreateUIObject("Btn")->AddComponent<engine::ui::Button>();
  int other = 0;
  button->onClick.AddListener([&] { ++other; });
  std::vector<int> got;
  em::SetAction(button, [&](int v) { got.push_back(v); }, 7);
  button->Press();
  em::SetAction(button, [&](int v) { got.push_back(v); }, 9);
  button->Press();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(got, (std::vector<int>{7, 9}));
  EXPECT_EQ(button->onClick.listenerCount(), 1);

  std::vector<PopupKey> keys;
  // An enum value is bound in the same way, and got staying at two entries shows that the int
  // action was dropped.
  em::SetAction(button, [&](PopupKey k) { keys.push_back(k); }, PopupKey::POPUP_LUCKY_WHEEL);
  button->Press();
  EXPECT_EQ(keys, (std::vector<PopupKey>{PopupKey::POPUP_LUCKY_WHEEL}));
  EXPECT_EQ(got.size(), 2u);
}

// Calling an empty std::function throws, so the first three calls pass only because TryInvoke
// looks before it calls.
TEST(ExtensionMethod, TryInvokeCallsOnlyWhatIsThere) {
  float f = 0;
  int i = 0, calls = 0;
  em::TryInvoke(std::function<void()>{});
  em::TryInvoke(std::function<void(float)>{}, 2.0f);
  em::TryInvoke(std::function<void(int)>{}, 2);
  em::TryInvoke([&] { ++calls; });
  em::TryInvoke(std::function<void(float)>([&](float v) { f = v; }), 2.5f);
  em::TryInvoke(std::function<void(int)>([&](int v) { i = v; }), 4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(i, 4);
}

TEST(ExtensionMethod, Texts) {
  test::TestWorld w;
  GameObject* go = engine::ui::CreateUIObject("Btn");
  auto* button = go->AddComponent<engine::ui::Button>();
  GameObject* labelObject = engine::ui::CreateUIObject("Label", go->transform());
  auto* label = labelObject->AddComponent<engine::ui::Text>();
  em::SetText(label, 42);
  EXPECT_EQ(label->text, "42");
  em::SetText(label, 0.5f);
  EXPECT_EQ(label->text, "0.5");
  // With no arguments the text is not treated as a format, so the braces stay.
  em::SetText(label, std::string("plain {0}"));
  EXPECT_EQ(label->text, "plain {0}");
  em::SetTextFormat(label, "{0} / {1}", 3, 10);
  EXPECT_EQ(label->text, "3 / 10");
  // "{1}" becomes 2 and "{0}" becomes a, the doubled braces become single ones, and "{7}", which
  // has no argument, is left as written: "x2a{}{7}".
  em::SetText(label, "x{1}{0}{{}}{7}", "a", 2);
  EXPECT_EQ(label->text, "x2a{}{7}");
  // Called on the button, this writes to the Text on its child object; the template argument names
  // the kind of label to look for.
  em::SetText<engine::ui::Text>(button, "Level {0}", 5);
  EXPECT_EQ(label->text, "Level 5");
  em::SetText(static_cast<engine::ui::Text*>(nullptr), 1);  // no label: nothing happens
}

// The onActive and onDeactive helpers switch the whole object even when given a component, while
// the enable and disable helpers switch just the component.
TEST(ExtensionMethod, ActivationAndSwitches) {
  test::TestWorld w;
  GameObject* go = engine::ui::CreateUIObject("Panel");
  auto* image = go->AddComponent<engine::ui::Image>();
  em::onDeactive(go);
  EXPECT_FALSE(go->activeSelf());
  // Works through a component whose object is inactive, so a panel can be switched back on by its
  // image.
  em::onActive(image);
  EXPECT_TRUE(go->activeSelf());
  em::onDeactive(image);
  EXPECT_FALSE(go->activeSelf());
  em::onActive(go);
  em::SetDisable(image);
  EXPECT_FALSE(image->enabled());
  em::SetEnable(image);
  EXPECT_TRUE(image->enabled());
  em::TryDisable(image);
  EXPECT_FALSE(image->enabled());
  em::TryEnable(image);
  EXPECT_TRUE(image->enabled());
  // A null component is ignored; the cast is there to give the template its type.
  em::TryEnable(static_cast<engine::ui::Image*>(nullptr));
}

TEST(ExtensionMethod, PositionsAndRectangles) {
  test::TestWorld w;
  GameObject* go = engine::ui::CreateUIObject("Panel");
  auto* image = go->AddComponent<engine::ui::Image>();
  auto* rt = static_cast<engine::ui::RectTransform*>(go->transform());
  rt->SetAnchoredPosition(engine::Vector2(12, -30));
  EXPECT_EQ(em::GetRectTransform(go), rt);
  EXPECT_EQ(em::GetRectTransform(image), rt);
  // The two-dimensional anchored position comes back as a Vector3 with z at 0.
  EXPECT_EQ(em::GetAnchoredPosition(image), Vector3(12, -30, 0));
  auto* plain = GameObject::Create("Plain");
  plain->transform()->SetPosition(Vector3(1, 2, 3));
  // An object not made as a UI object has a plain Transform, and the answer is then null instead
  // of a wrong cast.
  EXPECT_EQ(em::GetRectTransform(plain), nullptr);
  EXPECT_EQ(em::GetPosition(plain->transform()), Vector3(1, 2, 3));
}

TEST(ExtensionMethod, Maths) {
  EXPECT_EQ(em::Abs(-3), 3);
  EXPECT_EQ(em::Abs(4), 4);
  EXPECT_EQ(em::Abs(-2.5f), 2.5f);
  // The last two rows have the minimum above the maximum. The maximum then wins whatever the
  // value: 0.5 is not left at the minimum of 3 but ends at 2, and 9 ends at 2 as well.
  const struct {
    float value, min, max, expected;
  } claims[] = {{5, 0, 1, 1}, {-2, 0, 1, 0}, {0.5f, 0, 1, 0.5f}, {0.5f, 3, 2, 2}, {9, 3, 2, 2}};
  for (const auto& c : claims) EXPECT_EQ(em::Claim(c.value, c.min, c.max), c.expected) << c.value;
}

TEST(ExtensionMethod, RandomPointStaysInTheBoxIgnoringItsCentre) {
  test::TestWorld w;
  engine::Random::Seed(7);
  auto* go = GameObject::Create("Box");
  go->transform()->SetPosition(Vector3(10, 0, 0));
  go->transform()->SetLocalScale(Vector3(2, 1, 1));
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3(4, 2, 6));
  // If the centre counted, x would lie around 210 (100 scaled by 2, plus 10), far outside the
  // range checked below.
  box->SetCenter(Vector3(100, 100, 100));
  // Starts inside out, so the first point replaces both corners.
  Vector3 lo(1e9f, 1e9f, 1e9f), hi(-1e9f, -1e9f, -1e9f);
  for (int i = 0; i < 500; ++i) {
    Vector3 p = em::GetRandomPointInsideCollider(box);
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  // Local -2..2 scaled by 2 on x around x = 10; -1..1 on y; -3..3 on z.
  EXPECT_GE(lo.x, 6);
  EXPECT_LE(hi.x, 14);
  // These tighter checks make sure the points spread over the box and do not bunch in the middle:
  // on x, some of the 500 draws must fall in the outermost eighth at each end, 6 to 7 and 13 to
  // 14.
  EXPECT_LT(lo.x, 7);
  EXPECT_GT(hi.x, 13);
  EXPECT_GE(lo.y, -1);
  EXPECT_LE(hi.y, 1);
  EXPECT_GE(lo.z, -3);
  EXPECT_LE(hi.z, 3);
  // The same on z, where the outermost sixth at each end has to be reached.
  EXPECT_LT(lo.z, -2);
  EXPECT_GT(hi.z, 2);
}

TEST(ExtensionMethod, PrintFindAllToList) {
  engine::LogCapture log;
  int host = 0;
  // Arguments of different types can be mixed, and the level given is the one the message is
  // logged at.
  em::print(host, engine::LogLevel::Warning, "{0} left of {1}", 3, "ten");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "3 left of ten"));
  std::vector<int> all = {5, 2, 8, 1, 9};
  // Matches keep the order of the source list, and no match gives an empty list.
  EXPECT_EQ(em::FindAll(all, [](int v) { return v > 4; }), (std::vector<int>{5, 8, 9}));
  EXPECT_TRUE(em::FindAll(all, [](int) { return false; }).empty());
  // Wraps one value in a list of one; the string is not split into characters.
  EXPECT_EQ(em::ToList(std::string("one")), (std::vector<std::string>{"one"}));
}

}  // namespace
