/*
 * Keeps one process-wide map from names to shared templates, which Register writes and the lookups
 * read; an entry stays until its name is registered again.
 */
#include "application/assets/TemplateCatalogue.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace Kestrum::Infrastructure::Assets {

std::map<std::string, std::shared_ptr<const Engine::Template>>& TemplateCatalogue::Templates() {
    // Created on the first call, so registering works even while other static objects are still
    // being constructed.
    static std::map<std::string, std::shared_ptr<const Engine::Template>> templates;
    return templates;
}

void TemplateCatalogue::Register(const std::string& name, std::shared_ptr<const Engine::Template> source) {
    Templates()[name] = std::move(source);
}

std::shared_ptr<const Engine::Template> TemplateCatalogue::Find(const std::string& name) {
    auto it = Templates().find(name);
    // A name registered with a null template counts as missing here, though Contains answers true
    // for it.
    if (it == Templates().end() || !it->second) {
        Engine::Log::Error("[TemplateCatalogue] No template named {0}", name);
        return nullptr;
    }
    return it->second;
}

bool TemplateCatalogue::Contains(const std::string& name) { return Templates().contains(name); }

}  // namespace Kestrum::Infrastructure::Assets
