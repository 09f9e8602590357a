#pragma once
// The input and the output pass as bytes on every platform: on Windows the C
// runtime would otherwise turn "\n" into "\r\n" on output and drop "\r" and
// stop at Ctrl-Z on input, and the output would differ from other systems'.
#include <cstdio>
#include <filesystem>
#include <string>

namespace morbane::batch {

// Opens the file for reading, as bytes and not inherited by child processes.
// The path is UTF-8, on Windows too.
// A file descriptor, or -1 with errno set.
int OpenInputFile(const std::string& path);

// Opens the file for writing as bytes, made or emptied; null with errno
// set when it cannot be.
std::FILE* OpenOutputFile(const std::string& path);

// The path of a file named in UTF-8, as the file system takes it.
std::filesystem::path PathFromUtf8(const std::string& path);

// Puts the three standard streams into binary mode (a no-op where text and
// binary mode are the same).
void UseBinaryStandardStreams();

}  // namespace morbane::batch
