// Text: rich-text colour tags, wrapping, truncation, alignment and best fit with the built-in font.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

namespace Kestrum::Tests {
namespace {

using namespace Kestrum::Engine;

// Parse drops the tags it knows and leaves the rest as characters. Only colour tags mark what they
// enclose; bold, italic and size tags vanish without marking anything.
TEST(RichTextTest, ColorTagsColourTheirCharactersAndOtherTagsStayText) {
    const glm::vec4 white(1.0f), red(1, 0, 0, 1);
    struct Case {
        const char* text;
        const char* shown;
        std::vector<int> tagged;  // indices of the shown characters coloured by a tag
    };
    // Colours nest: after the inner `</color>` the outer red is back, so the second r, index 3,
    // still counts as tagged. GG is not a hex number, so that opening tag stays as text while its
    // closing tag is dropped all the same. An opening tag without its `>` is text too.
    const Case cases[] = {
        {"a<color=#FF0000>b</color>c", "abc", {1}},
        {"<color=#00FF0080>go</color>", "go", {0, 1}},
        {"x<color=#FF0000>r<color=#0000FF>b</color>r</color>x", "xrbrx", {1, 2, 3}},
        {"<b>bold</b> <i>i</i> <size=40>big</size>", "bold i big", {}},
        {"<foo>bar</foo>", "<foo>bar</foo>", {}},
        {"<color=#GG0000>bad</color>", "<color=#GG0000>bad", {}},
        {"<color=#FF0000 never closed", "<color=#FF0000 never closed", {}},
        {"1 < 2 > 0", "1 < 2 > 0", {}},
        {"<color=red>named</color>", "named", {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        auto chars = TextGenerator::Parse(c.text, white, true);
        std::string shown;
        std::vector<int> tagged;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // Narrowing to char loses nothing here, as all the cases are plain ASCII.
            shown += static_cast<char>(chars[i].character);
            if (chars[i].tagged) tagged.push_back(static_cast<int>(i));
        }
        EXPECT_EQ(shown, c.shown) << c.text;
        EXPECT_EQ(tagged, c.tagged) << c.text;
    }
    auto chars = TextGenerator::Parse("a<color=#FF0000>b</color>", white, true);
    EXPECT_EQ(chars[1].color, red);
    // Eight digits carry an alpha in the last two, and hex 80 is 128. The tag is never closed, yet
    // it colours what follows.
    EXPECT_NEAR(TextGenerator::Parse("<color=#00FF0080>g", white, true)[0].color.a, 128.0f / 255.0f, 1e-6f);
    // All 3 + 1 + 4 characters are kept.
    EXPECT_EQ(TextGenerator::Parse("<b>x</b>", white, false).size(), 8u) << "rich text off: tags are text";
    // Six letters in twelve bytes: the text is split into characters, not bytes.
    EXPECT_EQ(TextGenerator::Parse("Привет", white, true).size(), 6u) << "UTF-8";
}

class TextLayoutTest : public UiFixture {
protected:
    // The pivot is the box's centre, so a box 200 wide has its quads between x -100 and 100. The
    // tests below compare quads with half the box size for that reason.
    Text* MakeText(const std::string& s, glm::vec2 size, int fontSize = 20) {
        auto* rt = Make("Text", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
        auto* text = rt->gameObject().AddComponent<Text>();
        text->SetText(s);
        text->SetFontSize(fontSize);
        return text;
    }
};

TEST_F(TextLayoutTest, TheBuiltInFontLoads) {
    auto font = Font::Load("Fonts/DejaVuSans");
    ASSERT_NE(font, nullptr) << "the build copies it from the fonts package";
    EXPECT_TRUE(font->HasCharacter(U'Ж'));
    EXPECT_GT(font->Ascent(20), 15.0f);
    // Measured from the baseline with up as positive, so the part below it is negative.
    EXPECT_LT(font->Descent(20), 0.0f);
    ASSERT_NE(font->bold(), nullptr);
    // Must exist before the failing load, or the error would be logged with nobody listening. A
    // missing font gives null and an error in the log.
    LogCapture log;
    EXPECT_EQ(Font::Load("Fonts/Missing"), nullptr);
    EXPECT_TRUE(log.Contains("No font at Fonts/Missing", LogLevel::Error));
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    const std::string sentence = "The quick brown fox jumps over the lazy dog";
    auto* text = MakeText(sentence, {200, 500});
    // A reference to the text's own layout, so everything read through it comes before the setters
    // further down; after those the layout is asked for anew.
    const auto& layout = text->layout();
    ASSERT_GT(layout.lines.size(), 1u);
    std::string joined;
    for (int i = 0; i < static_cast<int>(layout.lines.size()); ++i) {
        EXPECT_LE(layout.lines[static_cast<std::size_t>(i)].width, 200.0f);
        // The space a line breaks at belongs to neither line, so putting one back at each break
        // must give the sentence again.
        joined += (i ? " " : "") + layout.LineText(i);
    }
    EXPECT_EQ(joined, sentence) << "breaks fall on spaces, no word is cut";
    for (const TextQuad& q : layout.quads) {
        // One unit of slack on each side of the ±100 box, as the drawn shape of a letter can reach
        // a little past its advance.
        EXPECT_GE(q.position.xMin(), -101.0f);
        EXPECT_LE(q.position.xMax(), 101.0f);
    }

    text->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_EQ(text->layout().lines.size(), 1u);
    // The preferred width is that of the unbroken line, so it may be larger than the box.
    EXPECT_GT(text->preferredWidth(), 200.0f);

    text->SetHorizontalOverflow(HorizontalWrapMode::Wrap);
    text->SetText("Supercalifragilisticexpialidocious");
    EXPECT_GT(text->layout().lines.size(), 1u) << "a word longer than the line is cut";
    text->SetText("one\ntwo\n\nfour");
    // The empty line between the two breaks counts as a line of its own, which puts "four" at
    // index 3.
    ASSERT_EQ(text->layout().lines.size(), 4u);
    EXPECT_EQ(text->layout().LineText(3), "four");
}

TEST_F(TextLayoutTest, TruncatesLinesThatDoNotFitAndAligns) {
    auto* text = MakeText("one two three four five six seven eight", {90, 60});
    text->SetVerticalOverflow(VerticalWrapMode::Truncate);
    const auto& cut = text->layout();
    EXPECT_EQ(cut.lines.size(), 2u) << "two lines of 20 px text fit in 60";
    text->SetVerticalOverflow(VerticalWrapMode::Overflow);
    EXPECT_GT(text->layout().lines.size(), 2u);

    text->SetText("Hi");
    text->SetAlignment(TextAnchor::MiddleCenter);
    // Starts inside out, with the minimum above the maximum, so the first quad replaces all four
    // sides.
    Rect bounds = Rect::MinMaxRect(1e9f, 1e9f, -1e9f, -1e9f);
    for (const TextQuad& q : text->layout().quads)
        bounds =
            Rect::MinMaxRect(std::min(bounds.xMin(), q.position.xMin()), std::min(bounds.yMin(), q.position.yMin()),
                             std::max(bounds.xMax(), q.position.xMax()), std::max(bounds.yMax(), q.position.yMax()));
    // The drawn letters are not exactly centred within their line, and less so vertically than
    // across, hence the wider tolerance for y.
    EXPECT_NEAR(bounds.center().x, 0.0f, 2.0f);
    EXPECT_NEAR(bounds.center().y, 0.0f, 4.0f);
    text->SetAlignment(TextAnchor::LowerRight);
    float right = -1e9f, bottom = 1e9f;
    for (const TextQuad& q : text->layout().quads) {
        right = std::max(right, q.position.xMax());
        bottom = std::min(bottom, q.position.yMin());
    }
    // Half of 90 is 45 and half of 60 is 30. To the right the letters should end near the edge; at
    // the bottom they only must not sink below it, as the line's descent leaves a gap under "Hi".
    EXPECT_NEAR(right, 45.0f, 2.0f);
    EXPECT_GT(bottom, -30.5f);
}

TEST_F(TextLayoutTest, ColourTagsReachTheVertices) {
    auto* text = MakeText("a<color=#FF0000>b</color>c", {200, 50});
    text->SetColor({0, 0, 1, 0.5f});
    UiMesh mesh;
    text->PopulateMesh(mesh);
    // Three shown characters with four vertices each; the tags add none. The vertices at 0, 4 and
    // 8 are then the first ones of a, b and c. Stops the test here if the count is off, as the
    // lines below index into them.
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.vertices[0].color, glm::vec4(0, 0, 1, 0.5f)) << "untagged: the text's colour";
    EXPECT_EQ(mesh.vertices[4].color, glm::vec4(1, 0, 0, 0.5f)) << "tagged: the tag's colour, the text's alpha";
    EXPECT_EQ(mesh.vertices[8].color, glm::vec4(0, 0, 1, 0.5f));
}

// Best fit replaces the font size of 20 set by MakeText with one between the given minimum and
// maximum.
TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
    auto* text = MakeText("A long label that must fit in a small box", {160, 60});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextMinSize(8);
    text->SetResizeTextMaxSize(60);
    const auto& layout = text->layout();
    // Strictly between the limits, so the size was found by fitting and is not just one of the two
    // ends.
    EXPECT_GT(layout.fontSizeUsed, 8);
    EXPECT_LT(layout.fontSizeUsed, 60);
    EXPECT_LE(layout.size.y, 60.5f);
    std::string joined;
    for (int i = 0; i < static_cast<int>(layout.lines.size()); ++i) joined += (i ? " " : "") + layout.LineText(i);
    EXPECT_EQ(joined, "A long label that must fit in a small box") << "nothing truncated";
    text->SetText("Hi");
    EXPECT_GT(text->layout().fontSizeUsed, 45) << "short text grows to the box height";
    EXPECT_LE(text->layout().size.y, 60.5f);
    // The lower bound checks for the largest size: a smaller one would fit as well, but would
    // leave more than 5 of the 60 units unused.
    EXPECT_GT(text->layout().size.y, 55.0f);
}

TEST_F(TextLayoutTest, PreferredSizeFollowsTheText) {
    auto* text = MakeText("Hello", {300, 40});
    float one = text->preferredWidth();
    text->SetText("Hello Hello");
    // More than twice the width, because the space between the words counts too.
    EXPECT_GT(text->preferredWidth(), 2.0f * one);
    float singleLine = text->preferredHeight();
    // Just wide enough for one "Hello", with one unit to spare against rounding, so the two words
    // wrap onto two lines.
    text->rectTransform().SetSizeDelta({one + 1.0f, 40});
    EXPECT_GT(text->preferredHeight(), 1.8f * singleLine) << "the height counts wrapped lines";
}

}  // namespace
}  // namespace Kestrum::Tests
