#include "runtime/io_error.h"

namespace rt {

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
