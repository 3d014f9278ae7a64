// Prints the Windows version GetVersionExW reports to this program, as "major.minor". Built twice:
// with the program's manifest and without one, to see what its list of supported versions does.
#include <windows.h>

#include <cstdio>

int main() {
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof(version);
  // Deprecated because it answers each program after its manifest: that is what is looked at.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!::GetVersionExW(&version)) return 1;
#pragma GCC diagnostic pop
  std::printf("%lu.%lu\n", version.dwMajorVersion, version.dwMinorVersion);
  return 0;
}
