// game/misc/thai_language_data.cpp: the Thai texts. Sentences, the closing word and most credits pages open
// with a line break, so that the marks above Thai letters keep clear of the line before them.
#include "game/misc/thai_language_data.h"

namespace vg {

// Fills a plain struct with one language's texts and returns it by value, so each caller owns its
// copy and nothing is shared. Each ending has a field of its own, a list of two lines; the poem
// has a further one-line form that follows a name. Entries inside a list are known only by
// position, so their order carries meaning and nothing here checks it. Line breaks and wide spaces
// in the strings are layout and travel with the text.
ThaiTexts thaiTexts() {
    // The initializers have to keep the field order of ThaiTexts: a swapped pair does not compile,
    // while a field left out becomes an empty list or string. Thai vowel and tone marks above a
    // letter are code points of their own, so a text cannot be cut between just any two: the
    // middle group of the start word is one letter with two marks. In UTF-8 that headline takes 23
    // bytes: five Thai code points and two wide spaces at three bytes each, plus two line breaks.
    // A leading break makes a one-line sentence two lines high.
    return {
        .textDataMain =
            {
                "กาลครั้งหนึ่งมีต้นไม้ต้นหนึ่ง",
                "อยู่หลังหน้าต่าง",
                "หน้าจอหนึ่งยังตื่นอยู่",
                "เธอก้มมองลงไป",
                "แล้วพบภูเขาลูกหนึ่ง#ข้างในกระจก",
                "เธอแตะมัน",
                "แล้ววาดทางเข้าไป",
                "จากนั้นเธอเงยหน้าขึ้น",
                "ดวงดาวเป็นหมึก",
                "โลกพลิกกลับหัว",
                "เธอเดินขึ้นไป#ถึงที่ที่ทุกอย่างเริ่มต้น",
                "และทุกเส้นที่เธอวาด#กลายเป็นกิ่งไม้",
            },
        .textDataFinal =
            {
                "ตอนนี้ต้นไม้เต็มแล้ว",
                "ทุกกิ่ง#ได้พบ#ตอนจบของตัวเอง",
                "หน้าต่าง#คือกระจกเงา",
                "หน้าจอตื่นขึ้นเป็นสีแดง",
                "เธอก้มมองลงไป#และมีใครบางคนมองกลับมา",
                "เธอร้องเรียก",
                "ไม่มีใครตอบ",
                "เธอเงยหน้าขึ้น",
                "ดวงดาว#กำลังดับลง",
                "ภูเขา#ปล่อยเธอไป",
                "",
                "\nลาก่อน",
            },
        .endTextDataPyramid = {"\nเธอหมุนโลก", "\nจนหน้าต่างบานหนึ่งสว่างขึ้น"},
        .endTextDataArt = {"\nเธอฉีกภาพจนขาด", "\nแล้วในที่สุดมันก็เสร็จสมบูรณ์"},
        .endTextDataSkin = {"\nดวงดาวอยู่ใต้ผิวของเธอ", "\nมาตลอด"},
        .endTextDataCalendar = {"\nเธอฉีกทุกวันออกไป", "\nจนไม่เหลือสักวัน"},
        .endTextDataChat = {"\nมีใครบางคน", "\nฟังอยู่ตลอดเวลา"},
        .endTextDataComic = {"\nบางเรื่องราว", "\nมีชีวิตอยู่แค่ในช่องการ์ตูน"},
        .endTextDataGaming = {"\nเธอชนะเกม", "\nด้วยปุ่มเสียงเท่านั้น"},
        .endTextDataFood = {"\nเธอเล่นกับอาหาร", "\nและไม่มีใครห้าม"},
        .endTextDataPoem = {"\nเธอคือบทกวี", "\nที่ฉันยังเขียนต่อไป"},
        .endTextDataAirport = {"\nทุกการออกเดินทาง", "\nคือการมาถึงที่ไหนสักแห่ง"},
        .endTextDataWobble = {"\nทุกอย่างโยกเยก", "\nถ้าผลักนานพอ"},
        .endTextDataKnit = {"\nเธอถักฤดูหนาว", "\nทีละห่วง"},
        .endTextDataZodiac = {"\nเธอพบราศีของตัวเอง", "\nท่ามกลางดวงดาว"},
        .endTextDataTear = {"\nแม้แต่น้ำตา", "\nก็ต้องการพักบ้าง"},
        .endTextDataMilk = {"\nประกาศคนหาย", "\nคุณเคยเห็นคนนี้ไหม"},
        .endTextDataMovie = {"\nเธอหยุดเวลา", "\nได้ในจังหวะที่พอดี"},
        .endTextDataError = {"\nเกิดข้อผิดพลาด", "\nอย่างงดงาม"},
        .endTextDataFlipbook = {"\nลึกลงไปในทุกหน้า", "\nมีต้นไม้ต้นหนึ่งรออยู่"},
        // Follows the player's name on the same line, so it opens with no line break.
        .endTextDataPoemAlternative = {"… เธอคือบทกวีที่ฉันยังเขียนต่อไป"},
        .airportQuestionWord = "ที่ไหน",
        .foodQuestionWord = "อะไร",
        .poemQuestionWord = "ใคร",
        .monthNameData = {"ม.ค.", "ก.พ.", "มี.ค.", "เม.ย.", "พ.ค.", "มิ.ย.", "ก.ค.", "ส.ค.", "ก.ย.", "ต.ค.",
                          "พ.ย.", "ธ.ค."},
        .resetAlertData = {"รีเซ็ตความคืบหน้า", "ต้องการรีเซ็ตความคืบหน้าจริงหรือไม่", "รีเซ็ต", "ยกเลิก", "รีเซ็ตความคืบหน้า"},
        // The word in its three letter groups, each base letter with its marks, spaced like the other
        // headlines.
        .startTextData = "\nเ\u2002ริ่\u2002ม\n",
        .byTextData = "โดย",
        .creditsTextData =
            {
                "\nเกมโดย\nOrvan Quelldorff\n",
                "\nดนตรีโดย\nTessel Marrow\n",
                "\nดนตรีเพิ่มเติม\nIlka Brandvold\nMeriel Oskarsdottir\nJuno Farrell\n",
                "ขอขอบคุณเป็นพิเศษ\nHedda Lunn\nPim van Royen\nร้านกระดาษตรงหัวมุม",
                "\nเสียงพากย์\nSable Wren\n",
                "\nขอบคุณทุกคน\nที่ช่วยทดสอบเกม\n",
                "\nและขอบคุณเธอ\nที่มาเล่น\n",
            },
        .creditsAdditionalData = {"แปลโดย", "ปวีณ์ธิดา ศรีสุวรรณ", "ธนกร วงศ์ไพศาล"},
        .otherLanguageAlertData = {"ภาษาไทย", "กรุณาเริ่มเกมใหม่เพื่อเล่นเป็นภาษาไทย", "ตกลง", "✕"},
        .closeAlertText = {"ออก", "ต้องการเลิกเล่นหรือไม่", "ปิดเกม", "ยกเลิก"},
        .backTextData = "กลับ",
    };
}

}  // namespace vg
