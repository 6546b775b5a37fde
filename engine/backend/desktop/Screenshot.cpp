/*
 * Copies the window's back buffer into memory and writes it out as an RGB PNG, reporting failure
 * through the return value and the error text.
 */
#include "engine/backend/desktop/Screenshot.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <vector>

#include <stb/stb_image_write.h>

namespace engine::desktop {

bool SaveFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the window has no size";
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
  // Packs rows without padding: at OpenGL's default alignment of 4, a 5-pixel row of 15 bytes
  // would take 16 and outgrow the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  if (glGetError() != GL_NO_ERROR) {
    error = "the framebuffer could not be read";
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(file.string().c_str(), width, height, 3, pixels.data(), width * 3)) {
    error = "could not write " + file.string();
    return false;
  }
  return true;
}

}  // namespace engine::desktop
