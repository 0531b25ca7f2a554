#include "state/message.h"

#include <cstdint>
#include <cstdio>

namespace ferrodyn {

namespace {

// The length of the valid UTF-8 sequence at the start of Text (1 to 4), or 0 when Text does
// not start with one: no stray continuation byte, no overlong form, no surrogate, nothing
// above U+10FFFF. Sets Code to the code point.
std::size_t Utf8SequenceLength(std::string_view Text, char32_t& Code) {
  const auto Byte = [&Text](std::size_t I) { return static_cast<std::uint8_t>(Text[I]); };
  const std::uint8_t Lead = Byte(0);
  std::size_t Length = 0;
  char32_t Min = 0;
  if (Lead < 0x80) {
    Code = Lead;
    return 1;
  }
  if ((Lead & 0xE0) == 0xC0) {
    Length = 2, Code = Lead & 0x1F, Min = 0x80;
  } else if ((Lead & 0xF0) == 0xE0) {
    Length = 3, Code = Lead & 0x0F, Min = 0x800;
  } else if ((Lead & 0xF8) == 0xF0) {
    Length = 4, Code = Lead & 0x07, Min = 0x10000;
  } else {
    return 0;
  }
  if (Text.size() < Length) return 0;
  for (std::size_t I = 1; I < Length; ++I) {
    if ((Byte(I) & 0xC0) != 0x80) return 0;
    Code = (Code << 6) | (Byte(I) & 0x3F);
  }
  if (Code < Min || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) return 0;
  return Length;
}

void AppendHex(std::string& Out, std::uint8_t Byte) {
  constexpr char kDigits[] = "0123456789abcdef";
  Out += "\\x";
  Out += kDigits[Byte >> 4];
  Out += kDigits[Byte & 0xF];
}

}  // namespace

std::string Quoted(std::string_view Text) {
  std::string Out = "'";
  Out.reserve(Text.size() + 2);
  while (!Text.empty()) {
    char32_t Code = 0;
    const std::size_t Length = Utf8SequenceLength(Text, Code);
    if (Length == 0) {
      AppendHex(Out, static_cast<std::uint8_t>(Text[0]));
      Text.remove_prefix(1);
      continue;
    }
    if (Code == '\t') {
      Out += "\\t";
    } else if (Code == '\n') {
      Out += "\\n";
    } else if (Code == '\r') {
      Out += "\\r";
    } else if (Code < 0x20 || (Code >= 0x7F && Code < 0xA0)) {
      for (std::size_t I = 0; I < Length; ++I) AppendHex(Out, static_cast<std::uint8_t>(Text[I]));
    } else {
      Out.append(Text.substr(0, Length));
    }
    Text.remove_prefix(Length);
  }
  Out += '\'';
  return Out;
}

int ReportError(std::string_view Message, int Status) {
  std::fprintf(stderr, "error: %.*s\n", static_cast<int>(Message.size()), Message.data());
  return Status;
}

}  // namespace ferrodyn
