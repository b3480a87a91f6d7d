#pragma once
// Lays text out in a rectangle: UTF-8, rich-text colour tags, wrapping at spaces (and inside
// words longer than a line), line spacing, nine alignments, vertical truncation and best fit.
// Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> (and a few colour names) up to </color>, nested;
// <b>, <i> and <size=..> with their closing tags are accepted and ignored; anything else that
// looks like a tag is shown as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace Kestrum::Engine {

class Font;

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

/// A character after tag parsing, with its colour.
struct StyledChar {
    char32_t character = 0;
    glm::vec4 color{1.0f};
    /// Coloured by a tag (otherwise by the text's own colour).
    bool tagged = false;
};

struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    /// Screen pixels per UI unit: glyphs are drawn at fontSize × scaleFactor pixels.
    float scaleFactor = 1.0f;
    glm::vec4 color{1.0f};
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    /// The rectangle to fill, in UI units.
    Rect rect;
    /// Put glyphs into the font atlas and make quads (false: measure only).
    bool generateQuads = true;
};

struct TextQuad {
    char32_t character = 0;
    Rect position;  ///< UI units, in the rect's space
    Rect uv;
    glm::vec4 color{1.0f};
    bool tagged = false;
    int line = 0;
};

struct TextLine {
    int begin = 0;  ///< index in TextLayout::characters
    int end = 0;
    float width = 0.0f;  ///< UI units, trailing spaces left out
};

struct TextLayout {
    std::vector<StyledChar> characters;
    std::vector<TextLine> lines;  ///< the lines shown (after truncation)
    std::vector<TextQuad> quads;
    /// The text block's size in UI units.
    glm::vec2 size{0.0f};
    int fontSizeUsed = 0;
    std::uint64_t atlasGeneration = 0;

    /// A shown line as UTF-8, without trailing spaces.
    std::string LineText(int line) const;
};

class TextGenerator {
public:
    static std::vector<StyledChar> Parse(std::string_view utf8, const glm::vec4& color, bool richText);
    static TextLayout Generate(std::string_view text, const TextGenerationSettings& settings);
    /// Width without wrapping (only line breaks count) and height at the rect's width.
    static glm::vec2 PreferredSize(std::string_view text, const TextGenerationSettings& settings);
};

}  // namespace Kestrum::Engine
