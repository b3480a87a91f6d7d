#pragma once
#include "application/windows/TechWindowType.h"

namespace Kestrum::Infrastructure::Windows {

class BaseTechWindow;

/// Shows and hides the technical windows, which live for the whole run above every scene.
class ITechWindowService {
public:
    virtual ~ITechWindowService() = default;
    /// Shows the window (fading in over 0.35 s of real time unless `instant`); null when the type has none.
    virtual BaseTechWindow* Show(TechWindowType type, bool instant = false) = 0;
    /// Hides the window (fading out unless `instant`); nothing when the type has none.
    virtual void Hide(TechWindowType type, bool instant = false) = 0;
};

}  // namespace Kestrum::Infrastructure::Windows
