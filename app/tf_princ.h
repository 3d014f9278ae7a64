#pragma once

#include <QString>
#include <QWidget>

#include "analysis/store.h"
#include "app/decimal_separator.h"
#include "app/memo_adapter.h"
#include "app/message_box_adapter.h"
#include "app/stored_place.h"
#include "window/layout.h"
#include "window/session.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace app {

class RadioGroup;

// The window as its controls need it before they are made: Qt's accessibility for it installed,
// and its font set, so that each control is made in that font (a text box made in another one
// loads that font first, and lays out its text again at the change). A base of TF_Princ, so that
// the change of font reaches the window while it is a plain QWidget, before TF_Princ's members
// exist.
class WindowInItsFont : public QWidget {
 protected:
  explicit WindowInItsFont(QWidget* parent);
};

// The program's one window, with its six controls at the places of its stored layout
// (window/layout.h), drawn with Qt. Its clicks go the shared road of window/session.h.
class TF_Princ : public WindowInItsFont {
  Q_OBJECT

 public:
  // The title is the caption of the error and message boxes.
  explicit TF_Princ(QString application_title, LocaleSource locale = &QLocale::system,
                    QWidget* parent = nullptr);
  ~TF_Princ() override;

  // The controls, owned by the window as its children.
  QPushButton* const Btn_Traitement;
  QPlainTextEdit* const Memo1;
  QLabel* const Label1;
  QPushButton* const Btn_Close;
  QPushButton* const Btn_Traitement2;
  RadioGroup* const Rd_Jeu;

  // The control that stands for this row of the stored layout.
  QWidget* Control(window::ControlId id) const;

  void FormCreate(QObject* Sender);
  void Btn_TraitementClick(QObject* Sender);
  void Btn_CloseClick(QObject* Sender);
  void Btn_Traitement2Click(QObject* Sender);

  void SetDataSets(window::Session::DataSets data_sets) {
    session_.SetDataSets(std::move(data_sets));
  }

  analysis::Store& store() { return session_.store(); }
  MemoAdapter& memo() { return memo_; }
  MessageBoxAdapter& message_box() { return message_box_; }
  char decimal_separator() const { return session_.decimal_separator(); }

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Run(window::Command command);

  window::Session session_;
  MemoAdapter memo_;
  MessageBoxAdapter message_box_;
  MessageBoxAdapter error_box_;
  StoredPlace place_;
};

// The program's one window, set while it runs.
extern TF_Princ* F_Princ;

}  // namespace app
