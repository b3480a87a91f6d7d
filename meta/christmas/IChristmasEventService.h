#pragma once
// The seasonal event: completed models unlock it, then a chain of gift models is handed out one at a time.
#include <memory>

#include "engine/core/Event.h"
#include "meta/christmas/ChristmasEventConfig.h"
#include "meta/christmas/ChristmasEventStorage.h"
#include "persistence/storage/StoredObjectProvider.h"

namespace Kestrum::Features::ChristmasEvent {

class ChristmasGiftHandler;

class IChristmasEventService {
public:
    virtual ~IChristmasEventService() = default;
    /// Raised after a gift was claimed (the next gift's wait has started by then).
    Engine::Event<> OnClaimed;
    virtual const ChristmasEventConfig& Config() const = 0;
    virtual Infrastructure::Storage::StoredObjectProvider<ChristmasEventStorage>& Storage() = 0;
    virtual bool IsAllRewardClaimed() const = 0;
    /// The gift in play, or null.
    virtual ChristmasGiftHandler* GiftHandler() const = 0;
    /// A model was completed.
    virtual void AddCompletedSet() = 0;
};

}  // namespace Kestrum::Features::ChristmasEvent
