// How long a sound file plays, read from its header (no decoding).
#pragma once

namespace eng {

// Seconds of sound in a PCM WAV file already open for reading (its position is not used); 0
// when it is not such a WAV or is empty. Other formats (the Ogg music) report 0: nothing needs
// their length.
float WavSecondsOfOpenFile(int fd);

}  // namespace eng
