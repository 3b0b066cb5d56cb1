#pragma once

#include <string>
#include <string_view>

// Turns the bytes of an entry into text for a text box. Valid UTF-8 is read as
// UTF-8, anything else as Windows-1252, where every byte is a character. CR LF,
// and a lone CR or LF, each give one line break ('\n'). A UTF-8 byte-order mark
// at the start of the text (after its leading line break) is dropped; NUL bytes
// are kept as characters and do not cut the text short.
std::u16string DisplayText(std::string_view bytes);
