// Dumps of the emulated screen: the text form of the headless contract and
// pictures.
#pragma once

#include <string>

namespace pc {

class Memory;

// "== mode M page P cursor C,R shape S,E", then in a text mode the rows as
// UTF-8 and the rows of attributes as hex digits.
std::string TextDump(const Memory& memory);
// False with a message when the file cannot be written.
bool PictureDump(const Memory& memory, const std::string& path, std::string* error);

}  // namespace pc
