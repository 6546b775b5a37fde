/*
 * Dresses characters and checks which hair, body, number, uniform and outlines they end up with.
 * SkinWorld builds the root from the game's catalogues and loads the save; a test then edits the
 * save, sets the character's options and builds it. The user's character takes its look from the
 * save, while others take what the scene gives and draw the rest at random. Hair and body models
 * sit in lists by id and are switched on and off, so the tests read the outfit from the active
 * entries.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/save/DataManager.h"
#include "core/root/GameManager.h"
#include "core/scenes/RootObject.h"
#include "core/scenes/ShellCatalogue.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "meta/PlayerSkinManager.h"
#include "meta/scenes/CharacterBuilder.h"
#include "support/TestWorld.h"

namespace {

// The root with the game's catalogues and a loaded record, as every later scene has it.
struct SkinWorld {
  test::TestWorld t;
  GameManager* root = nullptr;
  DataManager* data = nullptr;

  // The order is needed: BuildRootObject creates the DataManager that ins points to, and LoadData
  // fills the save. Tests edit gameSave only after this, or loading would overwrite their values.
  SkinWorld() {
    RootObjectData d;
    d.listMiniGame = shell::MiniGameCatalogue();
    d.listSkins_Hair = shell::HairCatalogue();
    d.listSkins_Body = shell::BodyCatalogue();
    d.listUniform = shell::UniformTextures();
    d.listColorSkin = shell::SkinColorTextures();
    root = BuildRootObject(d);
    data = DataManager::ins;
    data->LoadData();
  }

  // The edit runs while the character is being built, before it is dressed, so a test can change
  // the model lists or add components that the dressing must then cope with.
  PlayerSkinManager* Build(meta::CharacterOptions o = {},
                           const std::function<void(PlayerSkinManager&)>& edit = {}) {
    return meta::BuildCharacter(nullptr, o, [&](meta::Character& c) {
             if (edit) edit(*c.skin);
           }).skin;
  }
};

// Passes an empty entry on as null instead of following it.
engine::MeshRenderer* Renderer(const engine::Ref<engine::GameObject>& go) {
  return go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
}

// Gives the ids of the active models and skips empty entries. A properly dressed character yields
// exactly one id per list; two would mean that the old model was left on.
std::vector<int> Shown(const std::vector<engine::Ref<engine::GameObject>>& models) {
  std::vector<int> on;
  for (int i = 0; i < static_cast<int>(models.size()); ++i)
    if (models[static_cast<std::size_t>(i)] && models[static_cast<std::size_t>(i)]->activeSelf()) on.push_back(i);
  return on;
}

}  // namespace

TEST(PlayerSkinManager, TheUsersCharacterWearsTheRecord) {
  SkinWorld w;
  w.data->gameSave.idSkin_Hair = 11;
  w.data->gameSave.idSkin_Body = 3;
  w.data->gameSave.user_number = 67;
  meta::CharacterOptions o;
  o.isUser = true;
  o.idSkin_Hair = 2;  // the record wins over the scene
  PlayerSkinManager* skin = w.Build(o);
  EXPECT_EQ(skin->idSkin_Hair, 11);
  EXPECT_EQ(skin->idSkin_Body, 3);
  EXPECT_EQ(skin->stt, 67);
  EXPECT_EQ(skin->txt_STT_Back->text, "067");
  EXPECT_EQ(skin->txt_STT_Font->text, "067");
  EXPECT_EQ(Shown(skin->listHair), std::vector<int>{11});
  EXPECT_EQ(Shown(skin->listBody), std::vector<int>{3});
  // Skin colour from the body's catalogue entry; the head wears the same material.
  engine::MeshRenderer* body = Renderer(skin->listBody[3]);
  // Slot 0 of a body is the uniform and slot 1 the skin, so both must be there before slot 1 is
  // read.
  ASSERT_EQ(body->materialCount(), 2);
  const std::string& texture = w.root->listColorSkin[static_cast<std::size_t>(w.root->listSkins_Body[3].idColorSkin)];
  EXPECT_EQ(body->sharedMaterials()[1]->texture, texture);
  EXPECT_EQ(body->sharedMaterials()[1]->color, PlayerSkinManager::SkinColorOf(texture));
  // Compares addresses: the head has to share the body's material object, not own an equal one.
  EXPECT_EQ(Renderer(skin->objHead)->sharedMaterial(), body->sharedMaterials()[1].get());
}

TEST(PlayerSkinManager, ShirtNumbersHaveThreeDigits) {
  const struct {
    int number;
    const char* text;
  } table[] = {{1, "001"}, {7, "007"}, {42, "042"}, {99, "099"}, {100, "100"}, {123, "123"}, {999, "999"}, {1000, "1000"}};
  // Shorter numbers are filled up with zeros, so 7 gives "007". Longer ones are not cut, so 1000
  // keeps its four digits.
  for (const auto& row : table) EXPECT_EQ(PlayerSkinManager::FormatNumber(row.number), row.text) << row.number;
  SkinWorld w;
  meta::CharacterOptions o;
  o.stt = 7;
  PlayerSkinManager* skin = w.Build(o);
  EXPECT_EQ(skin->txt_STT_Back->text, "007");
  EXPECT_EQ(skin->txt_STT_Font->text, "007");
}

TEST(PlayerSkinManager, RandomLooksNeverGiveVipHairAndMatchTheHairsGender) {
  SkinWorld w;
  // A fixed seed makes the 150 looks the same on every run, so the coverage checks at the end
  // cannot fail by chance.
  engine::Random::Seed(2024);
  w.data->gameSave.user_number = 1000;  // out of reach: no clash here
  std::set<int> hairs, numbers;
  for (int i = 0; i < 150; ++i) {
    PlayerSkinManager* skin = w.Build();
    ASSERT_GE(skin->idSkin_Hair, 0);
    const Data_Skin& hair = w.root->listSkins_Hair[static_cast<std::size_t>(skin->idSkin_Hair)];
    EXPECT_FALSE(hair.isVip) << skin->idSkin_Hair;
    const Data_Skin& body = w.root->listSkins_Body[static_cast<std::size_t>(skin->idSkin_Body)];
    // The body carries two flags and may suit both, so the test asks only for the one that goes
    // with the hair.
    EXPECT_TRUE(hair.isMan ? body.isMan : body.isWoman) << skin->idSkin_Hair << " " << skin->idSkin_Body;
    EXPECT_GE(skin->stt, 1);
    // Draws stop at 998, which leaves 999 free for the bot that would have had the player's
    // number.
    EXPECT_LE(skin->stt, 998);
    EXPECT_EQ(skin->txt_STT_Back->text, PlayerSkinManager::FormatNumber(skin->stt));
    EXPECT_EQ(Shown(skin->listHair), std::vector<int>{skin->idSkin_Hair});
    hairs.insert(skin->idSkin_Hair);
    numbers.insert(skin->stt);
  }
  // Vip hair was ruled out in the loop, so equal sizes mean that the whole free list was drawn.
  EXPECT_EQ(hairs.size(), w.data->list_IDHairNonVIP.size());  // every free hair turns up
  EXPECT_GT(numbers.size(), 100u);
}

TEST(PlayerSkinManager, ABotDrawingThePlayersNumberWears999) {
  for (bool clash : {true, false}) {
    SCOPED_TRACE(clash ? "clash" : "no clash");
    SkinWorld w;
    // Hair and body come from the scene, so the number is the only draw.
    engine::Random::Seed(77);
    // Draws once to learn the number this seed gives, then seeds again so that the character draws
    // the same one.
    const int drawn = engine::Random::RangeInclusive(1, 998);
    engine::Random::Seed(77);
    // The other case takes the next number and wraps at the end: 5 gives 6 and 998 gives 1. It
    // stays in range and is never the drawn one.
    w.data->gameSave.user_number = clash ? drawn : drawn % 998 + 1;
    meta::CharacterOptions o;
    o.idSkin_Hair = 1;
    o.idSkin_Body = 2;
    PlayerSkinManager* skin = w.Build(o);
    EXPECT_EQ(skin->stt, clash ? 999 : drawn);
    EXPECT_EQ(skin->txt_STT_Back->text, clash ? "999" : PlayerSkinManager::FormatNumber(drawn));
    EXPECT_EQ(skin->txt_STT_Font->text, skin->txt_STT_Back->text);
    EXPECT_EQ(Shown(skin->listHair), std::vector<int>{1});  // dressed either way
  }
}

TEST(PlayerSkinManager, EveryBodyWearsTheSeasonsUniform) {
  for (int seasons : {0, 1, 2, 4}) {
    SCOPED_TRACE(seasons);
    SkinWorld w;
    w.data->gameSave.victoryAllCount = seasons;
    meta::CharacterOptions o;
    o.idSkin_Body = 1;
    PlayerSkinManager* skin = w.Build(o);
    // The uniforms repeat once the list is used up, so the index is the season count modulo the
    // list's length.
    const std::string& uniform = w.root->listUniform[static_cast<std::size_t>(seasons) % w.root->listUniform.size()];
    EXPECT_EQ(Renderer(skin->listBody[1])->sharedMaterials()[0]->texture, uniform);
    // -1 leaves the hair alone. Body 4 was not worn at the start, so this shows that a body put on
    // later gets the uniform too.
    skin->WearSkin_Force(-1, 4);
    EXPECT_EQ(Renderer(skin->listBody[4])->sharedMaterials()[0]->texture, uniform);
  }
}

TEST(PlayerSkinManager, OutlinesSwitchOnlyOnAChange) {
  SkinWorld w;
  engine::Outline* own = nullptr;
  meta::CharacterOptions o;
  o.isAddOutline = true;
  o.idSkin_Hair = 0;
  o.idSkin_Body = 0;
  // Added before the outlines are set up, so the head already has one by then. The character
  // colours it but leaves it out of list_Outlines, the list that later switches go through.
  PlayerSkinManager* skin = w.Build(o, [&](PlayerSkinManager& s) {
    // An outline the model already had is set up at creation but not switched later.
    own = s.objHead->AddComponent<engine::Outline>();
  });
  ASSERT_EQ(skin->list_Outlines.size(), 2u);  // hair and body; the head had its own
  EXPECT_EQ(own->color, PlayerSkinManager::OutlineColor(0));  // set up with the others...
  for (auto& outline : skin->list_Outlines) EXPECT_FALSE(outline->enabled());

  skin->ReloadOutline(true, 1);
  for (auto& outline : skin->list_Outlines) {
    EXPECT_TRUE(outline->enabled());
    EXPECT_EQ(outline->color, PlayerSkinManager::OutlineColor(1));
  }
  // The same pair again changes nothing.
  skin->list_Outlines[0]->color = engine::Color::blue;
  // Blue serves as a marker: if the repeated call did any work, it would paint the outline in
  // colour 1 again.
  skin->ReloadOutline(true, 1);
  EXPECT_EQ(skin->list_Outlines[0]->color, engine::Color::blue);
  // A new colour reaches every added outline, on or off.
  skin->ReloadOutline(false, 2);
  // Both parts of the pair change here. The colour has to arrive although the outlines go off, or
  // they would show the old one when next switched on.
  for (auto& outline : skin->list_Outlines) {
    EXPECT_FALSE(outline->enabled());
    EXPECT_EQ(outline->color, PlayerSkinManager::OutlineColor(2));
  }
  EXPECT_EQ(own->color, PlayerSkinManager::OutlineColor(0));  // ...but never switched by them
  EXPECT_EQ(skin->idMaterialOutline, 2);
  EXPECT_FALSE(skin->isOutlineOn);
}

TEST(PlayerSkinManager, AnEmptyHairEntryLeavesTheCharacterBald) {
  SkinWorld w;
  meta::CharacterOptions o;
  o.isAddOutline = true;
  o.idSkin_Hair = 3;
  o.idSkin_Body = 1;
  engine::Ref<engine::GameObject> removed;
  PlayerSkinManager* skin = w.Build(o, [&](PlayerSkinManager& s) {
    removed = s.listHair[3];
    // Empties only the list entry; the model object itself is not destroyed. Dressing must get
    // past the gap without falling back on another hair.
    s.listHair[3] = nullptr;
  });
  EXPECT_TRUE(Shown(skin->listHair).empty());
  EXPECT_EQ(skin->list_Outlines.size(), 2u);  // body and head only
}

TEST(PlayerSkinManager, WearSkinForcePreviewsWithoutChangingTheIds) {
  SkinWorld w;
  meta::CharacterOptions o;
  o.idSkin_Hair = 2;
  o.idSkin_Body = 3;
  o.isAddOutline = true;
  PlayerSkinManager* skin = w.Build(o);
  const std::size_t outlines = skin->list_Outlines.size();
  // Each argument is an id or -1 for no change, so the hair is previewed here and the body stays
  // at 3.
  skin->WearSkin_Force(5, -1);
  EXPECT_EQ(Shown(skin->listHair), std::vector<int>{5});
  EXPECT_EQ(Shown(skin->listBody), std::vector<int>{3});
  skin->WearSkin_Force(-1, 0);
  EXPECT_EQ(Shown(skin->listHair), std::vector<int>{5});
  EXPECT_EQ(Shown(skin->listBody), std::vector<int>{0});
  // The head must follow the previewed body, or face and body would differ in skin colour.
  EXPECT_EQ(Renderer(skin->objHead)->sharedMaterial(), Renderer(skin->listBody[0])->sharedMaterials()[1].get());
  EXPECT_EQ(skin->idSkin_Hair, 2);
  EXPECT_EQ(skin->idSkin_Body, 3);
  // Changing models must not add the outlines a second time.
  EXPECT_EQ(skin->list_Outlines.size(), outlines);
  // Works because the previews left both ids alone: the outfit is put on again from them, hair 2
  // and body 3.
  skin->ReloadSkin();  // back to what is worn
  EXPECT_EQ(Shown(skin->listHair), std::vector<int>{2});
  EXPECT_EQ(Shown(skin->listBody), std::vector<int>{3});
}

TEST(PlayerSkinManager, TheFirstCharacterDances) {
  SkinWorld w;
  meta::CharacterOptions o;
  o.isFirstChar = true;
  PlayerSkinManager* skin = w.Build(o);
  // No frame has run since the build, so the dance must already be the current state on layer 0
  // when the character appears.
  EXPECT_TRUE(skin->anim->GetCurrentAnimatorStateInfo(0).IsName("Dance_CharSkin"));
  o.isFirstChar = false;
  EXPECT_FALSE(w.Build(o)->anim->GetCurrentAnimatorStateInfo(0).IsName("Dance_CharSkin"));
}
