// engine/device/alerts.cpp: message boxes, answers and their delivery.
#include "engine/device/alerts.h"

#include <SDL_error.h>
#include <SDL_messagebox.h>

#include "engine/app/log.h"

namespace engine {

void Alerts::show(const std::string& title, const std::string& message, std::vector<std::string> buttons,
                  Callback onAnswer) {
    if (buttons.size() > 3) buttons.resize(3);
    if (buttons.empty()) buttons.push_back("OK");
    record_.push_back({title, message, std::move(buttons), 0, frame_()});
    callbacks_.push_back(std::move(onAnswer));
    if (!window_) return;
    if (const int pressed = showMessageBox(record_.back()); pressed > 0) {
        answer(pressed);
    } else {
        // No display to show it on: it stays open, as in a headless run.
        logError("alert", SDL_GetError());
    }
}

int Alerts::showMessageBox(const AlertRecord& alert) const {
    std::vector<SDL_MessageBoxButtonData> buttons;
    const int n = static_cast<int>(alert.buttons.size());
    for (int i = 0; i < n; ++i) {
        Uint32 flags = 0;
        if (i == 0) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (i == n - 1) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, i + 1, alert.buttons[static_cast<size_t>(i)].c_str()});
    }
    const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,
                                  nullptr,
                                  alert.title.c_str(),
                                  alert.message.c_str(),
                                  n,
                                  buttons.data(),
                                  nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return 0;
    // Closing the box by the window manager counts as the last button, the one that dismisses.
    return pressed >= 1 && pressed <= n ? pressed : n;
}

bool Alerts::answer(int button) {
    for (size_t i = 0; i < record_.size(); ++i) {
        auto& alert = record_[i];
        if (alert.answer != 0) continue;
        if (button < 1 || button > static_cast<int>(alert.buttons.size())) return false;
        alert.answer = button;
        answered_.push_back(i);
        return true;
    }
    return false;
}

void Alerts::deliver() {
    // A callback may show the next alert or answer one, so take the due list first.
    const auto due = std::move(answered_);
    answered_.clear();
    for (size_t i : due)
        if (auto fn = callbacks_[i]) fn(record_[i].answer);
}

}  // namespace engine
