// engine/device/links.cpp: which links may leave the game, and handing them to the system.
#include "engine/device/links.h"

#include <SDL_error.h>
#include <SDL_misc.h>

#include <algorithm>
#include <cctype>

#include "engine/app/log.h"

namespace engine {

// Compares the scheme with its colon, in lower case, so "HTTPS:" matches. Without a colon the npos
// + 1 wraps to 0 and the empty scheme is refused, as is a bare "mailto:" with nothing after it.
bool Links::safe(const std::string& url) {
    std::string lower = url.substr(0, url.find(':') + 1);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool control =
        std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return !control && (lower == "http:" || lower == "https:" || lower == "mailto:") &&
           url.size() > lower.size();
}

bool Links::open(const std::string& url) {
    if (!safe(url)) {
        logError("link", "refused to open '" + url + "'");
        return false;
    }
    // The link is recorded before the system is asked. If the system fails to open it, that is
    // logged and the result is still true: false means refused.
    record_.push_back({url, frame_()});
    if (window_ && SDL_OpenURL(url.c_str()) != 0) logError("link", SDL_GetError());
    return true;
}

}  // namespace engine
