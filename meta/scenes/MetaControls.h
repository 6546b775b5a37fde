#pragma once
// Builders of the shell's form controls in the game's style: volume sliders, text fields,
// drop-down lists, check boxes and little drawn icons. Positions are reference pixels from
// the parent's centre.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace shell {

// A slider from minValue to maxValue in whole numbers: a rounded track, a coloured fill and
// a round knob. The whole track takes presses and drags.
engine::ui::Slider* MakeSlider(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                               engine::Vector2 size, engine::Color fill, float minValue, float maxValue);
// A white rounded text box with a grey hint while empty.
engine::ui::InputField* MakeInputField(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                       engine::Vector2 size, const std::string& hint,
                                       engine::ui::InputField::ContentType type, float fontSize = 48);
// A drop-down list showing its choice, with an arrow; its list opens below it.
engine::ui::Dropdown* MakeDropdown(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                   engine::Vector2 size, float fontSize = 40);
// A check box with a caption on its right.
engine::ui::Toggle* MakeCheckBox(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                 const std::string& caption, float width);

enum class Icon { Music, Sound, Vibration, Settings };
// A round badge with a small drawn icon.
engine::GameObject* MakeIconBadge(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                  Icon icon, engine::Color color);

}  // namespace shell
