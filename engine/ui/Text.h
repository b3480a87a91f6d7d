#pragma once
// A text label drawn from a TrueType font (see TextGenerator for wrapping and rich text). The
// layout is kept until something that changes it changes; colour changes need no new layout.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextGenerator.h"

namespace Kestrum::Engine {

class Font;

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    Text(const Text& other);

    const std::string& text() const { return _text; }
    void SetText(std::string text);
    /// The font; the built-in "Fonts/DejaVuSans" when none was set.
    std::shared_ptr<Font> font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return _fontStyle; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool supportRichText() const { return _richText; }
    void SetSupportRichText(bool value);
    /// Picks the largest size from resizeTextMinSize to resizeTextMaxSize that fits the rectangle.
    bool resizeTextForBestFit() const { return _bestFit; }
    void SetResizeTextForBestFit(bool value);
    int resizeTextMinSize() const { return _minSize; }
    void SetResizeTextMinSize(int size);
    int resizeTextMaxSize() const { return _maxSize; }
    void SetResizeTextMaxSize(int size);

    /// The current layout (made now when it is out of date).
    const TextLayout& layout() const;

    std::shared_ptr<UiTexture> mainTexture() const override;
    void PopulateMesh(UiMesh& mesh) const override;

    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override;
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override;

private:
    Font* ActiveFont() const;
    TextGenerationSettings Settings() const;
    /// The glyphs are made again, and layouts that ask for the text's size look again.
    void Invalidate();

    std::string _text;
    std::shared_ptr<Font> _font;
    int _fontSize = 14;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    bool _bestFit = false;
    int _minSize = 10;
    int _maxSize = 40;

    mutable TextLayout _layout;
    mutable bool _valid = false;
    mutable Rect _layoutRect;
    mutable float _layoutScale = 0.0f;
    mutable Font* _layoutFont = nullptr;
};

}  // namespace Kestrum::Engine
