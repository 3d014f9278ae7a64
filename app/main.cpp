#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QTranslator>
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
  application.setWindowIcon(QIcon(QStringLiteral(":/reglin.xpm")));
  // Ties the window to the installed desktop entry and its icons where the session asks for it
  // (Wayland), as WM_CLASS does on X11.
  QGuiApplication::setDesktopFileName(QStringLiteral("io.github.reglin.Reglin"));
  // Qt's own texts (the text box's context menu) in the user's language too.
  const auto translations = app::InstallQtTranslations(QLocale::system());

  const std::string title =
      window::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  app::TF_Princ form(QString::fromStdString(title));
  app::F_Princ = &form;
  form.show();
  application.exec();
  app::F_Princ = nullptr;
  return 0;
}
