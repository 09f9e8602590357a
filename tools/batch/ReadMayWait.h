#pragma once
// Whether reading a file descriptor now may wait for more input.
namespace morbane::batch {

// False for a regular file, and for a pipe or terminal with input ready or
// at its end; true otherwise, and where that cannot be told.
bool ReadMayWait(int fd);

}  // namespace morbane::batch
