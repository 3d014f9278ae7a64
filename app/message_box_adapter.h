#pragma once

#include <QMessageBox>
#include <QString>
#include <string_view>
#include <utility>

#include "analysis/ui.h"

class QWidget;

namespace app {

// A box as the commands and the error report see it: modal over the window, the text with one OK
// button, the application's title as caption, and the icon given (none for the commands'
// messages, the error icon for the error report).
class MessageBoxAdapter final : public analysis::MessageBox {
 public:
  MessageBoxAdapter(QWidget& parent, QString caption, QMessageBox::Icon icon)
      : parent_(parent), caption_(std::move(caption)), icon_(icon) {}

  void Show(std::string_view text) override;

 private:
  QWidget& parent_;
  QString caption_;
  QMessageBox::Icon icon_;
};

}  // namespace app
