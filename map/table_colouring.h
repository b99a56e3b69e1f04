#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zorvanta {

// Colours of one row of the results table: consecutive communication windows
// alternate their background, and the text says at a glance whether the row
// meets the required signal-to-noise ratio.
struct RowColours {
    std::uint32_t background;  // 0xRRGGBB
    std::uint32_t text;
    bool bold = true;
};

inline constexpr std::uint32_t kEvenWindowBackground = 0xA6CAF0;  // (166, 202, 240)
inline constexpr std::uint32_t kOddWindowBackground = 0xFFFBF0;   // (255, 251, 240)
inline constexpr std::uint32_t kRequirementMissed = 0xFF0000;
inline constexpr std::uint32_t kRequirementMet = 0x008000;

// Nothing when the row cannot be read (the default drawing stays): a window
// number that is not a whole number, or a missing time or ratio text.
std::optional<RowColours> ResultRowColours(const std::string& Tsw, const std::string& UrovSig,
                                           const std::string& OtrezWrem,
                                           const std::string& TreburmSign_Schum);

}  // namespace zorvanta
