#pragma once
// Dresses one human character: hair and body models by skin id, skin colour on body and
// head, the season's uniform, the shirt number on two world texts and, on request,
// outlines. The user's character takes its looks from the record; any other picks random
// ones when it is created.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Outline.h"
#include "engine/render/WorldText.h"

class PlayerSkinManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> anim;
  bool isFirstChar = false;  // dances when created
  bool isUser = false;       // the user's character: looks from the record
  int stt = -1;              // shirt number; -1 = pick one
  int idSkin_Hair = -1;      // -1 = pick one
  int idSkin_Body = -1;      // -1 = pick one
  engine::Ref<engine::GameObject> objHead;
  std::vector<engine::Ref<engine::GameObject>> listHair;  // one per hair id; entries may be empty
  std::vector<engine::Ref<engine::GameObject>> listBody;  // one per body id; entries may be empty
  bool isAddOutline = false;
  bool isOutlineOn = false;
  int idMaterialOutline = 0;
  std::vector<engine::Ref<engine::Outline>> list_Outlines;  // only the outlines added here
  engine::Ref<engine::WorldText> txt_STT_Back;
  engine::Ref<engine::WorldText> txt_STT_Font;

  void Awake() override;

  void ReloadSkin();
  void Reloaduniform(int idBody);
  // Previews a hair and/or a body (-1 keeps that part) without touching the ids or outlines.
  void WearSkin_Force(int idHair, int idBody);
  void ReloadOutline(bool isOn, int isMaterial);

  // "007", "042", "123": at least three digits.
  static std::string FormatNumber(int number);
  // The colour drawn for an outline colour index.
  static engine::Color OutlineColor(int index);
  // The colour a skin-colour texture name stands for ("skin #F2C9A0"); white when it names none.
  static engine::Color SkinColorOf(const std::string& textureName);

 private:
  void SetNumberTexts(const std::string& text);
  void ShowBody(int idBody);
  void PaintSkin(int idBody);
  void TakeOutline(engine::GameObject* model);
  engine::GameObject* HairModel(int id) const;
  engine::GameObject* BodyModel(int id) const;
};
