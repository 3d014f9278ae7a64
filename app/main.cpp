#include <QApplication>
#include <QLocale>
#include <QTranslator>
#include <memory>
#include <string>

#include "app/tf_princ.h"
#include "app/translations.h"
#include "window/title.h"

int main(int /*argc*/, char* argv[]) {
  // The program takes no command line: Qt sees the program's name alone, so that its own options
  // (-reverse, -style, -qwindowtitle, ...) change nothing. Its environment variables still count.
  int qt_argc = 1;
  char* qt_argv[] = {argv[0], nullptr};
  QApplication application(qt_argc, qt_argv);
  // Ties the window to the installed desktop entry and its icons where the session asks for it
  // (Wayland), as WM_CLASS does on X11.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.reglin.Reglin"));

  const std::string title =
      window::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  app::TF_Princ form(QString::fromStdString(title));
  app::F_Princ = &form;
  // The window shows its own icon from its first frame. The application's, for the windows
  // that have none of their own, and Qt's own texts in the user's language (the text box's
  // context menu, the message boxes' buttons) can only be seen once the window is there.
  std::unique_ptr<QTranslator> translations;
  app::AfterFirstPaint(form, [&form, &translations] {
    QApplication::setWindowIcon(form.windowIcon());
    translations = app::InstallQtTranslations(QLocale::system());
  });
  form.show();
  application.exec();
  app::F_Princ = nullptr;
  return 0;
}
