#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/tf_princ.h"
#include "tests/support/listings.h"
#include "tests/support/temp_dir.h"

// Runs each test in an empty directory of its own, where the commands write "Resultats.txt".
class InTempDir : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString dir() const { return QString::fromStdString(dir_->path()); }
  // The results file, by its full name.
  QString Results() const;

 private:
  std::optional<support::TempDir> dir_;
};

// A shown, active window, titled as the program is, with "." as the decimal separator whatever
// the locale the tests run in.
class WindowTest : public InTempDir {
 protected:
  void SetUp() override;
  void TearDown() override;

  app::TF_Princ& window() { return *window_; }

 private:
  std::unique_ptr<app::TF_Princ> window_;
};

// Shows the window and waits until it has the focus; false when it never gets it.
[[nodiscard]] bool ShowAndActivate(app::TF_Princ& window);

// The text box's lines; none while it is empty.
QStringList MemoLines(const app::TF_Princ& window);
QByteArray ReadFile(const QString& path);
// The bytes of the results file for these lines.
QByteArray FileBytes(const QStringList& lines);

// Presses the left mouse button over the middle of the widget and releases it.
void Click(QWidget* widget);

// What a modal box showed before the test closed it.
struct SeenBox {
  bool seen = false;
  bool modal = false;
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QList<QMessageBox::StandardButton> buttons;
  QStringList memo_while_shown;  // the window's text box while the box was up
};

// Arms a check that runs in the event loop of the next modal message box: it notes what the box
// shows (and the window's text box at that moment) and presses its OK button.
void CloseNextModalBox(SeenBox& seen, const app::TF_Princ* window = nullptr);

// Checks that a box was the window's error box: modal, the title "Reglin" as caption, the error
// icon, one OK button and the given text (with its period).
void ExpectErrorBox(const SeenBox& box, const char* text);

// Clicks the widget and closes the modal box that the click brings up, if any, noting what it
// showed. A box that comes up after the click has returned belongs to another press and is left
// alone.
SeenBox ClickAndCloseBox(app::TF_Princ& window, QWidget* widget);

// Lines of the published listings (listings.h), as the text box holds them.
QStringList QLines(std::span<const std::string_view> lines);

inline const QStringList kJeu1Traitement = QLines(listings::kJeu1Traitement.head);
inline const QStringList kJeu1Traitement2 = QLines(listings::kJeu1Traitement2.head);
inline const QStringList kJeu2Traitement2 = QLines(listings::kJeu2Traitement2.head);
