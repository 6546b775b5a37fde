#pragma once
// "Form_Home_reskin_2": the home screen over the player's figure, the idle crowd and the
// piggy bank's coin pile.
namespace shell {

void BuildHomeScene();

}  // namespace shell
