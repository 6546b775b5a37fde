/*
 * Builds two sets of objects: the persistent services, and a test scene with the same services
 * plus a save keeper, a canvas and two buttons. Both paths create the Firebase object before a
 * shared helper adds the adverts. When a world exists, each path creates its objects inside one
 * batch, opened before the first and closed after the last.
 */
#include "services/scenes/ServiceObjects.h"

#include "core/save/DataManager.h"
#include "core/scenes/ShellCatalogue.h"
#include "core/scenes/ShellUi.h"
#include "engine/core/Build.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "services/AppFlyerService.h"
#include "services/AppOpenAdManager.h"
#include "services/FirebaseManager.h"
#include "services/MaxManager.h"
#include "services/Test_Ads.h"

namespace services {

namespace {

void BuildAdverts() {
  auto* max = engine::GameObject::Create("MaxManager")->AddComponent<MaxManager>();
  // Both callers run this inside their batch, so the flag is assigned after the component is added
  // but before the batch ends.
  max->isIOS = engine::Build::isApple();
  engine::GameObject::Create("AppOpenAdManager")->AddComponent<AppOpenAdManager>();
}

}  // namespace

void BuildServiceObjects() {
  engine::World* world = engine::World::current();
  // With no current world the objects are still created, just without a batch, so the EndBatch
  // below tests the same pointer.
  if (world) world->BeginBatch();
  auto* firebase = engine::GameObject::Create("FirebaseManager");
  firebase->AddComponent<FirebaseManager>();
  firebase->AddComponent<AppFlyerService>();
  BuildAdverts();
  if (world) world->EndBatch();
}

void BuildTestAdsScene() {
  using engine::Vector2;
  shell::RegisterShellSprites();
  engine::World* world = engine::World::current();
  if (world) world->BeginBatch();
  // The save keeper alone: no root, so nothing shows the banner but the button.
  engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
  auto* firebase = engine::GameObject::Create("FirebaseManager");
  firebase->AddComponent<FirebaseManager>();
  firebase->AddComponent<AppFlyerService>();
  BuildAdverts();

  engine::ui::Canvas* canvas = shell::MakeCanvas("Canvas", 0);
  shell::MakeBackdrop(canvas->transform(), shell::palette::sky);
  engine::GameObject* layer = shell::MakeLayer("Test_Ads", canvas->transform());
  // Start on this form loads the record through DataManager::ins, so the keeper created above must
  // exist by then; otherwise it only logs an error.
  auto* form = layer->AddComponent<Test_Ads>();
  // The handlers copy this reference and test it at each press, so neither holds the raw form
  // pointer.
  engine::Ref<Test_Ads> self(form);
  engine::Transform* r = layer->transform();
  auto* title = shell::MakePanel("Title", r, Vector2(0, -260), Vector2(860, 180), shell::palette::white, "ui_pill",
                                 Vector2(0.5f, 1));
  shell::MakeLabel("Text", title->transform(), "ADVERT TEST", 96, shell::palette::title, Vector2(0, 4), Vector2(840, 170));
  shell::MakeButton("Btn_LoadInter", r, "INTERSTITIAL", Vector2(0, 120), Vector2(760, 190), shell::palette::blue,
                    [self] {
                      if (self) self->BtnLoadInter();
                    });
  shell::MakeButton("Btn_LoadBanner", r, "BANNER", Vector2(0, -140), Vector2(760, 190), shell::palette::green,
                    [self] {
                      if (self) self->BtnLoadBanner();
                    });
  if (world) world->EndBatch();
}

}  // namespace services
