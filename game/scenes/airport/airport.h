// game/scenes/airport/airport.h: the airport chapter, a split-flap departure board that opens with the clock
// and four words, is rubbed into a hidden picture, then turns into fillers around one odd flap that ends it.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/timer.h"
#include "engine/anim/tween.h"
#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"

namespace vg::scenes {

// One cell of the board: its two resting halves and the flap that turns over them.
struct FlapCell {
    int column = 1, row = 1;  // from 1
    engine::Ref<engine::Image> top, bottom, flap;
    engine::Ref<engine::Image> overlay;  // the calendar's day digits until the first turn; none without them
    bool ready = true;                   // no turn running
    int showing = 0;                     // the symbol shown, or being turned to
    int target = 0;                      // the symbol rubbing turns it to
    int initial = 0;                     // what its first turn shows
    double delay = 0;                    // its place in every wave over the board, ms
};

class Airport final : public SceneModule {
public:
    explicit Airport(ChapterContext& game) : game_(game) {}

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    // Cells are numbered column by column from 1: (column - 1) * 5 + row.
    const FlapCell& cell(int k) const { return cells_[static_cast<size_t>(k - 1)]; }
    int cellCount() const { return static_cast<int>(cells_.size()); }
    int columns() const { return columns_; }
    double startScale() const { return startScale_; }
    std::optional<int> oddCell() const { return oddCell_; }
    const engine::Ref<engine::Group>& board() const { return flapBoard_; }
    // The board's scale as `staffelStub` hands it on: the calendar page's width in percent.
    static double startPercent(const StaffelStub& stub);

    void flipCell(int k, int symbol);

private:
    FlapCell& at(int k) { return cells_[static_cast<size_t>(k - 1)]; }
    void buildCell(int column, int row, const engine::Sheet& sheet, const engine::Picture& digits);
    int initialSymbol(int column, int row) const;
    int targetOf(int column, int row) const;
    void secondHalf(int k, double d);
    void settle(int k);
    void rub();
    void turnBack();
    bool pictureComplete() const;
    void startOddFlap();
    void beginEnding(int k);
    void keep(engine::TimerHandle timer) { airportTimers_.push_back(std::move(timer)); }

    ChapterContext& game_;
    engine::Ref<engine::Group> flapBoard_;
    std::vector<FlapCell> cells_;
    std::vector<engine::TimerHandle> airportTimers_;
    int columns_ = 6;
    double startScale_ = 3;
    int lastFlipped_ = 1;
    std::optional<int> firstFlapped_;
    std::optional<int> oddCell_;
    bool oddFlapStarted_ = false;
    bool endingStarted_ = false;
    int hourAtStart_ = 0, minuteAtStart_ = 0;
};

}  // namespace vg::scenes
