#include "app/memo_adapter.h"

#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QTextDocument>

namespace app {
namespace {

// Converted once for the whole listing.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void MemoAdapter::ReplaceText(std::string_view text) { text_box_.setPlainText(FromUtf8(text)); }

void MemoAdapter::AppendLines(std::string_view text) {
  QTextCursor cursor(text_box_.document());
  cursor.movePosition(QTextCursor::End);
  if (!text_box_.document()->isEmpty()) cursor.insertBlock();
  cursor.insertText(FromUtf8(text));
}

}  // namespace app
