#pragma once
// Small builders for the shell's screens: canvases, rounded panels, labels and big buttons
// in the game's friendly style. Positions are reference pixels (1080 x 1920).
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace shell {

// A root canvas object (a RectTransform that fills the window).
engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder);
// An empty element filling its parent.
engine::GameObject* MakeLayer(const std::string& name, engine::Transform* parent);
// An element of `size` placed at `pos` from the anchor (default: the parent's centre).
engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A rounded panel with a soft drop shadow; gives the panel's face, the parent for its content.
engine::ui::Image* MakePanel(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size, engine::Color color, const char* sprite = "ui_panel",
                             engine::Vector2 anchor = {0.5f, 0.5f});
// The whole panel (face and shadow), to show, hide or move it.
engine::GameObject* PanelObject(engine::ui::Image* face);
engine::ui::Text* MakeLabel(const std::string& name, engine::Transform* parent, const std::string& text,
                            float fontSize, engine::Color color, engine::Vector2 pos, engine::Vector2 size,
                            bool bold = true, engine::Vector2 anchor = {0.5f, 0.5f});
// A label for the "Loading." / "Loading.." / "Loading..." dots: left-aligned in a box as wide
// as the longest text and centred at pos, so that the word stays still while the dots change.
engine::ui::Text* MakeDotsLabel(const std::string& name, engine::Transform* parent, float fontSize,
                                engine::Color color, engine::Vector2 pos);
// A big rounded button with a caption; onClick is bound to the handler.
engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                               engine::Vector2 pos, engine::Vector2 size, engine::Color color,
                               std::function<void()> onClick, float fontSize = 64,
                               engine::Vector2 anchor = {0.5f, 0.5f});
// A full-screen coloured backdrop.
engine::ui::Image* MakeBackdrop(engine::Transform* parent, engine::Color color);

}  // namespace shell
