#include "window/error_report.h"

#include <exception>

#include "runtime/errors.h"

namespace window {

std::optional<std::string> RunCatchingError(const std::function<void()>& work) {
  try {
    work();
  } catch (const rt::Error& error) {
    return error.text();
  } catch (const std::exception& error) {
    return std::string(error.what());
  } catch (...) {
    return std::string("Erreur inconnue");
  }
  return std::nullopt;
}

std::string ErrorBoxText(std::string_view error_text) {
  std::string text(error_text);
  if (!text.ends_with('.')) text += '.';
  return text;
}

}  // namespace window
