#pragma once
// A model drawn in layers of text, so that a designer makes a model without writing coordinates.
//
//   model "Little duck"
//   catalogue id 60002 order 0 rarity Usual unlock BuyForCurrency cost Coin price 0 reward 30 spawn 6 14
//   legend
//     Y = Brick2x2 Yellow                  # shape, colour
//     W = Brick1x4/Brick1x2/Brick1x1 White # shapes tried in turn, the first that fits
//     w = Brick1x2 Trans LightBlue         # material (Solid, Trans, Pearl, Rubber, Metal, Chrome)
//     e = Tile1x1 Black print Face face left
//   end
//   part Body                              # parts: in PARENT, at X Y Z, turn DEG, slide X Y Z, skip, grid W D
//   phase Feet
//   layer                                  # @N: at N plates; +N: N plates above the last layer; same
//   ..YY..
//   ..YY..
//
// A grid's top line is the back of the model (+z), its bottom line the front, facing the player;
// one character is one stud; '.' or a space is empty. A brick covers as many characters as it has
// studs, all the same character (a neighbour of the same kind uses another character of the same
// legend entry); box bricks turn to fit, others face front unless their entry says `face`. Layers
// stack: each stands on the tallest brick of the layer before, counted in plates. Each layer is one
// group of bricks, built together; phases and parts follow the order of the file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ModelJson.h"

namespace Kestrum::Tools::ModelTool {

struct LayeredProblem {
    int line = 0;
    std::string message;
};

/// A catalogue entry given in a description (the "catalogue" line).
struct CatalogueInfo {
    int id = 0;
    int order = 0;
    std::string rarity = "Usual";
    std::string unlockType = "BuyForCurrency";
    std::string costType = "Coin";
    int price = 0;
    int rewardForBuild = 0;
    bool haveDoubleRewardForFirsBuild = true;
    std::vector<int> bricksSpawnSequence;
    /// "spawn auto": the sequence is proposed from the build order (see SpawnReport.h).
    bool spawnAuto = false;
};

struct LayeredModel {
    std::string name;
    std::optional<CatalogueInfo> catalogue;
    /// The model file (no cameras or poses yet: those are proposed afterwards).
    OrderedJson document;
    int brickCount = 0;
};

/// Reads a layered description; nullopt when `problems` got an error.
std::optional<LayeredModel> ParseLayeredModel(std::string_view text, std::vector<LayeredProblem>& problems);

}  // namespace Kestrum::Tools::ModelTool
