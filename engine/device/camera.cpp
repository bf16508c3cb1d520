// engine/device/camera.cpp: the live picture and the generated test camera.
#include "engine/device/camera.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

namespace {

class GeneratedCamera final : public CameraSource {
public:
    bool start() override { return true; }
    void stop() override {}
    bool grab(PictureData& into, double nowMs) override {
        // The bar moves one row every 10 ms and starts again at the top: with 640 rows, 6500 ms
        // gives 650, so row 10.
        const int bar = static_cast<int>(std::fmod(nowMs / 10, into.height));
        for (int y = 0; y < into.height; ++y)
            for (int x = 0; x < into.width; ++x) {
                auto* p = &into.pixels[(static_cast<size_t>(y) * into.width + x) * 4];
                // Covers 7 rows on either side of the bar's centre, 15 in all; near the edges it
                // is cut off, not wrapped.
                const bool onBar = std::abs(y - bar) < 8;
                p[0] = onBar ? 255 : static_cast<std::uint8_t>(255 * x / into.width);
                p[1] = onBar ? 255 : static_cast<std::uint8_t>(255 * y / into.height);
                p[2] = onBar ? 255 : 128;
                p[3] = 255;
            }
        return true;
    }
};

}  // namespace

std::unique_ptr<CameraSource> generatedCamera() {
    return std::make_unique<GeneratedCamera>();
}

Camera::Camera(std::unique_ptr<CameraSource> source) : source_(std::move(source)) {
    picture_ = std::make_shared<PictureData>();
    picture_->width = width;
    picture_->height = height;
    picture_->pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    // The pixels start as zeros, which would be transparent; setting every fourth byte makes the
    // picture opaque black.
    for (size_t i = 3; i < picture_->pixels.size(); i += 4) picture_->pixels[i] = 255;
    picture_->label = "camera";
}

Camera::~Camera() {
    stop();
}

bool Camera::start() {
    if (!source_) return false;
    // The source is started only when not already running. After a failed start running_ stays
    // false, so the next call tries again.
    if (!running_) running_ = source_->start();
    return running_;
}

void Camera::stop() {
    // running_ can only be true when there is a source, so neither this nor update() needs a null
    // check.
    if (running_) source_->stop();
    running_ = false;
}

Paint Camera::fill() const {
    return Paint::picture(PictureSource{.picture = picture_});
}

bool Camera::save(const std::filesystem::path& file) const {
    return savePng(*picture_, file);
}

void Camera::update(double nowMs) {
    // The picture is touched only when grab() has written a new one.
    if (running_ && source_->grab(*picture_, nowMs)) picture_->touch();
}

}  // namespace engine
