#pragma once

#include <string>
#include <string_view>

namespace quellix {

// The bytes of a project file in the reader's code page (Windows-1252). A file that starts with a
// byte-order mark was saved by another editor: UTF-16 (little or big endian) and UTF-8 are
// converted, the mark dropped. Without a mark the bytes are taken as they stand.
struct ProjectFileBytes {
    std::string windows1252;
    bool charactersReplaced = false; // characters Windows-1252 cannot hold became "?"
};

ProjectFileBytes ProjectFileBytesInWindows1252(std::string_view bytes);

// The text of a project file in UTF-8, the encoding the program keeps its texts in: the bytes in
// the reader's code page as above, decoded. A file without a mark is decoded as it stands.
struct DecodedProjectFile {
    std::string utf8;
    bool charactersReplaced = false; // characters Windows-1252 cannot hold became "?"
};

DecodedProjectFile DecodeProjectFile(std::string_view bytes);

} // namespace quellix
