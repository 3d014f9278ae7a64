/*
 * Turns a locale's decimal point into text for the window's separator rules, either at once or on
 * each call of the returned source.
 */
#include "app/decimal_separator.h"

#include <utility>

namespace app {

char DecimalSeparatorOf(const QLocale& locale) {
  return window::DecimalSeparatorOf(locale.decimalPoint().toStdString());
}

window::DecimalSeparator::Source DecimalSymbolOf(LocaleSource locale) {
  return [locale = std::move(locale)] { return locale().decimalPoint().toStdString(); };
}

}  // namespace app
