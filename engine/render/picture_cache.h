// engine/render/picture_cache.h: pictures loaded by name, with "@2x"/"@4x" variants and placeholders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "engine/display/paint.h"
#include "engine/io/paths.h"
#include "engine/render/placeholder.h"

namespace engine {

class Node;

class PictureCache {
public:
    // What the cache may hold at once: a scene's pictures and the loop of an intro set, at a phone's
    // density. Past it, the pictures drawn longest ago go first, and come back from their files when drawn
    // again.
    static constexpr size_t defaultBudgetBytes = size_t{32} << 20;

    PictureCache(Paths paths, double imageScale, size_t budgetBytes = defaultBudgetBytes);

    // The picture a source names. Files load once and reload when rewritten (same name, newer file). A
    // missing file gives a placeholder of about wantW x wantH content units, as the painter makes it for a
    // picture drawn `repeated` or not, logged once per name. The picture's density is the "@Nx" factor of
    // the file that was found.
    Picture get(const PictureSource& source, double wantW = 0, double wantH = 0, bool repeated = false);
    // A sheet's picture; a missing sheet's placeholder shows its grid of numbered frames, or the letters of
    // a lettering sheet.
    Picture getSheet(const ImageSheet& sheet);
    // How placeholders look: the game describes its backdrops and lettering sheets here, before they are
    // first drawn.
    PlaceholderPainter& placeholderPainter() { return painter_; }
    // A mask's picture; a missing mask becomes a round window rather than no mask at all.
    Picture getMask(const PictureSource& source);
    bool exists(BaseDir base, const std::string& name) const;
    // Forgets every cached file ("collect now").
    void purge();
    // Forgets the files and placeholders that no node under `root` names (a left chapter's, a passed intro
    // set's); what a node still names stays, shown or not, so showing it again costs nothing. Of a name's
    // placeholders at several sizes, those not served since the last call go if another size was.
    void releaseUnused(const Node& root);
    // The pixels the cached pictures span (each picture's width x height x 4, whether its CPU copy is
    // still kept or only its texture), and whether that is past the budget: only ever while one picture
    // larger than the whole budget is held, alone.
    size_t bytes() const { return bytes_; }
    size_t budget() const { return budgetBytes_; }
    bool overBudget() const { return bytes_ > budgetBytes_; }
    // Whether pictures were let go since the last call, so that their textures can go too.
    bool takeReleased() { return std::exchange(released_, false); }
    // The names that were asked for but missing, for logs and tests.
    const std::set<std::string>& missing() const { return missing_; }

private:
    struct Stamp {
        bool exists = false;
        std::int64_t modified = 0;  // nanoseconds
        std::uintmax_t size = 0;
        std::uintmax_t inode = 0;  // a file renamed over the old one has a new inode even within one tick
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Picture picture;
        Stamp stamp;
        std::filesystem::path file;
        std::uint64_t used = 0;  // the tick it was last served at
    };
    struct Made {
        Picture picture;
        std::uint64_t used = 0;
    };
    static Stamp stampOf(const std::filesystem::path& file);
    Picture load(BaseDir base, const std::string& name);
    Picture placeholder(const std::string& key, const std::function<Picture()>& make);
    void count(const Picture& p, bool add);
    // Lets go of the pictures served longest ago (never `keep`) until `incoming` more bytes fit the budget.
    void makeRoom(size_t incoming, const PictureData* keep);
    void noteMissing(const std::string& name);
    std::string stem(const std::string& name) const;

    Paths paths_;
    double imageScale_;
    size_t budgetBytes_;
    size_t bytes_ = 0;
    std::map<std::string, Entry> entries_;
    PlaceholderPainter painter_;
    std::map<std::string, Made> placeholders_;
    std::uint64_t tick_ = 0;
    std::uint64_t sweptAt_ = 0;  // the tick of the last releaseUnused
    bool released_ = false;
    std::set<std::string> missing_;
};

}  // namespace engine
