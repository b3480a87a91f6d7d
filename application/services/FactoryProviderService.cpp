#include "application/services/FactoryProviderService.h"

namespace Kestrum::Infrastructure::Services {

FactoryProviderService::FactoryProviderService() {
    // The lobby factory is registered here once the lobby exists.
}

void* FactoryProviderService::Find(std::type_index type) {
    auto it = _factories.find(type);
    return it == _factories.end() ? nullptr : it->second.raw;
}

}  // namespace Kestrum::Infrastructure::Services
