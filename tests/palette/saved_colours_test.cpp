// saved_colours_test.cpp -- what the palette editor changed is what F2 saves.
#include <gtest/gtest.h>

#include "tests/palette/palette_script.h"

using namespace palette_test;

// A soften over the entries 50..52 (colours 4..6) and a modify of entry 71
// (colour 25), then F2 with the standard name: the file's colours, blue,
// green and red for colours 1..25, are the table's.
TEST(SavedColours, F2WritesTheColoursThePaletteEditorSet) {
    WorkFolder folder;
    const std::string script = MAKE_OBJECT + "key F5\n" + SelectByClick(50) + CLICK_FROM + SelectByClick(52) +
                               CLICK_TO + CLICK_ACCEPT + SelectByClick(71) + "key TAB\n" + Click(180, 107) +
                               Keys("BACKSPACE", 2) + "type 40\nkey ENTER\nkey ENTER\nwait 2\nstate s.json\n" +
                               "key F2\nwait 1\nkey ENTER\nwait 3\nkey ENTER\nwait 2\n";
    ASSERT_EQ(RunScript(folder, script).status, 0);
    const std::string file = ReadWholeFile(folder / "DATA" / "NONAME.3MP");
    ASSERT_EQ(file.size(), 28u * 9 * 9 + 77);
    const nlohmann::json state = LoadState(folder / "s.json");
    for (int colour = 1; colour <= 25; ++colour) {
        const size_t at = file.size() - 75 + 3 * static_cast<size_t>(colour - 1);
        const nlohmann::json rgb = Rgb(state, 46 + colour);
        EXPECT_EQ(nlohmann::json::array({file[at + 2], file[at + 1], file[at]}), rgb) << "colour " << colour;
    }
    EXPECT_EQ(Rgb(state, 50), Rgb(1, 1, 1));
    EXPECT_EQ(Rgb(state, 52), Rgb(3, 3, 3));
    EXPECT_EQ(Rgb(state, 71), Rgb(40, 0, 38));
}
