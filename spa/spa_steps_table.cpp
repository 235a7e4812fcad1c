// Written by tools/spa_content.py from content/spa_steps.json; do not edit.
#include "spa/spa_steps_table.h"

namespace spa::table {

const Tool kTools[kToolCount] = {
    {"soapTool", "soapDraggable", "SoapColliderController", Kind::kRubbing, "soap_collider", 0.05f, 20, "PlaySoapRubbingSound", CueWhen::kCounted, "PlayAnyItemAppearSound", false},
    {"showerTool", "showerDraggable", "ShowerColliderController", Kind::kTwoPasses, "shower_collider", 0.05f, 20, "PlayShowerLoopSound", CueWhen::kEvery, "PlayAnyItemAppearSound", true},
    {"brushTool", "maskDraggable", "BrushColliderController", Kind::kRubbing, "brush_collider", 0.05f, 20, "PlayFaceMaskSound", CueWhen::kEvery, "PlayAnyItemAppearSound", true},
    {"towelTool", "towelDraggable", "TowelColliderController", Kind::kWipe, "shower_collider", 0.06f, 15, "PlayTowelRubbingSound", CueWhen::kCounted, "PlayAnyItemAppearSound", true},
    {"shampooTool", "shampooDraggable", "ShampooColliderController", Kind::kPour, "shampoo_collider", 0.0f, 0, "", CueWhen::kNever, "PlayAnyItemAppearSound", false},
    {"dropTool", "shampooDropDraggable", "ShampooDropColliderController", Kind::kRubbing, "shampoo_collider", 0.05f, 20, "PlayShampooRubbingSound", CueWhen::kEvery, "PlayRandomVoices", false},
};

const Button kButtons[kButtonCount] = {
    {"spaBtnSoap", "soapButton", "OnSoapButtonClicked"},
    {"spaBtnShower", "showerButton", "OnShowerButtonClicked"},
    {"spaBtnMask", "maskButton", "OnMaskButtonClicked"},
    {"spaBtnTowel", "towelButton", "OnTowelButtonClicked"},
    {"spaBtnShampoo", "shampooButton", "OnShampooButtonClicked"},
};

const Step kSteps[kStepCount] = {
    {"soap", "isSoapButtonClicked", 0, 0, -1, {-1, -1, -1, -1}, false, "", "PlayShowerClickSound", "PlayVoiceUseSoapSound", "PlayVoiceShowerSound", -1, false, 0.0f},
    {"shower", "isShowerButtonClicked", 1, 1, -1, {0, -1, -1, -1}, true, "PlayShowerClickSound", "", "PlayVoiceShowerSound", "PlayShowerEndSound", 0, false, 0.0f},
    {"mask", "isMaskButtonClicked", 2, 2, -1, {1, -1, -1, -1}, true, "", "PlayClickSoundSound", "PlayApplyFaceMaskSound", "PlayVoiceUseTowelSound", -1, false, 0.0f},
    {"towel", "isTowelButtonClicked", 3, 3, -1, {2, -1, -1, -1}, true, "", "PlayClickSoundSound", "PlayVoiceUseTowelSound", "PlayVoiceUseShampooSound", 2, false, 0.0f},
    {"shampoo", "isShampooButtonClicked", 4, 4, 5, {3, -1, -1, -1}, true, "", "PlayRandomVoices", "PlayVoiceUseShampooSound", "PlayVoiceShowerSound", -1, false, 0.0f},
    {"shower_again", "isShowerAgainButtonClicked", 1, 1, -1, {1, 4, -1, -1}, true, "PlayShowerClickSound", "PlayClickSoundSound", "PlayVoiceShowerSound", "", -1, true, 6.0f},
};

}  // namespace spa::table
