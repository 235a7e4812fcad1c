// How long a sound file plays, read from its header (no decoding).
#pragma once

namespace eng {

// Seconds of sound in a PCM WAV or Ogg Vorbis file already open for reading (its position is not
// used), from its headers; 0 when it is neither or is empty. The voices are Ogg: their turns
// need their lengths.
float WavSecondsOfOpenFile(int fd);

}  // namespace eng
