/*
 * Assembles the root object in two steps. ShellRootData gathers the catalogues, sounds and popup
 * templates into plain data, and BuildRootObject copies that data onto freshly made components.
 * Keeping the two apart lets a caller build a root from its own RootObjectData. The click sound
 * ends up reachable through the GameManager's soundManager, which is the path shell::PlayClick
 * follows.
 */
#include "core/scenes/RootObject.h"

#include "core/save/DataManager.h"
#include "core/root/BuildSwitches.h"
#include "core/root/GameManager.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundObject.h"
#include "core/scenes/PopupTemplates.h"
#include "core/scenes/ShellCatalogue.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

GameManager* BuildRootObject(const RootObjectData& data) {
  // Every component is in place before the first Awake runs.
  engine::BatchScope batch(engine::World::current());

  auto* root = engine::GameObject::Create("GameManager");
  auto* game = root->AddComponent<GameManager>();
  game->listMiniGame = data.listMiniGame;
  game->listSkins_Hair = data.listSkins_Hair;
  game->listSkins_Body = data.listSkins_Body;
  game->listUniform = data.listUniform;
  game->listColorSkin = data.listColorSkin;
  game->isBuildMarketing = data.isBuildMarketing;
  game->isHideUI = data.isHideUI;
  game->isSkipAds = data.isSkipAds;
  game->isUndying = data.isUndying;
  game->popup_Rate = data.popup_Rate;
  game->popup_EndGame = data.popup_EndGame;
  game->popup_Revive = data.popup_Revive;
  game->popup_Settings = data.popup_Settings;
  game->popup_Skin = data.popup_Skin;
  game->popup_Offer = data.popup_Offer;
  game->popup_WinAll = data.popup_WinAll;
  game->popup_Minigame = data.popup_Minigame;
  // Added inside the same batch as GameManager, so both exist before either one wakes.
  root->AddComponent<DataManager>();

  // The music source replays on being switched on again (back on the home form).
  auto* music = root->AddComponent<engine::AudioSource>();
  music->loop = true;
  music->playOnAwake = true;
  auto* sound = root->AddComponent<SoundManager>();
  sound->dataMusic = data.music;
  // The manager is switched off while the batch is still open, so it is already disabled when the
  // Awakes run.
  sound->SetEnabled(false);
  game->soundManager = sound;

  auto* clickObject = engine::GameObject::Create("Sound_Click", root->transform());
  auto* clickSource = clickObject->AddComponent<engine::AudioSource>();
  // Without this the click could be heard once as the root appears.
  clickSource->playOnAwake = false;
  auto* click = clickObject->AddComponent<SoundObject>();
  // A single record, at index 0, which is the index shell::PlayClick asks for.
  click->listDataSound = {data.click};
  sound->sound_Click = click;

  return game;
}

// The hide-UI, skip-ads and undying switches are not set here and keep their default of false;
// only the marketing switch comes from the build.
RootObjectData ShellRootData() {
  RootObjectData d;
  d.listMiniGame = shell::MiniGameCatalogue();
  d.listSkins_Hair = shell::HairCatalogue();
  d.listSkins_Body = shell::BodyCatalogue();
  d.listUniform = shell::UniformTextures();
  d.listColorSkin = shell::SkinColorTextures();
  d.isBuildMarketing = BuildSwitches::Marketing();
  d.music.clip = engine::AudioClip::Load("menu_music");
  d.music.volume = 0.6f;
  d.music.isLoop = true;
  d.click.clip = engine::AudioClip::Load("button_click");
  d.click.volume = 1;
  // Each template must carry the id of the field it is stored in, because the id decides the
  // popup's title and idPopup.
  d.popup_Rate = shell::PlaceholderPopupTemplate(PopupUI::Popup_Rate);
  d.popup_EndGame = shell::PlaceholderPopupTemplate(PopupUI::Popup_EndGame);
  d.popup_Revive = shell::PlaceholderPopupTemplate(PopupUI::Popup_Revive);
  d.popup_Settings = shell::PlaceholderPopupTemplate(PopupUI::Popup_Settings);
  d.popup_Skin = shell::PlaceholderPopupTemplate(PopupUI::Popup_Skin);
  d.popup_Offer = shell::PlaceholderPopupTemplate(PopupUI::Popup_Offer);
  d.popup_WinAll = shell::PlaceholderPopupTemplate(PopupUI::Popup_WinAll);
  d.popup_Minigame = shell::PlaceholderPopupTemplate(PopupUI::Popup_Minigame);
  return d;
}
