// game/main/title/title_screen_credits.cpp: the credits and settings page above the tree: its pictures, its
// links, the language button, the reset label, and the cloud or Android settings button.
#include <algorithm>

#include "engine/app/log.h"
#include "engine/device/services.h"
#include "engine/io/json_file.h"
#include "engine/text/utf8.h"
#include "game/data/language_data.h"
#include "game/data/settings.h"
#include "game/main/shell/endings_record.h"
#include "game/main/shell/game.h"
#include "game/main/shell/system_events.h"
#include "game/main/title/title_screen.h"
#include "game/main/title/title_screen_data.h"
#include "game/misc/language_chooser.h"

namespace vg {

namespace tsd = title_screen_data;
using engine::Easing;
using engine::Prop;

namespace {

// A number below 1 means no language is picked yet and must be caught before the subtraction,
// since the table index is number minus 1. The upper end is not checked here: callers pass 0 or a
// number nextLanguage has kept within the table.
bool ownNarrator(int languageNum) {
    if (languageNum < 1) return false;
    const std::string_view code = data::languageTable[static_cast<size_t>(languageNum) - 1];
    return std::ranges::find(languageVoiceTable, code) != languageVoiceTable.end();
}

}  // namespace

// A language with its own narrator takes two presses, first with its own voice, then with the
// original one; other languages take one press each. The flag comes by value, so the caller has to
// store the result.
LanguageFlag nextLanguage(LanguageFlag flag) {
    if (ownNarrator(flag.languageNum) && !flag.originalVoice) {
        flag.originalVoice = true;
        return flag;
    }
    // The modulo wraps before 1 is added, so the result stays 1-based. With 10 languages, 0 gives
    // 1, 9 gives 10 and 10 gives 1; the unpicked state 0 does not come back.
    flag.languageNum = flag.languageNum % static_cast<int>(data::languageTable.size()) + 1;
    flag.originalVoice = false;
    return flag;
}

// Before the first pick the label is the bare sign. The second line appears only where there is a
// choice of voice, and it names the voice that would be heard: EN for the original, else the first
// two letters of the language code.
std::string flagText(LanguageFlag flag) {
    std::string text(tsd::flagSign);
    if (flag.languageNum < 1) return text;
    const std::string code =
        engine::utf8::upper(data::languageTable[static_cast<size_t>(flag.languageNum) - 1]);
    text += code;
    if (ownNarrator(flag.languageNum))
        // Appended piece by piece: GCC 12 warns falsely of an overlapping copy in `"\n" + s` when optimising.
        text.append("\n")
            .append(tsd::noteSign)
            .append(flag.originalVoice ? std::string("EN") : code.substr(0, 2));
    return text;
}

// Hangs the page into the tree group, so it needs no motion of its own: settingsSlide moves the
// group down and the page comes into view from above. Nodes are created in drawing order, and most
// start at a provisional position that place then corrects.
void TitleScreen::buildPage() {
    const engine::Ref<engine::Group>& tree = game_.treeGroup;
    const double f = 1 + tsd::pageGrow * game_.iPadOne;
    const engine::Point at{game_._w, -game_._h};
    // Offsets count from the page's centre and grow with the screen factor. With f at 1.25, the
    // reset label's offset of 50, 160 becomes 62.5, 200; the label itself keeps its size.
    auto place = [&](const engine::Ref<engine::Node>& node, tsd::Place p) {
        node->x = at.x + p.x * f;
        node->y = at.y + p.y * f;
    };
    auto picture = [&](std::string_view file, double w, double h) {
        return engine::newImage(tree, engine::PictureSource{std::string(file)}, at.x, at.y, w, h);
    };
    page_.picture = picture(tsd::creditsPicture, tsd::creditsSize * f, tsd::creditsSize * f);
    page_.picture->blendMode = engine::BlendMode::Multiply;
    // One picture holds both halves of the embossed title: the shade multiplies, the light screens.
    for (auto [emboss, shift, blend] : {std::tuple{&page_.embossMultiply, 0.25, engine::BlendMode::Multiply},
                                        std::tuple{&page_.embossScreen, -0.25, engine::BlendMode::Screen}}) {
        *emboss = picture(tsd::embossPicture, tsd::embossWidth, tsd::embossHeight);
        (*emboss)->y = tsd::embossHeightShare * game_._H;
        (*emboss)->fill.scaleY = 2;
        (*emboss)->fill.y = shift;
        (*emboss)->blendMode = blend;
    }
    page_.blob1 = picture(tsd::blob1Picture, tsd::blob1Size, tsd::blob1Size);
    // The narrow place applies when the width is under half the height: 400 by 900 is narrow, 450
    // by 900 is not.
    place(page_.blob1, game_._W < game_._H / 2 ? tsd::blob1Narrow : tsd::blob1Wide);
    page_.blob2 = picture(tsd::blob2Picture, tsd::blob2Size, tsd::blob2Size);
    // The extra shift is added before place scales it, so with iPadOne at 1 the x offset is (185 +
    // 25) * 1.25 = 262.5.
    place(page_.blob2, {tsd::blob2.x + tsd::blob2Grow * game_.iPadOne, tsd::blob2.y});
    // Read only after both blobs have been placed; earlier, x would still be the page's centre.
    // blobStartX hands these out as the resting positions.
    blob1StartX_ = page_.blob1->x;
    blob2StartX_ = page_.blob2->x;
    for (size_t i = 0; i < page_.lines.size(); ++i) {
        const tsd::LineStyle& style = tsd::creditLines[i];
        // A missing credit line becomes empty text, so all three nodes exist whatever the length
        // of the data.
        const std::string text = i < game_.creditsAdditionalData.size() ? game_.creditsAdditionalData[i] : "";
        page_.lines[i] =
            engine::newText(tree, text, 0, 0, style.serif ? game_.serifDemi : game_.monoFont, style.size);
        page_.lines[i]->xScale = page_.lines[i]->yScale = tsd::creditLineScale;
        page_.lines[i]->rotation = tsd::creditLineTurn;
        page_.lines[i]->setFillColor(0);
        place(page_.lines[i], style.place);
    }
    for (auto [area, shape] :
         {std::pair{&page_.mail, tsd::mailArea}, std::pair{&page_.privacy, tsd::privacyArea},
          std::pair{&page_.store, tsd::storeArea}}) {
        *area = engine::newRect(tree, 0, 0, shape.width * f, shape.height * f);
        (*area)->alpha = tsd::touchAreaAlpha;
        place(*area, shape.place);
    }
    const std::string resetLabel = game_.resetAlertData.size() >= 5 ? game_.resetAlertData[4] : "";
    page_.reset = engine::newText(tree, resetLabel, 0, 0, game_.classicistFont, tsd::resetSize);
    page_.reset->xScale = page_.reset->yScale = tsd::resetScale;
    page_.reset->rotation = tsd::resetTurn;
    page_.reset->setFillColor(0);
    place(page_.reset, tsd::resetPlace);
    // The label is made from the stored flag, so a choice held in flag_ shows again when the page
    // is rebuilt.
    page_.flag = engine::newText(tree, flagText(flag_), 0, 0, game_.monoFontBold, tsd::flagSize,
                                 tsd::flagWidth, engine::TextAlign::Center);
    page_.flag->rotation = tsd::flagTurn;
    page_.flag->xScale = page_.flag->yScale = tsd::flagScale;
    page_.flag->setFillColor(0);
    place(page_.flag, tsd::flagPlace);
    page_.cloud =
        picture(game_.android ? tsd::settingsPicture : tsd::cloudPicture, tsd::cloudSize, tsd::cloudSize);
    place(page_.cloud, tsd::cloudPlace);
    // Placed without the page offset: its y of 0 lies at the top edge of the tree's own screen,
    // where the page above begins.
    page_.corner = engine::newImage(tree, engine::PictureSource{std::string(tsd::cornerPicture)},
                                    game_._W - 50, 0, tsd::cornerSize, tsd::cornerSize);
    page_.corner->alpha = tsd::cornerAlpha;
    page_.corner->blendMode = engine::BlendMode::Multiply;
}

// The first part hit wins, and the result tells the caller whether the touch was used. Each test
// checks that the node is alive first, because the page can be removed between builds.
bool TitleScreen::pressPageButton(const engine::TouchEvent& event) {
    const engine::Point at{event.x, event.y};
    auto on = [&](const auto& node) { return node.alive() && node->hits(at); };
    const tsd::CreditsLinks& links = tsd::creditsLinks;
    std::string_view link;
    if (on(page_.mail))
        link = links.contactMail;
    else if (on(page_.privacy))
        link = links.privacyPage;
    else if (on(page_.store))
        link = game_.android ? links.androidDeveloperPage : links.iosDeveloperPage;
    // An empty link stands for no link area hit, and only then are the three buttons tried. An
    // address left empty in the data would therefore make its area fall through to them.
    if (!link.empty()) {
        engine::log("_pressCreditsBtn", link);
        game_.device().links.open(std::string(link));
        return true;
    }
    if (on(page_.reset)) {
        engine::log("_pressCreditsBtn", "reset");
        pressReset();
    } else if (on(page_.flag)) {
        engine::log("_pressCreditsBtn", "language");
        pressFlag();
    } else if (on(page_.cloud)) {
        engine::log("_pressCreditsBtn", "settings");
        game_.android ? askAndroidSettings() : pressCloud();
    } else {
        return false;
    }
    return true;
}

// Changes only the stored choice and the label; no language is loaded here. The label shrinks from
// 0.75 to 0.5 as a sign of the press.
void TitleScreen::pressFlag() {
    page_.flag->xScale = page_.flag->yScale = tsd::flagPressedScale;
    flag_ = nextLanguage(flag_);
    page_.flag->setText(flagText(flag_));
}

void TitleScreen::pressReset() {
    // The hold is counted in frames up to this call. A touch begun on frame 1000 still asks for a
    // reset at 1300 and asks to unlock from 1301 on.
    if (game_.time - game_.beganTouchOnFrame > tsd::resetHoldFrames)
        game_.endings().askUnlockEverything();
    else
        game_.endings().askResetProgress();
}

void TitleScreen::pressCloud() {
    // A living veil means a read is already under way, so further presses must not start a second
    // one.
    if (cloudVeil_.alive()) return;
    cloudVeil_ = engine::newRect(game_.stage(), game_._w, game_._h, game_._W + 4, game_._H + 4);
    cloudVeil_->setFillColor(0);
    // This is the final darkness. The tween below runs from 0 up to the value the veil has now, so
    // alpha must be set before it starts.
    cloudVeil_->alpha = tsd::cloudDim;
    // Once the screen has dimmed, the cloud read runs; it takes the veil away on every way out.
    game_.systemEvents().cloudUpdatingFg = cloudVeil_;
    game_.runtime().tweens().from(
        cloudVeil_, {{Prop::Alpha, 0}},
        {.time = tsd::cloudFadeMs,
         .easing = Easing::InOutSine,
         .onComplete = [this](engine::Ref<engine::Node>) { game_.getFromCloud("read"); }});
}

void TitleScreen::askAndroidSettings() {
    const auto& bug = game_.androidBugData;
    const auto& close = game_.closeAlertText;
    // The highest indices used are 6 and 3. With shorter text tables the dialog is not shown at
    // all.
    if (bug.size() < 7 || close.size() < 4) return;
    // Only a stored true counts as on, here and in toggleSetting, so label and toggle agree on
    // what the present state is.
    const bool higher =
        data::storedFlag(engine::readJsonFile(game_.documents() / data::hasPixelBugFile)) == true;
    const bool backShown =
        data::storedFlag(engine::readJsonFile(game_.documents() / data::showBackButtonAnywayFile)) == true;
    // Buttons are numbered from 1 in list order: 1 closes without a change, 2 and 3 flip the two
    // settings. Each label depends on the present state, for example bug[3] while the first flag
    // is on and bug[2] while it is off.
    game_.device().alerts.show(bug[0], "", {close[3], higher ? bug[3] : bug[2], backShown ? bug[5] : bug[4]},
                               [this](int button) {
                                   if (button == 2) toggleSetting(data::hasPixelBugFile);
                                   if (button == 3) toggleSetting(data::showBackButtonAnywayFile);
                                   if (button == 2 || button == 3) {
                                       // The callback captures only this, so the texts are fetched
                                       // again instead of through the outer function's local
                                       // references.
                                       const auto& b = game_.androidBugData;
                                       game_.device().alerts.show(b[0], b[1], {b[6]}, {});
                                   }
                               });
}

// Reads the file afresh and writes the opposite, so nothing has to be carried over from the
// dialog. With no true stored, the first toggle writes true. A failed write is only logged.
void TitleScreen::toggleSetting(std::string_view file) {
    const std::filesystem::path path = game_.documents() / file;
    const bool on = data::storedFlag(engine::readJsonFile(path)) == true;
    if (!engine::writeJsonFile(path, !on)) engine::logError("settings", "could not write " + path.string());
}

}  // namespace vg
