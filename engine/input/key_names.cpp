// engine/input/key_names.cpp: the one list of key names, for the desktop's keys and for replay scripts.
#include <algorithm>
#include <array>

#include "engine/input/events.h"

namespace engine {

bool isKeyName(std::string_view name) {
    constexpr std::array<std::string_view, 9> named{"back",  "left",  "right",    "up",        "down",
                                                    "space", "enter", "volumeUp", "volumeDown"};
    if (name.size() == 1) return (name[0] >= 'a' && name[0] <= 'z') || (name[0] >= '0' && name[0] <= '9');
    return std::find(named.begin(), named.end(), name) != named.end();
}

}  // namespace engine
