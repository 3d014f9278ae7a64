#pragma once

#include <string>
#include <string_view>

namespace window {

// The application's title, the caption of every error box: the program file's name without its
// folder ('/' or '\' before it), cut at its first '.', with every character after the first in
// lower case; the first stays as it is. So "reglin" stays "reglin" and "REGLIN.EXE" gives
// "Reglin".
//
// The name is UTF-8. Lower case is what a Western single-byte character set knows of it: the
// ASCII letters, the accented capitals of Latin-1 (À to Þ, not ×), Œ, Š, Ž and Ÿ. Other
// characters, and bytes that are not UTF-8, stay as they are, so that the rule gives the same
// title whichever toolkit runs it.
std::string ApplicationTitle(std::string_view program_file);

}  // namespace window
