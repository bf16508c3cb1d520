// game/misc/language_sets/vi.cpp: the Vietnamese texts.
#include "game/misc/language_sets/language_sets.h"

namespace vg::language_sets {

// Gathers the Vietnamese texts into a LanguageSet and returns it, without reading any outside
// state. The narrator is "tôi" and the player is "bạn" in the poems, the endings and the alerts,
// and that pair has to stay constant because Vietnamese pronouns also express how the speakers
// relate. The second poem reuses phrases from the first, such as "bạn ngước lên", so they should
// be edited together. Endings are listed under English keys that stay as they are. In the other
// lists the position gives a string its role.
LanguageSet vietnamese() {
    // The question words stand for where, what and who in that order; "Ai" is the Vietnamese for
    // "who", not an abbreviation. Months are "Th" and a number, and since the list starts at index
    // 0 the number is one higher than the index: "Th10" is at 9. Letters with stacked marks, as in
    // "BẮT ĐẦU", need a font that has them, and the source must be read in the encoding it was
    // saved in, because these are ordinary narrow literals. androidBugData is not set here as it
    // is in dutch(), so the field keeps its default.
    return {
        .textDataMain =
            {
                "ngày xưa có một cái cây",
                "sau một khung cửa sổ",
                "một màn hình vẫn thức",
                "bạn cúi nhìn xuống",
                "và thấy một ngọn núi#bên trong tấm kính",
                "bạn chạm vào nó",
                "và vẽ lối mình đi vào",
                "rồi bạn ngước lên",
                "những vì sao là mực",
                "thế giới lộn ngược",
                "bạn bước lên#nơi mọi thứ bắt đầu",
                "và mỗi nét bạn vẽ#đã thành một cành cây.",
            },
        .textDataFinal =
            {
                "giờ cây đã đầy",
                "mỗi cành#đã tìm thấy#cái kết của mình",
                "cửa sổ#là một tấm gương",
                "màn hình thức dậy màu đỏ",
                "bạn cúi nhìn xuống#và ai đó nhìn lại",
                "bạn gọi",
                "không ai trả lời",
                "bạn ngước lên",
                "những vì sao#đang tắt dần",
                "ngọn núi#để bạn đi",
                "",
                "tạm biệt",
            },
        .endTextData =
            {
                {"pyramid", {"Bạn đã xoay thế giới", "cho đến khi một ô cửa sáng lên."}},
                {"art", {"Bạn xé bức tranh ra từng mảnh", "và cuối cùng nó đã hoàn thành."}},
                {"skin", {"Những vì sao", "vẫn luôn ở dưới làn da bạn."}},
                {"calendar", {"Bạn xé từng ngày", "cho đến khi không còn ngày nào."}},
                {"chat", {"Có ai đó đã lắng nghe", "suốt từ đầu."}},
                {"comic", {"Có những câu chuyện", "chỉ sống trong khung tranh."}},
                {"gaming", {"Bạn đã thắng", "chỉ bằng nút âm lượng."}},
                {"food", {"Bạn nghịch đồ ăn", "mà chẳng ai ngăn cả."}},
                {"poem", {"Bạn là bài thơ", "tôi vẫn mãi viết tiếp."}},
                {"airport", {"Mỗi chuyến khởi hành", "là một lần đến nơi ở đâu đó."}},
                {"wobble", {"Mọi thứ đều chao đảo", "nếu bạn đẩy đủ lâu."}},
                {"knit", {"Bạn đã đan cả mùa đông,", "từng mũi một."}},
                {"zodiac", {"Bạn đã tìm thấy cung của mình", "giữa các vì sao."}},
                {"tear", {"Ngay cả nước mắt", "cũng cần được nghỉ."}},
                {"milk", {"Tìm người:", "bạn có thấy người này không?"}},
                {"movie", {"Bạn đã dừng thời gian", "đúng vào khoảnh khắc ấy."}},
                {"error", {"Đã xảy ra lỗi.", "Thật tuyệt đẹp."}},
                {"flipbook", {"Sâu trong mỗi trang giấy", "một cái cây đang chờ."}},
            },
        .poemNameEnd = {"… bạn là bài thơ", "tôi vẫn mãi viết tiếp."},
        .airportQuestionWord = "Ở đâu",
        .foodQuestionWord = "Cái gì",
        .poemQuestionWord = "Ai",
        .monthNameData = {"Th1", "Th2", "Th3", "Th4", "Th5", "Th6", "Th7", "Th8", "Th9", "Th10", "Th11",
                          "Th12"},
        .resetAlertData =
            {
                "Đặt lại tiến trình",
                "Bạn có thật sự muốn đặt lại tiến trình không?",
                "Đặt lại",
                "Hủy",
                "Đặt lại tiến trình",
            },
        .startTextData = "BẮT ĐẦU",
        .byTextData = "",
        .creditsTextData =
            {
                "Một trò chơi của\nOrvan Quelldorff",
                "Âm nhạc\nTessel Marrow",
                "Nhạc bổ sung\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell",
                "Đặc biệt cảm ơn\nHedda Lunn\nPim van Royen\ntiệm giấy ở góc phố",
                "Lồng tiếng\nSable Wren",
                "Cảm ơn tất cả những ai\nđã chơi thử trò chơi",
                "Và cảm ơn bạn\nđã chơi",
            },
        .creditsAdditionalData = {"bản dịch", "Lê Thu Hoài", "Phan Minh Khôi"},
        .closeAlertText = {"Thoát", "Bạn có muốn dừng chơi không?", "Đóng trò chơi", "Hủy"},
        .backTextData = "quay lại",
    };
}

}  // namespace vg::language_sets
