// engine/device/alerts.h: native alerts with a title, a message and one to three buttons. In the window they
// are message boxes; in headless runs they stay open until the script harness answers them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AlertRecord {
    std::string title, message;
    std::vector<std::string> buttons;
    int answer = 0;  // the pressed button, 1-based; 0 while open
    std::uint64_t frame = 0;
};

class Alerts {
public:
    using Callback = std::function<void(int button)>;

    // window: show message boxes; frame: the current frame, for the record.
    Alerts(bool window, std::function<std::uint64_t()> frame) : window_(window), frame_(std::move(frame)) {}

    // Buttons beyond the third are dropped and none becomes one "OK". The callback runs at the next
    // deliver(), never inside show(), as a phone answers between frames.
    void show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
              Callback onAnswer);
    // Answers the oldest open alert with a 1-based button; false when none is open or it has no such button.
    bool answer(int button);
    // Runs the callbacks of answered alerts (every frame).
    void deliver();

    const std::vector<AlertRecord>& record() const { return record_; }

private:
    int showMessageBox(const AlertRecord& alert) const;

    bool window_;
    std::function<std::uint64_t()> frame_;
    std::vector<AlertRecord> record_;
    std::vector<Callback> callbacks_;  // beside record_, by index
    std::vector<size_t> answered_;     // record indices whose callback is due
};

}  // namespace engine
