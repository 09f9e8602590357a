#include "ReadMayWait.h"

#include <sys/stat.h>

#ifndef _WIN32
#include <poll.h>
#endif

namespace morbane::batch {

bool ReadMayWait(int fd) {
#ifdef _WIN32
  struct _stat64 status {};
  return ::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG;
#else
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return false;
  pollfd ready{fd, POLLIN, 0};
  return ::poll(&ready, 1, 0) <= 0;
#endif
}

}  // namespace morbane::batch
