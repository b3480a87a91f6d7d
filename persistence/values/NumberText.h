#pragma once
// Number text as the stored values read it, whatever the device's culture: white space around
// the number is cut off and a sign taken off it.
#include <string_view>

namespace Kestrum::Infrastructure::Values {

struct SignedNumberText {
    /// What is left of the text: the digits and separators.
    std::string_view digits;
    bool negative = false;
};

/// Cuts white space off both ends and a "+" or "-" off the front, or, with `trailingSign`, off
/// the back when the front has none.
SignedNumberText SplitSign(std::string_view text, bool trailingSign);

}  // namespace Kestrum::Infrastructure::Values
