#pragma once

#include <functional>
#include <memory>

class QLocale;
class QTranslator;
class QWidget;

namespace app {

// Installs Qt's own translations for the locale (the text box's context menu, the buttons of the
// message boxes), from Qt's translations folder; they stay installed as long as the returned
// translator lives. Nothing when the locale has none (English) or they are not installed.
std::unique_ptr<QTranslator> InstallQtTranslations(const QLocale& locale);

// Runs `work` once, from the event loop, right after the window's first paint: the frame has then
// been handed to the window system. For what the first frame does not show and nobody can reach
// before the window is on the screen (Qt's translations, the icon of later windows), so that the
// start does not wait for it. Nothing runs if the window goes before it is painted.
void AfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace app
