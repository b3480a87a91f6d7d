/*
 * Trims a number text and splits off its sign by narrowing a view, without copying; the result
 * points into the caller's characters, which must outlive it.
 */
#include "persistence/values/NumberText.h"

namespace Kestrum::Infrastructure::Values {
namespace {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

}  // namespace

SignedNumberText SplitSign(std::string_view text, bool trailingSign) {
    while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
    SignedNumberText split;
    // One sign at most is taken: "+-5" leaves "-5" as the digits, for the caller to judge.
    if (!text.empty() && IsSign(text.front())) {
        split.negative = text.front() == '-';
        text.remove_prefix(1);
    } else if (trailingSign && !text.empty() && IsSign(text.back())) {
        split.negative = text.back() == '-';
        text.remove_suffix(1);
    }
    split.digits = text;
    return split;
}

}  // namespace Kestrum::Infrastructure::Values
