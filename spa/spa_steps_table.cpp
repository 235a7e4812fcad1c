// Written by tools/spa_content.py from content/spa_steps.json and tools/layout.py; do not edit.
#include "spa/spa_steps_table.h"

namespace spa::table {

const Tool kTools[] = {
    {"soapTool", "soapDraggable", "SoapColliderController", Kind::kRubbing, "soap_collider", 0.05f, 20, "PlaySoapRubbingSound", CueWhen::kCounted, "PlayAnyItemAppearSound", false, false},
    {"showerTool", "showerDraggable", "ShowerColliderController", Kind::kTwoPasses, "shower_collider", 0.05f, 20, "PlayShowerLoopSound", CueWhen::kEvery, "PlayAnyItemAppearSound", true, false},
    {"brushTool", "maskDraggable", "BrushColliderController", Kind::kRubbing, "brush_collider", 0.05f, 20, "PlayFaceMaskSound", CueWhen::kEvery, "PlayAnyItemAppearSound", true, false},
    {"towelTool", "towelDraggable", "TowelColliderController", Kind::kWipe, "shower_collider", 0.06f, 15, "PlayTowelRubbingSound", CueWhen::kCounted, "PlayAnyItemAppearSound", true, false},
    {"shampooTool", "shampooDraggable", "ShampooColliderController", Kind::kPour, "shampoo_collider", 0.0f, 0, "", CueWhen::kNever, "PlayAnyItemAppearSound", false, false},
    {"dropTool", "shampooDropDraggable", "ShampooDropColliderController", Kind::kRubbing, "shampoo_collider", 0.05f, 20, "PlayShampooRubbingSound", CueWhen::kEvery, "PlayRandomVoices", false, true},
};
const std::size_t kToolCount = 6;

const Button kButtons[] = {
    {"spaBtnSoap", "soapButton", "OnSoapButtonClicked"},
    {"spaBtnShower", "showerButton", "OnShowerButtonClicked"},
    {"spaBtnMask", "maskButton", "OnMaskButtonClicked"},
    {"spaBtnTowel", "towelButton", "OnTowelButtonClicked"},
    {"spaBtnShampoo", "shampooButton", "OnShampooButtonClicked"},
};
const std::size_t kButtonCount = 5;

const Step kSteps[] = {
    {"soap", "isSoapButtonClicked", 0, 0, -1, {-1, -1, -1, -1}, false, "", "PlayShowerClickSound", "PlayVoiceUseSoapSound", "OnSoapOperationCompleted", "PlayVoiceShowerSound", -1, false, 0.0f},
    {"shower", "isShowerButtonClicked", 1, 1, -1, {0, -1, -1, -1}, true, "PlayShowerClickSound", "", "PlayVoiceShowerSound", "OnShowerOperationCompleted", "PlayShowerEndSound", 0, false, 0.0f},
    {"mask", "isMaskButtonClicked", 2, 2, -1, {1, -1, -1, -1}, true, "", "PlayClickSoundSound", "PlayApplyFaceMaskSound", "OnMaskOperationCompleted", "PlayVoiceUseTowelSound", -1, false, 0.0f},
    {"towel", "isTowelButtonClicked", 3, 3, -1, {2, -1, -1, -1}, true, "", "PlayClickSoundSound", "PlayVoiceUseTowelSound", "OnTowelOperationCompleted", "PlayVoiceUseShampooSound", 2, false, 0.0f},
    {"shampoo", "isShampooButtonClicked", 4, 4, 5, {3, -1, -1, -1}, true, "", "PlayRandomVoices", "PlayVoiceUseShampooSound", "OnShampooOperationCompleted", "PlayVoiceShowerSound", -1, false, 0.0f},
    {"shower_again", "isShowerAgainButtonClicked", 1, 1, -1, {1, 4, -1, -1}, true, "PlayShowerClickSound", "PlayClickSoundSound", "PlayVoiceShowerSound", "", "", -1, true, 6.0f},
};
const std::size_t kStepCount = 6;

const eng::Vec3 kBarRest{-313, 0, 0};
const eng::Vec3 kBarEntrance{-1003, 0, 0};
const eng::Vec3 kBarExit{-1313, 0, 0};
const eng::Vec3 kShowerRest{394, 0, 0};
const eng::Vec3 kShowerBelow{394, -656, 0};
const eng::Vec3 kPourAt{178, 265, 0};
const eng::Vec3 kBlinkOnPicture{-13, 157, 0};
const eng::Vec3 kMaskOnPicture{61, 165, 0};

}  // namespace spa::table
