// How long a sound file plays, read from its header (no decoding).
#pragma once
#include <string>

namespace eng {

// Seconds of sound in a PCM WAV file; 0 when the file is missing, not such a WAV or empty.
// Other formats (the Ogg music) report 0: nothing needs their length.
float WavSeconds(const std::string& file);
// The same of a file already open for reading (its position is not used).
float WavSecondsOfOpenFile(int fd);

}  // namespace eng
