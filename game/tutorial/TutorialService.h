#pragma once
// The two first-time stages (building the first model, starting a model from the lobby), each
// remembered once done.
#include <memory>

#include "engine/core/Event.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Features::Tutorial {

class TutorialService {
public:
    static constexpr const char* ModelTutorialKey = "tutorial_completed";
    static constexpr const char* LobbyTutorialKey = "tutorial_completed_2";

    /// Reads both flags at once.
    explicit TutorialService(Infrastructure::Storage::IDataStorageService& storage);

    /// The one instance, made by the start sequence (null before).
    static TutorialService* Instance() { return _instance; }
    static void SetInstance(TutorialService* instance) { _instance = instance; }

    bool IsModelTutorialComplete() const { return _isModelTutorialComplete; }
    bool IsLobbyTutorialComplete() const { return _isLobbyTutorialComplete; }
    Engine::Event<> OnModelTutorialComplete;

    /// Stores the flag, sends "Tutorial_Completed" and raises the event; nothing when already complete.
    void MarkModelTutorialComplete();
    void MarkLobbyTutorialComplete();

private:
    static inline TutorialService* _instance = nullptr;
    Infrastructure::Storage::IDataStorageService& _storage;
    bool _isModelTutorialComplete;
    bool _isLobbyTutorialComplete;
};

}  // namespace Kestrum::Features::Tutorial
