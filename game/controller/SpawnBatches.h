#pragma once
// How a model's bricks are cut into the batches the spawner drops into the box, shared by the game
// controller and the authoring tools that check what a player will find in the box.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kestrum::ApplicationState::GameState::Controller {

/// Size of every batch beyond the model's spawn sequence.
inline constexpr int DefaultSpawnBatchSize = 50;

/// Cuts `bricks` (every building brick in build order) into batches: entry k of `spawnSequence`
/// sizes the k-th batch, 50 after the list. Every brick counts towards its batch's size; only those
/// for which `installed` answers false are listed, and a batch of nothing but installed bricks
/// leaves no empty batch behind. There is always at least one (possibly empty) batch.
template <class Brick, class Installed>
std::vector<std::vector<Brick>> SplitIntoSpawnBatches(const std::vector<Brick>& bricks,
                                                      const std::vector<std::int32_t>& spawnSequence,
                                                      Installed installed) {
    std::vector<std::vector<Brick>> batches(1);
    std::size_t sizeIndex = 0;
    auto sizeAt = [&](std::size_t k) { return k < spawnSequence.size() ? spawnSequence[k] : DefaultSpawnBatchSize; };
    int size = sizeAt(sizeIndex);
    int counted = 0;
    for (const Brick& brick : bricks) {
        if (counted + 1 > size) {
            size = sizeAt(++sizeIndex);
            counted = 0;
            if (!batches.back().empty()) batches.emplace_back();
        }
        ++counted;
        if (!installed(brick)) batches.back().push_back(brick);
    }
    return batches;
}

}  // namespace Kestrum::ApplicationState::GameState::Controller
