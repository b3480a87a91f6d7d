#pragma once
// The player's progress for the platform services: the tutorial service's first-model flag and
// the models service's completed count.
#include "meta/models/IModelsService.h"
#include "services/links/IPlayerProgressLink.h"

namespace Kestrum::App::Links {

class PlayerProgressLink final : public Infrastructure::Links::IPlayerProgressLink {
public:
    explicit PlayerProgressLink(Meta::Models::IModelsService& modelsService) : _modelsService(modelsService) {}
    bool IsModelTutorialComplete() override;
    std::int32_t GetCompletedModelsCount() override { return _modelsService.GetCompletedModelsCount(); }

private:
    Meta::Models::IModelsService& _modelsService;
};

}  // namespace Kestrum::App::Links
