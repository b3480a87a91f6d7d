#pragma once
// Object templates by name, for configuration assets that name a template (the technical window
// canvas and cards of "AssetsConfig/AssetsReferences"). The composition root registers the
// templates before the start sequence runs.
#include <map>
#include <memory>
#include <string>

namespace Kestrum::Engine {
class Template;
}

namespace Kestrum::Infrastructure::Assets {

class TemplateCatalogue {
public:
    /// Lists `source` under `name`, replacing an earlier one of that name.
    static void Register(const std::string& name, std::shared_ptr<const Engine::Template> source);
    /// The template listed under `name`, or null with an error line.
    static std::shared_ptr<const Engine::Template> Find(const std::string& name);
    static bool Contains(const std::string& name);

private:
    static std::map<std::string, std::shared_ptr<const Engine::Template>>& Templates();
};

}  // namespace Kestrum::Infrastructure::Assets
