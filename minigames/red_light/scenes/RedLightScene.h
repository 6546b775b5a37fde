#pragma once
// The red-light day: the field, the dolls, twenty racers, guards, weeds, dummies and the
// race's interface on the game-play form.
namespace red_light {

void BuildScene();

}  // namespace red_light
