// game/misc/language_sets/ja.cpp: the Japanese texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Produces the Japanese texts as one LanguageSet value, built from literals on each call. Japanese
// is written without spaces between words, so a row cannot be broken at a space, and the breaks
// set here by "#", "\n" or a new vector element decide where a phrase divides. Clause order often
// differs from English, so rows are not translations of the English row at the same place:
// "gaming" names the volume button first and the victory second. What has to agree is the id, the
// poem index and the position within each alert.
LanguageSet japanese() {
    // The number of rows in an ending may differ between languages: "skin" has two here and three
    // in English, so a reader must use the vector's own size. Kana and kanji take three bytes each
    // in UTF-8. The start word "開始" is therefore two characters in six bytes, and code that spaces
    // or splits it must step by character, not by byte. The full-width "：" and "？" carry their own
    // spacing, so no no-break space precedes them as in French.
    return {
        .textDataMain =
            {
                "むかし、一本の木があった",
                "窓のむこうに",
                "画面は眠らずにいた",
                "きみは下を見た",
                "そしてガラスの中に#山を見つけた",
                "きみはそれに触れ",
                "描きながら入っていった",
                "それから顔を上げた",
                "星はインクだった",
                "世界がひっくり返った",
                "きみは登っていった#すべてが始まった場所へ",
                "きみが描いた線は#ひとつ残らず枝になった。",
            },
        .textDataFinal =
            {
                "木はもう満ちている",
                "どの枝も#それぞれの#終わりを見つけた",
                "窓は#鏡になった",
                "画面が赤く目覚める",
                "きみが下を見ると#誰かが見つめ返す",
                "きみは呼びかける",
                "誰も答えない",
                "きみは顔を上げる",
                "星が#消えていく",
                "山が#きみを放す",
                "",
                "さようなら",
            },
        .endTextData =
            {
                {"pyramid", {"きみは世界を回した", "窓に灯りがともるまで。"}},
                {"art", {"きみは絵を破いた", "そしてついに完成した。"}},
                {"skin", {"星はずっと", "きみの肌の下にあった。"}},
                {"calendar", {"きみは一日ずつ破りとった", "最後の一枚まで。"}},
                {"chat", {"誰かがずっと", "耳を傾けていた。"}},
                {"comic", {"コマの中でしか", "生きられない物語もある。"}},
                {"gaming", {"音量ボタンだけで", "きみはゲームに勝った。"}},
                {"food", {"きみは食べ物で遊んだ", "誰にも止められずに。"}},
                {"poem", {"きみは、わたしが", "書きつづけた詩だった。"}},
                {"airport", {"どの出発も", "どこかへの到着だ。"}},
                {"wobble", {"押しつづければ", "なんでも揺れる。"}},
                {"knit", {"きみは冬を編んだ", "ひと目ひと目。"}},
                {"zodiac", {"きみは星のあいだに", "自分の星座を見つけた。"}},
                {"tear", {"涙にだって", "休みが必要だ。"}},
                {"milk", {"探しています：", "この人を見かけませんでしたか？"}},
                {"movie", {"きみは時間を止めた", "ちょうどいい瞬間に。"}},
                {"error", {"エラーが発生しました。", "美しく。"}},
                {"flipbook", {"どのページの奥にも", "一本の木が待っていた。"}},
            },
        .poemNameEnd = {"… きみは、わたしが", "書きつづけた詩だった。"},
        .airportQuestionWord = "どこ",
        .foodQuestionWord = "なに",
        .poemQuestionWord = "だれ",
        .monthNameData = {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月",
                          "12月"},
        .resetAlertData =
            {
                "進行状況をリセット",
                "本当に進行状況をリセットしますか？",
                "リセット",
                "キャンセル",
                "進行状況をリセット",
            },
        .startTextData = "開始",
        .byTextData = "作者",
        .creditsTextData =
            {
                "ゲーム制作\nOrvan Quelldorff",
                "音楽\nTessel Marrow",
                "追加音楽\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "スペシャルサンクス\nHedda Lunn\nPim van Royen\n角の文房具店",
                "声の出演\n汐見みのり\nSable Wren",
                "テストに協力してくれた\nすべての人に感謝を",
                "そして\n遊んでくれてありがとう",
            },
        .creditsAdditionalData = {"声の出演", "汐見みのり", ""},
        .closeAlertText = {"終了", "ゲームを終了しますか？", "ゲームを閉じる", "キャンセル"},
        .backTextData = "戻る",
        .androidBugData =
            std::vector<std::string>{
                "詳細設定",
                "変更を反映するには、ゲームを再起動してください。",
                "表示位置を上げる",
                "表示位置を下げる",
                "戻るボタンを表示",
                "戻るボタンを隠す",
                "OK",
            },
    };
}

}  // namespace vg::language_sets
