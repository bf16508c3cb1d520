// game/misc/language_sets/ko.cpp: the Korean texts. The poem speaks to the player as a friend would; the
// alerts stay polite.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Builds the Korean text set in one expression and returns it by value, with no state kept between
// calls. Two twelve-line poems come first, then short endings paired with English keys, then the
// words for menus, alerts and credits. Keys such as "pyramid" stay in English because the other
// languages carry the same eighteen in the same order; only the paired text is translated. The
// plain lists have no labels, so a string may be reworded but not moved to another slot.
LanguageSet korean() {
    // Designated initialisers must follow the order in which LanguageSet declares its fields, so a
    // block moved out of order is not valid C++. Politeness also shifts within the lists: "milk",
    // the first half of "error" and the thanks to testers are polite, while the last credit ends
    // in the casual 고마워. poemNameEnd repeats the "poem" ending behind an ellipsis, so both change
    // together. Months count from index 0, which puts "3월" at index 2.
    return {
        .textDataMain =
            {
                "옛날에 나무 한 그루가 있었어",
                "창문 너머에",
                "화면 하나가 깨어 있었지",
                "너는 아래를 내려다봤어",
                "그리고 유리 속에서#산 하나를 찾았지",
                "너는 그것을 만졌고",
                "그리며 안으로 들어갔어",
                "그리고 고개를 들었지",
                "별들은 잉크였어",
                "세상이 뒤집혔어",
                "너는 걸어 올라갔어#모든 것이 시작된 곳으로",
                "네가 그린 선 하나하나가#나뭇가지가 되었어.",
            },
        .textDataFinal =
            {
                "이제 나무가 가득해",
                "모든 가지가#저마다의#끝을 찾았어",
                "창문은#거울이야",
                "화면이 붉게 깨어나",
                "네가 내려다보면#누군가 너를 마주 봐",
                "너는 불러 봐",
                "아무도 대답하지 않아",
                "너는 고개를 들어",
                "별들이#꺼져 가",
                "산이#너를 보내 줘",
                "",
                "안녕",
            },
        .endTextData =
            {
                {"pyramid", {"너는 세상을 돌렸어", "창문 하나에 불이 켜질 때까지."}},
                {"art", {"너는 그림을 찢어 버렸고", "그림은 마침내 완성됐어."}},
                {"skin", {"별들은 줄곧", "네 살갗 아래에 있었어."}},
                {"calendar", {"너는 하루하루를 뜯어냈어", "하나도 남지 않을 때까지."}},
                {"chat", {"누군가 처음부터", "듣고 있었어."}},
                {"comic", {"어떤 이야기는", "만화 칸 속에서만 살아."}},
                {"gaming", {"너는 볼륨 버튼만으로", "게임에서 이겼어."}},
                {"food", {"너는 음식을 가지고 놀았고", "아무도 말리지 않았어."}},
                {"poem", {"너는 내가 계속 써 내려간", "시였어."}},
                {"airport", {"모든 출발은", "어딘가의 도착이야."}},
                {"wobble", {"오래 밀다 보면", "무엇이든 흔들려."}},
                {"knit", {"너는 한 코 한 코", "겨울을 떴어."}},
                {"zodiac", {"너는 별들 사이에서", "네 별자리를 찾았어."}},
                {"tear", {"눈물에게도", "쉼이 필요해."}},
                {"milk", {"사람을 찾습니다:", "이 사람을 보셨나요?"}},
                {"movie", {"너는 딱 알맞은 순간에", "시간을 멈췄어."}},
                {"error", {"문제가 발생했습니다.", "아름답게."}},
                {"flipbook", {"모든 페이지 깊은 곳에서", "나무 한 그루가 기다렸어."}},
            },
        .poemNameEnd = {"… 너는 내가 계속 써 내려간", "시였어."},
        .airportQuestionWord = "어디",
        .foodQuestionWord = "무엇",
        .poemQuestionWord = "누구",
        .monthNameData = {"1월", "2월", "3월", "4월", "5월", "6월", "7월", "8월", "9월", "10월", "11월",
                          "12월"},
        .resetAlertData = {"진행 초기화", "정말 진행 상황을 초기화할까요?", "초기화", "취소", "진행 초기화"},
        .startTextData = "시작",
        .byTextData = "",
        .creditsTextData =
            {
                "게임 제작\nOrvan Quelldorff",
                "음악\nTessel Marrow",
                "추가 음악\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "특별히 감사드립니다\nHedda Lunn\nPim van Royen\n길모퉁이 문구점",
                "목소리\nSable Wren",
                "게임을 테스트해 주신\n모든 분께 감사드립니다",
                "그리고 플레이해 줘서\n고마워",
            },
        // Korean names the translators before the word for translation.
        .creditsAdditionalData = {"한서윤", "도재민", "번역"},
        .closeAlertText = {"종료", "게임을 그만할까요?", "게임 닫기", "취소"},
        .backTextData = "뒤로",
    };
}

}  // namespace vg::language_sets
