/*
 * Builds a character under a parent on an unusual layer and checks that its whole object tree took
 * that layer over. The root object is filled from the shell's catalogues first, since the saved
 * data and the character depend on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/root/GameManager.h"
#include "core/save/DataManager.h"
#include "core/scenes/RootObject.h"
#include "core/scenes/ShellCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "meta/PlayerSkinManager.h"
#include "meta/scenes/CharacterBuilder.h"
#include "support/TestWorld.h"

namespace {

// Every object of the tree, switched off ones too, that is not on `layer`.
std::vector<std::string> OffLayer(engine::Transform* t, int layer) {
  std::vector<std::string> off;
  // A `std::function` so that the lambda can call itself by name. It captures by reference, which
  // holds because the walk ends before this function returns.
  std::function<void(engine::Transform*, const std::string&)> walk = [&](engine::Transform* n,
                                                                         const std::string& path) {
    if (n->gameObject()->layer != layer) off.push_back(path);
    for (int i = 0; i < n->childCount(); ++i) {
      engine::Transform* c = n->GetChild(i);
      walk(c, path + "/" + c->gameObject()->name);
    }
  };
  walk(t, t->gameObject()->name);
  return off;
}

}  // namespace

TEST(CharacterBuilder, EveryHairAndBodyModelTakesTheParentsLayer) {
  test::TestWorld t;
  RootObjectData d;
  d.listSkins_Hair = shell::HairCatalogue();
  d.listSkins_Body = shell::BodyCatalogue();
  d.listUniform = shell::UniformTextures();
  d.listColorSkin = shell::SkinColorTextures();
  BuildRootObject(d);
  DataManager::ins->LoadData();

  engine::GameObject* stage = engine::GameObject::Create("Stage");
  // Set before the character is built, because the layer is taken over during building.
  stage->layer = 11;
  meta::CharacterOptions o;
  o.name = "Player";
  meta::Character c = meta::BuildCharacter(stage->transform(), o);
  ASSERT_NE(c.skin, nullptr);
  // The built styles and our own custom hair shapes alike.
  int hairs = 0;
  // Empty entries are not counted, so a style that failed to build shows as a shortfall.
  for (const auto& hair : c.skin->listHair) hairs += hair ? 1 : 0;
  EXPECT_EQ(hairs, static_cast<int>(shell::HairCatalogue().size()));
  // Comparing with an empty list makes a failure print the paths of the stray objects.
  EXPECT_EQ(OffLayer(c.gameObject()->transform(), 11), std::vector<std::string>{});
}
