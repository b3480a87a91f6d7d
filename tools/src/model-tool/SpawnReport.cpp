#include "SpawnReport.h"

#include <algorithm>

#include "game/controller/SpawnBatches.h"

namespace Kestrum::Tools::ModelTool {

namespace {

/// The building bricks in build order and, for each, the index of its step.
struct Steps {
    std::vector<const BrickNode*> bricks;
    std::vector<int> stepOf;
    std::vector<const StageNode*> groups;
};

Steps CollectSteps(const ModelGeometry& geometry) {
    Steps s;
    for (const auto& brick : geometry.Bricks()) {
        if (brick->buildIndex < 0) continue;
        if (s.groups.empty() || s.groups.back() != brick->group) s.groups.push_back(brick->group);
        s.bricks.push_back(brick.get());
        s.stepOf.push_back(static_cast<int>(s.groups.size()) - 1);
    }
    return s;
}

}  // namespace

std::string StepName(const StageNode& group) {
    std::string name;
    for (const StageNode* stage = &group; stage; stage = stage->parent)
        name = stage->stage->name + (name.empty() ? "" : "/") + name;
    return name;
}

SpawnReport ReportSpawning(const ModelGeometry& geometry, const std::vector<int>& spawnSequence) {
    SpawnReport report;
    Steps steps = CollectSteps(geometry);
    report.steps = static_cast<int>(steps.groups.size());
    std::vector<int> indices(steps.bricks.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    const auto batches = ApplicationState::GameState::Controller::SplitIntoSpawnBatches(indices, spawnSequence,
                                                                                        [](int) { return false; });

    for (std::size_t b = 0; b < batches.size(); ++b) {
        const std::vector<int>& batch = batches[b];
        if (batch.empty()) continue;
        report.batchSizes.push_back(static_cast<int>(batch.size()));
        const int end = batch.back() + 1;
        // Walk the batch step by step: a step starts with the rest of the batch in the box.
        for (std::size_t i = 0; i < batch.size();) {
            const int step = steps.stepOf[static_cast<std::size_t>(batch[i])];
            std::size_t j = i;
            while (j < batch.size() && steps.stepOf[static_cast<std::size_t>(batch[j])] == step) ++j;
            // What lies in the box when the step starts, or when the batch arrives in its middle.
            report.largestLoose = std::max(report.largestLoose, end - batch[i]);
            const int above = end - (batch[j - 1] + 1);
            if (above > BuriedAbove) {
                const StageNode* group = steps.groups[static_cast<std::size_t>(step)];
                const int bricks = static_cast<int>(std::count(steps.stepOf.begin(), steps.stepOf.end(), step));
                report.buried.push_back({step + 1, group, StepName(*group), bricks, static_cast<int>(b) + 1, above});
            }
            i = j;
        }
    }
    return report;
}

std::vector<int> ProposeSpawnSequence(const ModelGeometry& geometry, const std::vector<int>& opening) {
    Steps steps = CollectSteps(geometry);
    std::vector<int> sizes(steps.groups.size(), 0);
    for (int step : steps.stepOf) ++sizes[static_cast<std::size_t>(step)];

    std::vector<int> sequence;
    int batch = 0, first = 0;
    for (int size : sizes) {
        const std::size_t k = sequence.size();
        const bool opens = k < opening.size();
        // A batch takes the next step while its first step stays within reach and, early on,
        // while it stays small.
        const int limit = opens ? opening[k] : ProposedBatchLimit;
        const bool fits = batch == 0 || ((batch + size) - first <= BuriedAbove && batch + size <= limit);
        if (!fits) {
            sequence.push_back(batch);
            batch = 0;
        }
        if (batch == 0) first = size;
        batch += size;
    }
    if (batch > 0) sequence.push_back(batch);
    return sequence;
}

}  // namespace Kestrum::Tools::ModelTool
