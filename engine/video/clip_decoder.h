// engine/video/clip_decoder.h: inside the video module: one clip file decoded with FFmpeg into RGBA pictures,
// frame by frame at the times asked for.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/display/paint.h"

namespace engine {

class ClipDecoder {
public:
    // Nothing for a file that is missing, is not a clip, has no video stream, no known length or whose first
    // frame cannot be decoded: a damaged clip counts as a missing one.
    static std::unique_ptr<ClipDecoder> open(const std::filesystem::path& file);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    double duration() const;  // seconds
    bool hasSound() const;
    // Writes the frame shown at `seconds` (the last one starting at or before it) into `out`, resized to the
    // clip's size, and bumps its version when the frame changed. Going back seeks; a frame that fails to
    // decode leaves the last good one.
    void showAt(double seconds, PictureData& out);

private:
    struct Impl;
    explicit ClipDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
