/*
 * Checks the stock once in Start and can only switch the object off; without the items manager the
 * object stays as it was.
 */
#include "application/itemviews/GemsEmptyHandler.h"

#include "application/services/ServicesProvider.h"
#include "engine/scene/GameObject.h"
#include "persistence/items/IItemsManager.h"

namespace Kestrum::Infrastructure::ItemViews {

void GemsEmptyHandler::Start() {
    auto* items = Services::ServicesProvider::RequireService<Items::IItemsManager>("GemsEmptyHandler");
    if (!items) return;
    // Either failed check is enough to deactivate.
    if (!items->HasItem(_gemsId) || !items->HasAmount(_gemsId, 1)) gameObject().SetActive(false);
}

}  // namespace Kestrum::Infrastructure::ItemViews
