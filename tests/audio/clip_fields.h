// The sound manager's clip fields as the registry knows them, so that tests follow the class
// instead of a list of names copied from it.
#pragma once
#include <string>
#include <vector>

#include "audio/sound_manager.h"
#include "platform/runtime/registry.h"
#include "tests/fixture.h"

namespace testing_support {

// Every field of the sound manager that holds a clip, in registration order.
inline std::vector<std::string> SoundClipFields() {
  RegisterEverything();
  std::vector<std::string> out;
  if (const eng::ClassInfo* c = eng::Registry::Get().Of<SoundManager>())
    c->ForEachField([&](const eng::FieldInfo& f) {
      if (f.kind == eng::FieldKind::Clip) out.push_back(f.name);
    });
  return out;
}

// The sound manager's scene fields giving every clip field the clip of its own name (the sound
// files are named after the fields): "\"clickSound\": \"clickSound\", ...".
inline std::string SoundClipFieldsJson() {
  std::string fields;
  for (const std::string& clip : SoundClipFields())
    fields += (fields.empty() ? "\"" : ", \"") + clip + "\": \"" + clip + "\"";
  return fields;
}

}  // namespace testing_support
