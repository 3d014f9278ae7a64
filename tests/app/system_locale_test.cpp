#include <QAction>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTranslator>
#include <memory>

#include "analysis/commands.h"
#include "app/translations.h"
#include "tests/app/window_fixture.h"

namespace {

// Run by a test entry of its own, under LC_ALL=fr_FR.UTF-8: the window as the program builds
// it, reading the system's locale. Run in another locale, they have nothing to show and skip.
class FrenchSystemLocale : public InTempDir {
 protected:
  void SetUp() override {
    if (QLocale::system().language() != QLocale::French) {
      GTEST_SKIP() << "needs a French locale, as LC_ALL=fr_FR.UTF-8 gives (the locale is "
                   << QLocale::system().name().toStdString() << ")";
    }
    InTempDir::SetUp();
  }
};

TEST_F(FrenchSystemLocale, TraitementWritesTheComma) {
  ASSERT_EQ(QLocale::system().decimalPoint(), ",");
  app::TF_Princ window(QStringLiteral("reglin"));
  ASSERT_TRUE(ShowAndActivate(window));
  Click(window.Btn_Traitement);
  const QStringList lines = MemoLines(window);
  ASSERT_EQ(lines.size(), 7);
  EXPECT_EQ(lines[2], " 1777\t-1511,223");
  EXPECT_EQ(ReadFile(analysis::kResultsFile), FileBytes(lines));
}

// The program's start-up installs Qt's translations for the system's locale.
TEST_F(FrenchSystemLocale, TextBoxMenuIsFrench) {
  const auto translator = app::InstallQtTranslations(QLocale::system());
  ASSERT_NE(translator, nullptr);
  app::TF_Princ window(QStringLiteral("reglin"));
  const std::unique_ptr<QMenu> menu(window.Memo1->createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  EXPECT_EQ(menu->actions().front()->text(), "&Annuler\tCtrl+Z");
}

}  // namespace
