#pragma once

#include <string>
#include <string_view>

// The text as one printable line: line breaks as "\n", carriage returns dropped, and every other
// control byte (tabs aside) and every byte that is not part of well-formed UTF-8 as "\xNN", so
// a script's NUL bytes or broken UTF-8 never reach the trace or the terminal raw.
std::string PrintableLine(std::string_view text);
