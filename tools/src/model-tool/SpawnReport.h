#pragma once
// What a player finds in the box while building a model: the batches its spawn sequence cuts
// from the build order, the most loose bricks lying in the box at the start of any step, and the
// steps whose bricks arrive under a pile of later ones (the spawner drops a batch in build order,
// so everything after a step's bricks falls on top of them). A spawn sequence can also be proposed
// from the build order so that no step is buried.
#include <string>
#include <vector>

#include "ModelGeometry.h"

namespace Kestrum::Tools::ModelTool {

/// More later bricks than this on top of a step's bricks bury them.
inline constexpr int BuriedAbove = 30;
/// A proposed batch holds no more than this, unless one step alone is larger: a fuller box hides
/// the needed bricks among the others however they fall.
inline constexpr int ProposedBatchLimit = 36;

struct BuriedStep {
    /// 1-based place of the step (a group of bricks built together) in the build order.
    int step = 0;
    const StageNode* group = nullptr;
    /// "Castle/Walls/Level9".
    std::string name;
    int bricks = 0;
    /// 1-based batch in which its bricks arrive, and how many later bricks of it fall on top.
    int batch = 0;
    int above = 0;
};

struct SpawnReport {
    int steps = 0;
    std::vector<int> batchSizes;
    /// The most loose bricks in the box at the start of a step.
    int largestLoose = 0;
    std::vector<BuriedStep> buried;
};

/// The report for a fresh build of `geometry` with `spawnSequence` (sizes after the list: 50).
SpawnReport ReportSpawning(const ModelGeometry& geometry, const std::vector<int>& spawnSequence);

/// A spawn sequence that cuts batches only between steps, grows them as far as no step gets more
/// than BuriedAbove later bricks on top and the batch stays within ProposedBatchLimit, and starts
/// gently with batches of at most `opening[k]`.
std::vector<int> ProposeSpawnSequence(const ModelGeometry& geometry, const std::vector<int>& opening = {10, 20});

/// "Castle/Walls/Level9": the group's stages below the model.
std::string StepName(const StageNode& group);

}  // namespace Kestrum::Tools::ModelTool
