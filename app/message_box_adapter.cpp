#include "app/message_box_adapter.h"

namespace app {

void MessageBoxAdapter::Show(std::string_view text) {
  QMessageBox box(icon_, caption_,
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, &parent_);
  box.exec();
}

}  // namespace app
