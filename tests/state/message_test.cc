// A user's text in an error message: one printable line, whatever bytes it holds.
#include "state/message.h"

#include <gtest/gtest.h>

#include <string>

namespace ferrodyn {
namespace {

// Valid UTF-8 passes through, except for control characters such as U+009B, which a terminal could
// act on. Quotes and backslashes are not escaped, so the result is for reading and cannot be
// turned back into the text without doubt.
TEST(Quoted, EscapesWhatATerminalWouldNotShowAsItself) {
  struct Case {
    const char* Name;
    // A std::string, since a C string would end at the NUL that one case holds.
    std::string Text;
    std::string Expected;
  };
  const Case Cases[] = {
      {"plain", "pictures/out", "'pictures/out'"},
      {"empty", "", "''"},
      {"newline", "a\nb", "'a\\nb'"},
      {"tab and carriage return", "a\tb\r", "'a\\tb\\r'"},
      {"escape sequence", "\x1b[31mred", "'\\x1b[31mred'"},
      {"NUL and DEL", std::string("a\0b\x7f", 4), "'a\\x00b\\x7f'"},
      {"byte above 0x7f that is not UTF-8", "a\xff" "b", "'a\\xffb'"},
      {"stray continuation byte", "\x80", "'\\x80'"},
      {"truncated sequence", "\xc3", "'\\xc3'"},
      {"overlong slash", "\xc0\xaf", "'\\xc0\\xaf'"},
      {"surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
      {"C1 control CSI in UTF-8", "\xc2\x9b" "2J", "'\\xc2\\x9b2J'"},
      {"valid UTF-8 kept", "Drehfeld \xc3\xa4 \xe2\x86\x92 \xf0\x9f\x94\x8c", "'Drehfeld \xc3\xa4 \xe2\x86\x92 \xf0\x9f\x94\x8c'"},
      {"quotes and backslashes kept", "it's a\\b", "'it's a\\b'"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Quoted(C.Text), C.Expected) << C.Name;
}

// Bytes from 0x80 up are not valid UTF-8 on their own, so each must come out escaped, in ASCII
// alone.
TEST(Quoted, EveryByteGivesOnePrintableLine) {
  for (int Byte = 0; Byte < 256; ++Byte) {
    const std::string Text = Quoted(std::string(1, static_cast<char>(Byte)));
    for (const char C : Text) {
      // Where char is signed, bytes above 0x7f would compare as negative.
      const auto U = static_cast<unsigned char>(C);
      EXPECT_TRUE(U >= 0x20 && U < 0x7f) << "byte " << Byte << " gives " << Text;
    }
  }
}

}  // namespace
}  // namespace ferrodyn
