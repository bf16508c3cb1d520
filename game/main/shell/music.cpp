// game/main/shell/music.cpp: the stems that run in step on their own channels, so a change of music is a
// change of volumes, and the effects that are loaded per play and released in batches.
#include "game/main/shell/music.h"

#include "engine/device/services.h"
#include "game/main/shell/game.h"
#include "game/main/shell/names.h"

namespace vg {

// Stems without a chapter of their own are loaded at start-up, and a chapter's stems when the
// music is switched inside that chapter. A stem's place in the music list fixes its channel, and
// switching fades volumes on those channels. Effects and chapter stems leave their handles in two
// lists, which the release methods empty.
engine::Audio& Music::audio() {
    return game_.audio();
}

std::string Music::stemFile(const data::MusicRow& row) const {
    const std::string base = "audio/vol1/" + std::string(row.stem);
    return row.wav && !game_.android ? base + ".wav" : base + game_.m4a;
}

void Music::load() {
    for (const std::string& name : game_.musicListData) {
        // A row with a start chapter is skipped here, since switchMusic loads it once `twig`
        // matches.
        const data::MusicRow* row = data::musicRow(name);
        if (row && row->startTwig.empty()) musicStems[name] = audio().loadSound(stemFile(*row));
    }
    ambientStream = audio().loadStream("audio/ambient" + game_.m4a);
    audio().setVolume(ambientChannel, 0);
    beginningSound = audio().loadSound("audio/vol1/L3_beginning" + game_.m4a);
}

namespace {

struct Levels {
    double target = 1;
    std::optional<double> others;
};

// Starts from full volume and the row's level for the others, then applies the exceptions. With
// level 0.3, "wobble" goes to 0.3 and the others to 0.7; with 0.6, "skin" goes to 0.6 and the
// others to 0.9. An empty `others` means the other channels are left alone.
Levels levelsFor(const data::MusicRow& row, std::optional<double> level, bool android, double hardwareLevel) {
    Levels l{1, row.othersLevel};
    const std::string_view name = row.name;
    if ((name == "calendarSecond" || name == "wobble") && level) {
        l = {*level, 1 - *level};
    } else if (name == "error" && level) {
        l = {*level, 0.0};
    } else if (name == "skin" && level) {
        l = {*level, 1.5 - *level};
    } else if (name == "art") {
        l.target = 0.5;
    } else if (name == "gaming" && android) {
        l = {hardwareLevel, 0.0};
    }
    return l;
}

}  // namespace

void Music::switchMusic(const std::string& name, std::optional<double> level) {
    const auto& list = game_.musicListData;
    // Channels count from 1 and the list from 0, so channel 1 plays entry 0. A list shorter than
    // the channel range ends the loop early.
    for (int i = firstMusicChannel; i <= lastMusicChannel && i <= static_cast<int>(list.size()); ++i) {
        const data::MusicRow* row = data::musicRow(list[i - 1]);
        if (!row) continue;
        // This comes before the name check, so all the running chapter's stems start looping, not
        // just the named one.
        if (!row->startTwig.empty() && row->startTwig == game_.twig) {
            soundHandles.push_back(audio().loadSound(stemFile(*row)));
            audio().play(soundHandles.back(), i, true);
            if (game_.twig == twig::error) audio().setVolume(i, 0);
        }
        if (row->name != name) continue;
        const Levels l = levelsFor(*row, level, game_.android, game_.device().volume.level());
        audio().fade(i, l.target, row->fadeMs);
        // The calendar's second stem rises with the page alone.
        if (!l.others || (game_.twig == twig::calendar && level)) continue;
        // Channels at zero are passed over, so a silent stem does not become audible as one of the
        // others.
        for (int j = firstMusicChannel; j <= lastMusicChannel; ++j)
            if (j != i && audio().volume(j) > 0) audio().fade(j, *l.others, row->fadeMs);
    }
}

void Music::playSoundEffect(const std::string& name, bool loop, int channel) {
    sfxHandles.push_back(audio().loadSound("audio/" + name + game_.m4a));
    audio().stop(channel);
    const bool gamingLevel = game_.android && game_.twig == twig::gaming && game_.gamingVolumeF;
    // The volume is set on every play, so a level left on the channel by an earlier sound does not
    // carry over.
    audio().setVolume(channel, gamingLevel ? *game_.gamingVolumeF : 1);
    audio().play(sfxHandles.back(), channel, loop);
}

void Music::releaseSpentEffects() {
    // Walks from newest to oldest and erases on the way. In a list a, b, c, erasing b returns the
    // position of c, and a reverse iterator made from that points at a, the next to check.
    for (auto it = sfxHandles.rbegin(); it != sfxHandles.rend();) {
        if (audio().isPlaying(*it)) {
            ++it;
            continue;
        }
        audio().dispose(*it);
        it = decltype(it)(sfxHandles.erase(std::next(it).base()));
    }
}

// Unlike the batch release, this does not ask whether a sound is still playing. Clearing the lists
// keeps a handle from being disposed twice; the preloaded stems are not in them.
void Music::releaseHandles() {
    for (auto* list : {&soundHandles, &sfxHandles}) {
        for (auto it = list->rbegin(); it != list->rend(); ++it) audio().dispose(*it);
        list->clear();
    }
}

}  // namespace vg
