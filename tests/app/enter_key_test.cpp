#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/app/window_fixture.h"

namespace {

enum class Pressed { Traitement, Traitement2, Quitter };

struct EnterCase {
  const char* name;
  Pressed button;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
};

const EnterCase kEnterCases[] = {
    {"Traitement_Enter", Pressed::Traitement, Qt::Key_Return, Qt::NoModifier},
    {"Traitement_KeypadEnter", Pressed::Traitement, Qt::Key_Enter, Qt::KeypadModifier},
    {"Traitement2_Enter", Pressed::Traitement2, Qt::Key_Return, Qt::NoModifier},
    {"Traitement2_KeypadEnter", Pressed::Traitement2, Qt::Key_Enter, Qt::KeypadModifier},
    {"Quitter_Enter", Pressed::Quitter, Qt::Key_Return, Qt::NoModifier},
    {"Quitter_KeypadEnter", Pressed::Quitter, Qt::Key_Enter, Qt::KeypadModifier},
};

void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }

class EnterTest : public WindowTest, public ::testing::WithParamInterface<EnterCase> {};

TEST_P(EnterTest, EnterPressesTheFocusedButton) {
  const EnterCase& c = GetParam();
  QPushButton* button = c.button == Pressed::Traitement    ? window().Btn_Traitement
                        : c.button == Pressed::Traitement2 ? window().Btn_Traitement2
                                                           : window().Btn_Close;
  button->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(button, c.key, c.modifiers);
  switch (c.button) {
    case Pressed::Traitement:
      EXPECT_EQ(MemoLines(window()), kJeu1Traitement);
      EXPECT_EQ(ReadFile(Results()), FileBytes(kJeu1Traitement));
      break;
    case Pressed::Traitement2:
      EXPECT_EQ(MemoLines(window()), kJeu1Traitement2);
      break;
    case Pressed::Quitter:
      EXPECT_FALSE(window().isVisible());
      break;
  }
  // Still no default button: Enter elsewhere presses none of them.
  EXPECT_FALSE(button->isDefault());
}

INSTANTIATE_TEST_SUITE_P(Buttons, EnterTest, ::testing::ValuesIn(kEnterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A held key repeats its key press: the button is pressed once per stroke, not once per repeat.
TEST_F(WindowTest, AHeldEnterPressesOnce) {
  window().Memo1->setPlainText(QStringLiteral("typed"));
  window().Btn_Traitement->setFocus();
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(window().Btn_Traitement, &repeat);
  EXPECT_EQ(MemoLines(window()), QStringList({"typed"}));
  EXPECT_FALSE(QFile::exists(Results()));
}

// In the text box both Enter keys still break the line, and press no button.
TEST_F(WindowTest, EnterInTheTextBoxBreaksTheLine) {
  window().Memo1->setFocus();
  QTest::keyClicks(window().Memo1, "un");
  QTest::keyClick(window().Memo1, Qt::Key_Return);
  QTest::keyClicks(window().Memo1, "deux");
  QTest::keyClick(window().Memo1, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClicks(window().Memo1, "trois");
  EXPECT_EQ(MemoLines(window()), QStringList({"un", "deux", "trois"}));
  EXPECT_TRUE(window().isVisible());
  EXPECT_FALSE(QFile::exists(Results()));
  EXPECT_EQ(QApplication::focusWidget(), window().Memo1);
}

}  // namespace
