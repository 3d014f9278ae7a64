#pragma once

#include <memory>

class QLocale;
class QTranslator;

namespace app {

// Installs Qt's own translations for the locale (the text box's context menu, the buttons of the
// message boxes), from Qt's translations folder; they stay installed as long as the returned
// translator lives. Nothing when the locale has none (English) or they are not installed.
std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale);

}  // namespace app
