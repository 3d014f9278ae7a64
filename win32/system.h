#pragma once

// The Win32 API for this layer. windows.h names MessageBoxA/W through a macro that would rename
// analysis::MessageBox wherever the core's headers come after it, so the macro goes.
#include <windows.h>
#undef MessageBox
