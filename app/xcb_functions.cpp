#include "app/xcb_functions.h"

#include <dlfcn.h>

namespace app {

namespace {

template <typename Function>
bool Find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

const XcbFunctions* Load() {
  // The library stays loaded: Qt's connection to the X server uses it as long as the program runs.
  void* library = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return nullptr;
  static XcbFunctions functions;
  bool found = true;
#define REGLIN_XCB_FIND(name) found = Find(library, "xcb_" #name, functions.name) && found;
  REGLIN_XCB_FUNCTIONS(REGLIN_XCB_FIND)
#undef REGLIN_XCB_FIND
  return found ? &functions : nullptr;
}

}  // namespace

const XcbFunctions* LoadedXcb() {
  static const XcbFunctions* const loaded = Load();
  return loaded;
}

}  // namespace app
