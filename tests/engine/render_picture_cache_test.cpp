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

TEST_F(RenderTest, MissingPictureDrawsItsPlaceholder) {
    newImage(root(), fileSource("tex/missing_art.png"), 50, 50, 80, 60);
    auto f = frame();
    EXPECT_LT(pixelAt(*f, 10, 20)[0], 100);  // the ink outline at the image's edge
    EXPECT_GT(pixelAt(*f, 14, 24)[0], 200);  // paper inside
    EXPECT_TRUE(runtime_.pictures().missing().count("tex/missing_art.png"));
}

}  // namespace
}  // namespace engine::testing
