// Recognises an SVG picture that is one plain rectangle of one colour over its whole view box
// (ui/white.svg): backends fill it instead of rasterising it at its drawn size.
#pragma once
#include <optional>
#include <string>

#include "platform/runtime/math.h"

namespace eng {

// The colour of such a picture (fill="#rgb" or "#rrggbb", optional fill-opacity/opacity), or
// none when the picture draws anything else.
std::optional<Color> PlainFillOf(const std::string& svgText);

}  // namespace eng
