// The child's album: the looks the end screen's camera kept, in one small file beside the
// settings ("album.txt" in the game's data folder), kept with the same care: every change holds
// the file's lock around reading the file again, changing it and replacing it whole (see
// platform/services/kept_file.h), so two copies of the game keeping looks at once both keep theirs.
// At most `capacity` looks are kept: a new look beyond it makes the oldest go.
// A file that begins as ours but cannot be read whole (cut short, scribbled on, grown huge) is
// damaged: it is moved aside to "<file>.damaged", said in one warning, and the album starts
// again empty. A file that is not ours (other words, a FIFO, a folder, a device) is never
// written over: the album then lasts until the game ends. Nothing here throws or blocks.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class World;

// One kept look as the file holds it: what the game wrote, in words of lower-case letters,
// digits and '_'.
struct KeptLook {
  std::string id;                  // unique in the album: up to 16 hexadecimal digits
  int64_t when = 0;                // seconds since 1970
  std::vector<std::string> words;  // what was worn, the game's own words (at least one)
  bool operator==(const KeptLook&) const = default;
};

class AlbumFile {
 public:
  static constexpr size_t kDefaultCapacity = 60;
  static constexpr size_t kMaxFileBytes = 64 * 1024;
  static constexpr size_t kMaxWords = 16;
  static constexpr size_t kMaxWordLength = 32;

  // An empty path keeps the album in memory only. Reads the file (and sets a damaged one aside).
  explicit AlbumFile(std::string path = "", size_t capacity = kDefaultCapacity);

  // Oldest first.
  const std::vector<KeptLook>& looks() const { return looks_; }
  size_t capacity() const { return capacity_; }
  const std::string& path() const { return path_; }
  // Reads the file again: looks another copy of the game kept since.
  void Reload();
  // Keeps `look` (its id made here when empty). The oldest looks go when the album is full:
  // how many went is given in `dropped`. False (with one warning for each reason) when the file
  // could not be written: the look is then kept until the game ends.
  bool Add(KeptLook look, size_t* dropped = nullptr);
  // Removes the look with `id` (from the file too); false when it could not be written.
  bool Remove(std::string id);

  // The file format, exposed for tests and fuzzing: nothing when the text is not a whole album.
  static std::optional<std::vector<KeptLook>> Parse(const std::string& text);
  static std::string Serialize(const std::vector<KeptLook>& looks);
  static bool IsValidWord(const std::string& word);
  // "<settings folder>/album.txt" beside "settings.txt"; beside any other settings file
  // "<that file>.album" (so two settings files in one folder have an album each). "": none.
  static std::string PathBeside(const std::string& settingsFile);

 private:
  struct DiskState;
  DiskState ReadDisk() const;
  void Take(DiskState& disk);  // under the lock: the file's looks, a damaged file set aside
  bool Change(const std::function<void(std::vector<KeptLook>&)>& change);
  void Trim(size_t* dropped);
  void SayOnce(const std::string& why);

  std::string path_;
  size_t capacity_;
  std::vector<KeptLook> looks_;
  std::string refusal_;          // why the file at path_ is left alone; empty when it is ours
  std::set<std::string> said_;   // why writes failed, each said once
  bool unsaved_ = false;         // the last change could not be written: memory holds the album
  uint64_t nextId_ = 0;
};

// The world's album: in memory only until the game gives the world its file.
AlbumFile& Album(World& world);
void SetAlbum(World& world, std::unique_ptr<AlbumFile> album);

}  // namespace eng
