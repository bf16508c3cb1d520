// engine/device/v4l2_camera.cpp: a Linux video-capture device as the front camera: YUYV frames, cropped to
// portrait and mirrored as a front camera shows the player.
#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "engine/app/log.h"
#include "engine/device/camera.h"

namespace engine {

namespace {

// Repeats a call that a signal interrupted. Every other error goes back to the caller, including
// EAGAIN, which grab relies on to see that no picture is waiting.
int xioctl(int fd, unsigned long request, void* arg) {
    int r = 0;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

bool canCapture(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK);
    if (fd < 0) return false;
    // Zeroed so that the flag tests below read defined values even when the query fails.
    v4l2_capability cap{};
    const bool ok = xioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
    close(fd);
    // One camera can have several device nodes. capabilities covers the whole device, device_caps
    // only this node, so the latter is used where the driver supplies it.
    const auto caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    return ok && (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

std::uint8_t clampByte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Runs in the order start, grab any number of times, stop. An fd_ of -1 means stopped; maps_ holds
// the driver's buffers in the order of their index, which lets grab find a picture's memory by
// that index.
class V4l2Camera final : public CameraSource {
public:
    explicit V4l2Camera(std::string path) : path_(std::move(path)) {}
    ~V4l2Camera() override { stop(); }

    bool start() override {
        // Non-blocking, so that taking a picture in grab returns at once instead of holding up the
        // frame until the camera has one.
        fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK);
        if (fd_ < 0) return fail("cannot open " + path_);
        v4l2_format fmt{};
        fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        fmt.fmt.pix.width = 640;
        fmt.fmt.pix.height = 480;
        fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
        fmt.fmt.pix.field = V4L2_FIELD_NONE;
        // A driver may adjust the request and still report success, so the pixel format is checked
        // and the size is read back rather than taken as 640 x 480.
        if (xioctl(fd_, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
            return fail(path_ + " gives no YUYV pictures");
        width_ = static_cast<int>(fmt.fmt.pix.width);
        height_ = static_cast<int>(fmt.fmt.pix.height);
        // Rows can be padded, so the driver's row length is used, but never less than the two
        // bytes per pixel of YUYV: 1280 for 640 pixels.
        stride_ = static_cast<int>(std::max(fmt.fmt.pix.bytesperline, fmt.fmt.pix.width * 2));
        v4l2_requestbuffers req{};
        req.count = 4;
        req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        req.memory = V4L2_MEMORY_MMAP;
        // The driver may grant another number than four. At least two are needed, so that one can
        // be filled while another is read.
        if (xioctl(fd_, VIDIOC_REQBUFS, &req) != 0 || req.count < 2) return fail("no capture buffers");
        for (unsigned i = 0; i < req.count; ++i) {
            v4l2_buffer buf = buffer(i);
            if (xioctl(fd_, VIDIOC_QUERYBUF, &buf) != 0) return fail("cannot map a capture buffer");
            void* mem = mmap(nullptr, buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd_, buf.m.offset);
            if (mem == MAP_FAILED) return fail("cannot map a capture buffer");
            // Stored before the buffer is queued, so that a failure there still unmaps it through
            // stop.
            maps_.push_back({mem, buf.length});
            if (xioctl(fd_, VIDIOC_QBUF, &buf) != 0) return fail("cannot queue a capture buffer");
        }
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (xioctl(fd_, VIDIOC_STREAMON, &type) != 0) return fail("the camera does not stream");
        return true;
    }

    // Does nothing when already stopped, so fail, the destructor and a caller may all call it.
    // Streaming ends before the memory is unmapped, because the driver writes into these buffers
    // until then.
    void stop() override {
        if (fd_ < 0) return;
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        xioctl(fd_, VIDIOC_STREAMOFF, &type);
        for (const auto& m : maps_) munmap(m.mem, m.length);
        maps_.clear();
        close(fd_);
        fd_ = -1;
    }

    bool grab(PictureData& into, double) override {
        if (fd_ < 0) return false;
        // Only the newest picture matters; older ones go straight back to the driver.
        bool got = false;
        // Runs until no filled buffer is left or the call fails. The request is built anew each
        // time because the driver overwrites the structure.
        for (v4l2_buffer buf = buffer(0); xioctl(fd_, VIDIOC_DQBUF, &buf) == 0; buf = buffer(0)) {
            // An incomplete picture is skipped, so convert never reads past the received data; its
            // buffer is still given back below.
            if (buf.index < maps_.size() && buf.bytesused >= static_cast<unsigned>(stride_ * height_)) {
                convert(static_cast<const std::uint8_t*>(maps_[buf.index].mem), into);
                got = true;
            }
            // Comes after the conversion, since the driver may refill the buffer as soon as it is
            // queued. Without it the driver would soon run out of buffers and the pictures would
            // stop.
            xioctl(fd_, VIDIOC_QBUF, &buf);
        }
        return got;
    }

private:
    struct Mapping {
        void* mem;
        size_t length;
    };

    static v4l2_buffer buffer(unsigned index) {
        v4l2_buffer buf{};
        buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buf.memory = V4L2_MEMORY_MMAP;
        buf.index = index;
        return buf;
    }

    // Logs the reason and releases whatever start had set up so far. The result is always false,
    // so start can return it directly.
    bool fail(const std::string& why) {
        logError("camera", why);
        stop();
        return false;
    }

    // The centre of the landscape frame at the picture's portrait shape, mirrored, YUYV to RGBA.
    void convert(const std::uint8_t* yuyv, PictureData& into) const {
        // The largest area of the target's shape that fits the frame. For a 360 x 480 target and a
        // 640 x 480 frame it is 360 x 480, starting at x0 = 140 and y0 = 0. The target's width and
        // height must be above zero and its pixels already sized to four bytes each.
        const int cropH = std::min(height_, width_ * into.height / into.width);
        const int cropW = cropH * into.width / into.height;
        const int x0 = (width_ - cropW) / 2, y0 = (height_ - cropH) / 2;
        for (int ty = 0; ty < into.height; ++ty) {
            const std::uint8_t* row = yuyv + static_cast<size_t>(y0 + ty * cropH / into.height) * stride_;
            for (int tx = 0; tx < into.width; ++tx) {
                // Counts from the right edge to mirror the picture: in that example tx = 0 reads
                // column 499 and tx = 359 reads column 140.
                const int sx = x0 + (into.width - 1 - tx) * cropW / into.width;
                // Two neighbouring pixels share four bytes, Y0 U Y1 V. Column 499 lies in the pair
                // at byte 996 and, being odd, takes its brightness from the third byte.
                const std::uint8_t* pair = row + (sx / 2) * 4;
                const int y = pair[(sx & 1) * 2] - 16, u = pair[1] - 128, v = pair[3] - 128;
                auto* p = &into.pixels[(static_cast<size_t>(ty) * into.width + tx) * 4];
                // Integer arithmetic in 256ths, with 128 added for rounding. The factor 298
                // stretches the video brightness range 16..235 to 0..255: 235 gives (298 * 219 +
                // 128) >> 8 = 255. Strong colours can fall outside that range, hence the clamp.
                p[0] = clampByte((298 * y + 409 * v + 128) >> 8);
                p[1] = clampByte((298 * y - 100 * u - 208 * v + 128) >> 8);
                p[2] = clampByte((298 * y + 516 * u + 128) >> 8);
                p[3] = 255;
            }
        }
    }

    std::string path_;
    int fd_ = -1;
    int width_ = 0, height_ = 0, stride_ = 0;
    std::vector<Mapping> maps_;
};

}  // namespace

// Takes the first of /dev/video0 to /dev/video15 that can capture and stream, or null when none
// can. The device is closed again after the test; it is opened for use only by start, which can
// still fail.
std::unique_ptr<CameraSource> findV4l2Camera() {
    for (int i = 0; i < 16; ++i) {
        const std::string path = "/dev/video" + std::to_string(i);
        if (canCapture(path)) return std::make_unique<V4l2Camera>(path);
    }
    return nullptr;
}

}  // namespace engine
