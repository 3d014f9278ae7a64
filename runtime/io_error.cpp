#include "runtime/io_error.h"

#include <cerrno>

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
#ifdef EDQUOT  // not in the Windows C library, whose file errors come from the system instead
    case EDQUOT:
#endif
    case EFBIG:
      return kIoDiskFull;
    default:
      return kIoGeneralFailure;
  }
}

std::string IoErrorText(int code) {
  switch (code) {
    case kIoFileNotFound:
      return "Fichier introuvable";
    case kIoPathNotFound:
      return "Nom de fichier incorrect";
    case kIoTooManyOpenFiles:
      return "Trop de fichiers ouverts";
    case kIoAccessDenied:
      return "Accès au fichier refusé";
    case kIoReadPastEnd:
      return "Lecture au-delà de la fin de fichier";
    case kIoDiskFullWhileWriting:
      return "Disque plein";
    case kIoBadNumber:
      return "Saisie numérique incorrecte";
    default:
      return "Erreur E/S " + std::to_string(code);
  }
}

}  // namespace rt
