/*
 * Creates, keeps and deletes GL textures under string names. Get() answers from the map or goes
 * through Load(), which falls back until it has some image and hands it to Put(), where the GL
 * texture is made. A name once stored is not looked for on disk again.
 */
#include "render/TextureCache.h"

#include <filesystem>

#include "core/graphics/Image.h"
#include "core/graphics/LookNames.h"
#include "core/log/DevLog.h"

namespace gv {

namespace {
constexpr std::string_view kWhite = "white";
}  // namespace

TextureCache::~TextureCache() {
  for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
}

GLuint TextureCache::Get(const std::string& name) {
  // The conditional yields a temporary string, which the const reference keeps alive until the
  // function returns.
  const std::string& key = name.empty() ? std::string(kWhite) : name;
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  return Load(key);
}

GLuint TextureCache::Load(const std::string& name) {
  Image image;
  const std::string file = resolve_("textures/" + name + ".png");
  std::error_code ec;
  // With ec given, a path that cannot be examined counts as no file instead of throwing.
  const bool fromFile = std::filesystem::is_regular_file(file, ec) && Image::Load(file, image);
  if (!fromFile && !LookNames::MakePattern(name, image)) {
    if (name != kWhite) DevLog::Error("textures/" + name + ".png", "no such image or pattern; drawn plain white");
    image = Image(4, 4, Color::White());
  }
  return Put(name, image, true);
}

GLuint TextureCache::Put(const std::string& name, const Image& image, bool repeat) {
  auto it = textures_.find(name);
  GLuint texture = 0;
  if (it != textures_.end()) {
    // Keeping the GL name means handles given out earlier show the new image.
    texture = it->second;
  } else {
    glGenTextures(1, &texture);
    textures_.emplace(name, texture);
  }
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.Pixels().data());
  // Repeated at each upload, since the smaller levels would otherwise still hold the old image.
  glGenerateMipmap(GL_TEXTURE_2D);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

}  // namespace gv
