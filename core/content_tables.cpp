// Written by tools/content.py from the content files (content/): edit those, then run it.
#include "core/content_tables.h"

namespace content {

// Holds the fixed rows that the header's spans and Find functions read: girls, wardrobe layers and
// kinds, sound cues, shown words and languages. The tables lean on each other by position and by
// number: a kind names its layers by their places in the layer table, and a girl names her hair by
// style and colour numbers. The rows are plain constants, ready before any constructor runs. The
// header's extern declarations give these const tables external linkage, so its include must stay.
const Girl kGirls[] = {
    {"character_1", "Girl1", "OnCharacter_1_Clicked", "character_1_spa", "character_1_dressup", "character_1_blink", "dressup/base_outfit_1", "girl_1_soap_bubble", true, 1, 1},
    {"character_2", "Girl2", "OnCharacter_2_Clicked", "character_2_spa", "character_2_dressup", "character_2_blink", "dressup/base_outfit_2", "girl_2_soap_bubble", false, 2, 2},
    {"character_3", "Girl3", "OnCharacter_3_Clicked", "character_3_spa", "character_3_dressup", "character_3_blink", "dressup/base_outfit_3", "girl_2_soap_bubble", false, 3, 3},
};
// The header sees the array without its size, so Girls() trusts this number: too large reads past
// the last row, too small hides a girl from FindGirl.
const std::size_t kGirlCount = 3;

// Row order is data here, since kWardrobe points at these rows by place from 0. A row put in at
// the front would move dresses from 2, DressLayer, onto the shoes' layer.
const WardrobeLayer kWardrobeLayers[] = {
    {"hairBackOnCharacter", "HairBackLayer"},
    {"shoesOnCharacter", "ShoesLayer"},
    {"dressOnCharacter", "DressLayer"},
    {"necklaceOnCharacter", "NecklaceLayer"},
    {"hairFrontOnCharacter", "HairFrontLayer"},
    {"earingOnCharacter", "EarringLayer"},
    {"earingOnCharacter_2", "EarringLayer2"},
    {"crownOnCharacter", "CrownLayer"},
};
const std::size_t kWardrobeLayerCount = 8;
// Rows must stay in category order without gaps, because GameManagerVellin::List takes category -
// 1 as an index: category 3 reads list 2, the earrings. Their layers 5 and 6 are EarringLayer and
// EarringLayer2.
const WardrobeKind kWardrobe[] = {
    {1, "Dress", "dress", "Dress", 8, true, "OnDressButtonClicked", "OnPopulateDress", 2, -1, true},
    {2, "Crown", "crown", "Crown", 8, false, "OnCrownButtonClicked", "OnPopulateCrown", 7, -1, false},
    {3, "Earing", "earing", "Earing", 8, false, "OnEaringButtonClicked", "OnPopulateEaring", 5, 6, false},
    {4, "Necklace", "necklace", "Necklace", 7, false, "OnNecklaceButtonClicked", "OnPopulateNecklace", 3, -1, false},
    {5, "Shoes", "shoes", "Shoes", 6, false, "OnShoesButtonClicked", "OnPopulateShoes", 1, -1, false},
    {6, "Hair", "hair", "Hair", 10, false, "OnHairButtonClicked", "OnPopulateHair", 0, 4, false},
};
const std::size_t kWardrobeKindCount = 6;
// A category, not a row index: FindKind(2) gives the crowns, which stand at index 1.
const int32_t kGridOpensOn = 2;
// Styles and colours together make the hair row's item count, 5 + 5 = 10, so the three numbers
// must change together.
const int kHairStyles = 5;
const int kHairColours = 5;

// FindCue needs the exact cue name, and the clip cannot be worked out from it:
// PlayVoiceShowerSound uses voiceUseShower. Only the rubbing cues are below full volume.
const SoundCue kSoundCues[] = {
    {"PlayAnyItemAppearSound", "itemAppearFromBottom", CueKind::Effect, 1.0f},
    {"PlayApplyFaceMaskSound", "voiceApplyFaceMask", CueKind::Instruction, 1.0f},
    {"PlayClickSoundSound", "clickSound", CueKind::Effect, 1.0f},
    {"PlayVoiceCharacterSelectionSound", "voiceCharacterSelection", CueKind::Instruction, 1.0f},
    {"PlayGridItemSound", "gridItemClick", CueKind::Effect, 1.0f},
    {"PlayFaceMaskSound", "faceMask", CueKind::Rubbing, 0.35f},
    {"PlayShampooRubbingSound", "shampooRubbing", CueKind::Rubbing, 0.15f},
    {"PlayShampooSpillSound", "shampooSpil", CueKind::Effect, 1.0f},
    {"PlayNextBtnSound", "nextBtnSound", CueKind::Effect, 1.0f},
    {"PlayPopupAppearedSound", "popupAppearanceSound", CueKind::Effect, 1.0f},
    {"PlaySparkleSound", "sparkleSound", CueKind::Effect, 1.0f},
    {"PlayShowerClickSound", "showerClick", CueKind::Effect, 1.0f},
    {"PlayShowerEndSound", "showerEnd", CueKind::Effect, 1.0f},
    {"PlayShowerLoopSound", "showerLoop", CueKind::Rubbing, 0.15f},
    {"PlaySoapRubbingSound", "soapRubbing", CueKind::Rubbing, 0.25f},
    {"PlayTowelRubbingSound", "towelRubbing", CueKind::Rubbing, 0.15f},
    {"PlayVoiceUseShampooSound", "voiceUseShampoo", CueKind::Instruction, 1.0f},
    {"PlayVoiceUseSoapSound", "voiceUseSoap", CueKind::Instruction, 1.0f},
    {"PlayVoiceShowerSound", "voiceUseShower", CueKind::Instruction, 1.0f},
    {"PlayVoiceUseTowelSound", "voiceUseTowel", CueKind::Instruction, 1.0f},
    {"PlayVoiceEndGameSound", "voiceEndGame", CueKind::Instruction, 1.0f},
    {"PlayVoiceGreatSound", "voiceGreat", CueKind::Praise, 1.0f},
    {"PlayVoiceNiceSound", "voiceNice", CueKind::Praise, 1.0f},
    {"PlayVoiceWellDoneSound", "voiceWellDone", CueKind::Praise, 1.0f},
    {"PlayVoiceYouMadeItSound", "voiceYouMadeit", CueKind::Praise, 1.0f},
    {"PlayPrevBtnSound", "prevBtnSound", CueKind::Effect, 1.0f},
    {"PlayBackgroundSound", "gameBGSound", CueKind::Music, 1.0f},
    {"PlayBackgroundSoundEnd", "gameBGSoundEnd", CueKind::Music, 1.0f},
    {"PlaySpaDoneSound", "spaDoneSound", CueKind::Effect, 1.0f},
};
const std::size_t kSoundCueCount = 29;

// Digit d stands at index d - 1, so 1 gives "one"; zero has no word and must not be looked up.
const char* const kNumberWords[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const kWordOn = "On";
const char* const kWordOff = "Off";
const char* const kWordAsTheDevice = "As the device";
const char* const kWordAlbumCount = "Album: %1 of %2 looks; when full, the oldest goes";

const Language kLanguages[] = {
    {"en", "English"},
    {"es", "Español"},
    {"fr", "Français"},
    {"de", "Deutsch"},
    {"it", "Italiano"},
    {"pt_BR", "Português (Brasil)"},
    {"ru", "Русский"},
};
const std::size_t kLanguageCount = 7;
// Repeats the codes of kLanguages in the same order, so the two must change together.
const char* const kLanguageCodes = "en, es, fr, de, it, pt_BR, ru";

}  // namespace content
