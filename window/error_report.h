#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The error report at the edge of every event handler: no exception may leave a toolkit's
// handler, so the work is run here and the text of the error that stopped it is handed back for
// the error box, whose caption is the application's title (window/title.h).
namespace window {

// Runs the work; returns the text of the error that stopped it (UTF-8), or nothing when it ran
// to its end.
std::optional<std::string> RunCatchingError(const std::function<void()>& work);

// The error text as the box shows it: followed by a period, unless it already ends in one.
std::string ErrorBoxText(std::string_view error_text);

}  // namespace window
