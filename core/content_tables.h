// The game's content as the C++ sees it: tables written by tools/content.py from the content
// files in content/ (core/content_tables.cpp; never edited by hand). The girls, the wardrobe's
// kinds, the sound manager's cues, the words the code shows and the languages are listed there
// and nowhere else.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace content {

struct Girl {
  const char* key;         // GameManagerVellin::selectedCharacter
  const char* object;      // her picture's object on the choice screen
  const char* choose;      // the choice screen's method her picture calls
  const char* spa;         // her pictures
  const char* dressup;
  const char* blink;
  const char* everyday;    // her everyday clothes, under any dress
  const char* soapBubble;  // the bubble the soap leaves on her
  bool placesBlinkAndMask; // the spa puts her blink picture and the mask at their places on her
  int32_t hairStyle;       // her own hair, one of the wardrobe's styles and colours
  int32_t hairColour;
};

// A layer of the girl that the wardrobe's items are laid on, bottom to top.
struct WardrobeLayer {
  const char* field;   // DressupPanel's scene field for it ("dressOnCharacter")
  const char* object;  // its object's name on every girl the wardrobe dresses ("DressLayer")
};

struct WardrobeKind {
  int32_t category;  // the dress-up's category number, its place in the row of buttons from 1
  const char* kind;  // the item class ("Dress"); only the hair has a class of its own
  const char* word;  // the items' names: word_1, word_2, ..
  const char* folder;
  int32_t items;     // for the hair: its styles, then its colours
  bool locked;
  const char* press;   // DressupPanel's method its button calls ("OnDressButtonClicked")
  const char* refill;  // and the one that press calls later by name ("OnPopulateDress")
  // Its layers, as places in kWardrobeLayers: an item is laid on the first (whose child 0
  // sparkles) and shown the same on the second, if any (-1: none). The hair's: under her
  // picture, then over her face.
  int32_t layer;
  int32_t secondLayer;
  bool replacesEveryday;  // worn, it hides her everyday clothes
};

enum class CueKind { Effect, Rubbing, Instruction, Praise, Music };

struct SoundCue {
  const char* cue;   // the sound manager's method
  const char* clip;  // its clip field
  CueKind kind;
  float volume;
};

extern const Girl kGirls[];
extern const std::size_t kGirlCount;
extern const WardrobeLayer kWardrobeLayers[];
extern const std::size_t kWardrobeLayerCount;
extern const WardrobeKind kWardrobe[];
extern const std::size_t kWardrobeKindCount;
extern const int32_t kGridOpensOn;  // the category the dress-up's grid shows first
extern const int kHairStyles;
extern const int kHairColours;
extern const SoundCue kSoundCues[];
extern const std::size_t kSoundCueCount;
struct Language {
  const char* code;  // as in po/LINGUAS: "de", "pt_BR"
  const char* name;  // in its own words
};

extern const char* const kNumberWords[];  // the digits 1..9
extern const char* const kWordOn;
extern const char* const kWordOff;
extern const char* const kWordAsTheDevice;
extern const char* const kWordAlbumCount;  // "%1 of %2": the looks kept, the most the album keeps
extern const Language kLanguages[];  // English first, then po/LINGUAS's, in the setting's order
extern const std::size_t kLanguageCount;
extern const char* const kLanguageCodes;  // "en, es, ..."

inline std::span<const Girl> Girls() { return {kGirls, kGirlCount}; }
inline std::span<const WardrobeKind> Wardrobe() { return {kWardrobe, kWardrobeKindCount}; }
inline std::span<const WardrobeLayer> WardrobeLayers() { return {kWardrobeLayers, kWardrobeLayerCount}; }
inline std::span<const SoundCue> SoundCues() { return {kSoundCues, kSoundCueCount}; }
inline std::span<const Language> Languages() { return {kLanguages, kLanguageCount}; }

// The girl of that key; none for a key that is no girl's.
inline const Girl* FindGirl(std::string_view key) {
  for (const Girl& g : Girls())
    if (key == g.key) return &g;
  return nullptr;
}
inline const WardrobeKind* FindKind(int32_t category) {
  for (const WardrobeKind& k : Wardrobe())
    if (k.category == category) return &k;
  return nullptr;
}
// The kind of that class ("Dress", "Hair"); none for a name that is no kind's.
inline const WardrobeKind* FindKind(std::string_view kind) {
  for (const WardrobeKind& k : Wardrobe())
    if (kind == k.kind) return &k;
  return nullptr;
}
inline const SoundCue* FindCue(std::string_view cue) {
  for (const SoundCue& c : SoundCues())
    if (cue == c.cue) return &c;
  return nullptr;
}

}  // namespace content
