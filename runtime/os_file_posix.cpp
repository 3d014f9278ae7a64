#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/errors.h"
#include "runtime/io_error.h"
#include "runtime/os_file.h"
#include "runtime/os_file_posix.h"

namespace rt {

int IoCodeFromErrno(int error_number) {
  switch (error_number) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kIoPathNotFound;
    case EMFILE:
    case ENFILE:
      return kIoTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
      return kIoAccessDenied;
    case EBADF:
      return kIoInvalidHandle;
    case ENOMEM:
      return kIoNotEnoughMemory;
    case EIO:
      return kIoWriteFault;
    case EWOULDBLOCK:
    case EBUSY:
      return kIoSharingViolation;
    case EINVAL:
      return kIoInvalidParameter;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kIoDiskFull;
    default:
      return kIoGeneralFailure;
  }
}

namespace {

[[noreturn]] void Raise(int error_number) { throw IoError(IoCodeFromErrno(error_number)); }

// Takes the file for this writer alone, with both kinds of lock that Linux programs use: flock
// and the record locks of fcntl (LibreOffice, sqlite, Samba), which know nothing of each other.
// Another holder of either makes it fail with code 32. A file system without locks is written
// without one rather than not at all.
void Lock(int fd) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno != ENOLCK && errno != EINVAL &&
      errno != EOPNOTSUPP) {
    Raise(errno);
  }
  struct flock whole = {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
    if (errno == EAGAIN || errno == EACCES) throw IoError(kIoSharingViolation);
    if (errno != ENOLCK && errno != EINVAL && errno != EOPNOTSUPP) Raise(errno);
  }
}

}  // namespace

void OsFile::OpenEmpty(const char* path) {
  Release();
  // Not O_TRUNC: the file may only be changed once the locks say nobody else is writing it. Not
  // blocking either, so that a named pipe without a reader fails at once instead of holding the
  // window for ever; the flag goes once the file is open.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
  if (fd < 0) Raise(errno);
  handle_ = fd;
  size_ = 0;
  try {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) Raise(errno);
    Lock(fd);
    // Emptied before anything is written, so that no stop from here on can leave the tail of an
    // earlier listing behind the new lines. A device such as /dev/full cannot be cut and needs
    // no cutting.
    if (::ftruncate(fd, 0) != 0 && errno != EINVAL) Raise(errno);
  } catch (...) {
    Release();
    throw;
  }
}

void OsFile::Write(const char* data, std::size_t size) {
  if (handle_ == kNone) Raise(EBADF);
  const int fd = static_cast<int>(handle_);
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      Raise(errno);
    }
    if (n == 0) Raise(ENOSPC);
    data += n;
    size -= static_cast<std::size_t>(n);
    size_ += static_cast<std::uint64_t>(n);
  }
}

void OsFile::Close() {
  if (handle_ == kNone) return;
  const int fd = static_cast<int>(handle_);
  handle_ = kNone;
  // On Linux the descriptor is gone even when close reports an error, so it is never retried.
  if (::close(fd) != 0 && errno != EINTR) Raise(errno);
}

void OsFile::CutBackAndRelease(std::uint64_t size) noexcept {
  if (handle_ == kNone) return;
  // A device refuses the cut (EINVAL), and a failed cut leaves the file as the writes left it.
  if (size < size_) (void)::ftruncate(static_cast<int>(handle_), static_cast<off_t>(size));
  Release();
}

void OsFile::Release() noexcept {
  if (handle_ == kNone) return;
  ::close(static_cast<int>(handle_));
  handle_ = kNone;
}

}  // namespace rt
