/*
 * Copies text byte by byte, replacing C0 controls other than line feed and tab, DEL, and two-byte
 * UTF-8 C1 characters with "?".
 */
#include "cli/TerminalText.h"

namespace quellix {

std::string TerminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7f) {
            shown += '?';
        } else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            shown += '?'; // U+0080..U+009F, among them the one-character CSI
            ++i;
        } else {
            shown += text[i];
        }
    }
    return shown;
}

} // namespace quellix
