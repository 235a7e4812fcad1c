// Textures and audio clips by resource path. A texture is named after the last component of
// its path. A missing path, or a file that is not a picture (or not a sound), gives none and
// reports nothing.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

namespace eng {

struct Texture {
  std::string name;  // last component of the resource path
  std::string path;  // the resource path
  std::string file;  // the file on disk
  int width = 0;     // pixel size
  int height = 0;
};

struct SoundClip {
  std::string name;
  std::string path;
  std::string file;
  float seconds = 0;  // how long it plays; 0 when unknown (the Ogg music)
};

class ResourceLoader {
 public:
  explicit ResourceLoader(std::string assetRoot = "assets") : root_(std::move(assetRoot)) {}
  void SetRoot(std::string root);
  const std::string& root() const { return root_; }

  std::shared_ptr<Texture> LoadTexture(const std::string& resourcePath);
  std::shared_ptr<SoundClip> LoadClip(const std::string& resourcePath);
  // The language's own clips (its voices): a clip in audio/<folder>/ is taken before the one of
  // the same name in audio/. Clips already loaded stay as they are.
  void SetLanguageFolder(std::string folder) { languageFolder_ = std::move(folder); }
  const std::string& languageFolder() const { return languageFolder_; }

 private:
  std::string root_;
  std::string languageFolder_ = "voices/en";  // English until a language is chosen
  std::unordered_map<std::string, std::shared_ptr<Texture>> textures_;
  std::unordered_map<std::string, std::shared_ptr<SoundClip>> clips_;
};

// Resource paths come from scene data; they never climb out of the asset folder.
bool IsSafeResourcePath(const std::string& path);
// True when every '/'-separated part of `path` is a plain name: none empty, "." or "..".
bool HasOnlyPlainParts(const std::string& path);

}  // namespace eng
