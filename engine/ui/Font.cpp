/*
 * Loads fonts through stb_truetype and draws their glyphs, on demand, into one alpha atlas per
 * font. Load shares live fonts by resource path and hands the file's bytes to FromMemory, which
 * sets up the metrics and the atlas. Glyph measures or rasterizes a character at a pixel size and
 * caches the result, with Pack finding its place. When no room is left, ClearAtlas drops every
 * cached glyph, so texture coordinates taken earlier no longer hold.
 */
#include "engine/ui/Font.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Engine {

struct Font::Impl {
    // stbtt_fontinfo points into these bytes rather than copying them, so they must stay unchanged
    // and in place as long as `info` is used.
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::unordered_map<std::uint64_t, FontGlyph> glyphs;
    // Mutable because const queries fill it. Characters the font lacks are remembered too, as
    // index 0.
    mutable std::unordered_map<char32_t, int> indices;

    float Scale(int px) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px)); }
    int Index(char32_t c) const {
        auto it = indices.find(c);
        if (it != indices.end()) return it->second;
        int i = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
        indices.emplace(c, i);
        return i;
    }
};

namespace {
// Weak pointers let a font be freed when its last user lets go; the entry left behind then fails
// to lock and Load reads the file again.
std::map<std::string, std::weak_ptr<Font>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Font>> fonts;
    return fonts;
}
// Metrics, kerning and glyphs all clamp the same way, so they agree on size: 0 is treated as 1 and
// 600 as 512.
int ClampSize(int px) { return std::clamp(px, 1, 512); }
}  // namespace

Font::Font() : _impl(std::make_unique<Impl>()) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Font::~Font() = default;

std::shared_ptr<Font> Font::FromMemory(std::string name, std::vector<std::uint8_t> data) {
    auto font = std::make_shared<Font>();
    font->_name = std::move(name);
    Impl& impl = *font->_impl;
    impl.data = std::move(data);
    // Data too short for a font header is turned away before stb reads it.
    int offset = impl.data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl.data.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&impl.info, impl.data.data(), offset)) {
        Log::Error("[Font] {0} is not a TrueType font", font->_name);
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl.info, &impl.ascent, &impl.descent, &impl.lineGap);
    font->_atlas = UiTexture::Create(AtlasSize, AtlasSize, TextureFormat::Alpha8, {});
    return font;
}

std::shared_ptr<Font> Font::Load(std::string_view resourcePath) {
    const std::string key(resourcePath);
    if (auto existing = Loaded()[key].lock()) return existing;
    auto file = Resources::Find(resourcePath, {".ttf", ".otf"});
    if (!file) {
        Log::Error("[Font] No font at {0}", key);
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto font = FromMemory(file->stem().string(), std::move(bytes));
    if (!font) return nullptr;
    font->_resourcePath = key;
    Loaded()[key] = font;
    return font;
}

std::shared_ptr<Font> Font::bold() {
    if (!_boldTried) {
        _boldTried = true;
        // Looking for the file first keeps a font without a bold version from logging an error.
        // Fonts made from memory have no path and so no bold; the outcome is remembered either
        // way.
        if (!_resourcePath.empty() && Resources::Find(_resourcePath + "-Bold", {".ttf", ".otf"}))
            _bold = Load(_resourcePath + "-Bold");
    }
    if (_bold) return _bold;
    return std::shared_ptr<Font>();
}

float Font::Ascent(int px) const { return static_cast<float>(_impl->ascent) * _impl->Scale(ClampSize(px)); }
float Font::Descent(int px) const { return static_cast<float>(_impl->descent) * _impl->Scale(ClampSize(px)); }
float Font::LineGap(int px) const { return static_cast<float>(_impl->lineGap) * _impl->Scale(ClampSize(px)); }

float Font::Kerning(char32_t left, char32_t right, int px) const {
    int a = _impl->Index(left), b = _impl->Index(right);
    if (a == 0 || b == 0) return 0.0f;
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&_impl->info, a, b)) * _impl->Scale(ClampSize(px));
}

bool Font::HasCharacter(char32_t c) const { return _impl->Index(c) != 0; }

// Fills the atlas in rows from left to right, leaving one pixel between glyphs and at the borders.
// From pen x 1, a glyph 10 wide moves the pen to 12; a row takes the height of its tallest glyph.
bool Font::Pack(int w, int h, int& x, int& y) {
    if (w + 2 > AtlasSize || h + 2 > AtlasSize) return false;
    if (_penX + w + 1 > AtlasSize) {
        _penX = 1;
        _penY += _rowHeight + 1;
        _rowHeight = 0;
    }
    if (_penY + h + 1 > AtlasSize) return false;
    x = _penX;
    y = _penY;
    _penX += w + 1;
    _rowHeight = std::max(_rowHeight, h);
    return true;
}

void Font::ClearAtlas() {
    std::fill(_atlas->pixels().begin(), _atlas->pixels().end(), std::uint8_t{0});
    _atlas->MarkDirty();
    for (auto& [key, glyph] : _impl->glyphs) glyph.visible = false;
    _impl->glyphs.clear();
    _penX = _penY = 1;
    _rowHeight = 0;
    // Coordinates obtained under an earlier generation number are stale from here on.
    ++_generation;
    Log::Info("[Font] The glyph atlas of {0} is full; starting it over", _name);
}

// The returned reference points into the cache: later insertions leave it valid, but a call that
// clears the atlas does not.
const FontGlyph& Font::Glyph(char32_t c, int px, bool rasterize) {
    px = ClampSize(px);
    // Size in the upper 32 bits, character in the lower: 'A' at 16 pixels is (16 << 32) | 65.
    const std::uint64_t key = (static_cast<std::uint64_t>(px) << 32) | c;
    auto it = _impl->glyphs.find(key);
    // A negative uv width marks a glyph that was measured but not drawn; asking for its pixels now
    // goes through the whole path and replaces the entry.
    bool needsPixels = rasterize && it != _impl->glyphs.end() && !it->second.visible && it->second.uv.width < 0.0f;
    if (it != _impl->glyphs.end() && !needsPixels) return it->second;

    const float scale = _impl->Scale(px);
    const int index = _impl->Index(c);
    FontGlyph glyph;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&_impl->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&_impl->info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    // stb's y grows downwards and the plane's upwards: a box from y0 = -12 to y1 = 3 becomes a
    // bottom of -3 and a height of 15.
    glyph.plane = Rect(static_cast<float>(x0), static_cast<float>(-y1), static_cast<float>(w), static_cast<float>(h));
    if (w > 0 && h > 0 && !rasterize) glyph.uv = Rect(0, 0, -1, -1);  // measured, not drawn yet
    if (w > 0 && h > 0 && rasterize) {
        int ax = 0, ay = 0;
        if (!Pack(w, h, ax, ay)) {
            // This empties the glyph map, so `it` must not be used after it.
            ClearAtlas();
            if (!Pack(w, h, ax, ay)) return _impl->glyphs[key] = glyph;  // too big for any atlas: never drawn
        }
        std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        stbtt_MakeGlyphBitmap(&_impl->info, bitmap.data(), w, h, w, scale, scale, index);
        // stb draws top row first; the atlas keeps the bottom row first.
        auto& pixels = _atlas->pixels();
        // For a glyph 10 rows high, atlas row 0 takes bitmap row 9 and row 9 takes bitmap row 0.
        for (int row = 0; row < h; ++row) {
            std::copy_n(bitmap.data() + static_cast<std::size_t>(h - 1 - row) * static_cast<std::size_t>(w), w,
                        pixels.data() + static_cast<std::size_t>(ay + row) * AtlasSize + static_cast<std::size_t>(ax));
        }
        _atlas->MarkDirty(ay, ay + h);
        const float inv = 1.0f / static_cast<float>(AtlasSize);
        glyph.uv = Rect(static_cast<float>(ax) * inv, static_cast<float>(ay) * inv, static_cast<float>(w) * inv,
                        static_cast<float>(h) * inv);
        glyph.visible = true;
    }
    return _impl->glyphs[key] = glyph;
}

}  // namespace Kestrum::Engine
