#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTranslator>
#include <memory>

#include "app/translations.h"
#include "tests/app/window_fixture.h"

namespace {

// The action texts of the text box's context menu, without their separators.
QStringList ContextMenuTexts(QPlainTextEdit& text_box) {
  const std::unique_ptr<QMenu> menu(text_box.createStandardContextMenu());
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts.append(action->text());
  }
  return texts;
}

const QStringList kFrenchMenu = {
    "&Annuler\tCtrl+Z", "&Rétablir\tCtrl+Y", "Co&uper\tCtrl+X",           "Cop&ier\tCtrl+C",
    "Co&ller\tCtrl+V",  "Supprimer",         "Tout sélectionner\tCtrl+A",
};

struct MenuCase {
  const char* name;
  QLocale locale;
  QStringList texts;
};

const MenuCase kMenus[] = {
    {"French", QLocale(QLocale::French, QLocale::France), kFrenchMenu},
    // Another French-speaking country falls back on the French translations.
    {"BelgianFrench", QLocale(QLocale::French, QLocale::Belgium), kFrenchMenu},
    // No translation to install: Qt's own English texts.
    {"C",
     QLocale::c(),
     {"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Delete",
      "Select All\tCtrl+A"}},
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class ContextMenuTest : public WindowTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ContextMenuTest, SpeaksTheLocalesLanguage) {
  const MenuCase& c = GetParam();
  const std::unique_ptr<QTranslator> translator = app::InstallQtTranslations(c.locale);
  if (c.texts != kFrenchMenu) {
    EXPECT_EQ(translator, nullptr);
  } else {
    ASSERT_NE(translator, nullptr)
        << "Qt's translations (qt6-translations-l10n) are missing from "
        << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
  }
  EXPECT_EQ(ContextMenuTexts(*window().Memo1), c.texts);
}

INSTANTIATE_TEST_SUITE_P(Locales, ContextMenuTest, ::testing::ValuesIn(kMenus),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the translations are gone, so are their texts: nothing stays installed behind the owner.
TEST_F(WindowTest, TranslationsLastAsLongAsTheirOwner) {
  auto translator = app::InstallQtTranslations(QLocale(QLocale::French, QLocale::France));
  ASSERT_NE(translator, nullptr);
  ASSERT_EQ(ContextMenuTexts(*window().Memo1).value(0), "&Annuler\tCtrl+Z");
  translator.reset();
  EXPECT_EQ(ContextMenuTexts(*window().Memo1).value(0), "&Undo\tCtrl+Z");
}

// Counts the window's paints, to tell when the work ran against them.
class PaintCounter final : public QObject {
 public:
  explicit PaintCounter(QWidget& window) { window.installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The window's texts do not change with Qt's translations: installing them, just after the first
// paint, paints nothing again, and Qt's own menu still speaks the new language.
TEST_F(WindowTest, InstallingTranslationsPaintsNothingAgain) {
  PaintCounter counter(window());
  QTest::qWait(50);
  counter.paints = 0;
  auto translator = app::InstallQtTranslations(QLocale(QLocale::French, QLocale::France));
  ASSERT_NE(translator, nullptr);
  QTest::qWait(50);
  EXPECT_EQ(counter.paints, 0);
  EXPECT_EQ(ContextMenuTexts(*window().Memo1), kFrenchMenu);
}

// The program installs Qt's translations only once its window has been painted: before that the
// texts are Qt's own English ones, after it the locale's, and the work runs once only.
TEST(AfterFirstPaint, RunsOnceAfterTheWindowsFirstPaint) {
  app::TF_Princ window(QStringLiteral("reglin"));
  PaintCounter counter(window);
  std::unique_ptr<QTranslator> translator;
  int runs = 0;
  int paints_before_run = -1;
  app::AfterFirstPaint(window, [&] {
    ++runs;
    paints_before_run = counter.paints;
    translator = app::InstallQtTranslations(QLocale(QLocale::French, QLocale::France));
  });
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0) << "ran before the window was shown";
  EXPECT_EQ(ContextMenuTexts(*window.Memo1).value(0), "&Undo\tCtrl+Z");

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 5000)) << "never ran";
  EXPECT_GE(paints_before_run, 1);
  ASSERT_NE(translator, nullptr);
  EXPECT_EQ(ContextMenuTexts(*window.Memo1), kFrenchMenu);

  window.repaint();
  window.hide();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);
  EXPECT_EQ(runs, 1);
}

// A window that goes before it is ever painted takes the work with it.
TEST(AfterFirstPaint, NothingRunsForAWindowNeverPainted) {
  bool ran = false;
  {
    app::TF_Princ window(QStringLiteral("reglin"));
    app::AfterFirstPaint(window, [&ran] { ran = true; });
  }
  QCoreApplication::processEvents();
  EXPECT_FALSE(ran);
}

}  // namespace
