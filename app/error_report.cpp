#include "app/error_report.h"

#include <QMessageBox>
#include <QString>
#include <string>

#include "window/error_report.h"

namespace app {

void ShowErrorBox(QWidget* parent, const QString& caption, std::string_view error_text) {
  const std::string text = window::ErrorBoxText(error_text);
  QMessageBox box(QMessageBox::Critical, caption,
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, parent);
  box.exec();
}

}  // namespace app
