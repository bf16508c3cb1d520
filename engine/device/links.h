// engine/device/links.h: opening a web page or a mail address in the system's own program.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct LinkRecord {
    std::string url;
    std::uint64_t frame = 0;
};

class Links {
public:
    // window false: links are only recorded (headless runs).
    Links(bool window, std::function<std::uint64_t()> frame) : window_(window), frame_(std::move(frame)) {}

    // Only http, https and mailto links open; anything else (a file, a program) is refused with false.
    bool open(const std::string& url);
    const std::vector<LinkRecord>& record() const { return record_; }

    static bool safe(const std::string& url);

private:
    bool window_;
    std::function<std::uint64_t()> frame_;
    std::vector<LinkRecord> record_;
};

}  // namespace engine
