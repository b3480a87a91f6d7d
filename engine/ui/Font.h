#pragma once
// A TrueType font (stb_truetype) with a glyph atlas: glyphs are drawn into one alpha texture the
// first time a size of them is needed. When the atlas is full it starts over and its generation
// goes up, so texts know to lay themselves out again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/ui/UiTexture.h"

namespace Kestrum::Engine {

/// One glyph at one pixel size. Pixel units; y up from the baseline; x from the pen.
struct FontGlyph {
    float advance = 0.0f;
    Rect plane;
    Rect uv;
    /// Has pixels in the atlas (space has none).
    bool visible = false;
};

class Font {
public:
    /// "Fonts/DejaVuSans" finds Fonts/DejaVuSans.ttf (or .otf); fonts in use are shared. Null with
    /// an error line when missing or not a font.
    static std::shared_ptr<Font> Load(std::string_view resourcePath);
    static std::shared_ptr<Font> FromMemory(std::string name, std::vector<std::uint8_t> data);

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return _name; }
    /// The bold face beside this one (resource path + "-Bold"), or this font when there is none.
    std::shared_ptr<Font> bold();

    float Ascent(int pixelSize) const;
    /// Negative: below the baseline.
    float Descent(int pixelSize) const;
    float LineGap(int pixelSize) const;
    float LineHeight(int pixelSize) const { return Ascent(pixelSize) - Descent(pixelSize) + LineGap(pixelSize); }
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    bool HasCharacter(char32_t c) const;
    /// The glyph at a size; with `rasterize` its pixels go into the atlas.
    const FontGlyph& Glyph(char32_t c, int pixelSize, bool rasterize = true);

    const std::shared_ptr<UiTexture>& atlas() const { return _atlas; }
    std::uint64_t atlasGeneration() const { return _generation; }

    static constexpr int AtlasSize = 1024;

private:
    struct Impl;
    bool Pack(int w, int h, int& x, int& y);
    void ClearAtlas();

    std::unique_ptr<Impl> _impl;
    std::string _name;
    std::string _resourcePath;
    std::shared_ptr<Font> _bold;
    bool _boldTried = false;
    std::shared_ptr<UiTexture> _atlas;
    std::uint64_t _generation = 1;
    int _penX = 1, _penY = 1, _rowHeight = 0;
};

}  // namespace Kestrum::Engine
