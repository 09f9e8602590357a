#pragma once
// The input and the output pass as bytes on every platform: on Windows the C
// runtime would otherwise turn "\n" into "\r\n" on output and drop "\r" and
// stop at Ctrl-Z on input, and the output would differ from other systems'.
#include <string>

namespace morbane::batch {

// Opens the file for reading, as bytes and not inherited by child processes.
// The path is UTF-8, on Windows too.
// A file descriptor, or -1 with errno set.
int OpenInputFile(const std::string& path);

// Puts the three standard streams into binary mode (a no-op where text and
// binary mode are the same).
void UseBinaryStandardStreams();

}  // namespace morbane::batch
