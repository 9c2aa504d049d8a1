/*
 * Takes an exclusive flock on a file in the data folder and keeps the descriptor open, since
 * closing it would give up the lock; a second Acquire() on a holder returns Locked without looking
 * at the folder.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

DataFolderLock::Result DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
  if (fd_ >= 0) return Result::Locked;
  const std::filesystem::path file = folder / kFileName;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot open '" + file.string() + "': " + std::generic_category().message(errno);
    return Result::Failed;
  }
  int rc;
  // LOCK_NB returns at once when another holder exists; only an interrupting signal causes a
  // retry.
  do rc = ::flock(fd, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, because close() may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::HeldElsewhere;
    error = "cannot lock '" + file.string() + "': " + std::generic_category().message(err);
    return Result::Failed;
  }
  fd_ = fd;
  return Result::Locked;
}

}  // namespace engine
