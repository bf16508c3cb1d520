// tests/engine/render_text_test.cpp: texts wrapped at a width and centred, drawn at half size, read from the
// frame's pixels.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

struct WrapFont {
    const char* what;
    const char* font;
};

void PrintTo(const WrapFont& c, std::ostream* os) {
    *os << c.what;
}

// The ink of one line of text on the frame: its rows and columns.
struct InkLine {
    int top = 0, bottom = 0, left = 1 << 30, right = -1;
};

// Lines of dark ink, top to bottom, as runs of rows with ink between blank rows.
std::vector<InkLine> inkLines(const PictureData& f) {
    std::vector<InkLine> lines;
    bool inLine = false;
    for (int y = 0; y < f.height; ++y) {
        int left = -1, right = -1;
        for (int x = 0; x < f.width; ++x)
            if (pixelAt(f, x, y)[0] < 128) {
                if (left < 0) left = x;
                right = x;
            }
        if (left < 0) {
            inLine = false;
            continue;
        }
        if (!inLine) lines.push_back({y, y});
        inLine = true;
        InkLine& l = lines.back();
        l.bottom = y;
        l.left = std::min(l.left, left);
        l.right = std::max(l.right, right);
    }
    return lines;
}

class WrappedText : public ::testing::TestWithParam<WrapFont> {};

// The alert's texts: wrapped at 520, centred, drawn at half size, so at most 260 units wide, each line
// centred on the text's x, whatever its length.
TEST_P(WrappedText, LinesAreCentredWithinHalfTheWrapWidth) {
    const auto folder = scratchFolder();
    std::filesystem::create_directories(folder / "res" / "misc" / "font");
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                               folder / "res" / "misc" / "font" / "omniglyph.ttf");
    Runtime rt(RenderTest::optionsFor(folder, 400, 300, 400, 300));
    rt.stage().background = {1, 1, 1, 1};
    // Capitals without descenders, so blank rows part the lines; words of very different lengths, so the
    // lines differ in width.
    auto text = newText(rt.root(), "AN ERROR HAS OCCURRED IN THE SYSTEM SOFTWARE WHILE IT WAS BUSY WITH A",
                        200, 150, GetParam().font, 40, 520, TextAlign::Center);
    text->setFillColor({0, 0, 0, 1});
    text->xScale = text->yScale = 0.5;
    EXPECT_DOUBLE_EQ(text->width(), 520);

    rt.runFrames(1);
    const auto lines = inkLines(*rt.renderer()->readFrame());
    ASSERT_GE(lines.size(), 3u);
    int narrowest = 1 << 30;
    for (const InkLine& l : lines) {
        EXPECT_GE(l.left, 200 - 130) << "line at row " << l.top;
        EXPECT_LE(l.right, 200 + 130) << "line at row " << l.top;
        EXPECT_NEAR((l.left + l.right) / 2.0, 200, 3) << "line at row " << l.top;
        narrowest = std::min(narrowest, l.right - l.left);
    }
    EXPECT_LT(narrowest, 180) << "a short line, centred rather than merely full";
    EXPECT_GE(lines.front().top, 150 - text->height() / 4);
    EXPECT_LE(lines.back().bottom, 150 + text->height() / 4);
}

INSTANTIATE_TEST_SUITE_P(Fonts, WrappedText,
                         ::testing::Values(WrapFont{"family", "DejaVu Sans"},
                                           WrapFont{"fontFile", "misc/font/omniglyph.ttf"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace engine::testing
