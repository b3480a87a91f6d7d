#pragma once
// The lobby's templates by the names "AssetsConfig/LobbyAssetsConfig" gives them. A layout's
// selection, shelf, preview or shop arrives by listing its builder here and naming it in the asset.
#include <map>
#include <string>

#include "lobby/factory/LobbyTemplate.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

const std::map<std::string, Factory::LobbyTemplate>& LobbyTemplates();

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
