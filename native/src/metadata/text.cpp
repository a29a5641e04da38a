#include "metadata/text.h"

#include <glib.h>

namespace calyphon::metadata {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// One decoded step of UTF-8: the code point and the bytes it took, or, for an ill-formed
// sequence, U+FFFD and the length of its maximal part (at least one byte) so that the caller
// replaces that part as a whole and starts again at the first byte that cannot continue it.
struct Step {
  char32_t c;
  std::size_t length;
  bool valid;
};

Step decode(std::string_view s, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return {lead, 1, true};
  std::size_t need = 0;
  char32_t c = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range the second byte must fall in
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return {kReplacement, 1, false};
  }
  std::size_t i = 1;
  for (; i <= need; ++i) {
    if (at + i >= s.size()) return {kReplacement, i, false};
    const unsigned char next = byte(at + i);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) return {kReplacement, i, false};
    c = (c << 6) | (next & 0x3F);
  }
  return {c, i, true};
}

template <typename Visit>
void for_each_char(std::string_view utf8, Visit visit) {
  for (std::size_t at = 0; at < utf8.size();) {
    const Step step = decode(utf8, at);
    visit(step, at);
    at += step.length;
  }
}

// A letter with case, or a mark or modifier that case rules look through (the final-sigma rule).
bool is_cased(char32_t c) { return g_unichar_isupper(c) || g_unichar_islower(c) || g_unichar_istitle(c); }
bool is_case_ignorable(char32_t c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_NON_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
    case G_UNICODE_FORMAT:
    case G_UNICODE_MODIFIER_LETTER:
    case G_UNICODE_MODIFIER_SYMBOL:
      return true;
    default:
      return c == '\'' || c == '.' || c == ':' || c == 0x00B7 || c == 0x2019;
  }
}

// A capital sigma ends a word when a cased letter comes before it and none follows.
bool is_final_sigma(std::string_view utf8, std::size_t at, std::size_t length) {
  bool before = false;
  for (std::size_t i = at; i > 0 && !before;) {
    std::size_t start = i - 1;
    while (start > 0 && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    const char32_t c = decode(utf8, start).c;
    if (!is_case_ignorable(c)) {
      if (!is_cased(c)) return false;
      before = true;
    }
    i = start;
  }
  if (!before) return false;
  for (std::size_t i = at + length; i < utf8.size();) {
    const Step step = decode(utf8, i);
    if (!is_case_ignorable(step.c)) return !is_cased(step.c);
    i += step.length;
  }
  return true;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  // GLib's validator takes a NUL byte for the end of the text and refuses it; U+0000 is valid
  // UTF-8, so the pieces between NULs are validated one by one.
  for (;;) {
    const std::size_t nul = bytes.find('\0');
    const std::string_view piece = bytes.substr(0, nul);
    if (!g_utf8_validate(piece.data(), static_cast<gssize>(piece.size()), nullptr)) return false;
    if (nul == std::string_view::npos) return true;
    bytes.remove_prefix(nul + 1);
  }
}

void append_utf8(std::string& out, char32_t c) {
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string utf8_lossy(std::string_view bytes) {
  if (is_valid_utf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 8);
  for_each_char(bytes, [&](const Step& step, std::size_t at) {
    if (step.valid)
      out.append(bytes.substr(at, step.length));
    else
      append_utf8(out, kReplacement);
  });
  return out;
}

std::string unicode_lower(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for_each_char(utf8, [&](const Step& step, std::size_t at) {
    const char32_t c = step.c;
    if (c < 0x80) {
      out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    } else if (c == 0x0130) {
      out += "i\xCC\x87";  // İ lower-cases to i and a combining dot above, whatever the language
    } else if (c == 0x03A3) {
      append_utf8(out, is_final_sigma(utf8, at, step.length) ? 0x03C2 : 0x03C3);
    } else {
      append_utf8(out, g_unichar_tolower(c));  // the Unicode tables alone, never the locale
    }
  });
  return out;
}

bool is_unicode_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view trim_unicode(std::string_view utf8) {
  std::size_t begin = 0;
  while (begin < utf8.size()) {
    const Step step = decode(utf8, begin);
    if (!is_unicode_space(step.c)) break;
    begin += step.length;
  }
  std::size_t end = utf8.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(utf8[start]) & 0xC0) == 0x80) --start;
    const Step step = decode(utf8, start);
    if (start + step.length != end || !is_unicode_space(step.c)) break;
    end = start;
  }
  return utf8.substr(begin, end - begin);
}

std::string_view first_word(std::string_view utf8) {
  const std::string_view rest = trim_unicode(utf8);
  std::size_t end = 0;
  while (end < rest.size()) {
    const Step step = decode(rest, end);
    if (is_unicode_space(step.c)) break;
    end += step.length;
  }
  return rest.substr(0, end);
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace calyphon::metadata
