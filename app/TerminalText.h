#pragma once
// Text from a file or the command line, made fit to print in a message: a binary file or a
// hostile argument must not put raw bytes (terminal escapes, NULs) on the player's terminal,
// nor a megabyte on one line.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

class TerminalText {
public:
    /// Longer text is cut here and ends in "...".
    static constexpr std::size_t MaxShown = 40;

    /// The text in single quotes, every byte outside printable ASCII written as \xHH, cut after
    /// MaxShown bytes.
    static std::string Quoted(std::string_view text);
};

}  // namespace velmora
