#pragma once

#include <QLocale>
#include <functional>

#include "window/decimal_separator.h"

namespace app {

// Where the window reads the user's locale: the system's, unless a test hands in its own.
using LocaleSource = std::function<QLocale()>;

// The decimal separator of the number texts for this locale (window/decimal_separator.h).
char DecimalSeparatorOf(const QLocale& locale);

// The locale's decimal symbol as the shared separator reads it.
window::DecimalSeparator::Source DecimalSymbolOf(LocaleSource locale);

}  // namespace app
