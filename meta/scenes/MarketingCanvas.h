#pragma once
// The capture overlay of the loading scene's persistent objects.
namespace shell {

// Builds the overlay in the current world. Its corner button, which opens its panel and hides
// the marked interface, is there only in marketing builds: other builds carry the overlay
// without a way to reach it.
void BuildMarketingCanvas(bool isBuildMarketing);

// Above the popups, below the input blocker and the adverts.
inline constexpr int kMarketingCanvasOrder = 50;

}  // namespace shell
