#pragma once
// Reads the window's back buffer and writes it as a PNG (rows flipped to top-down).
#include <filesystem>
#include <string>

namespace engine::desktop {

bool SaveFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace engine::desktop
