// game/scenes/poem/poem.h: the poem chapter: a grid of lettered cells whose painted stretches become words
// and names, the house hidden in it that glows and turns once uncovered, and the yellow page that is rubbed
// out around the player's name.
#pragma once

#include <string>
#include <vector>

#include "engine/display/node.h"
#include "game/main/shell/scene_module.h"
#include "game/misc/model_kit.h"
#include "game/scenes/poem/poem_grid.h"
#include "game/scenes/poem/poem_house.h"

namespace vg {
class ChapterContext;
}

namespace vg::scenes {

struct EraserCrumb {
    engine::Ref<engine::Image> sprite;
    double radierbarkeit = 1;  // how easily the finger pushes it
};

class Poem final : public SceneModule {
public:
    // Reads the house model and starts listening for the developer's phase key, once, as the chapters load.
    explicit Poem(ChapterContext& game);
    ~Poem() override;

    void start() override;
    void eachFrame() override;
    void touch(const engine::TouchEvent& event) override;
    void blink() override;
    void destroy() override;
    nlohmann::json stateJson() const override;

    // The key listener: "1" moves "paint" on to "rotate" and "rotate" on to "erase".
    void poemKeyListener(const engine::KeyEvent& event);

    // Writes the question word (in "paint") or the "*" and the name (in "erase") into the cells' targets.
    void writeGridText();
    // Paints (or rubs) along the segment from `previous` to `current`; at a touch start there is none.
    void brushCells(engine::Point current, std::optional<engine::Point> previous, bool erasing);
    // Turns the runs of painted cells into words and names.
    void fillWords();

    const PoemGrid& grid() const { return grid_; }
    PoemGrid& grid() { return grid_; }
    const House& house() const { return house_; }
    House& house() { return house_; }
    bool armed() const { return armed_; }
    const std::vector<EraserCrumb>& crumbs() const { return crumbs_; }
    bool built() const { return static_cast<bool>(group_); }
    // The "*" cell: the last one showing the red "*"; 0 when there is none.
    int starCell() const;
    // The cells of the lit corners showing now.
    std::vector<int> litCornerCells() const;
    // What the "*" row says in red, from the "*" on; "" without a "*".
    std::string starRowText() const;

private:
    // poem.cpp: phases and touches.
    void enterPaint();
    void enterRotate();
    void enterErase();
    void paintTouch(const engine::TouchEvent& event);
    void rotateTouch(const engine::TouchEvent& event);
    void eraseTouch(const engine::TouchEvent& event);
    void moveCrumbs(const engine::TouchEvent& event);
    void setPaper(std::string_view file, double tile);

    // poem_grid.cpp: the letters.
    void catchUp();
    std::string wordOfLength(int length);
    std::string pick(const std::vector<std::string>& list);
    double brightestLetter() const;

    // poem_house.cpp: the house's light.
    void lightHouse();
    void armAt(double x, double y);

    ChapterContext& game_;
    ModelDataCube modelDataCube_;
    int keyListener_ = 0;
    PoemGrid grid_;
    House house_;
    engine::Ref<engine::Rect> poemPaper_;
    engine::Ref<engine::Group> group_, poemGridGroup_;
    engine::Ref<engine::Image> poemHouse_;
    engine::Sheet letters_, fetzenSheet_;
    std::vector<EraserCrumb> crumbs_;
    std::string phaseSeen_;
    bool armed_ = false;
};

}  // namespace vg::scenes
