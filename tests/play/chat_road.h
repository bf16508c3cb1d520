// tests/play/chat_road.h: script lines of the chat's road on a portrait phone (content 384 x 683): a tap on
// the chat's spot in the intro's window set, the messenger opened, texts typed on the chapter's keyboard, and
// the star key on its second symbol page that ends the chat.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tests/play/script_point.h"

namespace vgtest::road {

// The title, START, the marker into the window's set, then a tap on the chat's spot right of the window,
// the icon's flight and a tap on it: the messenger opens.
inline std::string intoTheMessenger() {
    return "wait 250\ntap 192 241.5\nwait 120\ntap 192 637\nwait 90\ntap 192 678\nwait 40\n"
           "tap 262 271.5\nwait 200\ntap 70 96\nwait 60\n";
}

// The partner's messages come in; a tap on the text field raises the keyboard.
inline std::string waitForTheMessages() {
    return "wait 2600\n";
}

// A tap on the conversation lowers the keyboard, one on the text field raises it.
inline const std::string lowerKeyboard = "tap 192 200\nwait 30\n", raiseKeyboard = "tap 227 653\nwait 30\n";

// Where a key of the chapter's keyboard lies, from the chapter's report; "" when the report has no such key.
inline std::string keyAt(const nlohmann::json& chat, const std::string& key) {
    for (const nlohmann::json& k : chat["keys"])
        if (k["key"] == key) return at(k["x"], k["y"]);
    return "";
}

// Each word typed on the raised keyboard and sent, the keyboard lowered and raised again after it.
inline std::string typeAndSend(const nlohmann::json& chat, std::initializer_list<const char*> words) {
    std::string s;
    for (const std::string word : words) {
        for (char c : word) s += "tap " + keyAt(chat, std::string(1, c)) + "\nwait 2\n";
        s += "tap " + keyAt(chat, "enter") + "\nwait 30\n" + lowerKeyboard + raiseKeyboard;
    }
    return s;
}

// The camera beside the field and its shutter (iOS shows it), then the keyboard's second symbol page, where
// the star key waits.
inline std::string photoAndSymbols(const nlohmann::json& chat) {
    return lowerKeyboard + "tap 44 653\nwait 10\ntap 192 546.5\nwait 60\n" + raiseKeyboard + "tap " +
           keyAt(chat, "special") + "\nwait 2\ntap " + keyAt(chat, "shift") + "\nwait 2\n";
}

}  // namespace vgtest::road
