#pragma once
// A model file: it is read into a description or refused with at least one problem naming a
// line; never a crash, whatever the nesting or the numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/model/ModelTemplateLoader.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzModelFile(const std::uint8_t* data, std::size_t size) {
    using ApplicationState::GameState::Model::ModelFileProblem;
    using ApplicationState::GameState::Model::ModelTemplateLoader;
    std::vector<ModelFileProblem> problems, warnings;
    auto model =
        ModelTemplateLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size), problems, &warnings);
    if (!model) {
        if (problems.empty()) __builtin_trap();
        for (const auto& problem : problems)
            if (problem.line < 1) __builtin_trap();
        return 0;
    }
    if (!problems.empty() || model->BuildingBrickCount() < 0) __builtin_trap();
    for (const auto& camera : model->cameras)
        if (!std::isfinite(camera.distance) || !std::isfinite(camera.position.x)) __builtin_trap();
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
