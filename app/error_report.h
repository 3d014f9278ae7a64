#pragma once

#include <string_view>

class QString;
class QWidget;

namespace app {

// Shows the error box and returns once the user has closed it: modal, with the error icon, one
// OK button, the application's title as caption and the error text with its period
// (window/error_report.h).
void ShowErrorBox(QWidget* parent, const QString& caption, std::string_view error_text);

}  // namespace app
