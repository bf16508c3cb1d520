// engine/video/video.cpp: the views' clocks, frames and end events, their sound channels, and placeholders
// for clips that cannot be played.
#include "engine/video/video.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/app/log.h"
#include "engine/audio/audio.h"
#include "engine/render/placeholder.h"
#include "engine/video/clip_decoder.h"

namespace engine {

// Keeps one shared state per clip view: Videos lists and advances the states, and a VideoView
// handle works on its state through a shared pointer. Videos::make opens the clip or paints a
// placeholder and gives the picture to an image node; from then on update() moves the clock by a
// fixed step, writes the frame due into that picture and runs end handlers. The clock leads and
// the sound follows, positioned only when a view starts or seeks. After release() a state stays
// removed, whatever handles still point to it.
struct VideoState {
    Ref<Image> node;
    Picture picture = std::make_shared<PictureData>();
    std::unique_ptr<ClipDecoder> decoder;  // none for a placeholder
    Audio* audio = nullptr;
    std::string file;
    SoundHandle sound;
    int channel = 0;  // the sound's channel while it has one
    double time = 0, total = 0;
    bool playing = false;
    bool removed = false;
    bool endDue = false;
    std::function<void()> onEnd;

    // A node can be removed without the view's knowledge, so the view counts as gone before
    // update() has released it.
    bool gone() const { return removed || node.removed(); }

    // By the handle, not the file name: another view of the same clip may have the channel by now.
    bool ownsChannel() const { return audio && channel && audio->holds(channel, sound); }

    void startSound() {
        if (!audio || !sound) return;
        if (!ownsChannel()) {
            channel = 0;
            // A found channel ends the scan: with 21 and 22 taken, 23 is used.
            for (int ch = Videos::firstSoundChannel; ch <= Videos::lastSoundChannel && !channel; ++ch)
                if (audio->channel(ch).file.empty()) channel = ch;
            if (!channel) return;  // every channel busy: the clip plays silent
            audio->play(sound, channel);
        } else {
            audio->resume(channel);
        }
        // Seconds become milliseconds, 2.5 giving 2500. A resumed channel needs this too, as
        // play() may just have put the clock back to 0.
        audio->seek(channel, time * 1000);
    }

    void pauseSound() {
        if (ownsChannel()) audio->pause(channel);
    }

    void release() {
        // Has to come before channel is cleared, since ownsChannel() tests it.
        if (ownsChannel()) audio->stop(channel);
        if (audio && sound) audio->dispose(sound);
        channel = 0;
        decoder.reset();
        playing = false;
        removed = true;
        // Frees what the handler captured. A handler that removes its own view survives this,
        // because update() calls a copy.
        onEnd = nullptr;
    }

    void show() {
        if (decoder) decoder->showAt(time, *picture);
    }
};

// ---- VideoView
// ----------------------------------------------------------------------------------------------

bool VideoView::removed() const {
    return !state_ || state_->gone();
}

Ref<Image> VideoView::node() const {
    return state_ ? state_->node : Ref<Image>();
}

void VideoView::removeSelf() {
    if (!state_ || state_->removed) return;
    state_->release();
    state_->node->removeSelf();
}

void VideoView::play() {
    if (removed() || state_->playing) return;
    // Only the clock goes back here; the picture follows at the next update().
    if (state_->time >= state_->total) state_->time = 0;
    state_->playing = true;
    state_->startSound();
}

void VideoView::pause() {
    if (removed() || !state_->playing) return;
    state_->playing = false;
    state_->pauseSound();
}

void VideoView::seek(double seconds) {
    // NaN would pass through std::clamp and stay in the clock.
    if (removed() || !std::isfinite(seconds)) return;
    // With a total of 8, 12 becomes 8 and -1 becomes 0. A playing view put at 8 ends at the next
    // update().
    state_->time = std::clamp(seconds, 0.0, state_->total);
    state_->show();
    if (state_->ownsChannel()) state_->audio->seek(state_->channel, state_->time * 1000);
}

bool VideoView::isPlaying() const {
    return !removed() && state_->playing;
}

double VideoView::currentTime() const {
    return removed() ? 0 : state_->time;
}

double VideoView::totalTime() const {
    return removed() ? 0 : state_->total;
}

bool VideoView::isPlaceholder() const {
    // release() drops the decoder too, so a removed view must be ruled out first.
    return !removed() && !state_->decoder;
}

void VideoView::setOnEnd(std::function<void()> onEnd) {
    if (!removed()) state_->onEnd = std::move(onEnd);
}

// ---- Videos
// -------------------------------------------------------------------------------------------------

Videos::Videos(Runtime& runtime, Audio* audio) : runtime_(runtime), audio_(audio) {
    listener_ = runtime_.addFrameListener([this] { update(); });
}

Videos::~Videos() {
    // The listener captures this object, so it goes before the views do.
    runtime_.removeListener(listener_);
    // Handles may outlive this object; marking their states removed turns their calls into no-ops.
    for (auto& v : views_) v->release();
}

VideoView Videos::make(const Ref<Group>& parent, const std::string& file, double x, double y, double w,
                       double h) {
    if (!parent.alive() || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(w) || !std::isfinite(h))
        return {};
    auto s = std::make_shared<VideoState>();
    s->file = file;
    s->audio = audio_;
    s->decoder = ClipDecoder::open(runtime_.paths().resolve(BaseDir::Resource, file));
    if (s->decoder) {
        s->total = s->decoder->duration();
        // Fills the picture with the frame at 0 before the node is made from it.
        s->show();
        if (audio_ && s->decoder->hasSound()) s->sound = audio_->loadSound(file);
    } else {
        log("missing clip", file);
        s->total = placeholderSeconds;
        const double density = placeholderDensity(w, h, runtime_.view().imageScale());
        s->picture = PlaceholderPainter{}.picture(file, std::abs(w), std::abs(h), density, false);
    }
    PictureSource source;
    source.picture = s->picture;
    s->node = newImage(parent, source, x, y, w, h);
    s->node->name = file;
    views_.push_back(s);
    return VideoView(s);
}

int Videos::count() const {
    return static_cast<int>(std::ranges::count_if(views_, [](const auto& v) { return !v->gone(); }));
}

void Videos::update() {
    for (auto& v : views_)
        if (!v->removed && v->node.removed()) v->release();
    // Released views leave before the clocks move, so the loop below meets none of them.
    std::erase_if(views_, [](const auto& v) { return v->removed; });
    const double step = Runtime::frameMs / 1000;
    for (auto& v : views_) {
        if (!v->playing) continue;
        // The cap makes the last step land on the total itself: with a total of 2, 1.99 plus 1/60
        // gives 2.
        v->time = std::min(v->total, v->time + step);
        if (v->time >= v->total) {
            v->playing = false;
            v->endDue = true;
        }
        v->show();
    }
    // End events last, so a handler that removes or restarts views meets a consistent list.
    const auto views = views_;
    // The copied list keeps the loop valid when a handler calls make(), which may reallocate
    // views_.
    for (const auto& v : views) {
        if (!v->endDue) continue;
        v->endDue = false;
        // An earlier handler in this same loop may have removed this view.
        if (v->gone() || !v->onEnd) continue;
        const auto onEnd = v->onEnd;  // the handler may replace itself or remove the view
        runtime_.guard("video end", onEnd);
    }
}

}  // namespace engine
