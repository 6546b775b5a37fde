#include "prototypes/Kelvo_GEN_TEST.h"

#include "engine/anim/Ragdoll.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace prototypes {

void Kelvo_GEN_TEST::Start() { m_Ragdoll = GetComponent<engine::Ragdoll>(); }

void Kelvo_GEN_TEST::Update() {
  if (!m_Ragdoll) return;
  // Both keys in one frame: the fall first, then the way back.
  if (engine::Input::GetKeyDown(engine::KeyCode::F)) m_Ragdoll->StartRagdoll();
  if (engine::Input::GetKeyDown(engine::KeyCode::G)) m_Ragdoll->BlendToAnimation();
}

}  // namespace prototypes
