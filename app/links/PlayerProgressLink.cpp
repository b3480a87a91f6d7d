/*
 * Asks the tutorial service afresh on each call whether the model tutorial is complete; a missing
 * service is logged as an error and counts as not complete.
 */
#include "app/links/PlayerProgressLink.h"

#include "engine/core/Log.h"
#include "game/tutorial/TutorialService.h"

namespace Kestrum::App::Links {

bool PlayerProgressLink::IsModelTutorialComplete() {
    auto* tutorial = Features::Tutorial::TutorialService::Instance();
    if (!tutorial) {
        Engine::Log::Error("[PlayerProgressLink] The tutorial service is missing");
        return false;
    }
    return tutorial->IsModelTutorialComplete();
}

}  // namespace Kestrum::App::Links
