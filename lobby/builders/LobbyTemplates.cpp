/*
 * Pairs template names with the functions that build them, in one table that is filled on the
 * first call and shared by reference afterwards. Lookups compare whole strings, case included, so
 * a key must match the asset's spelling exactly.
 */
#include "lobby/builders/LobbyTemplates.h"

#include "lobby/builders/CarouselScreenBuilder.h"
#include "lobby/builders/LobbyHeaderBuilder.h"
#include "lobby/builders/LobbyScreenBuilder.h"
#include "lobby/builders/ModelLobbyPreviewBuilder.h"
#include "lobby/builders/NavigationBarBuilder.h"
#include "lobby/builders/ShelvesSelectionBuilder.h"

namespace Kestrum::ApplicationState::LobbyState::Builders {

const std::map<std::string, Factory::LobbyTemplate>& LobbyTemplates() {
    // Being local to the function, the map is ready even when another static initialiser asks for
    // it first.
    static const std::map<std::string, Factory::LobbyTemplate> templates = {
        {"ShopScreen", BuildShopScreen},
        {"LobbyScreenVariantA", BuildLobbyScreenVariantA},
        {"LobbyScreenVariantB", BuildLobbyScreenVariantB},
        {"LobbyHeaderVariantA", BuildHeaderVariantA},
        {"LobbyHeaderVariantB", BuildHeaderVariantB},
        {"NavigationBarVariantA", BuildNavigationBarVariantA},
        {"NavigationBarVariantB", BuildNavigationBarVariantB},
        {"ModelLobbyPreview", BuildModelLobbyPreview},
        {"ShelfBehaviour", BuildShelf},
    };
    return templates;
}

}  // namespace Kestrum::ApplicationState::LobbyState::Builders
