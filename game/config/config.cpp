// game/config/config.cpp: the four content-area rules, applied in order so that a later rule that holds wins.
#include "game/config/config.h"

#include <charconv>
#include <cmath>

#include "engine/app/runtime.h"

namespace vg::config {

// Turns a screen's size and device kind into the content area the game is laid out in, and into
// the view settings the engine starts with. chooseContentArea works in fractions, viewConfig cuts
// them to whole units, and parseScreenSize reads a size from text. The assertion stops the build
// when the engine's frame length and fps disagree.
static_assert(engine::Runtime::frameMs == 1000.0 / fps);

Screen screenOf(const engine::DeviceInfo& d) {
    return {d.pixelWidth, d.pixelHeight, d.model, d.android(), d.android() ? d.widthInches : 0};
}

ContentArea chooseContentArea(const Screen& s) {
    const double w = s.pixelWidth, h = s.pixelHeight;
    ContentArea area{384, 384 * h / w, engine::ScaleMode::Letterbox};
    // 1080x1920 has ratio 0.5625 and keeps width 384; 1200x1920 has 0.625 and gets 468.75 x 750.
    if (w / h >= 0.6) area = {750 * w / h, 750, engine::ScaleMode::Letterbox};
    const bool tablet = s.model.starts_with("iPad") || (s.android && s.androidDisplayInches > 3.5);
    if (tablet) area = {652.8, 652.8 * h / w, engine::ScaleMode::ZoomEven};
    // Comes last so that a landscape tablet gets this area, not the tablet one.
    if (w > h) area = {700 * w / h, 700, engine::ScaleMode::ZoomEven};
    return area;
}

// A hair of tolerance, so that 700.0 computed as 699.9999999 still counts as 700.
static double wholeUnits(double v) {
    return std::floor(v + 1e-9);
}

engine::ViewConfig viewConfig(const Screen& screen) {
    const ContentArea area = chooseContentArea(screen);
    engine::ViewConfig view;
    view.contentWidth = wholeUnits(area.width);
    view.contentHeight = wholeUnits(area.height);
    view.pixelWidth = screen.pixelWidth;
    view.pixelHeight = screen.pixelHeight;
    view.mode = area.mode;
    return view;
}

std::optional<std::pair<int, int>> parseScreenSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int v = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole part must be digits that fit an int, so "1080x1920x2" and "1080x" both give
        // nothing.
        if (ec != std::errc() || end != part.data() + part.size() || v < 1) return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, x)), h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

}  // namespace vg::config
