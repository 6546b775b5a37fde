/*
 * Checks searches by name or prefix through a transform hierarchy, and the gathering of images and
 * texts. Most cases use one small tree in which the same name occurs at several depths, so a wrong
 * visiting order or a wrongly included start gives a different object. Single searches skip the
 * start, while the searches for all matches include it. The test world must exist before the tree
 * is built in it.
 */
#include "uikit/UIHelper/Utils/TransformUtils.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using UIHelper::Utils::TransformUtils;
using engine::GameObject;
using engine::Transform;

namespace {

GameObject* Child(const char* name, GameObject* parent) {
  GameObject* go = engine::ui::CreateUIObject(name, parent->transform());
  return go;
}

// Root
//   A
//     Item_1
//       Item      (deep, met first depth-first)
//   Item          (shallow)
//   Item_2
struct Tree {
  // Plain pointers into the hierarchy; the struct does not destroy the objects.
  GameObject *root, *a, *item1, *deepItem, *item, *item2;
  Tree() {
    root = engine::ui::CreateUIObject("Item");  // the root's own name matches too
    a = Child("A", root);
    item1 = Child("Item_1", a);
    deepItem = Child("Item", item1);
    item = Child("Item", root);
    item2 = Child("Item_2", root);
  }
};

TEST(TransformUtils, DepthFirstFindsTheFirstMetNotTheShallowest) {
  test::TestWorld w;
  Tree t;
  // The search goes down through A and Item_1 before it reaches the root's second child, so the
  // deep Item wins. The root has that name too and is passed over.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(t.root->transform(), "Item"), t.deepItem->transform());
  EXPECT_EQ(TransformUtils::GetGameObjectRecursive(t.root->transform(), "Item_2"), t.item2);
  EXPECT_EQ(TransformUtils::GetTransformRecursive(t.root->transform(), "Nope"), nullptr);
  EXPECT_EQ(TransformUtils::GetGameObjectRecursive(t.root->transform(), "Nope"), nullptr);
  // A null start is accepted and finds nothing.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(nullptr, "Item"), nullptr);
  EXPECT_EQ(TransformUtils::GetRecursive<engine::BoxCollider>(t.root->transform(), "Nope"), nullptr);
  auto* box = t.item2->AddComponent<engine::BoxCollider>();
  EXPECT_EQ(TransformUtils::GetRecursive<engine::BoxCollider>(t.root->transform(), "Item_2"), box);
  // The parent itself is not a candidate.
  EXPECT_EQ(TransformUtils::GetTransformRecursive(t.item1->transform(), "Item_1"), nullptr);
}

TEST(TransformUtils, AllMatchesInPreOrderWithTheStartIncluded) {
  test::TestWorld w;
  Tree t;
  // Unlike the single search, this one tests the start as well, so the root comes first.
  EXPECT_EQ(TransformUtils::GetAllGameObjectsRecursive(t.root->transform(), "Item"),
            (std::vector<GameObject*>{t.root, t.deepItem, t.item}));
  EXPECT_EQ(TransformUtils::GetAllGameObjectsRecursiveStartWith(t.root->transform(), "Item_"),
            (std::vector<GameObject*>{t.item1, t.item2}));
  // A is the start but lacks the prefix, so only its descendants appear, parent before child.
  EXPECT_EQ(TransformUtils::GetAllTransformsRecursiveStartWith(t.a->transform(), "It"),
            (std::vector<Transform*>{t.item1->transform(), t.deepItem->transform()}));
  auto* box = t.item->AddComponent<engine::BoxCollider>();
  // The list has one entry per name match, null where the component is absent, so its positions
  // line up with the matched objects. Callers must check each entry.
  EXPECT_EQ(TransformUtils::GetAllRecursive<engine::BoxCollider>(t.root->transform(), "Item"),
            (std::vector<engine::BoxCollider*>{nullptr, nullptr, box}));
  // Neither match has a collider, yet both are counted.
  EXPECT_EQ(TransformUtils::GetAllRecursiveStartWith<engine::BoxCollider>(t.root->transform(), "Item_").size(), 2u);
  EXPECT_TRUE(TransformUtils::GetAllTransformsRecursive(nullptr, "Item").empty());
}

TEST(TransformUtils, ImagesAndTextsChildByChild) {
  test::TestWorld w;
  GameObject* parent = engine::ui::CreateUIObject("Panel");
  parent->AddComponent<engine::ui::Image>();  // the parent's own are left out
  GameObject* first = Child("First", parent);
  auto* firstImage = first->AddComponent<engine::ui::Image>();
  GameObject* inner = Child("Inner", first);
  auto* innerText = inner->AddComponent<engine::ui::Text>();
  GameObject* second = Child("Second", parent);
  auto* secondText = second->AddComponent<engine::ui::Text>();
  GameObject* third = Child("Third", parent);
  auto* thirdImage = third->AddComponent<engine::ui::Image>();
  // First and everything below it are finished before Second is visited, which is why the nested
  // text comes ahead of Second's. The two lists are separate, so equal positions do not mean the
  // same object.
  auto [images, texts] = TransformUtils::GetAllImagesAndTexts(parent->transform());
  EXPECT_EQ(images, (std::vector<engine::ui::Image*>{firstImage, thirdImage}));
  EXPECT_EQ(texts, (std::vector<engine::ui::Text*>{innerText, secondText}));
}

}  // namespace
