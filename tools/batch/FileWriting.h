#pragma once
// The steps of writing a file under a name of its own and putting it in
// place, alike on POSIX and Windows. Failures raise OutputWriteError.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace morbane::batch {

// A new file made by this call, for writing as bytes and not inherited: an
// existing entry of that name (a file, or a link to one elsewhere) is never
// opened. A descriptor, or -1 with errno set. On Windows the file may be
// removed while it is open, as a stop removes temporaries.
int CreateNewFile(const std::filesystem::path& path);

void WriteAllTo(int fd, std::string_view text);
void CloseFile(int fd);

// Moves from over to, replacing an entry there as an entry (a link is
// replaced, not followed); the error, if any.
std::error_code MoveIntoPlace(const std::filesystem::path& from, const std::filesystem::path& to);

// A name for a temporary beside its file: hidden, unlikely to be taken, and
// never a name the program writes for good.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& path);

// The path in UTF-8, as messages name it.
std::string Utf8Name(const std::filesystem::path& path);

}  // namespace morbane::batch
