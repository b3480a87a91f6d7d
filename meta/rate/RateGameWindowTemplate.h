#pragma once
// The rate prompt's window as a template for the window service.
#include <memory>

namespace Kestrum::Engine {
class Template;
}

namespace Kestrum::Meta::Rate {

std::shared_ptr<const Engine::Template> RateGameWindowTemplate();

}  // namespace Kestrum::Meta::Rate
