#pragma once

#include <string>
#include <string_view>

namespace platform {

// Gives the display form of a right-to-left (Persian) UTF-8 string: letters joined and shaped to
// Arabic presentation forms (lam-alef ligatures included), in visual left-to-right order, so a
// left-to-right text renderer shows it unchanged. Each line ('\n' kept) is a paragraph of its own;
// each byte that is not part of well-formed UTF-8 becomes U+FFFD.
std::string ShapeRtl(std::string_view utf8);

} // namespace platform
