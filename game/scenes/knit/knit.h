// game/scenes/knit/knit.h: the knit chapter, a knitted snow scene swaying in the wind: twisting the phone
// lets flakes fall down the stitches onto a bank and an unseen snowman, until a stitched star comes down and
// its press ends the chapter.
#pragma once

#include <array>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"
#include "game/main/shell/shared_state.h"
#include "game/scenes/knit/knit_data.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

// The stitch grid of a content area, fixed when the chapter loads.
struct KnitGrid {
    int columns = 0, rows = 0, starRow = 0;
    int width() const { return columns + 2 * knit_data::margin; }
    int height() const { return rows + 2 * knit_data::margin; }
    int stitches() const { return width() * height(); }
    // The 0-based stitch of cell (c, r), or -1 before the first stitch and beyond the last.
    int index(int c, int r) const;
};
KnitGrid knitGrid(double W, double H);

// One snowman square: where it starts, its side, and where it stands on the snow.
struct SnowmanSquare {
    double startX = 0, startY = 0, side = 0;
    double targetX = 0, targetY = 0;
    double smallest() const { return side / 2; }
    double diameter() const;  // half its diagonal
};
// The three squares, top to bottom, from the art chapter's hand-off (its own default unless 9 numbers).
std::array<SnowmanSquare, 3> snowmanSquares(const StaffelStub& handOff, double W, double H);

class Knit final : public SceneModule {
public:
    // The grid is fixed for the run from the content area as the chapter loads.
    explicit Knit(ChapterContext& game);

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void gyro(const engine::GyroscopeEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    // One step of wind, snow, figure, star and music; the frame runs it every sixth frame.
    void step();

    struct Stitch {
        engine::Ref<engine::Sprite> sprite;
        double origX = 0, origY = 0;
        int top = -1;  // the stitch a row higher, -1 in the first row
        bool insideSnowMan = false, insideFatSnowMan = false;
    };
    struct Flake {
        int xNum = 1;
        double yNum = 1;
        double speed = 1;
        bool active = true;
    };

    const KnitGrid& grid() const { return grid_; }
    const std::vector<Stitch>& stitches() const { return stitches_; }
    const std::vector<Flake>& flakes() const { return flakes_; }
    int activeFlakes() const;
    double fill() const { return fill_; }
    int landings() const { return landings_; }
    bool starPressed() const { return starPressed_; }
    double starOffset() const { return starOffset_; }
    int starFrame() const { return starFrame_; }
    // Where the star's resting centre stands on the screen now, the wind included.
    engine::Point centreOnScreen() const;
    const engine::Ref<engine::Group>& group() const { return group_; }
    const engine::Ref<engine::Rect>& square(int number) const {
        return squares_[static_cast<size_t>(number - 1)].rect;
    }

private:
    struct Square {
        SnowmanSquare at;
        engine::Ref<engine::Rect> rect;
        bool allowedToBeFat = false;
    };
    struct Wind {
        double x = 0, y = 0, diameter = 0, horizontal = 0, vertical = 0, strength = 0;
    };
    using Cells = std::vector<std::array<int, 2>>;  // whole cells of the grid

    void makeStitches();
    void makePictures();
    void makeSquares();
    void markSnowman();
    void spawnFlake(double yNum);
    void blowWind();
    void placeStitches(std::vector<char>& snow);
    void moveOverlays();
    int moveFlakes(const std::vector<char>& snow);
    void mixMusic(int falling);
    void rockFigure();
    void lowerStar();
    void drawStar();
    void beginStarStage();
    void releaseStar();
    void setBand(Stitch& s, knit_data::Band band);
    Stitch* cell(int c, int r);

    ChapterContext& game_;
    KnitGrid grid_;
    std::array<int, 2> centre_{};

    engine::Ref<engine::Group> group_;
    engine::Ref<engine::Rect> background_;
    engine::Ref<engine::Image> overlayMulti_, overlayAdd_;
    std::vector<Stitch> stitches_;
    std::array<Square, 3> squares_;
    std::vector<engine::TweenHandle> tweens_;
    Wind wind_;
    std::vector<Flake> flakes_;
    std::array<Cells, knit_data::starFrames> snowStarData_;
    Cells happyTextData_, happyTextDataLeft_, happyTextDataRight_;

    double fill_ = 0, snowHeight_ = knit_data::snowBase;
    double twist_ = 0, nextTwistMark_ = 0;
    double starOffset_ = 0;
    int starFrame_ = 1;
    bool starPressed_ = false;
    int happyAnimation_ = 0;
    int landings_ = 0;
};

}  // namespace vg::scenes
