// engine/device/camera.h: the front camera: whether there is one, its live picture as a fill, saving it.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/display/paint.h"

namespace engine {

// Where the pictures come from: a camera device, or a generated picture in tests and headless runs.
class CameraSource {
public:
    virtual ~CameraSource() = default;
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Writes the newest picture into `into` (keeping its size) when one arrived since the last call.
    virtual bool grab(PictureData& into, double nowMs) = 0;
};

class Camera {
public:
    static constexpr int width = 480, height = 640;  // portrait, as a phone's front camera delivers it

    // No source: the device has no camera.
    explicit Camera(std::unique_ptr<CameraSource> source);
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    bool available() const { return source_ != nullptr; }
    // Switches the camera on (its light comes on) and off; start() is false when it cannot run.
    bool start();
    void stop();
    bool running() const { return running_; }

    // The live picture: one PictureData, refreshed in place every frame while running (black before).
    Picture picture() const { return picture_; }
    // A fill that shows the live picture.
    Paint fill() const;
    bool save(const std::filesystem::path& file) const;

    // Called every frame: takes the newest picture from the source.
    void update(double nowMs);

private:
    std::unique_ptr<CameraSource> source_;
    Picture picture_;
    bool running_ = false;
};

// A moving test picture (a gradient with a sweeping bar), the same for the same clock.
std::unique_ptr<CameraSource> generatedCamera();
// The first video-capture device of the machine (V4L2); nothing when there is none.
std::unique_ptr<CameraSource> findV4l2Camera();

}  // namespace engine
