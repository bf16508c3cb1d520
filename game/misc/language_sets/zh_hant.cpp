// game/misc/language_sets/zh_hant.cpp: the Chinese texts in the traditional script, in the wording used in
// Taiwan and Hong Kong.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Builds a complete set of texts for one language and returns it by value, new on each call, with
// no state kept between calls. The story lists, the months, the alerts and the credits tell their
// entries apart only by position, while the ending texts carry a key such as "pyramid" or "milk".
// The keys are identifiers, not wording: they stay in Latin letters while the lines beside them
// are translated.
LanguageSet traditionalChinese() {
    // Designated initializers have to follow the order in which LanguageSet declares its members,
    // or the code does not compile. A member left out is no error: it takes its default value. The
    // lists need the same care, since dropping an entry moves the later ones up: without "2月", the
    // name at index 1 would be "3月". An ending may have one line or two, as "poem" and "art" show.
    return {
        .textDataMain =
            {
                "從前有一棵樹",
                "在一扇窗後",
                "一塊螢幕醒著",
                "你低頭看去",
                "在玻璃裡面#發現了一座山",
                "你觸碰了它",
                "畫著畫著走了進去",
                "然後你抬起頭",
                "星星是墨水畫的",
                "世界翻轉過來",
                "你向上走去#走到一切開始的地方",
                "你畫下的每一筆#都成了一根樹枝。",
            },
        .textDataFinal =
            {
                "樹已經滿了",
                "每一根樹枝#都找到了#自己的結局",
                "窗戶#是一面鏡子",
                "螢幕醒來，一片紅",
                "你低頭看去#有人回望著你",
                "你呼喊",
                "沒有人回答",
                "你抬起頭",
                "星星#漸漸熄滅",
                "大山#放你離開",
                "",
                "再見",
            },
        .endTextData =
            {
                {"pyramid", {"你轉動了世界，", "直到一扇窗亮起。"}},
                {"art", {"你把畫撕成碎片，", "它終於完成了。"}},
                {"skin", {"星星一直", "藏在你的皮膚下。"}},
                {"calendar", {"你撕下每一天，", "直到一天也不剩。"}},
                {"chat", {"一直有人", "在傾聽。"}},
                {"comic", {"有些故事", "只活在漫畫格子裡。"}},
                {"gaming", {"你只用音量鍵", "就贏了遊戲。"}},
                {"food", {"你玩弄食物，", "沒有人阻止你。"}},
                {"poem", {"你是我一直在寫的詩。"}},
                {"airport", {"每一次出發，", "都是某處的抵達。"}},
                {"wobble", {"只要推得夠久，", "一切都會搖晃。"}},
                {"knit", {"你一針一針地", "織出了冬天。"}},
                {"zodiac", {"你在群星之間", "找到了自己的星座。"}},
                {"tear", {"就連眼淚", "也需要休息。"}},
                {"milk", {"尋人啟事：", "你見過這個人嗎？"}},
                {"movie", {"你讓時間停在", "恰好的瞬間。"}},
                {"error", {"出錯了。", "美極了。"}},
                {"flipbook", {"每一頁的深處，", "都有一棵樹在等待。"}},
            },
        .poemNameEnd = {"……你是我一直在寫的詩。"},
        .airportQuestionWord = "哪裡",
        .foodQuestionWord = "什麼",
        .poemQuestionWord = "誰",
        .monthNameData = {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月",
                          "12月"},
        .resetAlertData = {"重設進度", "確定要重設你的進度嗎？", "重設", "取消", "重設進度"},
        .startTextData = "開始",
        .byTextData = "作者",
        .creditsTextData =
            {
                "遊戲作者\nOrvan Quelldorff",
                "音樂\nTessel Marrow",
                "附加音樂\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "特別感謝\nHedda Lunn\nPim van Royen\n街角的紙品店",
                "配音\n沈予安\nSable Wren",
                "感謝所有\n測試過這款遊戲的人",
                "也謝謝你\n來玩這款遊戲",
            },
        .creditsAdditionalData = {"配音", "沈予安", ""},
        .closeAlertText = {"離開", "你想結束遊戲嗎？", "關閉遊戲", "取消"},
        .backTextData = "返回",
    };
}

}  // namespace vg::language_sets
