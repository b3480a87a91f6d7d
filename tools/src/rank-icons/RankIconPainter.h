#pragma once
// Draws the icons of the player's ranks: a shield in the colour of its tier (bronze, silver,
// gold, ruby) with a rim, a gloss, a brick in the middle and one to three stars for the step
// within the tier; the last rank wears a crown. Pure arithmetic on pixels: the same bytes on
// every machine.
#include <cstdint>
#include <vector>

namespace Kestrum::Tools::RankIcons {

struct Picture {
    int width = 0;
    int height = 0;
    /// RGBA with straight alpha, top row first.
    std::vector<std::uint8_t> rgba;
};

class RankIconPainter {
public:
    static constexpr int Size = 256;

    /// The icon of rank `index` (0 = first) of a ladder of `count` ranks.
    static Picture Paint(int index, int count);
};

}  // namespace Kestrum::Tools::RankIcons
