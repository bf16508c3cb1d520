// engine/device/device_info.cpp: the desktop's answers to "what device is this", from the command line and
// the account the game runs under.
#include "engine/device/device_info.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes above 127 can be in a plain char.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

bool letters(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isalpha(c)) return false;
    // An empty text does not count as letters, so callers need no separate test; digits below
    // keeps the same rule.
    return !s.empty();
}

bool digits(const std::string& s) {
    for (unsigned char c : s)
        if (!std::isdigit(c)) return false;
    return !s.empty();
}

// Reads the user database entry of the real user id; empty when there is none, which makes
// ownerDeviceName fall back to the bare model.
std::string accountFirstName() {
    const passwd* pw = getpwuid(getuid());
    if (!pw) return {};
    std::string full = pw->pw_gecos ? pw->pw_gecos : "";
    // The GECOS field holds comma-separated entries with the full name first; without a comma the
    // whole field is kept.
    full = full.substr(0, full.find(','));
    if (full.find_first_not_of(' ') == std::string::npos) {
        // A blank full name is replaced by the login name with a capital first letter: "anna"
        // becomes "Anna".
        full = pw->pw_name ? pw->pw_name : "";
        if (!full.empty()) full[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(full[0])));
    }
    return full;
}

bool isTablet(const std::string& model) {
    return lower(model).starts_with("ipad");
}

Insets safeArea(bool ios, int w, int h) {
    // A tall iPhone has a notch above and a home bar below; these are its proportions.
    if (!ios || h < 2 * w) return {};
    // The proportions are scaled to the pixel height: 1170 x 2532 gives 141 above and 102 below.
    // The default 1080 x 1920 is less than twice as tall as wide and has no insets.
    return {std::round(h * 47.0 / 844), std::round(h * 34.0 / 844), 0, 0};
}

}  // namespace

Locale parseLocale(const std::string& text) {
    // Cuts off encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE".
    std::string s = text.substr(0, text.find_first_of(".@"));
    std::vector<std::string> pieces;
    // Splits at either separator and drops empty pieces. The end is capped at the text's length,
    // so the last piece is kept and the next step ends the loop.
    for (size_t at = 0; at <= s.size();) {
        const size_t end = std::min(s.find_first_of("-_", at), s.size());
        if (end > at) pieces.push_back(s.substr(at, end - at));
        at = end + 1;
    }
    // "C", "POSIX" (longer than three letters) and an empty text all become US English.
    if (pieces.empty() || !letters(pieces[0]) || pieces[0].size() > 3 || pieces[0] == "C")
        pieces = {"en", "US"};
    std::string language = lower(pieces[0]), script, region;
    // The remaining pieces are told apart by shape, not position: four letters are a script, two
    // letters or three digits ("419") a region. Other shapes are ignored, and a later match
    // replaces an earlier one.
    for (size_t i = 1; i < pieces.size(); ++i) {
        const std::string& p = pieces[i];
        if (p.size() == 4 && letters(p))
            script = upper(p.substr(0, 1)) + lower(p.substr(1));
        else if ((p.size() == 2 && letters(p)) || (p.size() == 3 && digits(p)))
            region = upper(p);
    }
    // Chinese needs a script even when the text names none: "zh_TW" gets Hant, "zh_CN" and plain
    // "zh" get Hans.
    if (language == "zh" && script.empty())
        script = region == "TW" || region == "HK" || region == "MO" ? "Hant" : "Hans";
    Locale l;
    l.language = language;
    l.uiLanguage = language + (script.empty() ? "" : "-" + script) + (region.empty() ? "" : "-" + region);
    // The identifier leaves the script out: "zh-Hant_HK" gives "zh-Hant-HK" above but "zh_HK"
    // here.
    l.identifier = language + (region.empty() ? "" : "_" + region);
    return l;
}

std::string processLocale() {
    // The first variable that is set and not empty wins, so LC_ALL overrides the other two.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(name); v && *v) return v;
    return "en_US";
}

std::string ownerDeviceName(const std::string& fullName, const std::string& model) {
    const size_t start = fullName.find_first_not_of(' ');
    if (start == std::string::npos) return model;
    // With no second word, find returns npos and substr stops at the end of the text, so a single
    // name is taken whole.
    const std::string first = fullName.substr(start, fullName.find(' ', start) - start);
    return first + "\u2019s " + model;
}

DeviceInfo makeDeviceInfo(const DeviceOptions& o) {
    DeviceInfo d;
    // Any platform text other than "android" is treated as ios.
    const bool ios = o.platform != "android";
    d.platform = ios ? "ios" : "android";
    d.platformName = ios ? "iPhone OS" : "Android";
    // Settled before the hardware id, device name and pixel density, which are all derived from
    // it.
    d.model = !o.model.empty() ? o.model : ios ? "iPhone" : "Android";
    d.hardwareId = !o.hardwareId.empty() ? o.hardwareId
                   : !ios                ? d.model
                   : isTablet(d.model)   ? "iPad13,18"
                                         : "iPhone14,5";
    d.deviceName = !o.deviceName.empty() ? o.deviceName : ownerDeviceName(accountFirstName(), d.model);
    d.platformVersion = ios ? "17.5" : "14";
    d.environment = o.environment == "simulator" ? "simulator" : "device";
    d.locale = parseLocale(o.locale.empty() ? processLocale() : o.locale);
    d.pixelWidth = o.screenWidth;
    d.pixelHeight = o.screenHeight;
    // Pixels per inch assumed for each kind of device; 1080 x 1920 on a phone with 460 gives about
    // 2.35 x 4.17 inches.
    const double ppi = !ios ? 420 : isTablet(d.model) ? 264 : 460;
    d.widthInches = o.screenWidth / ppi;
    d.heightInches = o.screenHeight / ppi;
    d.safeArea = safeArea(ios, o.screenWidth, o.screenHeight);
    return d;
}

}  // namespace engine
