// engine/device/cloud_store.h: the player's cloud key-value store, standing in for the phone's with a file.
// Two stores on one file are two devices of one account: each sees the other's writes at its next read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class CloudStore {
public:
    explicit CloudStore(std::filesystem::path file, bool signedIn = true);

    // The identity check: whether a player account is signed in. Without one nothing is read or written.
    bool signedIn() const { return signedIn_; }
    void setSignedIn(bool signedIn) { signedIn_ = signedIn; }

    // Both return at once (the phone answers from its local copy and syncs in the background).
    // The key's string; nothing when the key is absent or holds a value of another kind (see contains).
    std::optional<std::string> get(const std::string& key) const;
    // Whether the key holds any value: one that get cannot give may be another version's, not to be replaced
    // unread.
    bool contains(const std::string& key) const;
    void set(const std::string& key, const std::string& value);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    bool signedIn_;
};

}  // namespace engine
