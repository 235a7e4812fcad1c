// A look: which girl, and what she wears, by the names of the wardrobe's pictures the dress-up
// screen lays on her ("dress_3", "crown_1", "earing_2", "necklace_4", "shoes_6", and her hair as
// "hairstyle_2" and "haircolour_5"). The end screen's camera keeps one in the album; the album
// draws each from the girl's and the items' own pictures, and reopens one in the dress-up.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/services/album_file.h"

namespace eng {
class Object;
class World;
}  // namespace eng

struct Look {
  std::string girl;                // a girl's key (content/girls.json)
  std::vector<std::string> items;  // at most one of each kind, hair style and colour each a kind

  // The album file's words: the girl, then the items.
  eng::KeptLook Kept(int64_t when) const;
  // Nothing when the words are not a look of a girl of this game (a look this game cannot draw).
  static std::optional<Look> From(const eng::KeptLook& kept);

  // "character_2 dress_3 crown_1 ...", for the log.
  std::string Words() const;
  // The item of a kind ("dress", "hairstyle"...), "" when she wears none.
  std::string Item(const std::string& kind) const;
  // Whether the girl is one of the game's.
  bool OfAGirl() const;
};

// The kind of an item name: "dress_3" -> "dress", "haircolour_5" -> "haircolour"; "" for none.
std::string KindOf(const std::string& item);

// Lays `look` on `girl`, an object built like the dress-up screen's girl (her picture, then
// children named "Blink", "BaseOutfit" and the wardrobe's layers, content::WardrobeLayers()'s
// objects): each from the pictures of the girl and her items. A layer the object lacks, or a
// picture that is missing, is left empty.
void DressGirl(eng::Object& girl, const Look& look);

// The look the album asked the next dress-up screen to open with, once: taken (and cleared)
// by that screen.
std::optional<Look>& LookToReopen(eng::World& world);
