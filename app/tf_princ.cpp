#include "app/tf_princ.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <string_view>

#include "app/accessibility.h"
#include "app/enter_key.h"
#include "app/program_icon.h"
#include "app/radio_group.h"
#include "window/layout.h"

namespace app {

TF_Princ* F_Princ = nullptr;

namespace {

using window::ControlId;

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect RectOf(const window::Rect& rect) {
  return QRect(rect.left, rect.top, rect.width, rect.height);
}

template <typename Widget>
Widget* Placed(Widget* widget, const window::Control& control) {
  widget->setObjectName(Text(control.name));
  widget->setGeometry(RectOf(control.rect));
  return widget;
}

QPushButton* NewButton(ControlId id, QWidget* parent) {
  const window::Control& control = window::ControlOf(id);
  auto* button = Placed(new QPushButton(Text(control.text), parent), control);
  button->setAutoDefault(false);
  return button;
}

QPlainTextEdit* NewMemo(QWidget* parent) {
  auto* memo = Placed(new QPlainTextEdit(parent), window::ControlOf(ControlId::Memo1));
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Tab leaves the text box, as it does everywhere else in the window.
  memo->setTabChangesFocus(true);
  return memo;
}

// Placed at its stored corner; its size follows its text once the window's font is known.
QLabel* NewLabel(QWidget* parent) {
  const window::Control& control = window::ControlOf(ControlId::Label1);
  auto* label = Placed(new QLabel(Text(control.text), parent), control);
  label->setTextFormat(Qt::PlainText);
  return label;
}

RadioGroup* NewRadioGroup(QWidget* parent) {
  const window::Control& control = window::ControlOf(ControlId::Rd_Jeu);
  QStringList items;
  for (std::string_view item : control.items) items.append(Text(item));
  auto* group = Placed(new RadioGroup(Text(control.text), items, control.columns, parent), control);
  group->SetItemIndex(window::kInitialItemIndex);
  return group;
}

// The accessible interfaces of the window and its controls are made as Qt first meets them, which
// can be as soon as they are made: the window's own are installed before any of them.
QWidget* WithAccessibility(QWidget* parent) {
  InstallAccessibility(TF_Princ::staticMetaObject);
  return parent;
}

QFont WindowFont() {
  // Where the family is missing, font matching falls back on the system's sans-serif font.
  QFont font(Text(window::kFont.family));
  font.setPixelSize(window::kFont.pixels);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

WindowInItsFont::WindowInItsFont(QWidget* parent) : QWidget(WithAccessibility(parent)) {
  setFont(WindowFont());
}

TF_Princ::TF_Princ(QString application_title, LocaleSource locale, QWidget* parent)
    : WindowInItsFont(parent),
      Btn_Traitement(NewButton(ControlId::Btn_Traitement, this)),
      Memo1(NewMemo(this)),
      Label1(NewLabel(this)),
      Btn_Close(NewButton(ControlId::Btn_Close, this)),
      Btn_Traitement2(NewButton(ControlId::Btn_Traitement2, this)),
      Rd_Jeu(NewRadioGroup(this)),
      session_(DecimalSymbolOf(std::move(locale))),
      memo_(*Memo1),
      message_box_(*this, application_title, QMessageBox::NoIcon),
      error_box_(*this, application_title, QMessageBox::Critical),
      place_(*this, RectOf(window::kWindowRect)) {
  setObjectName(QStringLiteral("F_Princ"));
  setWindowTitle(Text(window::kCaption));
  setWindowIcon(ProgramIcon());
  // The label sizes itself to its text, in whichever font the system found. It names the text
  // box for a screen reader.
  Label1->adjustSize();
  Label1->setBuddy(Memo1);
  // A tab stop is a wide gap in the small font otherwise; eight average characters, as in the
  // text boxes of the system the layout was drawn for.
  Memo1->setTabStopDistance(8 * Memo1->fontMetrics().averageCharWidth());

  // The stored tab order; the radio group is entered at its items, which follow each other.
  QWidget* previous = nullptr;
  for (ControlId id : window::TabOrder()) {
    QWidget* stop = id == ControlId::Rd_Jeu ? Rd_Jeu->Item(0) : Control(id);
    if (previous != nullptr) setTabOrder(previous, stop);
    previous = stop;
  }
  for (int i = 1; i < Rd_Jeu->ItemCount(); ++i) setTabOrder(Rd_Jeu->Item(i - 1), Rd_Jeu->Item(i));
  Btn_Traitement->setFocus();

  auto* enter = new EnterPressesButton(this);
  for (QPushButton* button : {Btn_Traitement, Btn_Close, Btn_Traitement2}) {
    button->installEventFilter(enter);
  }

  connect(Btn_Traitement, &QPushButton::clicked, this,
          [this] { Btn_TraitementClick(Btn_Traitement); });
  connect(Btn_Close, &QPushButton::clicked, this, [this] { Btn_CloseClick(Btn_Close); });
  connect(Btn_Traitement2, &QPushButton::clicked, this,
          [this] { Btn_Traitement2Click(Btn_Traitement2); });

  FormCreate(this);
}

TF_Princ::~TF_Princ() = default;

QWidget* TF_Princ::Control(ControlId id) const {
  return window::ControlOfForm<QWidget*>(*this, id);
}

// Nothing to prepare: the store starts all zero and no series is loaded before the first click.
void TF_Princ::FormCreate(QObject* /*Sender*/) {}

void TF_Princ::Btn_TraitementClick(QObject* /*Sender*/) { Run(window::Command::Traitement); }

void TF_Princ::Btn_CloseClick(QObject* /*Sender*/) { close(); }

void TF_Princ::Btn_Traitement2Click(QObject* /*Sender*/) { Run(window::Command::Traitement2); }

void TF_Princ::Run(window::Command command) {
  session_.Run(command, Rd_Jeu->ItemIndex(), {memo_, message_box_, error_box_});
}

bool TF_Princ::event(QEvent* event) {
  // The window's texts are its own, in French whatever the language; Qt's translations are for the
  // menus and boxes Qt makes as they are shown. Passed on, the change that installing them
  // announces, just after the first paint, would have the whole window painted again for nothing.
  if (event->type() == QEvent::LanguageChange) return true;
  return WindowInItsFont::event(event);
}

void TF_Princ::changeEvent(QEvent* event) {
  WindowInItsFont::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) session_.RereadDecimalSeparator();
}

}  // namespace app
