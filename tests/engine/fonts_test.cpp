// The font library on the fonts the game's machines install: names to files, measuring, wrapping, fallback
// glyphs and the coverage picture.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/files.h"
#include "engine/text/fonts.h"
#include "engine/text/segment.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"
#include "tests/engine/temp_folder.h"

namespace {

using engine::FontLibrary;
using engine::Picture;
using engine::TextAlign;
namespace fs = std::filesystem;

// Runs the font library against real installed fonts, with an empty temporary folder standing for
// the game's resources. A name goes through an alias, if it has one, to a font file; measure()
// then gives a size in layout units and rasterize() a picture of that size times a pixel scale,
// whose alpha channel the tests scan for ink. Where a test must know which face drew a glyph or
// where a line broke, it calls the layout step directly with its own matcher and face cache. The
// fonts named here must be installed for the expectations to hold.
class Fonts : public ::testing::Test {
protected:
    // Both aliases name files under the resources folder, which starts empty, so they resolve to
    // installed fonts until a test puts a file there.
    Fonts() : fonts(engine::Paths::inFolder(resources.path(), data.path(), data / "tmp")) {
        fonts.alias("serifReg", "misc/font/Vollkorn-Regular.ttf");
        fonts.alias("monoFont", "misc/font/CourierPrime.ttf");
    }
    // Members are initialised in the order declared, and the library's initialiser reads both
    // folders, so they have to stand before it.
    vgtest::TempFolder resources, data;
    FontLibrary fonts;
};

std::string fileName(const std::string& path) {
    return fs::path(path).filename().string();
}

// Rows, or columns, of the picture that hold any coverage, between `from` and `to`.
struct Ink {
    // The value -1 means no ink was found; otherwise both ends are inclusive column numbers.
    int first = -1, last = -1;
    long total = 0;
};

// Scans the half-open ranges [rowFrom, rowTo) and [colFrom, colTo), a negative colTo meaning the
// full width. It returns the outermost inked columns over all those rows and the sum of their
// alpha values.
Ink inkAcross(const Picture& p, int rowFrom, int rowTo, int colFrom = 0, int colTo = -1) {
    if (colTo < 0) colTo = p->width;
    Ink ink;
    for (int y = rowFrom; y < rowTo; ++y) {
        for (int x = colFrom; x < colTo; ++x) {
            // Pixels are four bytes each, row after row, with alpha last: in a picture 100 wide, x
            // 3 of row 2 is at 203 * 4 + 3 = 815. The cast makes the product a size_t before it
            // can overflow an int.
            const int a = p->pixels[(static_cast<std::size_t>(y) * p->width + x) * 4 + 3];
            if (a == 0) continue;
            ink.total += a;
            if (ink.first < 0 || x < ink.first) ink.first = x;
            ink.last = std::max(ink.last, x);
        }
    }
    return ink;
}

TEST_F(Fonts, NamesResolveToInstalledFiles) {
    const std::pair<std::string, std::string> cases[] = {
        {"serifReg", "Vollkorn-Regular.ttf"},
        {"monoFont", "Courier Prime.otf"},
        {"misc/font/CourierPrime-Bold.ttf", "Courier Prime Bold.otf"},
        {"misc/font/Vollkorn-SemiBold.ttf", "Vollkorn-SemiBold.ttf"},
        {"Vollkorn:semibold", "Vollkorn-SemiBold.ttf"},
        {"Roboto-Medium", "Roboto-Medium.ttf"},
        {"RobotoCondensed-Bold", "RobotoCondensed-Bold.ttf"},
        {"DejaVu Serif", "DejaVuSerif.ttf"},
    };
    for (const auto& [name, file] : cases) EXPECT_EQ(fileName(fonts.resolve(name)), file) << name;
}

TEST_F(Fonts, UnknownNamesFallBackToAnInstalledFont) {
    for (const char* name : {"NoSuchFamily", "NoSuch-Bold", "misc/font/NoSuch.ttf", ""}) {
        EXPECT_TRUE(engine::fileExists(fonts.resolve(name))) << name;
    }
}

TEST_F(Fonts, AFileUnderTheResourcesWinsAndAliasesCanChange) {
    fs::create_directories(resources / "misc/font");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  resources / "misc/font/Vollkorn-Regular.ttf");
    EXPECT_EQ(fonts.resolve("serifReg"), (resources / "misc/font/Vollkorn-Regular.ttf").string());
    // The alias has already been resolved once above, so this also shows that an earlier answer is
    // not kept after the alias changes.
    fonts.alias("serifReg", "DejaVu Serif");
    EXPECT_EQ(fileName(fonts.resolve("serifReg")), "DejaVuSerif.ttf");
}

TEST_F(Fonts, ADamagedFontFileFallsBackToTheDefaultFont) {
    fs::create_directories(resources / "misc/font");
    vgtest::writeRaw(resources / "misc/font/Broken.ttf", "not a font");
    const engine::Point size = fonts.measure("START", "misc/font/Broken.ttf", 40, 0);
    EXPECT_GT(size.x, 0);
    EXPECT_GT(size.y, 0);
}

TEST_F(Fonts, MeasureGrowsWithTextAndSize) {
    const engine::Point two = fonts.measure("ab", "serifReg", 40, 0);
    const engine::Point three = fonts.measure("abc", "serifReg", 40, 0);
    const engine::Point big = fonts.measure("abc", "serifReg", 80, 0);
    EXPECT_GT(three.x, two.x);
    EXPECT_DOUBLE_EQ(three.y, two.y);
    EXPECT_NEAR(big.x / three.x, 2.0, 0.05);
    EXPECT_NEAR(big.y / three.y, 2.0, 0.05);
    const engine::Point empty = fonts.measure("", "serifReg", 40, 0);
    EXPECT_EQ(empty.x, 0);
    EXPECT_DOUBLE_EQ(empty.y, three.y) << "an empty text is one line high";
}

TEST_F(Fonts, LineBreaksStackLines) {
    const double one = fonts.measure("a", "serifReg", 30, 0).y;
    EXPECT_DOUBLE_EQ(fonts.measure("a\nb\nc", "serifReg", 30, 0).y, 3 * one);
    // A carriage return with its newline counts as one break, and the blank line in the next text
    // takes a full line's height.
    EXPECT_DOUBLE_EQ(fonts.measure("a\r\nb", "serifReg", 30, 0).y, 2 * one);
    EXPECT_DOUBLE_EQ(fonts.measure("a\n\nb", "serifReg", 30, 0).y, 3 * one);
}

TEST_F(Fonts, WrappingMakesMoreLinesOfTheWrapWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog and keeps running far away";
    const engine::Point line = fonts.measure(text, "serifReg", 30, 0);
    const engine::Point wrapped = fonts.measure(text, "serifReg", 30, 260);
    EXPECT_GT(line.x, 260);
    EXPECT_EQ(wrapped.x, 260);
    // The height ratio is the number of lines, so it has to be whole. As no line may pass 260, the
    // unwrapped width sets a minimum: 900 units would need at least 4 lines, since 900 / 260 is
    // about 3.5.
    const double lines = wrapped.y / line.y;
    EXPECT_NEAR(lines, std::round(lines), 1e-9);
    EXPECT_GE(lines, std::ceil(line.x / 260));
    // A single word wider than the line is cut between letters rather than left sticking out.
    const engine::Point word = fonts.measure("Unbreakablewordhere", "serifReg", 30, 50);
    EXPECT_GT(word.y, 3 * line.y);
    const Picture p = fonts.rasterize("Unbreakablewordhere", "serifReg", 30, 50, TextAlign::Left, 2);
    EXPECT_EQ(p->width, 100);
    EXPECT_GT(inkAcross(p, 0, p->height).total, 0);
}

TEST_F(Fonts, MeasureDoesNotDependOnThePixelScale) {
    const std::string text = "Where\nWhat ⚑";
    const engine::Point m = fonts.measure(text, "serifReg", 37, 0);
    for (double scale : {1.0, 2.0, 3.0, 0.5}) {
        const Picture p = fonts.rasterize(text, "serifReg", 37, 0, TextAlign::Center, scale);
        // The picture is the measured size times the scale, rounded up. Taking off 1e-6 first
        // keeps floating-point noise from adding a pixel: 120.0000001 gives 120, not 121.
        EXPECT_EQ(p->width, static_cast<int>(std::ceil(m.x * scale - 1e-6))) << scale;
        EXPECT_EQ(p->height, static_cast<int>(std::ceil(m.y * scale - 1e-6))) << scale;
    }
}

TEST_F(Fonts, PictureIsWhiteWithStraightAlpha) {
    const Picture p = fonts.rasterize("Ag", "serifReg", 30, 0, TextAlign::Left, 2);
    bool white = true;
    // Colour has to be 255 even where alpha is 0, as coverage is held in alpha alone and is not
    // multiplied into the colour.
    for (std::size_t i = 0; i < p->pixels.size(); i += 4) {
        white = white && p->pixels[i] == 255 && p->pixels[i + 1] == 255 && p->pixels[i + 2] == 255;
    }
    EXPECT_TRUE(white);
    EXPECT_GT(inkAcross(p, 0, p->height).total, 0);
}

TEST_F(Fonts, LinesAlignWithinThePicture) {
    const std::string text = "a\nwide wide line";
    int firstInk[3];
    const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
    for (int k = 0; k < 3; ++k) {
        const Picture p = fonts.rasterize(text, "serifReg", 30, 0, aligns[k], 2);
        // Both lines are equally high, so half the height parts them. Without a wrap width the
        // picture is as wide as the long line, which therefore reaches both edges in every
        // alignment while the short one moves.
        const Ink shortLine = inkAcross(p, 0, p->height / 2);
        const Ink longLine = inkAcross(p, p->height / 2, p->height);
        firstInk[k] = shortLine.first;
        EXPECT_LT(longLine.first, 8);
        EXPECT_GT(longLine.last, p->width - 8);
        if (aligns[k] == TextAlign::Center) {
            EXPECT_NEAR(shortLine.first, p->width - 1 - shortLine.last, 8);
        }
    }
    EXPECT_LT(firstInk[0], 8);
    EXPECT_LT(firstInk[0], firstInk[1]);
    EXPECT_LT(firstInk[1], firstInk[2]);
}

TEST_F(Fonts, SpacesEndingAWrappedLineDoNotShiftIt) {
    for (const char* text : {"the end  ", "the end \nx"}) {
        const Picture plain = fonts.rasterize("the end", "serifReg", 30, 200, TextAlign::Right, 2);
        // If the spaces at the end counted towards the line's width, right alignment would push
        // the ink to the left. Only the first line is compared, because the second text has
        // another line below it.
        const Picture spaced = fonts.rasterize(text, "serifReg", 30, 200, TextAlign::Right, 2);
        EXPECT_EQ(inkAcross(spaced, 0, plain->height).last, inkAcross(plain, 0, plain->height).last) << text;
    }
}

// Every run is drawn by a face that has its glyphs, so no replacement boxes show.
void expectEveryGlyphProvided(const std::string& text) {
    engine::FontMatcher matcher;
    engine::FaceCache faces;
    const auto file = matcher.match("Vollkorn");
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // next statement.
    ASSERT_TRUE(file);
    const engine::TextLayout laid = engine::layoutText(text, *file, 40, 0, faces, matcher);
    ASSERT_EQ(laid.lines.size(), 1u);
    for (const engine::TextRun& run : laid.lines[0].runs) {
        const engine::Face face = faces.get(laid.fonts[run.font], 40);
        // A run's begin and end are byte offsets into laid.text, so the piece is cut from there
        // and then decoded from UTF-8 into code points.
        for (char32_t c : engine::utf8::codePoints(laid.text.substr(run.begin, run.end - run.begin))) {
            EXPECT_TRUE(TTF_GlyphIsProvided32(face.get(), c))
                << text << ": U+" << std::hex << static_cast<unsigned>(c) << " in "
                << laid.fonts[run.font].path;
        }
    }
}

TEST_F(Fonts, GlyphsTheFontLacksComeFromAFallback) {
    const std::string texts[] = {"⚑ ✕ ♪",   "● 1.000",  "S\u2002T\u2002A\u2002R\u2002T\u2002",
                                 "กุมภาพันธ์", "你好世界", "Jan มี.ค. 三月"};
    for (const std::string& text : texts) {
        expectEveryGlyphProvided(text);
        const Picture p = fonts.rasterize(text, "serifReg", 40, 0, TextAlign::Left, 1);
        EXPECT_GT(inkAcross(p, 0, p->height).total, 0) << text;
    }
}

TEST_F(Fonts, EachFallbackGlyphShows) {
    const Picture p = fonts.rasterize("⚑ ✕ ♪", "serifReg", 40, 0, TextAlign::Left, 2);
    // Three glyphs with spaces between: each third of the picture holds ink.
    for (int third = 0; third < 3; ++third) {
        // Multiplying before dividing lets the thirds meet without gaps: a width of 100 gives
        // columns 0 to 33, 33 to 66 and 66 to 100, each end excluded.
        const Ink ink = inkAcross(p, 0, p->height, third * p->width / 3, (third + 1) * p->width / 3);
        // This asks for as much ink as 50 fully covered pixels.
        EXPECT_GT(ink.total, 255 * 50) << third;
    }
}

TEST_F(Fonts, ThaiWrapsBetweenWordsNeverBeforeAMark) {
    const std::string text = "ภาษาไทยเป็นภาษาที่สวยงามมากและมีประวัติศาสตร์ยาวนาน";
    engine::FontMatcher matcher;
    engine::FaceCache faces;
    const engine::TextLayout laid =
        engine::layoutText(text, *matcher.match("Vollkorn"), 40, 300, faces, matcher);
    ASSERT_GT(laid.lines.size(), 2u);
    // Thai writes no spaces between words; the breaks come from a dictionary.
    const auto chances = engine::lineBreakChances(text);
    for (const engine::TextLine& line : laid.lines) {
        // The first line starts at offset 0, which is the start of the text and not a break. The
        // binary search relies on the chances being in ascending order.
        if (line.begin > 0) {
            EXPECT_TRUE(std::binary_search(chances.begin(), chances.end(), line.begin)) << line.begin;
        }
        EXPECT_LE(line.width, 300);
    }
}

TEST_F(Fonts, UnusableInputGivesAnEmptyPicture) {
    for (double size : {0.0, -5.0, std::nan("")}) {
        EXPECT_EQ(fonts.measure("abc", "serifReg", size, 0).y, 0) << size;
        const Picture p = fonts.rasterize("abc", "serifReg", size, 0, TextAlign::Center, 2);
        // A size that cannot be used still yields a picture of one pixel, so callers get a valid
        // picture to work with.
        EXPECT_EQ(p->width * p->height, 1) << size;
    }
    const Picture p = fonts.rasterize("abc", "serifReg", 30, 0, TextAlign::Center, 0);
    EXPECT_EQ(p->width * p->height, 1);
    EXPECT_GT(fonts.measure("bad \xff\xfe bytes", "serifReg", 30, 0).x, 0);
}

}  // namespace
