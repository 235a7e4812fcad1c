// Textures and audio clips by resource path. A texture is named after the last component of
// its path. A missing path, or a file that is not a picture (or not a sound), gives none and
// reports nothing; a picture or clip too big to draw or play gives none with one warning
// naming the file.
#pragma once
#include <cstdint>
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

// Bounds of what the loader takes: a PNG's pixels a side, an SVG's numbers (coordinates: a
// polyline of 200,000 points took minutes to draw), a clip's bytes (the mixer holds it whole).
constexpr int kMaxPictureSide = 4096;
constexpr size_t kMaxSvgNumbers = 40000;
constexpr uint64_t kMaxClipBytes = 32u << 20;

// The pixel size of a picture file's bytes (an SVG whole, at least the first 24 bytes of a
// PNG); false with `why` ("is not an SVG or PNG picture", "... more than ...") otherwise.
bool ProbePicture(const std::string& bytes, int& width, int& height, std::string* why = nullptr);

// Resource paths come from scene data; they never climb out of the asset folder.
bool IsSafeResourcePath(const std::string& path);
// True when every '/'-separated part of `path` is a plain name: none empty, "." or "..".
bool HasOnlyPlainParts(const std::string& path);

}  // namespace eng
