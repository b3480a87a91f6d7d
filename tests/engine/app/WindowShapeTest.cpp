// The game is made for portrait phones: portrait windows and tablets use the whole window, wider
// ones show the game in a centred column of a phone's shape.
#include <gtest/gtest.h>

#include "engine/app/Application.h"

namespace Kestrum::Engine {
namespace {

TEST(WindowShape, WindowsWiderThanATabletShowTheGameInACentredPhoneColumn) {
    struct Case {
        int windowWidth, windowHeight;
        int width, offset;
    };
    for (const Case& c : {Case{540, 960, 540, 0}, Case{1080, 2520, 1080, 0}, Case{1536, 2048, 1536, 0},
                          Case{1000, 1000, 563, 218}, Case{1280, 720, 405, 437}, Case{1920, 1080, 608, 656}}) {
        Screen::FitToWindow(c.windowWidth, c.windowHeight);
        EXPECT_EQ(Screen::width(), c.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(Screen::height(), c.windowHeight);
        EXPECT_EQ(Screen::offsetX(), c.offset) << c.windowWidth << "x" << c.windowHeight;
    }
    Screen::FitToWindow(540, 960);
}

}  // namespace
}  // namespace Kestrum::Engine
