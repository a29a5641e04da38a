#pragma once
// Conversions between TagLib's strings and the program's UTF-8 text.

#include <string>
#include <string_view>

#include <taglib/tbytevector.h>
#include <taglib/tstring.h>
#include <taglib/tstringlist.h>

namespace calyphon::metadata {

inline std::string to_utf8(const TagLib::String& s) { return s.to8Bit(true); }
// Several values of one field read as one text.
inline std::string to_utf8(const TagLib::StringList& values) { return to_utf8(values.toString(", ")); }
// TagLib reads a plain char* as Latin-1; the program's text is UTF-8.
inline TagLib::String from_utf8(std::string_view s) { return TagLib::String(std::string(s), TagLib::String::UTF8); }
inline std::string_view bytes_of(const TagLib::ByteVector& v) { return {v.data(), v.size()}; }
inline TagLib::ByteVector to_byte_vector(std::string_view bytes) {
  return TagLib::ByteVector(bytes.data(), static_cast<unsigned int>(bytes.size()));
}

}  // namespace calyphon::metadata
