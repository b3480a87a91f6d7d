#pragma once
// Named brick colours. Two libraries ship: the standard one and the brighter cartoon one; the
// models configuration's colour style picks one the first time a colour is asked for, and that
// choice holds until the process ends.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/bricks/ColorFamily.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

struct ColorEntry {
    std::string Name;
    glm::vec4 Color{1.0f};
    int Id = -1;
    int Code = -1;
    /// The family whose symbol the colour shows on studs; nullopt when the library names none.
    std::optional<ColorFamily> Family;
};

class BricksColorsLibrary {
public:
    static constexpr const char* StandardLibraryPath = "BricksColorsLibrary";
    static constexpr const char* CartoonLibraryPath = "BricksColorsCartoonLibrary";
    /// Returned for names the library lacks: magenta.
    static constexpr glm::vec4 ErrorColor{1.0f, 0.0f, 1.0f, 1.0f};

    std::vector<ColorEntry> Colors;

    /// The colour of the first entry named exactly `colorName`, or ErrorColor with an error line.
    glm::vec4 GetColor(const std::string& colorName) const;
    /// The first entry named exactly `colorName`, or null.
    const ColorEntry* FindEntry(const std::string& colorName) const;
    /// The localization key of a colour's name: "DarkRed" gives "color_dark_red".
    static std::string NameKey(const std::string& colorName);

    /// The process-wide library, loaded on first use by the models configuration's colour style.
    static const BricksColorsLibrary& Instance();
    /// The resource path of the library for a colour style (1: cartoon).
    static const char* PathForStyle(int colorStyle) {
        return colorStyle == 1 ? CartoonLibraryPath : StandardLibraryPath;
    }
    /// Reads a library resource; an empty library (with an error line) when it is missing or malformed.
    static BricksColorsLibrary Load(const std::string& resourcePath);
    /// Which library Instance() loaded (empty before the first use).
    static const std::string& LoadedPath();
    /// Forgets the loaded library, so a test can start over; the game never calls it.
    static void ResetForTests();

private:
    static std::unique_ptr<BricksColorsLibrary>& Slot();
    static std::string& LoadedPathSlot();
};

}  // namespace Kestrum::ApplicationState::GameState::Bricks
