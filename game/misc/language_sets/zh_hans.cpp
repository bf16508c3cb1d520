// game/misc/language_sets/zh_hans.cpp: the Chinese texts in the simplified script.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Builds the texts in simplified Chinese and returns them by value, with no input and no stored
// state. The poems have twelve entries each, like those of the other languages, and their # marks
// fall in the same entries. The endings keep their English keys, but their pieces are cut to suit
// Chinese phrasing, so the number of pieces can differ from other languages under the same key.
LanguageSet simplifiedChinese() {
    // The "poem" ending is a single piece where the other endings here have two, and poemNameEnd
    // follows it with one piece as well, so code that reads them cannot count on a second. Its
    // ellipsis is the double Chinese form with no space after it. creditsAdditionalData opens with
    // the word for voice work, not translation, and the name beside it also appears in the voice
    // entry of creditsTextData, so a correction has to be made in both.
    return {
        .textDataMain =
            {
                "从前有一棵树",
                "在一扇窗后",
                "一块屏幕醒着",
                "你低头看去",
                "在玻璃里面#发现了一座山",
                "你触碰了它",
                "画着画着走了进去",
                "然后你抬起头",
                "星星是墨水画的",
                "世界翻转过来",
                "你向上走去#走到一切开始的地方",
                "你画下的每一笔#都成了一根树枝。",
            },
        .textDataFinal =
            {
                "树已经满了",
                "每一根树枝#都找到了#自己的结局",
                "窗户#是一面镜子",
                "屏幕醒来，一片红",
                "你低头看去#有人回望着你",
                "你呼喊",
                "没有人回答",
                "你抬起头",
                "星星#渐渐熄灭",
                "大山#放你离开",
                "",
                "再见",
            },
        .endTextData =
            {
                {"pyramid", {"你转动了世界，", "直到一扇窗亮起。"}},
                {"art", {"你把画撕成碎片，", "它终于完成了。"}},
                {"skin", {"星星一直", "藏在你的皮肤下。"}},
                {"calendar", {"你撕下每一天，", "直到一天也不剩。"}},
                {"chat", {"一直有人", "在倾听。"}},
                {"comic", {"有些故事", "只活在漫画格子里。"}},
                {"gaming", {"你只用音量键", "就赢了游戏。"}},
                {"food", {"你玩弄食物，", "没有人阻止你。"}},
                {"poem", {"你是我一直在写的诗。"}},
                {"airport", {"每一次出发，", "都是某处的抵达。"}},
                {"wobble", {"只要推得够久，", "一切都会摇晃。"}},
                {"knit", {"你一针一针地", "织出了冬天。"}},
                {"zodiac", {"你在群星之间", "找到了自己的星座。"}},
                {"tear", {"就连眼泪", "也需要休息。"}},
                {"milk", {"寻人启事：", "你见过这个人吗？"}},
                {"movie", {"你让时间停在", "恰好的瞬间。"}},
                {"error", {"出错了。", "美极了。"}},
                {"flipbook", {"每一页的深处，", "都有一棵树在等待。"}},
            },
        .poemNameEnd = {"……你是我一直在写的诗。"},
        .airportQuestionWord = "哪里",
        .foodQuestionWord = "什么",
        .poemQuestionWord = "谁",
        .monthNameData = {"1月", "2月", "3月", "4月", "5月", "6月", "7月", "8月", "9月", "10月", "11月",
                          "12月"},
        .resetAlertData = {"重置进度", "确定要重置你的进度吗？", "重置", "取消", "重置进度"},
        .startTextData = "开始",
        .byTextData = "作者",
        .creditsTextData =
            {
                "游戏作者\nOrvan Quelldorff",
                "音乐\nTessel Marrow",
                "附加音乐\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "特别感谢\nHedda Lunn\nPim van Royen\n街角的纸品店",
                "配音\n沈予安\nSable Wren",
                "感谢所有\n测试过这款游戏的人",
                "也谢谢你\n来玩这款游戏",
            },
        .creditsAdditionalData = {"配音", "沈予安", ""},
        .closeAlertText = {"退出", "你想结束游戏吗？", "关闭游戏", "取消"},
        .backTextData = "返回",
    };
}

}  // namespace vg::language_sets
