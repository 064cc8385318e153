#include "platform/window_identity.h"

namespace plat {

std::string ascii_title(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    const size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    bool whole = len > 1 && i + len <= utf8.size();
    char32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (size_t k = 1; whole && k < len; ++k) {
      const unsigned char d = static_cast<unsigned char>(utf8[i + k]);
      if ((d & 0xC0) != 0x80) whole = false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if (!whole) {
      out += '?';
      ++i;
      continue;
    }
    // The dashes and the minus sign read as a hyphen; a no-break space as a space.
    if ((cp >= 0x2010 && cp <= 0x2015) || cp == 0x2212) out += '-';
    else if (cp == 0xA0) out += ' ';
    else out += '?';
    i += len;
  }
  return out;
}

}  // namespace plat
