#pragma once
// Checks that localized labels fit their boxes in every supported language: no line cut off,
// none wider than the box, the text no taller than it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "application/localization/LocalizationManager.h"
#include "application/localization/LocalizeText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrum::Tests {

/// Every language in turn, every label re-localized and measured; English again at the end.
inline void ExpectLocalizedTextsFitInEveryLanguage(
    const std::vector<Infrastructure::Localization::LocalizeText*>& texts) {
    using Infrastructure::Localization::LocalizationManager;
    ASSERT_GE(LocalizationManager::SupportedLanguages().size(), 7u);
    for (const auto& language : LocalizationManager::SupportedLanguages()) {
        LocalizationManager::SetLanguage(language.Language);
        for (auto* localized : texts) {
            localized->Relocalize();
            auto* label = localized->gameObject().GetComponent<Engine::Text>();
            if (!label || label->text().empty()) continue;
            const Engine::Rect box = label->rectTransform().rect();
            const Engine::TextLayout& layout = label->layout();
            std::size_t shown = layout.lines.empty() ? 0u : static_cast<std::size_t>(layout.lines.back().end);
            std::size_t length = layout.characters.size();
            while (length > 0 && layout.characters[length - 1].character == U' ') --length;
            const std::string where =
                language.Language + " \"" + label->text() + "\" (" + localized->gameObject().name() + ")";
            EXPECT_GE(shown, length) << where << ": lines cut off";
            for (const auto& line : layout.lines)
                EXPECT_LE(line.width, box.width + 1.0f) << where << ": runs out of its box";
            EXPECT_LE(layout.size.y, box.height + 1.0f) << where << ": taller than its box";
        }
    }
    LocalizationManager::SetLanguage("English");
}

}  // namespace Kestrum::Tests
