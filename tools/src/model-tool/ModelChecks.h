#pragma once
// The authoring check of a model file: what the loader finds in the file, what the model's own
// check finds in the built tree (groups without bricks, phases and parts without camera or pose,
// bricks without a connection direction), and what content needs besides: colours both libraries
// know, prints that exist, a camera for the finished model, numbers in build order, bricks that
// don't overlap, and a catalogue entry whose brick count matches.
#include <vector>

#include "ModelFile.h"
#include "ToolEngine.h"

namespace Kestrum::Tools::ModelTool {

struct Finding {
    ModelFileProblem problem;
    bool warning = false;
};

/// Every finding for `file`, errors and warnings, in the order of the checks. `engine` builds the
/// model's tree (no rendering needed). `withCatalogue`: compare with the model's catalogue entry
/// (a model just made from its description has not been entered yet).
std::vector<Finding> CheckModel(const ModelFile& file, ToolEngine& engine, bool withCatalogue = true);

}  // namespace Kestrum::Tools::ModelTool
