#include <QApplication>
#include <QIcon>
#include <string>

#include "app/tf_princ.h"
#include "window/title.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  application.setWindowIcon(QIcon(QStringLiteral(":/reglin.xpm")));

  const std::string title =
      window::ApplicationTitle(QCoreApplication::applicationFilePath().toStdString());
  app::TF_Princ form(QString::fromStdString(title));
  app::F_Princ = &form;
  form.show();
  application.exec();
  app::F_Princ = nullptr;
  return 0;
}
