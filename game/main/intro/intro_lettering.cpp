// game/main/intro/intro_lettering.cpp: the poem line of the running set, hand-lettered glyph by glyph with
// its underlines, the wobble of both on every beat, and the narrator's reading of the line.
#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"
#include "game/main/intro/intro.h"
#include "game/main/shell/game.h"
#include "game/main/shell/music.h"
#include "game/main/shell/names.h"
#include "game/misc/engine/math.h"
#include "game/misc/language_chooser.h"

namespace vg {

namespace id = intro_data;

namespace {

// True for a string of exactly one code point that is a Thai radical. A base letter already joined
// with its marks has several code points and gives false, which is why writeText tests the raw
// characters and not the clusters it builds.
bool isThaiMark(const std::string& ch) {
    const auto cps = engine::utf8::codePoints(ch);
    return cps.size() == 1 && isThaiRadical(cps[0]);
}

// Lists consecutive cells in one looping strip: a first cell of 11 with 3 frames gives 11, 12, 13.
// Frame numbers used with setFrame later count within this list from 1, not within the sheet.
std::vector<engine::SpriteSequence> glyphSequence(int firstCell, int frames) {
    engine::SpriteSequence seq{"glyph", {}, 1000, 0};
    for (int k = 0; k < frames; ++k) seq.frames.push_back(firstCell + k);
    return {seq};
}

}  // namespace

// Takes the nodes off the display before dropping the references to them. Letters and underlines
// go together, because the underlines hold indices into letters_ that would point at nothing once
// it is empty.
void Intro::clearLine() {
    for (auto& l : letters_)
        if (l.node) l.node->removeSelf();
    letters_.clear();
    for (auto& u : underlines_)
        if (u.mesh) u.mesh->removeSelf();
    underlines_.clear();
}

// Lays the running set's text in three passes: letters from x = 0, then centring and squeezing,
// then underlines. The old line is cleared first, so a false return leaves no line on screen.
// False means that the twig has no text or that currentSet_ lies outside the list.
bool Intro::writeText() {
    Game& g = game_;
    clearLine();
    const auto lines = g.textData.find(g.twig);
    if (lines == g.textData.end()) return false;
    const std::vector<std::string>& list = g.finalMode ? g.textData["final"] : lines->second;
    if (currentSet_ < 1 || currentSet_ > static_cast<int>(list.size())) return false;
    std::string text = list[currentSet_ - 1];
    // Sets other than the last end in a marker. It has to stay the last letter, since
    // layUnderlines and bendUnderlines recognise it by looking at the back of letters_.
    if (currentSet_ < static_cast<int>(list.size())) text += " *";

    double x = 0, y = g.lineText->y, s = id::letterScale;
    int rows = 0;
    // Empty at first rather than 0, because a row can start left of zero and the first measured
    // value must then count as it is.
    std::optional<double> widest;
    std::vector<size_t> rowStarts{0};
    const std::vector<std::string> chars = engine::utf8::chars(text);
    const bool thai = g.systemLanguage == "th", vietnamese = g.systemLanguage == "vi";
    for (size_t k = 0; k < chars.size(); ++k) {
        const int i = static_cast<int>(k) + 1;
        std::string ch = chars[k];
        // A Thai base letter takes up to two following marks into one string, so that they are
        // typeset together. With a base and two marks, k = 0 builds the cluster of three and the
        // check below skips k = 1 and k = 2.
        if (thai && k + 1 < chars.size() && isThaiMark(chars[k + 1])) {
            ch += chars[k + 1];
            if (k + 2 < chars.size() && isThaiMark(chars[k + 2])) ch += chars[k + 2];
        }
        ch = engine::utf8::lower(ch);
        const std::string orig = ch;
        // Blanking the letter while orig keeps it sends Vietnamese letters down the typeset path
        // below. The marker and the row break are spared and keep their usual handling.
        if (vietnamese && ch != "*" && ch != "#") ch = " ";
        if (thai && isThaiMark(chars[k])) continue;
        // A row break draws nothing. It sets x back near the left edge, moves y down one step and
        // notes the index where the next row's letters will begin.
        if (ch == "#") {
            x = g.ran(-20, 10);
            y += id::rowStep;
            ++rows;
            widest = std::max(widest.value_or(x), x);
            rowStarts.push_back(letters_.size());
            continue;
        }
        const id::Glyph* entry = id::glyph(ch);
        if (!entry) {
            ch.assign(1, ' ');  // not `ch = " "`: GCC 12 warns falsely of an overlapping copy when optimising
        } else if (!entry->base.empty()) {
            // An accented letter becomes two entries in letters_: the accent's own sprite here,
            // then the base letter through layLetter. The accent's isSprite stays unset, neither
            // true nor false, and its yOffset records how far it was raised, so that the underline
            // can ignore that rise.
            const double accentY = entry->below ? y : y - id::accentRise;
            auto mark =
                engine::newSprite(g.rotoGroup, g.textSheet, glyphSequence(entry->cell, id::glyphFrames));
            mark->x = x;
            mark->y = accentY;
            mark->xScale = mark->yScale = s;
            mark->blendMode = engine::BlendMode::Add;
            letters_.push_back(
                {mark, "", std::nullopt, id::glyphFrames, 0, entry->below ? 0 : -id::accentRise});
            ch = std::string(entry->base);
        }
        // The first letter decides for the line: if it had to be typeset, the later ones are too,
        // apart from the marker. After a drawn first letter, a character without a glyph still
        // falls back by itself.
        const bool firstIsFallback = !letters_.empty() && letters_.front().isSprite == false;
        const bool fallback = (ch == " " && orig != " ") || (firstIsFallback && ch != "*");
        layLetter(ch, orig, i, x, y, s, fallback);
        widest = std::max(widest.value_or(x), x);
    }
    // A closing bound, so that row r spans rowStarts[r] up to rowStarts[r + 1], the last row
    // included. Breaks with nothing between them give equal bounds.
    rowStarts.push_back(letters_.size());

    // Centres the block on the widest row and lifts it by its row breaks, so that the last row
    // ends up near lineText's height and earlier rows stand above it. A widest row of 300 starts
    // at _w - 143.
    const double dx = g._w - widest.value_or(0) / 2 + 7, dy = -std::min(rows, 100) * id::rowStep;
    double m = 0;
    for (auto& l : letters_) {
        l.node->x += dx;
        l.node->y += dy;
        m = std::max(m, std::abs(g._w - l.node->x) / g._w);
    }
    // Squeezes positions towards the centre when the farthest letter reaches beyond nine tenths of
    // the half width. With _w = 200 and a letter 220 from the centre, m is 1.1 + 0.1 = 1.2 and the
    // distance becomes 220 / 1.2, about 183. Letter sizes are untouched, so the letters move
    // closer together.
    m += 0.1;
    if (m > 1)
        for (auto& l : letters_) l.node->x += (g._w - l.node->x) * (1 - 1 / m);

    // Has to follow the shifting and squeezing above, because the underlines take their start and
    // width from the letters' final positions.
    layUnderlines(rowStarts, !letters_.empty() && letters_.back().letter == "*");
    // In the main twig a set is read only when it directly follows the last one spoken, so writing
    // the same line again after its reading stays silent. The final queues a reading whenever a
    // line is written.
    if ((g.twig == twig::main && currentSet_ == spokenSet_ + 1) || g.finalMode) queueNarration();
    return true;
}

// Adds one letter at the pen and moves the pen on. x, y and s are references that carry over to
// the next letter, so height and size wander along the line. ch must have a glyph even for a
// typeset letter, because its advance is read at the end; writeText swaps unknown characters for a
// space to ensure this.
void Intro::layLetter(const std::string& ch, const std::string& orig, int i, double& x, double& y, double& s,
                      bool fallback) {
    Game& g = game_;
    const int frames = ch == " " ? 1 : (ch == "*" ? id::markerFrames : id::glyphFrames);
    LetterSprite letter;
    if (fallback) {
        const std::string& font = g.fontTable[g.ran(static_cast<int>(g.fontTable.size())) - 1];
        letter.node = engine::newText(g.rotoGroup, "\n " + orig + " \n", 0, 0, font, id::fallbackFontSize);
        letter.node->setFillColor(1);
        letter.isSprite = false;
        letter.frames = frames;
    } else {
        const id::Glyph* entry = id::glyph(ch);
        auto sprite = engine::newSprite(g.rotoGroup, g.textSheet, glyphSequence(entry->cell, frames));
        // The marker's sprite holds markerFrames cells, but its running cycle covers markerCycle
        // of them; animateLetters uses frame markerFrames for the red marker.
        letter.frames = ch == "*" ? id::markerCycle : frames;
        // The position in the text picks the starting frame, so equal letters side by side differ:
        // with 4 frames, position 5 starts on 5 % 4 + 1 = 2 and position 6 on 3.
        sprite->setFrame(i % frames + 1);
        letter.node = sprite;
        letter.isSprite = true;
    }
    // The size changes by at most 0.05 from one letter to the next and is clamped, so it cannot
    // run away over a long line.
    s = cut(s + g.ran(-10, 10) * 0.005, id::letterScaleMin, id::letterScaleMax);
    // One draw sets both drop and tilt: a draw of 10 lowers the pen by 2 and turns the letter by 3
    // degrees.
    const double d = g.ran(-10, 10) * 0.2;
    y += d;
    engine::Shape& node = *letter.node;
    node.xScale = node.yScale = s;
    node.blendMode = engine::BlendMode::Add;
    node.x = x;
    node.y = y;
    node.rotation = d * 1.5 + (ch == "*" ? 90 : 0);
    // Kept as the fixed centre of a typeset letter's shake, so that repeated beats do not add up
    // to a growing tilt.
    letter.startRotation = node.rotation;
    letter.letter = ch;
    letters_.push_back(std::move(letter));
    x += id::glyph(ch)->advance * s * 1.2;
}

void Intro::layUnderlines(const std::vector<size_t>& rowStarts, bool endsWithMarker) {
    Game& g = game_;
    for (size_t row = 0; row + 1 < rowStarts.size(); ++row) {
        const size_t first = rowStarts[row], end = rowStarts[row + 1];
        if (end <= first) continue;
        const size_t n = end - first;
        // A strip needs two columns to have any width, and the scale below divides by columns - 1.
        // A lone letter thus gets one span, 40 wide without a marker.
        const size_t columns = std::max<size_t>(n, 2);
        std::vector<engine::Point> vertices;
        for (size_t c = 0; c < columns; ++c) {
            vertices.push_back({static_cast<double>(c), -1});
            vertices.push_back({static_cast<double>(c), 1});
        }
        const engine::Shape& head = *letters_[first].node;
        const double ux = head.x - 20, uy = head.y;
        auto mesh = engine::newMesh(g.rotoGroup, ux, uy, engine::Mesh::Mode::Strip, vertices);
        const double width = letters_[end - 1].node->x - ux + (endsWithMarker ? 40 : 20);
        // The vertices count in columns, one per letter, and this stretches them to the row. Five
        // letters over a width of 240 have four gaps of 60.
        mesh->xScale = width / static_cast<double>(columns - 1);
        mesh->yScale = id::underlineHeight / 2;
        engine::Paint fill = engine::Paint::picture(engine::PictureSource{std::string(id::underlineTexture)});
        // Rows wider than 250 give a negative offset: width 100 maps to 10, 250 to 0 and 400 to
        // -10. Repeating lets the offset run past the texture's edge.
        fill.wrapY = engine::Wrap::Repeat;
        fill.scaleY = id::underlineStrokes;
        // The texture stacks strokes of many lengths; the row's length picks one.
        fill.y = cut(round(map(width, 100, 400, 10, -10)), -10, 10) / id::underlineStrokes;
        mesh->fill = fill;
        mesh->blendMode = engine::BlendMode::Add;
        Underline line{mesh, {}};
        // Two entries per letter, one for the upper and one for the lower vertex of its column.
        // They are indices into letters_, so its order must not change while the underlines exist.
        for (size_t k = first; k < end; ++k) {
            line.connectionTable.push_back(static_cast<int>(k));
            line.connectionTable.push_back(static_cast<int>(k));
        }
        underlines_.push_back(std::move(line));
    }
}

void Intro::queueNarration() {
    Game& g = game_;
    if (currentSet_ < 1 || currentSet_ > id::setCount) return;
    const std::string stem((g.finalMode ? id::speakDataFinal : id::speakDataMain)[currentSet_ - 1]);
    if (stem.empty()) return;
    const std::string base = std::string(id::voiceFolder) + g.speakerType + "/" + stem;
    int variants = 1;
    // Variants are numbered from 2 without gaps and the search stops at the first missing file.
    // With the plain file, 2 and 3 present, variants is 3, and a pick of 1 means the file without
    // a number.
    for (int k = 2; k <= id::voiceVariants && g.audio().resourceExists(base + std::to_string(k) + g.m4a); ++k)
        variants = k;
    const int pick = g.ran(variants);
    voiceLine_ = g.audio().loadSound(base + (pick == 1 ? "" : std::to_string(pick)) + g.m4a);
    // A line still waiting for the voice channel gives way to the new one.
    narrationPoll_.cancel();
    const std::string phase = g.gamePhase;
    const int set = currentSet_;
    // Polls until the voice channel is free, so that the new line does not cut off one still
    // playing. If the game phase changes meanwhile, the line is dropped unheard.
    narrationPoll_ = g.runtime().timers().every(id::voicePollMs, [this, phase, set] {
        if (game_.gamePhase != phase) {
            narrationPoll_.cancel();
            return;
        }
        if (game_.audio().isPlaying(Music::voiceChannel)) return;
        narrationPoll_.cancel();
        game_.audio().play(voiceLine_, Music::voiceChannel);
        // Set when the reading starts and not when it is queued, so a dropped line still counts as
        // unspoken and can be queued again.
        spokenSet_ = set;
    });
}

// One beat of wobble. Positions stay fixed while anchors, frames and rotation change, so the
// letters do not drift. It has to run before bendUnderlines in a beat, which reads these anchors
// and then turns the marker's.
void Intro::animateLetters() {
    Game& g = game_;
    for (size_t k = 0; k < letters_.size(); ++k) {
        LetterSprite& l = letters_[k];
        engine::Shape& node = *l.node;
        const double i = static_cast<double>(k) + 1;
        auto sprite = l.node.as<engine::Sprite>();
        if (l.isSprite == false) {
            node.rotation = l.startRotation + g.ran(-10, 10) * 0.1;
        } else if (l.letter == "*" && sprite) {
            // While the final's red cover still shows over the tree, the marker is red too.
            const bool red = g.finalMode && currentSet_ == 1 && final_.coverCache.alive() &&
                             final_.coverCache->alpha > 0.1;
            sprite->setFrame(red ? id::markerFrames : sprite->frame() % id::markerCycle + 1);
            node.toFront();
        } else if (l.frames > 1 && sprite) {
            const int now = sprite->frame();
            int next = now;
            // Redraws until the frame differs from the current one, since a repeat would look like
            // a missed beat. The cap of 100 draws keeps a run of equal numbers from holding up the
            // game.
            for (int draw = 0; draw < 100 && next == now; ++draw) next = g.ran(l.frames);
            sprite->setFrame(next);
        }
        const bool drawn = l.isSprite == true;
        const double ay = drawn ? 0.026 : 0.02, ax = drawn ? 0.1 : 0.07, jitter = drawn ? 0.001 : 0.0005;
        // Neighbouring letters are half a radian apart, so the sway runs along the line as a wave.
        // A drawn letter's anchorY strays at most 0.026 + 15 * 0.001 = 0.041 from the middle.
        node.anchorY = 0.5 + std::sin(g.time * 0.1 + i * 0.5) * ay + g.ran(-15, 15) * jitter;
        node.anchorX = 0.5 + std::sin(g.time * 0.07 + i * 0.5 + 123) * ax + g.ran(-15, 15) * jitter;
    }
}

void Intro::bendUnderlines() {
    Game& g = game_;
    for (size_t j = 0; j < underlines_.size(); ++j) {
        Underline& u = underlines_[j];
        const double p = static_cast<double>(j) + 1 + g.time * 0.05;
        // q counts vertices from 1 in steps of two: q = 3 handles vertices 2 and 3, which are
        // column 1.
        for (size_t q = 1; q <= u.connectionTable.size(); q += 2) {
            const LetterSprite& l = letters_[u.connectionTable[q - 1]];
            const engine::Shape& node = *l.node;
            const double column = static_cast<double>(q - 1) / 2 - (node.anchorX - 0.5);
            // The column follows its letter's height and sway. Subtracting yOffset brings a raised
            // accent back to its base line, so that the underline does not jump up beneath it.
            const double base = (node.y - u.mesh->y - l.yOffset) * 0.1 - (node.anchorY - 0.5) * 5;
            // r moves both edges together, while w pushes them apart or together, so the stroke's
            // thickness swells between 0.9 and 1.7.
            const double r = g.ran(-5, 5) * 0.01, w = std::sin(p + static_cast<double>(q) * 0.1) * 0.2;
            u.mesh->vertices[q - 1] = {column, base + 0.7 + r - w};
            u.mesh->vertices[q] = {column, base + 2 + r + w};
        }
    }
    // The marker lies turned by 90 degrees, so its wobble turns with it.
    if (!letters_.empty() && letters_.back().letter == "*") {
        // Comes after the loop, which needs the marker's anchors as animateLetters left them.
        // Anchors of 0.6 and 0.52 become 0.52 and 0.4. A second call without fresh anchors would
        // turn them again.
        engine::Shape& marker = *letters_.back().node;
        const double ax = marker.anchorX;
        marker.anchorX = marker.anchorY;
        marker.anchorY = 1 - ax;
    }
}

}  // namespace vg
