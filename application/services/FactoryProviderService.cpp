/*
 * Looks a factory up by its exact type; the registry keeps ownership of what it returns.
 */
#include "application/services/FactoryProviderService.h"

namespace Kestrum::Infrastructure::Services {

void* FactoryProviderService::Find(std::type_index type) {
    auto it = _factories.find(type);
    return it == _factories.end() ? nullptr : it->second.raw;
}

}  // namespace Kestrum::Infrastructure::Services
