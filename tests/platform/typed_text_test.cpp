// typed_text_test.cpp -- typed UTF-8 as the program's characters, as both
// backends take it: what types, what has no code, what a broken sequence does.
#include "platform/kit/typed_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The characters the text types, each as its code.
std::string Typed(const std::string& text) {
    std::string codes;
    for (size_t i = 0; i < text.size();) {
        const int code = ProgramCharacter(NextCodePoint(text, i));
        if (code >= 0) codes += static_cast<char>(code);
    }
    return codes;
}

TEST(TypedText, CharactersOfTheProgram) {
    struct Case {
        std::string text, typed;
    } cases[] = {
        {"Az 09 ~", "Az 09 ~"},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C\xC3\x9F", "\x84\x94\x81\x8E\x99\x9A\xE1"},
        {"\xE2\x82\xAC"
         "a",
         "a"},  // the euro sign has no code; what follows still types
        {"\xF0\x9F\x98\x80"
         "b",
         "b"},  // nor has a four-byte character
        {"\xC3"
         "c",
         "c"},  // a sequence cut short types nothing, the next byte does
        {"\x80\xBF"
         "d",
         "d"},  // lone continuation bytes type nothing
        {"\xFF"
         "e",
         "e"},
        {"\t\r\x7F", ""},  // control characters are keys, not text
    };
    for (const Case& c : cases) EXPECT_EQ(Typed(c.text), c.typed) << c.text;
}

}  // namespace
