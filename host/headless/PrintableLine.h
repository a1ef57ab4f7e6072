#pragma once

#include <string>
#include <string_view>

// The text as one printable line: line breaks as "\n", carriage returns dropped, and every other
// control byte (tabs aside) and every byte that is not part of well-formed UTF-8 as "\xNN", so
// a script's NUL bytes or broken UTF-8 never reach the trace or the terminal raw.
std::string PrintableLine(std::string_view text);

// The most of an outside text a message repeats.
inline constexpr std::size_t kMaxExcerptBytes = 200;

// The text as a message repeats it: whole up to kMaxExcerptBytes, else its start and its length
// ("abc... (10485760 bytes)"), so an error line stays short whatever it is about.
std::string Excerpt(std::string_view text);
