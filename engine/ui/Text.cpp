/*
 * Holds a label's text and style and turns them into coloured glyph quads when a mesh is asked
 * for. Setters store their value and call Invalidate, which drops the cached layout and marks rect
 * layouts dirty. PopulateMesh goes through layout(), which runs TextGenerator again only when its
 * inputs have changed. Preferred sizes are measured on each call and leave that cache alone.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace Kestrum::Engine {

Text::Text() { _color = glm::vec4(50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f); }

// The cached layout is left out, so a copy starts with _valid false and lays itself out on first
// use. A new setting has to be added to this list by hand.
Text::Text(const Text& o)
    : Graphic(o),
      _text(o._text),
      _font(o._font),
      _fontSize(o._fontSize),
      _fontStyle(o._fontStyle),
      _alignment(o._alignment),
      _horizontalOverflow(o._horizontalOverflow),
      _verticalOverflow(o._verticalOverflow),
      _lineSpacing(o._lineSpacing),
      _richText(o._richText),
      _bestFit(o._bestFit),
      _minSize(o._minSize),
      _maxSize(o._maxSize) {}

void Text::Invalidate() {
    _valid = false;
    RectTransform::MarkLayoutDirty();
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

// Null when no font was set and there is no current UiSystem; ActiveFont, Settings and mainTexture
// pass that null on.
std::shared_ptr<Font> Text::font() const {
    if (_font) return _font;
    UiSystem* ui = UiSystem::Current();
    return ui ? ui->defaultFont() : nullptr;
}

void Text::SetFont(std::shared_ptr<Font> font) {
    _font = std::move(font);
    Invalidate();
}

void Text::SetFontSize(int size) {
    // Clamping comes before the comparison, so asking for 500 when the size is already 300 changes
    // nothing.
    size = std::clamp(size, 1, 300);
    if (size == _fontSize) return;
    _fontSize = size;
    Invalidate();
}

void Text::SetFontStyle(FontStyle style) {
    _fontStyle = style;
    Invalidate();
}
void Text::SetAlignment(TextAnchor alignment) {
    _alignment = alignment;
    Invalidate();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    _horizontalOverflow = mode;
    Invalidate();
}
void Text::SetVerticalOverflow(VerticalWrapMode mode) {
    _verticalOverflow = mode;
    Invalidate();
}
void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Invalidate();
}
void Text::SetSupportRichText(bool value) {
    _richText = value;
    Invalidate();
}
void Text::SetResizeTextForBestFit(bool value) {
    _bestFit = value;
    Invalidate();
}
void Text::SetResizeTextMinSize(int size) {
    _minSize = std::max(1, size);
    Invalidate();
}
void Text::SetResizeTextMaxSize(int size) {
    _maxSize = std::max(1, size);
    Invalidate();
}

// Falls back to the regular face when it has no bold one. Italic alone also gets the regular face.
Font* Text::ActiveFont() const {
    auto regular = font();
    if (!regular) return nullptr;
    if (_fontStyle == FontStyle::Bold || _fontStyle == FontStyle::BoldAndItalic)
        if (auto bold = regular->bold()) return bold.get();
    return regular.get();
}

TextGenerationSettings Text::Settings() const {
    TextGenerationSettings s;
    s.font = ActiveFont();
    s.fontSize = _fontSize;
    s.scaleFactor = pixelScale();
    s.color = glm::vec4(1.0f);  // the text's own colour is applied when drawing
    s.alignment = _alignment;
    s.horizontalOverflow = _horizontalOverflow;
    s.verticalOverflow = _verticalOverflow;
    s.lineSpacing = _lineSpacing;
    s.richText = _richText;
    s.bestFit = _bestFit;
    s.minSize = _minSize;
    s.maxSize = _maxSize;
    s.rect = rectTransform().rect();
    return s;
}

const TextLayout& Text::layout() const {
    TextGenerationSettings s = Settings();
    // The font is kept alive by the UI (default) or by _font; the pointer only tells them apart.
    bool stale = !_valid || s.rect != _layoutRect || s.scaleFactor != _layoutScale || s.font != _layoutFont ||
                 (s.font && s.font->atlasGeneration() != _layout.atlasGeneration);
    // Rectangle, scale, font and atlas can change without a setter being called, so they are
    // compared on each call. A new atlas generation means the stored uvs no longer match the
    // texture.
    if (stale) {
        _layout = TextGenerator::Generate(_text, s);
        _layoutRect = s.rect;
        _layoutScale = s.scaleFactor;
        _layoutFont = s.font;
        _valid = true;
    }
    return _layout;
}

std::shared_ptr<UiTexture> Text::mainTexture() const {
    Font* f = ActiveFont();
    return f ? f->atlas() : nullptr;
}

void Text::PopulateMesh(UiMesh& mesh) const {
    for (const TextQuad& q : layout().quads) {
        // Layouts are made with opaque white, so the label's alpha is still to be applied: a tag
        // alpha of 0.5 under a label alpha of 0.5 gives 0.25.
        glm::vec4 c = q.tagged ? glm::vec4(glm::vec3(q.color), q.color.a * _color.a) : _color;
        mesh.AddRect(q.position, q.uv, c);
    }
}

float Text::preferredWidth() const {
    TextGenerationSettings s = Settings();
    s.bestFit = false;
    return TextGenerator::PreferredSize(_text, s).x;
}

// Wraps at the rectangle's present width, so the width has to be settled before this is asked.
float Text::preferredHeight() const {
    TextGenerationSettings s = Settings();
    s.bestFit = false;
    return TextGenerator::PreferredSize(_text, s).y;
}

}  // namespace Kestrum::Engine
