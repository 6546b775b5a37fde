/*
 * Settles which hair, body and number a character has, then applies them to its models, materials
 * and texts. Awake fills the ids, from the save for the user and by random draw for others, and
 * hands over to ReloadSkin, which switches the models, paints the skin, adds outlines and sets the
 * uniform. The ids are the lasting state: WearSkin_Force changes the visible models without them,
 * while ReloadOutline works on the outlines gathered in list_Outlines.
 */
#include "meta/PlayerSkinManager.h"

#include "core/save/DataManager.h"
#include "core/root/GameManager.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

namespace {

int RandomEntry(const std::vector<int>& ids) {
  if (ids.empty()) return 0;
  // The upper bound is exclusive, so the index stays inside the list; an empty list has already
  // given id 0.
  return ids[static_cast<std::size_t>(engine::Random::RangeExclusive(0, static_cast<int>(ids.size())))];
}

engine::MeshRenderer* RendererOf(engine::GameObject* go) {
  return go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
}

}  // namespace

// Negative numbers and those above 99 come back without padding.
std::string PlayerSkinManager::FormatNumber(int number) {
  std::string s = std::to_string(number);
  if (number >= 0 && number < 10) return "00" + s;
  if (number >= 10 && number < 100) return "0" + s;
  return s;
}

engine::Color PlayerSkinManager::OutlineColor(int index) {
  // 0 the everyday dark rim, 1 the red of danger, then a few bright extras.
  static const engine::Color palette[] = {
      engine::Color(0.10f, 0.10f, 0.14f), engine::Color(0.95f, 0.15f, 0.20f), engine::Color(1, 1, 1),
      engine::Color(0.20f, 0.85f, 0.35f), engine::Color(1.00f, 0.80f, 0.10f),
  };
  const int n = static_cast<int>(sizeof(palette) / sizeof(palette[0]));
  if (index < 0 || index >= n) return palette[0];
  return palette[index];
}

engine::Color PlayerSkinManager::SkinColorOf(const std::string& textureName) {
  // For "skin #F2C9A0" the part from '#' on, "#F2C9A0", is parsed. Text that fails to parse ends
  // up white, like a name without '#'.
  auto hash = textureName.find('#');
  if (hash != std::string::npos)
    if (auto c = engine::Color::FromHex(std::string_view(textureName).substr(hash))) return *c;
  return engine::Color::white;
}

void PlayerSkinManager::Awake() {
  if (isFirstChar && anim) anim->Play("Dance_CharSkin");
  list_Outlines.clear();

  DataManager* data = DataManager::ins;
  if (isUser && data) {
    idSkin_Hair = data->gameSave.idSkin_Hair;
    idSkin_Body = data->gameSave.idSkin_Body;
    stt = data->gameSave.user_number;
  } else if (!isUser) {
    // Ids set beforehand are kept; a negative one asks for a draw. Hair comes first because its
    // isMan flag picks the list the body is drawn from.
    if (idSkin_Hair < 0) idSkin_Hair = data ? RandomEntry(data->list_IDHairNonVIP) : 0;
    if (idSkin_Body < 0) {
      bool man = true;
      GameManager* root = GameManager::ins;
      if (root && idSkin_Hair >= 0 && idSkin_Hair < static_cast<int>(root->listSkins_Hair.size()))
        man = root->listSkins_Hair[static_cast<std::size_t>(idSkin_Hair)].isMan;
      idSkin_Body = data ? RandomEntry(man ? data->list_IDBodyMan : data->list_IDBodyWoman) : 0;
    }
    if (stt < 0) {
      stt = engine::Random::RangeInclusive(1, 998);
      // Nobody else may wear the player's number.
      if (data && stt == data->gameSave.user_number) {
        // The draw ends at 998, so 999 cannot equal the number it has just clashed with.
        stt = 999;
        SetNumberTexts("999");
        ReloadSkin();
        return;
      }
    }
  }
  SetNumberTexts(FormatNumber(stt));
  ReloadSkin();
}

void PlayerSkinManager::SetNumberTexts(const std::string& text) {
  if (txt_STT_Back) txt_STT_Back->text = text;
  if (txt_STT_Font) txt_STT_Font->text = text;
}

engine::GameObject* PlayerSkinManager::HairModel(int id) const {
  if (id < 0 || id >= static_cast<int>(listHair.size())) return nullptr;
  return listHair[static_cast<std::size_t>(id)].get();
}

engine::GameObject* PlayerSkinManager::BodyModel(int id) const {
  if (id < 0 || id >= static_cast<int>(listBody.size())) return nullptr;
  return listBody[static_cast<std::size_t>(id)].get();
}

void PlayerSkinManager::ShowBody(int idBody) {
  for (auto& body : listBody)
    if (body) body->SetActive(false);
  if (engine::GameObject* body = BodyModel(idBody)) body->SetActive(true);
}

void PlayerSkinManager::PaintSkin(int idBody) {
  engine::MeshRenderer* body = RendererOf(BodyModel(idBody));
  GameManager* root = GameManager::ins;
  // Slot 1 holds the skin, slot 0 the cloth that Reloaduniform changes, so a body with a single
  // material has no skin to paint.
  if (!body || !root || body->materialCount() < 2) return;
  // Negative ids have dropped out already, since BodyModel gives no model for them; the upper end
  // alone needs a test.
  if (idBody >= static_cast<int>(root->listSkins_Body.size())) return;
  const int idColor = root->listSkins_Body[static_cast<std::size_t>(idBody)].idColorSkin;
  if (idColor < 0 || idColor >= static_cast<int>(root->listColorSkin.size())) return;
  const std::string& texture = root->listColorSkin[static_cast<std::size_t>(idColor)];
  // Scene data gives every character materials of its own: the skin one is shared by the
  // character's skin-coloured pieces, so they all follow.
  std::shared_ptr<engine::Material> skin = body->sharedMaterials()[1];
  if (!skin) return;
  skin->texture = texture;
  skin->color = SkinColorOf(texture);
  if (engine::MeshRenderer* head = RendererOf(objHead.get())) head->SetMaterial(skin);
}

void PlayerSkinManager::TakeOutline(engine::GameObject* model) {
  if (!model) return;
  // The outline is drawn round a renderer: a model made of several pieces takes it on its
  // first one.
  if (!model->GetComponent<engine::MeshRenderer>())
    if (auto* piece = model->GetComponentInChildren<engine::MeshRenderer>(true)) model = piece->gameObject();
  engine::Outline* outline = model->GetComponent<engine::Outline>();
  if (!outline) {
    outline = model->AddComponent<engine::Outline>();
    // An outline the model already carried is coloured but not listed, so ReloadOutline leaves it
    // alone. On a repeated ReloadSkin the earlier outline is found again, so none is added twice.
    list_Outlines.emplace_back(outline);
  }
  outline->color = OutlineColor(idMaterialOutline);
  outline->SetEnabled(isOutlineOn);
}

void PlayerSkinManager::ReloadSkin() {
  // An id outside the list, such as -1, matches no entry and hides every hair model.
  for (int i = 0; i < static_cast<int>(listHair.size()); ++i)
    if (engine::GameObject* hair = listHair[static_cast<std::size_t>(i)].get()) hair->SetActive(i == idSkin_Hair);
  ShowBody(idSkin_Body);
  PaintSkin(idSkin_Body);
  if (isAddOutline) {
    TakeOutline(HairModel(idSkin_Hair));
    TakeOutline(BodyModel(idSkin_Body));
    TakeOutline(objHead.get());
  }
  Reloaduniform(idSkin_Body);
}

void PlayerSkinManager::Reloaduniform(int idBody) {
  engine::MeshRenderer* body = RendererOf(BodyModel(idBody));
  GameManager* root = GameManager::ins;
  DataManager* data = DataManager::ins;
  if (!body || !root || root->listUniform.empty() || body->materialCount() < 1) return;
  const int seasons = data ? data->gameSave.victoryAllCount : 0;
  const int n = static_cast<int>(root->listUniform.size());
  // Uniforms rotate with victoryAllCount: with 4 uniforms, a count of 5 gives entry 1. Adding n
  // before the second % keeps a negative count in range: -1 gives entry 3.
  const std::string& uniform = root->listUniform[static_cast<std::size_t>(((seasons % n) + n) % n)];
  const std::shared_ptr<engine::Material>& cloth = body->sharedMaterials()[0];
  if (!cloth || cloth->texture == uniform) return;
  cloth->texture = uniform;
}

void PlayerSkinManager::WearSkin_Force(int idHair, int idBody) {
  // idSkin_Hair and idSkin_Body still hold the worn looks, so a later ReloadSkin ends the preview.
  if (idHair >= 0)
    for (int i = 0; i < static_cast<int>(listHair.size()); ++i)
      if (engine::GameObject* hair = listHair[static_cast<std::size_t>(i)].get()) hair->SetActive(i == idHair);
  if (idBody >= 0) {
    ShowBody(idBody);
    PaintSkin(idBody);
    Reloaduniform(idBody);
  }
}

void PlayerSkinManager::ReloadOutline(bool isOn, int isMaterial) {
  if (!isAddOutline) return;
  if (isOn == isOutlineOn && isMaterial == idMaterialOutline) return;
  // Both values are remembered because TakeOutline reads them for models that get their outline
  // later, when another hair or body is worn.
  isOutlineOn = isOn;
  idMaterialOutline = isMaterial;
  for (auto& outline : list_Outlines) {
    if (!outline) continue;
    outline->SetEnabled(isOn);
    outline->color = OutlineColor(isMaterial);
  }
}
