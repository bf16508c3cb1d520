// game/misc/language_sets/tr.cpp: the Turkish texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Returns the Turkish texts as one value built from literals, with the same fields and the same
// eighteen ending keys as the neighbouring languages. Turkish puts the verb last, so the pieces of
// an ending do not match other languages one for one. "wobble" opens with the condition,
// "Yeterince itersen", where the Swedish text closes with it. Translate an ending as a whole
// sentence and split it afterwards. The poems keep twelve entries each, and the player is
// addressed with the familiar singular, while "milk" uses the plural form of a public notice.
LanguageSet turkish() {
    // The game credit has its name in the middle of the phrase, between "Bir" and "oyunu", so its
    // newline comes after the name. The music credit has the heading first and the name on the
    // second line, which means the first line is not always a heading. Dotted İ and dotless ı are
    // separate letters in Turkish, as "İptal" and "Çıkış" show, and case conversion without
    // Turkish rules mixes them up, so the capitals are typed here as they should appear. The
    // months are short forms counted from index 0, with "Haz" at 5 and "Ara" at 11.
    return {
        .textDataMain =
            {
                "bir zamanlar bir ağaç vardı",
                "bir pencerenin ardında",
                "bir ekran uyanık kaldı",
                "aşağı baktın",
                "ve camın içinde#bir dağ buldun",
                "ona dokundun",
                "ve çizerek içeri girdin",
                "sonra yukarı baktın",
                "yıldızlar mürekkepti",
                "dünya tersine döndü",
                "yukarı yürüdün#her şeyin başladığı yere",
                "ve çizdiğin her çizgi#bir dal oldu.",
            },
        .textDataFinal =
            {
                "ağaç artık dolu",
                "her dal#kendi sonunu#buldu",
                "pencere#bir ayna",
                "ekran kırmızı uyanıyor",
                "aşağı bakıyorsun#ve biri sana bakıyor",
                "sesleniyorsun",
                "kimse cevap vermiyor",
                "yukarı bakıyorsun",
                "yıldızlar#sönüyor",
                "dağ#gitmene izin veriyor",
                "",
                "elveda",
            },
        .endTextData =
            {
                {"pyramid", {"Dünyayı döndürdün,", "ta ki bir pencere yanana dek."}},
                {"art", {"Resmi parçaladın", "ve sonunda tamamlandı."}},
                {"skin", {"Yıldızlar", "baştan beri", "derinin altındaydı."}},
                {"calendar", {"Her günü kopardın,", "hiçbiri kalmayana dek."}},
                {"chat", {"Biri seni", "baştan beri dinliyordu."}},
                {"comic", {"Bazı hikâyeler", "sadece karelerde yaşar."}},
                {"gaming", {"Oyunu kazandın,", "sadece ses tuşlarıyla."}},
                {"food", {"Yemekle oynadın", "ve kimse seni durdurmadı."}},
                {"poem", {"Sen, yazmaya devam ettiğim", "şiirdin."}},
                {"airport", {"Her kalkış", "bir yerde bir varıştır."}},
                {"wobble", {"Yeterince itersen", "her şey sallanır."}},
                {"knit", {"Kışı ilmek ilmek", "ördün."}},
                {"zodiac", {"Burcunu", "yıldızların arasında buldun."}},
                {"tear", {"Gözyaşlarının bile", "molaya ihtiyacı var."}},
                {"milk", {"Kayıp:", "bu kişiyi gördünüz mü?"}},
                {"movie", {"Zamanı", "tam doğru anda durdurdun."}},
                {"error", {"Bir şeyler ters gitti.", "Hem de çok güzel."}},
                {"flipbook", {"Her sayfanın derininde", "bir ağaç bekliyordu."}},
            },
        .poemNameEnd = {"… sen, yazmaya devam ettiğim", "şiirdin."},
        .airportQuestionWord = "Nerede",
        .foodQuestionWord = "Ne",
        .poemQuestionWord = "Kim",
        .monthNameData = {"Oca", "Şub", "Mar", "Nis", "May", "Haz", "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"},
        .resetAlertData =
            {
                "İlerlemeyi sıfırla",
                "İlerlemeni gerçekten sıfırlamak istiyor musun?",
                "Sıfırla",
                "İptal",
                "İlerlemeyi sıfırla",
            },
        .startTextData = "BAŞLA",
        .byTextData = "",
        .creditsTextData =
            {
                "Bir Orvan Quelldorff\noyunu",
                "Müzik\nTessel Marrow",
                "Ek müzikler\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Özel teşekkürler\nHedda Lunn\nPim van Royen\nköşedeki kırtasiye",
                "Seslendirme\nSable Wren",
                "Oyunu test eden\nherkese teşekkürler",
                "Ve oynadığın için\nteşekkürler",
            },
        .creditsAdditionalData = {"çeviri", "Defne Karaalioğlu", "Emre Tunçsoy"},
        .closeAlertText = {"Çıkış", "Oynamayı bırakmak istiyor musun?", "Oyunu kapat", "İptal"},
        .backTextData = "geri",
    };
}

}  // namespace vg::language_sets
