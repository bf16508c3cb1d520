// engine/video/video.h: video views: clips from the resources shown as pictures in the scene graph, played on
// the runtime's clock (virtual in headless runs), with their sound on a free audio channel.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/runtime.h"
#include "engine/display/node.h"

namespace engine {

class Audio;
struct VideoState;

// A handle to a view. The view's node is an ordinary image: place, scale, fade (alpha) and hide it, or put it
// in a moving group, like any other. Once the view is removed (by removeSelf(), or by its node's removal)
// every operation does nothing, its decoder and sound channel are freed, and the times read 0.
class VideoView {
public:
    VideoView() = default;
    explicit VideoView(std::shared_ptr<VideoState> state) : state_(std::move(state)) {}

    bool removed() const;
    explicit operator bool() const { return !removed(); }
    Ref<Image> node() const;
    void removeSelf();

    // Playing from the end starts again from 0. Seeking clamps to 0..totalTime and keeps playing or paused.
    void play();
    void pause();
    void seek(double seconds);
    bool isPlaying() const;
    double currentTime() const;  // seconds
    double totalTime() const;    // seconds
    // A missing or damaged clip: a labelled placeholder whose clock still runs to its end event.
    bool isPlaceholder() const;

    // Runs once each time the clip reaches its end while playing, between frames; the view then stands
    // paused at its end. The handler may seek, play or remove the view.
    void setOnEnd(std::function<void()> onEnd);

private:
    std::shared_ptr<VideoState> state_;
};

class Videos {
public:
    // Seconds a placeholder's clock runs before its end event: past every point a chapter waits for.
    static constexpr double placeholderSeconds = 20;
    // The channels a clip's sound may take, the first free one.
    static constexpr int firstSoundChannel = 21, lastSoundChannel = 29;

    // Advances every view on each frame of the runtime; `audio` (may be null) plays the clips' sound. Both
    // outlive this object.
    Videos(Runtime& runtime, Audio* audio);
    ~Videos();
    Videos(const Videos&) = delete;
    Videos& operator=(const Videos&) = delete;

    // A view of w x h units centred at (x, y) in `parent`, showing the clip file under the resource folder at
    // its first frame, paused.
    VideoView make(const Ref<Group>& parent, const std::string& file, double x, double y, double w, double h);
    int count() const;

private:
    void update();

    Runtime& runtime_;
    Audio* audio_;
    std::vector<std::shared_ptr<VideoState>> views_;
    Runtime::ListenerId listener_;
};

}  // namespace engine
