/*
 * Turns UTF-8 text into styled characters, lines and glyph quads. Parse decodes the text and
 * resolves colour tags; Layouter then measures the characters and breaks them into lines. Generate
 * may search for a font size, drops lines that do not fit, aligns the rest and makes the quads,
 * while PreferredSize stops after measuring. Measuring happens in whole-size font pixels, and
 * results are divided by the scale factor to give UI units.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/Font.h"

namespace Kestrum::Engine {
namespace {

// The lead byte gives the length, and each following byte adds six bits. E2 82 AC has length 3 and
// builds 0x2, 0x82, then 0x20AC.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((next >> 6) != 0x2) ok = false;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            // Only the one bad byte is skipped, so a good character right after it survives: C3 41
            // gives U+FFFD and then 'A'.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Three or six digits leave alpha at 1; four or eight set it. Names must match exactly, in lower
// case. An empty result makes Parse show the tag as text.
std::optional<glm::vec4> ParseColor(const std::u32string& value) {
    if (!value.empty() && value[0] == '#') {
        std::size_t n = value.size() - 1;
        if (n != 6 && n != 8 && n != 3 && n != 4) return std::nullopt;
        int digits[8];
        for (std::size_t i = 0; i < n; ++i)
            if ((digits[i] = HexDigit(value[i + 1])) < 0) return std::nullopt;
        glm::vec4 c(1.0f);
        if (n >= 6) {
            for (std::size_t k = 0; k < n / 2; ++k)
                c[static_cast<int>(k)] = static_cast<float>(digits[2 * k] * 16 + digits[2 * k + 1]) / 255.0f;
        } else {
            // A single digit stands for itself doubled: 8 becomes 8 × 17 = 136, the same as 88 in
            // the long form.
            for (std::size_t k = 0; k < n; ++k) c[static_cast<int>(k)] = static_cast<float>(digits[k] * 17) / 255.0f;
        }
        return c;
    }
    static const std::pair<std::u32string_view, glm::vec4> names[] = {
        {U"white", {1, 1, 1, 1}},         {U"black", {0, 0, 0, 1}},       {U"red", {1, 0, 0, 1}},
        {U"green", {0, 0.5f, 0, 1}},      {U"lime", {0, 1, 0, 1}},        {U"blue", {0, 0, 1, 1}},
        {U"yellow", {1, 1, 0, 1}},        {U"orange", {1, 0.647f, 0, 1}}, {U"grey", {0.5f, 0.5f, 0.5f, 1}},
        {U"gray", {0.5f, 0.5f, 0.5f, 1}}, {U"cyan", {0, 1, 1, 1}},        {U"magenta", {1, 0, 1, 1}},
    };
    for (auto& [name, color] : names)
        if (value == name) return color;
    return std::nullopt;
}

// Characters from begin up to but not including end. The width is in pixels here, while TextLine
// holds UI units.
struct LineBreak {
    int begin, end;
    float widthPx;
};

// Measures and breaks characters at one pixel size. It keeps references to the font and the
// characters, so both must outlive it.
class Layouter {
public:
    Layouter(Font& font, int px, const std::vector<StyledChar>& chars) : _font(font), _px(px), _chars(chars) {}

    float Advance(int i, int lineBegin) {
        char32_t c = _chars[static_cast<std::size_t>(i)].character;
        float a = _font.Glyph(c, _px, false).advance;
        // The first character of a line gets no kerning, since its neighbour is on the line
        // before.
        if (i > lineBegin) a += _font.Kerning(_chars[static_cast<std::size_t>(i - 1)].character, c, _px);
        return a;
    }

    // Trailing spaces do not count, so they neither shift centred or right-aligned lines nor widen
    // the block. Leading spaces do count.
    float Width(int begin, int end) {
        while (end > begin && _chars[static_cast<std::size_t>(end - 1)].character == ' ') --end;
        float w = 0.0f;
        for (int i = begin; i < end; ++i) w += Advance(i, begin);
        return w;
    }

    // Greedy breaking in one pass. With characters 10 pixels wide, no kerning and a maximum of 35,
    // "aa bb" reaches 30 after the space; the first b would make 40, so the line ends at index 3
    // with a width of 20, and "bb" starts the next.
    std::vector<LineBreak> Lines(bool wrap, float maxWidth) {
        std::vector<LineBreak> lines;
        const int n = static_cast<int>(_chars.size());
        int begin = 0, lastBreak = -1;
        float pen = 0.0f;
        auto push = [&](int b, int e) { lines.push_back({b, e, Width(b, e)}); };
        for (int i = 0; i < n; ++i) {
            char32_t c = _chars[static_cast<std::size_t>(i)].character;
            if (c == '\n') {
                push(begin, i);
                begin = i + 1;
                pen = 0.0f;
                lastBreak = -1;
                continue;
            }
            float advance = Advance(i, begin);
            // Spaces never start a new line; they hang over the edge instead. Requiring i > begin
            // leaves at least one character on each wrapped line, so a rectangle narrower than a
            // glyph still makes progress.
            if (wrap && c != ' ' && i > begin && pen + advance > maxWidth + 0.01f) {
                int at = lastBreak > begin ? lastBreak : i;  // at the last space, or inside a long word
                push(begin, at);
                begin = at;
                lastBreak = -1;
                pen = 0.0f;
                // Characters between the break and i move to the new line, so the pen is built up
                // again from them. The advance is then taken afresh, because i may now be first in
                // its line and lose its kerning.
                for (int k = begin; k < i; ++k) pen += Advance(k, begin);
                advance = Advance(i, begin);
            }
            pen += advance;
            // Stores the index after the space, so the space stays at the end of the old line.
            if (c == ' ') lastBreak = i + 1;
        }
        // Runs even when nothing is left: empty text has one empty line, and "a" followed by a
        // line break has two.
        push(begin, n);
        return lines;
    }

private:
    Font& _font;
    int _px;
    const std::vector<StyledChar>& _chars;
};

int PixelSize(int fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
}

// The first line takes ascent minus descent, and each further one adds a spaced line height. With
// ascent 12, descent -3, line height 16 and spacing 1, three lines take 15 + 32 = 47 pixels.
float BlockHeight(Font& font, int px, std::size_t lines, float spacing) {
    if (lines == 0) return 0.0f;
    return font.Ascent(px) - font.Descent(px) + static_cast<float>(lines - 1) * font.LineHeight(px) * spacing;
}

}  // namespace

// An index out of range gives an empty string. Characters come from after tag parsing, so accepted
// tags are not in the result.
std::string TextLayout::LineText(int line) const {
    std::string out;
    if (line < 0 || line >= static_cast<int>(lines.size())) return out;
    const TextLine& l = lines[static_cast<std::size_t>(line)];
    int end = l.end;
    while (end > l.begin && characters[static_cast<std::size_t>(end - 1)].character == ' ') --end;
    for (int i = l.begin; i < end; ++i) AppendUtf8(out, characters[static_cast<std::size_t>(i)].character);
    return out;
}

std::vector<StyledChar> TextGenerator::Parse(std::string_view utf8, const glm::vec4& color, bool richText) {
    std::vector<char32_t> text = DecodeUtf8(utf8);
    std::vector<StyledChar> out;
    out.reserve(text.size());
    // Open colour tags, innermost last. Closing one brings back the colour around it.
    std::vector<glm::vec4> colors;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        char32_t c = text[i];
        if (richText && c == '<') {
            // The search gives up at another '<' or after 64 characters, so a lone '<' in "a < b"
            // stays text and a long text is not scanned to its end for each one.
            std::size_t close = i + 1;
            while (close < n && text[close] != '>' && text[close] != '<' && close - i < 64) ++close;
            if (close < n && text[close] == '>') {
                std::u32string tag(text.begin() + static_cast<std::ptrdiff_t>(i + 1),
                                   text.begin() + static_cast<std::ptrdiff_t>(close));
                bool known = true;
                if (tag.rfind(U"color=", 0) == 0) {
                    std::u32string value = tag.substr(6);
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front())
                        value = value.substr(1, value.size() - 2);
                    if (auto parsed = ParseColor(value)) {
                        glm::vec4 v = *parsed;
                        // A tag's alpha is scaled by the base colour's: 0.5 in the tag and 0.5 in
                        // the base give 0.25.
                        v.a *= color.a;
                        colors.push_back(v);
                    } else {
                        known = false;
                    }
                } else if (tag == U"/color") {
                    // With no colour open, the closing tag is still swallowed and changes nothing.
                    if (!colors.empty()) colors.pop_back();
                } else if (tag == U"b" || tag == U"/b" || tag == U"i" || tag == U"/i" || tag == U"/size" ||
                           tag.rfind(U"size=", 0) == 0) {
                    // accepted, not drawn differently
                } else {
                    known = false;
                }
                if (known) {
                    // Moves to the '>', and the loop's own step goes past it.
                    i = close;
                    continue;
                }
            }
        }
        // Dropping carriage returns makes CR LF count as one line break. A tab turned into a space
        // also becomes a place to wrap.
        if (c == '\r') continue;
        if (c == '\t') c = ' ';
        StyledChar sc;
        sc.character = c;
        sc.tagged = !colors.empty();
        sc.color = colors.empty() ? color : colors.back();
        out.push_back(sc);
    }
    return out;
}

TextLayout TextGenerator::Generate(std::string_view text, const TextGenerationSettings& s) {
    TextLayout layout;
    layout.characters = Parse(text, s.color, s.richText);
    // Without a font or a positive scale, only the characters are filled in; lines and quads stay
    // empty.
    if (!s.font || s.scaleFactor <= 0.0f) return layout;
    Font& font = *s.font;
    const float scale = s.scaleFactor;
    const float rectW = s.rect.width * scale, rectH = s.rect.height * scale;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;

    int size = s.fontSize;
    if (s.bestFit) {
        // The largest size in [min, max] whose wrapped lines fit the rectangle.
        int lo = std::max(1, std::min(s.minSize, s.maxSize)), hi = std::max(s.minSize, s.maxSize);
        // Stays at the smallest size when none fits.
        size = lo;
        // Bisection takes it that once a size fits, smaller ones do too. From 10 to 40 it tries 25
        // first, then 33 if that fits or 17 if it does not.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            int px = PixelSize(mid, scale);
            Layouter measure(font, px, layout.characters);
            auto lines = measure.Lines(wrap, rectW);
            float widest = 0.0f;
            for (auto& l : lines) widest = std::max(widest, l.widthPx);
            // Half a pixel of slack absorbs rounding. The width check matters without wrapping, or
            // when a single glyph is wider than the rectangle.
            bool fits = BlockHeight(font, px, lines.size(), s.lineSpacing) <= rectH + 0.5f && widest <= rectW + 0.5f;
            if (fits) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    layout.fontSizeUsed = size;
    const int px = PixelSize(size, scale);
    Layouter layouter(font, px, layout.characters);
    std::vector<LineBreak> lines = layouter.Lines(wrap, rectW);

    // Drops whole lines from the bottom, down to none if even the first is too tall. The
    // characters are all kept, so line indices stay valid.
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        std::size_t keep = lines.size();
        while (keep > 0 && BlockHeight(font, px, keep, s.lineSpacing) > rectH + 0.5f) --keep;
        lines.resize(keep);
    }
    const float ascent = font.Ascent(px);
    const float lineHeight = font.LineHeight(px) * s.lineSpacing;
    const float blockH = BlockHeight(font, px, lines.size(), s.lineSpacing);
    float widest = 0.0f;
    for (auto& l : lines) widest = std::max(widest, l.widthPx);
    layout.size = glm::vec2(widest, blockH) / scale;

    const float hAlign = HorizontalFraction(s.alignment), vAlign = VerticalFraction(s.alignment);
    // Measured upwards from the rectangle's bottom edge. For a height of 100 and a block of 40,
    // the top lies at 100, 70 or 40 for upper, middle and lower alignment.
    const float blockTop = rectH - (rectH - blockH) * vAlign;
    for (std::size_t li = 0; li < lines.size(); ++li)
        layout.lines.push_back({lines[li].begin, lines[li].end, lines[li].widthPx / scale});
    auto makeQuads = [&] {
        layout.quads.clear();
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const LineBreak& line = lines[li];
            // The baseline and each glyph's pen position are rounded to whole pixels, while the
            // pen itself keeps its fractions so that rounding errors do not add up along the line.
            const float baseline = std::round(blockTop - ascent - static_cast<float>(li) * lineHeight);
            float pen = std::round((rectW - line.widthPx) * hAlign);
            for (int i = line.begin; i < line.end; ++i) {
                const StyledChar& sc = layout.characters[static_cast<std::size_t>(i)];
                // Has to follow the same kerning rule as Layouter::Advance, or the drawn line
                // would not match the width used to align it.
                if (i > line.begin)
                    pen += font.Kerning(layout.characters[static_cast<std::size_t>(i - 1)].character, sc.character, px);
                FontGlyph g = font.Glyph(sc.character, px, true);  // a copy: a full atlas may start over
                if (g.visible) {
                    Rect p(std::round(pen) + g.plane.x, baseline + g.plane.y, g.plane.width, g.plane.height);
                    TextQuad q;
                    q.character = sc.character;
                    q.position =
                        Rect(s.rect.x + p.x / scale, s.rect.y + p.y / scale, p.width / scale, p.height / scale);
                    q.uv = g.uv;
                    q.color = sc.color;
                    q.tagged = sc.tagged;
                    q.line = static_cast<int>(li);
                    layout.quads.push_back(q);
                }
                pen += g.advance;
            }
        }
    };
    if (s.generateQuads) {
        const std::uint64_t generation = font.atlasGeneration();
        makeQuads();
        // Quads made before the restart hold uvs of the old atlas, so the pass is repeated from an
        // empty list.
        if (font.atlasGeneration() != generation) makeQuads();  // the atlas started over under us
    }
    // Text::layout compares this with the font's value to notice a later restart.
    layout.atlasGeneration = font.atlasGeneration();
    return layout;
}

// Breaks the lines twice: unwrapped for the width, then at the rectangle's width for the height.
// Text with no characters left after parsing is 0 by 0, though Lines would give it one line. The
// bestFit setting is not looked at; fontSize is used as it is.
glm::vec2 TextGenerator::PreferredSize(std::string_view text, const TextGenerationSettings& s) {
    if (!s.font || s.scaleFactor <= 0.0f) return glm::vec2(0.0f);
    auto chars = Parse(text, s.color, s.richText);
    if (chars.empty()) return glm::vec2(0.0f);
    const int px = PixelSize(s.fontSize, s.scaleFactor);
    Layouter layouter(*s.font, px, chars);
    float widest = 0.0f;
    for (auto& l : layouter.Lines(false, 0.0f)) widest = std::max(widest, l.widthPx);
    auto wrapped = layouter.Lines(s.horizontalOverflow == HorizontalWrapMode::Wrap, s.rect.width * s.scaleFactor);
    return glm::vec2(widest, BlockHeight(*s.font, px, wrapped.size(), s.lineSpacing)) / s.scaleFactor;
}

}  // namespace Kestrum::Engine
