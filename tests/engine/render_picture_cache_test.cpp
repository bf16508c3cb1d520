// tests/engine/render_picture_cache_test.cpp: pictures by name: density variants, rewrites, placeholders,
// purge.
#include "tests/engine/render_fixture.h"

namespace engine::testing {
namespace {

constexpr Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255};

Picture solid(int w, int h, Rgba c) {
    return makePicture(w, h, [=](int, int) { return c; });
}

PictureSource fileSource(const std::string& name, BaseDir base = BaseDir::Resource) {
    PictureSource s;
    s.file = name;
    s.base = base;
    return s;
}

class PictureCacheTest : public ::testing::Test {
protected:
    PictureCacheTest() : paths_(Paths::inFolder(folder_ / "res", folder_ / "data")) {
        std::filesystem::create_directories(paths_.resources / "tex");
    }
    void write(const std::string& name, const Picture& p, BaseDir base = BaseDir::Resource) {
        ASSERT_TRUE(savePng(*p, paths_.resolve(base, name)));
    }
    std::filesystem::path folder_ = scratchFolder();
    Paths paths_;
};

TEST_F(PictureCacheTest, PicksTheVariantForTheScreenAndKeepsNaturalSize) {
    write("tex/a.png", solid(10, 10, red));
    write("tex/a@2x.png", solid(20, 20, red));
    write("tex/a@4x.png", solid(40, 40, red));
    write("tex/b.5.png", solid(10, 10, red));
    write("tex/b.5@2x.png", solid(20, 20, red));  // the suffix goes before the last extension
    struct Case {
        double imageScale;
        const char* name;
        int width;
    };
    const Case cases[] = {{1, "tex/a.png", 10},   {1.49, "tex/a.png", 10}, {1.5, "tex/a.png", 20},
                          {2.8, "tex/a.png", 20}, {3, "tex/a.png", 40},    {3.5, "tex/b.5.png", 20}};
    for (const Case& c : cases) {
        PictureCache cache(paths_, c.imageScale);
        auto p = cache.get(fileSource(c.name));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width, c.width) << c.imageScale;
        EXPECT_DOUBLE_EQ(p->width / p->density, 10) << c.imageScale;
        EXPECT_FALSE(p->placeholder);
    }
}

TEST_F(PictureCacheTest, RewrittenFileReloadsNewPixels) {
    PictureCache cache(paths_, 1);
    write("artwork.png", solid(4, 4, red), BaseDir::Temporary);
    auto first = cache.get(fileSource("artwork.png", BaseDir::Temporary));
    EXPECT_TRUE(near(pixelAt(*first, 1, 1), red));
    const auto version = first->version;
    write("artwork.png", solid(6, 6, blue), BaseDir::Temporary);
    auto second = cache.get(fileSource("artwork.png", BaseDir::Temporary));
    EXPECT_EQ(second->width, 6);
    EXPECT_TRUE(near(pixelAt(*second, 1, 1), blue));
    EXPECT_NE(second->version, version);
    EXPECT_TRUE(near(pixelAt(*first, 1, 1), blue)) << "whoever holds the picture sees the new one";
}

TEST_F(PictureCacheTest, MissingFileGivesALabelledPlaceholderOfTheAskedSize) {
    PictureCache cache(paths_, 1);
    auto p = cache.get(fileSource("tex/nowhere/paper_tex.png"), 120, 80);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->placeholder);
    EXPECT_EQ(p->label, "paper_tex");
    EXPECT_DOUBLE_EQ(p->width / p->density, 120);
    EXPECT_DOUBLE_EQ(p->height / p->density, 80);
    EXPECT_EQ(cache.missing().count("tex/nowhere/paper_tex.png"), 1u);
    // Ink outline at the edge, paper inside, and some ink in the middle where the label is.
    const Rgba edge = pixelAt(*p, 0, 0), paperTone = pixelAt(*p, 5, 5);
    EXPECT_LT(edge[0], 100);
    EXPECT_GT(paperTone[0], 200);
    int inked = 0;
    for (int x = 0; x < p->width; ++x) inked += pixelAt(*p, x, p->height / 2)[0] < 100;
    EXPECT_GT(inked, 4);
    EXPECT_EQ(cache.get(fileSource("tex/nowhere/paper_tex.png"), 120, 80), p) << "made once";
}

TEST_F(PictureCacheTest, MissingSheetShowsItsNumberedGrid) {
    PictureCache cache(paths_, 1);
    auto sheet = newImageSheet(fileSource("tex/knit_sheet.png"), 50, 40, 200, 80);
    auto p = cache.getSheet(*sheet);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->placeholder);
    EXPECT_EQ(p->width, 200);
    EXPECT_EQ(p->height, 80);
    // Every cell has its own outline, and cells with different numbers differ.
    EXPECT_LT(pixelAt(*p, 50, 20)[0], 100);
    EXPECT_LT(pixelAt(*p, 100, 60)[0], 100);
    auto cell = [&](int index) {
        std::vector<std::uint8_t> px;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 50; ++x)
                px.push_back(pixelAt(*p, (index % 4) * 50 + x, (index / 4) * 40 + y)[0]);
        return px;
    };
    EXPECT_NE(cell(0), cell(1));
    EXPECT_NE(cell(2), cell(7));
}

struct LabelCase {
    const char* file;
    const char* label;
};

void PrintTo(const LabelCase& c, std::ostream* os) {
    *os << c.file;
}

class PlaceholderLabel : public ::testing::TestWithParam<LabelCase> {};

// A bare number says nothing alone: the folder it comes from names the set it belongs to.
TEST_P(PlaceholderLabel, NamesWhatThePictureIs) {
    EXPECT_EQ(PlaceholderPainter::labelOf(GetParam().file), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(Files, PlaceholderLabel,
                         ::testing::Values(LabelCase{"tex/window/15.png", "window 15"},
                                           LabelCase{"tex/window/15_1.png", "window 15_1"},
                                           LabelCase{"tex/FINAL/tree/3.png", "tree 3"},
                                           LabelCase{"tex/paper1.jpg", "paper1"}, LabelCase{"tex/7.png", "7"},
                                           LabelCase{"tex/milk/signature_sheet.png", "signature_sheet"}));

// A backdrop is one flat tone: a small label in its top-left corner when it is drawn once, none when it
// repeats (a label in a repeated tile would pattern the whole screen).
TEST_F(PictureCacheTest, BackdropsAreAFlatToneWithOneCornerLabelAtMost) {
    PictureCache cache(paths_, 1);
    PlaceholderLook dark;
    dark.kind = PlaceholderLook::Kind::Backdrop;
    dark.tone = {0, 0, 0, 1};
    cache.placeholderPainter().describe("tex/night_bg.png", dark);

    const Picture once = cache.get(fileSource("tex/night_bg.png"), 300, 500);
    const Rgba black{0, 0, 0, 255};
    EXPECT_TRUE(near(pixelAt(*once, 150, 250), black)) << "no outline, no label in the middle";
    EXPECT_TRUE(near(pixelAt(*once, 299, 499), black));
    EXPECT_TRUE(near(pixelAt(*once, 0, 0), black));
    int lit = 0, litOutsideCorner = 0;
    for (int y = 0; y < once->height; ++y)
        for (int x = 0; x < once->width; ++x) {
            const bool on = pixelAt(*once, x, y)[0] > 128;
            lit += on;
            litOutsideCorner += on && (x > 150 || y > 60);
        }
    EXPECT_GT(lit, 0) << "the label, in paper on the dark tone";
    EXPECT_EQ(litOutsideCorner, 0);

    auto uniform = [](const Picture& p) {
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < p->width; ++x)
                if (pixelAt(*p, x, y) != pixelAt(*p, 0, 0)) return false;
        return true;
    };
    const Picture repeated = cache.get(fileSource("tex/night_bg.png"), 300, 500, true);
    EXPECT_TRUE(uniform(repeated));
    EXPECT_TRUE(near(pixelAt(*repeated, 0, 0), black));
    // Nobody described this one: a repeated picture that may be an overlay stays faint.
    const Picture grain = cache.get(fileSource("tex/grain.png"), 300, 500, true);
    EXPECT_TRUE(uniform(grain));
    EXPECT_LT(pixelAt(*grain, 0, 0)[3], 64);
    EXPECT_EQ(pixelAt(*cache.get(fileSource("tex/ground.jpg"), 300, 500, true), 0, 0)[3], 255);
    // The same picture drawn once elsewhere keeps its box.
    const Picture object = cache.get(fileSource("tex/grain.png"), 100, 100);
    EXPECT_LT(pixelAt(*object, 0, 0)[0], 100) << "the ink outline";
}

// At a phone's density a placeholder costs what it shows: a picture's outline and pixel-font label at one
// pixel a unit, a repeated tone in a few pixels. Drawn, the repeated one covers its box in the same tone as
// a full-size one did.
TEST_F(RenderTest, APlaceholderHoldsNoMorePixelsThanItShows) {
    Runtime rt(optionsFor(folder_, 300, 300, 100, 100));  // three pixels a unit
    PictureCache& cache = rt.pictures();
    const Picture object = cache.get(fileSource("tex/window/5.png"), 384, 384);
    EXPECT_EQ(object->width, 384);
    EXPECT_EQ(object->height, 384);
    const Picture tone = cache.get(fileSource("tex/paper1.jpg"), 538, 300, true);
    EXPECT_LE(std::max(tone->width, tone->height), 4);
    EXPECT_NEAR(tone->width / tone->density, 538, 1e-9) << "its size in units stays the box's";

    auto r = newRect(rt.root(), 50, 50, 80, 60);
    r->fill = Paint::picture(fileSource("tex/paper1.jpg"));
    r->fill.scaleX = r->fill.scaleY = 0.3;
    r->fill.wrapX = r->fill.wrapY = Wrap::Repeat;
    rt.renderer()->draw(rt.stage());
    const Picture f = rt.renderer()->readFrame();
    const Rgba paperTone = pixelAt(*f, 150, 150);
    EXPECT_GT(paperTone[0], 200) << "the paper tone of a JPEG backdrop";
    for (int y = 66; y < 234; y += 7)
        for (int x = 36; x < 264; x += 7) ASSERT_EQ(pixelAt(*f, x, y), paperTone) << x << "," << y;
}

// Without the glyph sheet, each cell writes its letter in the font, white on transparent, centred in the
// cell where the drawn glyph would be; cells that hold nothing stay clear.
TEST_F(RenderTest, AMissingLetteringSheetWritesItsLettersInAFont) {
    PlaceholderLook look;
    look.kind = PlaceholderLook::Kind::Lettering;
    look.font = "DejaVu Serif";
    look.cells = {{1, "a"}, {2, "a"}, {3, "w"}, {5, "*"}};
    look.tones = {{3, {0.8, 0.1, 0.1, 1}}};
    runtime_.pictures().placeholderPainter().describe("tex/letters_sheet.png", look);
    const auto sheet = newImageSheet(fileSource("tex/letters_sheet.png"), 80, 125, 400, 125, 5);
    const Picture p = runtime_.pictures().getSheet(*sheet);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->placeholder);
    const int cellW = p->width / 5;
    auto cell = [&](int index) {
        std::vector<int> alpha;
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < cellW; ++x) alpha.push_back(pixelAt(*p, index * cellW + x, y)[3]);
        return alpha;
    };
    auto inked = [](const std::vector<int>& alpha) {
        return std::count_if(alpha.begin(), alpha.end(), [](int a) { return a > 128; });
    };
    EXPECT_GT(inked(cell(0)), 20);
    EXPECT_EQ(cell(0), cell(1)) << "every frame of a letter writes it alike";
    EXPECT_NE(cell(0), cell(2));
    EXPECT_EQ(inked(cell(3)), 0);
    // A cell with a tone writes its letter in that colour, the others stay white.
    auto inkOf = [&](int index) {
        for (int y = 0; y < p->height; ++y)
            for (int x = 0; x < cellW; ++x)
                if (const Rgba q = pixelAt(*p, index * cellW + x, y); q[3] > 200)
                    return std::array<int, 3>{q[0], q[1], q[2]};
        return std::array<int, 3>{-1, -1, -1};
    };
    EXPECT_EQ(inkOf(0), (std::array<int, 3>{255, 255, 255}));
    EXPECT_EQ(inkOf(2), (std::array<int, 3>{204, 26, 26}));
    EXPECT_GT(inked(cell(4)), 5);
    EXPECT_EQ(pixelAt(*p, 2, 2)[3], 0) << "no paper, no outline: the letters are drawn additively";
    // The letter stands in its cell's middle.
    const auto a = cell(0);
    double sumX = 0, n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] > 128) sumX += static_cast<double>(i % static_cast<size_t>(cellW)), ++n;
    EXPECT_NEAR(sumX / n, cellW / 2.0, cellW * 0.15);
}

TEST_F(PictureCacheTest, FileThatAppearsLaterIsUsedAtOnce) {
    PictureCache cache(paths_, 1);
    EXPECT_TRUE(cache.get(fileSource("tex/late.png"), 10, 10)->placeholder);
    EXPECT_FALSE(cache.exists(BaseDir::Resource, "tex/late.png"));
    write("tex/late.png", solid(3, 3, red));
    EXPECT_TRUE(cache.exists(BaseDir::Resource, "tex/late.png"));
    auto p = cache.get(fileSource("tex/late.png"), 10, 10);
    EXPECT_FALSE(p->placeholder);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(cache.missing().count("tex/late.png"), 0u);
}

TEST_F(PictureCacheTest, PurgeForgetsLoadedPictures) {
    PictureCache cache(paths_, 1);
    write("tex/a.png", solid(2, 2, red));
    auto first = cache.get(fileSource("tex/a.png"));
    EXPECT_EQ(cache.get(fileSource("tex/a.png")), first);
    cache.purge();
    auto again = cache.get(fileSource("tex/a.png"));
    EXPECT_NE(again, first);
    EXPECT_EQ(again->pixels, first->pixels);
}

// A left scene's pictures go: what no node names is forgotten, what a node names (shown or not) stays.
TEST_F(PictureCacheTest, ReleasesWhatNoNodeNames) {
    PictureCache cache(paths_, 1);
    write("tex/kept.png", solid(4, 4, red));
    write("tex/left.png", solid(8, 8, red));
    auto stage = Stage::make(100, 100);
    auto hidden = newImage(Ref<Group>(stage), fileSource("tex/kept.png"), 50, 50, 10, 10);
    hidden->isVisible = false;
    newRect(Ref<Group>(stage), 50, 50, 10, 10)->fill = Paint::picture(fileSource("tex/gone_art.png"));
    const auto kept = cache.get(fileSource("tex/kept.png"));
    const auto left = cache.get(fileSource("tex/left.png"));
    const auto placeholder = cache.get(fileSource("tex/gone_art.png"), 10, 10);
    const auto leftPlaceholder = cache.get(fileSource("tex/other_art.png"), 20, 20);
    EXPECT_EQ(cache.bytes(), (16 + 64 + 100 + 400) * 4u);

    cache.releaseUnused(*stage);
    EXPECT_EQ(cache.bytes(), (16 + 100) * 4u);
    EXPECT_EQ(cache.get(fileSource("tex/kept.png")), kept);
    EXPECT_EQ(cache.get(fileSource("tex/gone_art.png"), 10, 10), placeholder);
    EXPECT_NE(cache.get(fileSource("tex/left.png")), left);
    EXPECT_NE(cache.get(fileSource("tex/other_art.png"), 20, 20), leftPlaceholder);
    EXPECT_FALSE(cache.overBudget());
    stage->removeAll();
}

// A node that grows asks for its missing picture at a new size every frame: the sizes it has left behind go at
// the next sweep, while two nodes showing one name at two sizes keep both.
TEST_F(PictureCacheTest, ASizeLeftBehindByAGrowingNodeGoesAtTheNextSweep) {
    PictureCache cache(paths_, 1);
    auto stage = Stage::make(100, 100);
    auto twig = newRect(Ref<Group>(stage), 50, 50, 10, 10);
    twig->fill = Paint::picture(fileSource("tex/twig.png"));
    auto leaf = newRect(Ref<Group>(stage), 20, 20, 5, 5);
    leaf->fill = Paint::picture(fileSource("tex/leaf.png"));
    auto bigLeaf = newRect(Ref<Group>(stage), 70, 70, 8, 8);
    bigLeaf->fill = leaf->fill;
    for (int sweep = 0; sweep < 3; ++sweep) {
        for (int h = 10 + 5 * sweep; h < 15 + 5 * sweep; ++h) cache.get(fileSource("tex/twig.png"), 10, h);
        cache.get(fileSource("tex/leaf.png"), 5, 5);
        cache.get(fileSource("tex/leaf.png"), 8, 8);
        cache.releaseUnused(*stage);
    }
    // What the last frames asked for stays: the twig's last five sizes, and both leaves.
    size_t last = 0;
    for (int h = 20; h < 25; ++h) last += 10u * h * 4;
    EXPECT_EQ(cache.bytes(), last + (25 + 64) * 4u);
    cache.get(fileSource("tex/twig.png"), 10, 24);
    cache.get(fileSource("tex/leaf.png"), 5, 5);
    cache.get(fileSource("tex/leaf.png"), 8, 8);
    cache.releaseUnused(*stage);
    EXPECT_EQ(cache.bytes(), (10u * 24 + 25 + 64) * 4u);
    stage->removeAll();
}

// Past its budget the cache lets go of the pictures served longest ago, placeholders among them, and a
// released picture comes back from its file as it was.
TEST_F(PictureCacheTest, TheBudgetHoldsAndThePicturesServedLongestAgoGoFirst) {
    const Rgba tones[] = {red, blue, {0, 255, 0, 255}, {255, 255, 0, 255}};
    const char* names[] = {"tex/a.png", "tex/b.png", "tex/c.png", "tex/d.png"};
    for (int i = 0; i < 4; ++i) write(names[i], solid(4, 4, tones[i]));
    constexpr size_t onePicture = 4 * 4 * 4;
    PictureCache cache(paths_, 1, 3 * onePicture);
    std::map<std::string, Picture> served;
    auto serve = [&](int i) {
        served[names[i]] = cache.get(fileSource(names[i]));
        EXPECT_LE(cache.bytes(), cache.budget()) << names[i];
        return served[names[i]];
    };
    auto kept = [&](int i) { return cache.get(fileSource(names[i])) == served[names[i]]; };
    serve(0), serve(1), serve(2), serve(0);
    serve(3);  // b was served longest ago
    EXPECT_TRUE(cache.takeReleased());
    EXPECT_FALSE(cache.takeReleased()) << "told once";
    EXPECT_TRUE(kept(0));
    EXPECT_TRUE(kept(3));
    const Picture again = cache.get(fileSource(names[1]));
    EXPECT_NE(again, served[names[1]]) << "loaded anew";
    EXPECT_EQ(again->width, 4);
    EXPECT_TRUE(near(pixelAt(*again, 2, 2), blue));
    EXPECT_FALSE(kept(2)) << "c was next";

    // A placeholder counts as any picture and is made again alike.
    const Picture drawnBox = cache.get(fileSource("tex/none.png"), 4, 4);
    EXPECT_LE(cache.bytes(), cache.budget());
    for (int i = 0; i < 4; ++i) serve(i);
    const Picture box = cache.get(fileSource("tex/none.png"), 4, 4);
    EXPECT_NE(box, drawnBox);
    EXPECT_EQ(box->pixels, drawnBox->pixels);
    EXPECT_LE(cache.bytes(), cache.budget());
}

// A picture larger than the whole budget is still served, alone, and goes as soon as another comes.
TEST_F(PictureCacheTest, APictureLargerThanTheBudgetIsHeldAlone) {
    write("tex/small.png", solid(2, 2, red));
    write("tex/large.png", solid(8, 8, blue));
    PictureCache cache(paths_, 1, 100);
    const Picture small = cache.get(fileSource("tex/small.png"));
    const Picture large = cache.get(fileSource("tex/large.png"));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->width, 8);
    EXPECT_EQ(cache.bytes(), 8 * 8 * 4u);
    EXPECT_TRUE(cache.overBudget());
    EXPECT_NE(cache.get(fileSource("tex/small.png")), small);
    EXPECT_EQ(cache.bytes(), 2 * 2 * 4u);
    EXPECT_FALSE(cache.overBudget());
}

TEST_F(PictureCacheTest, SourcesWithoutAFileNeedNoLookUp) {
    PictureCache cache(paths_, 1);
    auto p = solid(1, 1, red);
    EXPECT_EQ(cache.get(inMemory(p)), p);
    EXPECT_FALSE(cache.get(PictureSource{}));
    EXPECT_FALSE(cache.getMask(PictureSource{}));
    EXPECT_TRUE(cache.missing().empty());
}

// The drawn frame follows a rewritten file, so the texture cache keeps up with the picture's version.
TEST_F(RenderTest, RewrittenFileShowsInTheNextFrame) {
    const auto file = runtime_.paths().resolve(BaseDir::Temporary, "cal_0.png");
    ASSERT_TRUE(savePng(*solid(4, 4, red), file));
    auto image = newImage(root(), fileSource("cal_0.png", BaseDir::Temporary), 50, 50, 40, 40);
    EXPECT_TRUE(near(at(50, 50), red));
    ASSERT_TRUE(savePng(*solid(4, 4, blue), file));
    EXPECT_TRUE(near(at(50, 50), blue));
}

// Once a file's texture is made its pixels are freed; later frames still show it, and a rewrite brings new
// pixels.
TEST_F(RenderTest, DrawnFileKeepsOnlyItsTexture) {
    const auto file = runtime_.paths().resolve(BaseDir::Temporary, "art.png");
    ASSERT_TRUE(savePng(*solid(4, 4, red), file));
    newImage(root(), fileSource("art.png", BaseDir::Temporary), 50, 50, 40, 40);
    EXPECT_TRUE(near(at(50, 50), red));
    const auto served = runtime_.pictures().get(fileSource("art.png", BaseDir::Temporary));
    EXPECT_TRUE(served->pixels.empty());
    EXPECT_EQ(served->width, 4);
    EXPECT_TRUE(near(at(50, 50), red));
    ASSERT_TRUE(savePng(*solid(4, 4, blue), file));
    EXPECT_TRUE(near(at(50, 50), blue));
}

// Two pictures on the screen and room for one: each frame loads the one the other pushed out, and both
// still show; the released one's texture goes with it, so the budget holds on the GPU as well.
TEST(RenderBudgetTest, PicturesPushedOutAreDrawnAgainFromTheirFiles) {
    const auto folder = scratchFolder();
    RuntimeOptions options = RenderTest::optionsFor(folder);
    options.pictureBudgetBytes = 4 * 4 * 4 + 1;
    Runtime runtime(options);
    std::filesystem::create_directories(runtime.paths().resources / "tex");
    ASSERT_TRUE(savePng(*solid(4, 4, red), runtime.paths().resolve(BaseDir::Resource, "tex/left.png")));
    ASSERT_TRUE(savePng(*solid(4, 4, blue), runtime.paths().resolve(BaseDir::Resource, "tex/right.png")));
    newImage(runtime.root(), fileSource("tex/left.png"), 25, 50, 40, 40);
    newImage(runtime.root(), fileSource("tex/right.png"), 75, 50, 40, 40);
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        runtime.renderer()->draw(runtime.stage());
        const Picture shown = runtime.renderer()->readFrame();
        EXPECT_TRUE(near(pixelAt(*shown, 25, 50), red));
        EXPECT_TRUE(near(pixelAt(*shown, 75, 50), blue));
        EXPECT_LE(runtime.pictures().bytes(), options.pictureBudgetBytes);
        EXPECT_LE(runtime.renderer()->textureBytes(), options.pictureBudgetBytes);
    }
    runtime.root()->removeAll();
}

// What the game reads back (a capture it saves or samples) is not the cache's: drawing it keeps its pixels.
TEST_F(RenderTest, ACaptureKeepsItsPixelsOnceDrawn) {
    newRect(root(), 50, 50, 100, 100)->fill = Paint::solid({1, 0, 0, 1});
    const Picture shot = runtime_.capture();
    ASSERT_TRUE(shot);
    const std::vector<std::uint8_t> pixels = shot->pixels;
    root()->removeAll();
    newImage(root(), inMemory(shot), 50, 50, 100, 100);
    EXPECT_TRUE(near(at(50, 50), red));
    EXPECT_EQ(shot->pixels, pixels);
    const auto file = folder_ / "shot.png";
    ASSERT_TRUE(savePng(*shot, file));
    const Picture saved = loadPictureFile(file);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(near(pixelAt(*saved, 50, 50), red));
}

// A picture that keeps its pixels goes up in bands, premultiplied on the way: it must draw exactly as the
// same picture premultiplied whole, over every band and its edges, and keep its straight-alpha pixels.
TEST_F(RenderTest, APictureThatKeepsItsPixelsDrawsAsOneUploadedWhole) {
    runtime_.stage().background = {0, 0, 1, 1};
    const Picture kept = makePicture(1024, 300, [](int x, int y) {
        return Rgba{(x * 7 + y) % 256, (y * 13) % 256, 255 - y % 256, (x + y * 3) % 256};
    });
    const std::vector<std::uint8_t> straight = kept->pixels;
    const Picture dropped = std::make_shared<PictureData>(*kept);
    dropped->dropPixelsOnUpload = true;
    auto image = newImage(root(), inMemory(kept), 50, 50, 100, 100);
    const std::vector<std::uint8_t> fromBands = frame()->pixels;
    image->removeSelf();
    newImage(root(), inMemory(dropped), 50, 50, 100, 100);
    EXPECT_EQ(frame()->pixels, fromBands);
    EXPECT_EQ(kept->pixels, straight);
}

TEST_F(RenderTest, MissingPictureDrawsItsPlaceholder) {
    newImage(root(), fileSource("tex/missing_art.png"), 50, 50, 80, 60);
    auto f = frame();
    EXPECT_LT(pixelAt(*f, 10, 20)[0], 100);  // the ink outline at the image's edge
    EXPECT_GT(pixelAt(*f, 14, 24)[0], 200);  // paper inside
    EXPECT_TRUE(runtime_.pictures().missing().count("tex/missing_art.png"));
}

// Without a layered or banded sheet, each cell shows its own round marks on transparent, so the layers behind
// stay visible and the states stay apart; a plain picture shows the marks of cell 1.
TEST_F(RenderTest, AMissingMarkedSheetShowsEachCellsDotsOnTransparent) {
    PlaceholderLook look;
    look.kind = PlaceholderLook::Kind::Marks;
    look.dots[1] = {{.tone = {1, 1, 1, 1}}};
    look.dots[2] = {{.tone = {1, 0, 0, 1}, .x = 0.25, .y = 0.75, .size = 0.5}};
    runtime_.pictures().placeholderPainter().describe("tex/bands_sheet.png", look);
    const auto sheet = newImageSheet(fileSource("tex/bands_sheet.png"), 100, 100, 300, 100, 3);
    const Picture p = runtime_.pictures().getSheet(*sheet);
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->placeholder);
    const int cell = p->width / 3;
    const auto at = [&](int c, double fx, double fy) {
        return pixelAt(*p, c * cell + static_cast<int>(fx * cell), static_cast<int>(fy * cell));
    };
    EXPECT_EQ(at(0, 0.5, 0.5), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(at(0, 0.5, 0.7)[3], 0) << "a quarter of the cell wide, no more";
    EXPECT_EQ(at(0, 0.05, 0.05)[3], 0) << "no paper, no outline";
    EXPECT_EQ(at(1, 0.25, 0.75), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(at(1, 0.25, 0.55)[3], 255) << "inside the larger dot";
    EXPECT_EQ(at(1, 0.75, 0.25)[3], 0);
    EXPECT_EQ(at(2, 0.5, 0.5)[3], 0) << "a cell not listed stays clear";

    look.dots = {{1, {{.tone = {0, 0, 1, 1}, .x = 0.8, .y = 0.2, .size = 0.2}}}};
    runtime_.pictures().placeholderPainter().describe("tex/marked_spot.png", look);
    const Picture one = runtime_.pictures().get(fileSource("tex/marked_spot.png"), 200, 100);
    ASSERT_TRUE(one);
    EXPECT_EQ(pixelAt(*one, one->width * 8 / 10, one->height * 2 / 10), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*one, one->width / 2, one->height / 2)[3], 0);
}

}  // namespace
}  // namespace engine::testing
