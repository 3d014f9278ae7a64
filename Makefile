# The front door: `make run` starts the program, `make test` builds and runs every test.
# Both install the Debian packages they need when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Warnings are errors in CI; a newcomer's other compiler should not stop the build over one.
WERROR := $(if $(filter true,$(CI)),ON,OFF)

BUILD_PACKAGES := cmake make g++ libgtest-dev qt6-base-dev libgl-dev
# Qt's own texts (menus, buttons) in the user's language.
BUILD_PACKAGES += qt6-translations-l10n
# The X11 client library, through which the window's stored place asks for its frame
# (app/frame_extents.cpp).
BUILD_PACKAGES += libxcb1-dev
TEST_PACKAGES := xvfb xauth xdotool x11-utils fonts-dejavu-core
# The desktop tests' window managers, and the accessibility bus they read the controls from.
TEST_PACKAGES += openbox xfwm4 dbus-daemon at-spi2-core python3-pyatspi
# The Wayland test: a headless compositor and Qt's Wayland platform.
TEST_PACKAGES += weston qt6-wayland
BENCH_PACKAGES := libbenchmark-dev time python3
# The start's instructions to its first frame, counted by callgrind (the test packages bring Xvfb,
# openbox and weston).
BENCH_PACKAGES += valgrind
# The default clang's own sanitizer runtimes (clang 14 on Debian 12, 19 on Debian 13), and llvm's
# llvm-symbolizer, which names the functions in a crash's stack.
FUZZ_PACKAGES := clang libclang-rt-dev llvm
FORMAT_PACKAGES := clang-format
# The Debian packages are built from their source package (debian/) by sbuild, and their
# autopkgtests run by autopkgtest, both in roots that mmdebstrap makes and that they unpack in a
# user namespace (docs/debian-package.md); newuidmap and newgidmap (uidmap) map its users.
PACKAGE_PACKAGES := dpkg-dev xz-utils sbuild mmdebstrap uidmap
# The version the packages carry, from debian/changelog (which a test holds to project()'s).
DEB_VERSION := $(shell sed -n '1s/^reglin .\([0-9][0-9A-Za-z.+~:-]*\). .*/\1/p' debian/changelog)
# scripts/check-package also reads the icons' sizes with `file` and the program's sections with
# readelf (binutils).
PACKAGE_CHECK_PACKAGES := lintian desktop-file-utils appstream python3 man-db file binutils
# The autopkgtests, and the French guide's commands typed in a bare root on a virtual X server.
PACKAGE_TEST_PACKAGES := autopkgtest mmdebstrap uidmap xvfb xauth xdotool python3

.PHONY: all build run test test-sanitize bench fuzz format format-check clean deps package package-check

all: build

# The native build's configure step, as the Windows and arm64 ones below.
CONFIGURE := cmake -S . -B $(BUILD) -DREGLIN_WERROR=$(WERROR)

deps:
	@scripts/install-deps $(BUILD_PACKAGES) $(TEST_PACKAGES)

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The program alone, none of the tests; xvfb-run is there for a machine without a display.
run:
	@scripts/install-deps $(BUILD_PACKAGES) xvfb xauth
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target reglin
	@scripts/run $(BUILD)/app/reglin

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer. Qt 6.8 (Debian 13) sends
# the desktop portal a D-Bus request as it starts, and leaves the request's watcher to the end of a
# program that ends before the answer (LeakSanitizer reports it, with too short a stack to suppress
# it by name); the program uses no portal, so Qt is told to ask none.
test-sanitize: deps
	cmake -S . -B build-asan -DREGLIN_WERROR=$(WERROR) -DREGLIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build build-asan -j $(JOBS)
	cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  QT_NO_XDG_DESKTOP_PORTAL=1 ctest --output-on-failure -j $(JOBS)

bench: deps
	@scripts/install-deps $(BENCH_PACKAGES)
	cmake -S . -B build-release -DREGLIN_WERROR=$(WERROR) -DCMAKE_BUILD_TYPE=Release -DREGLIN_BUILD_BENCH=ON
	cmake --build build-release -j $(JOBS) --target reglin-bench reglin reglin-bare-window
	@# The run's figures are printed, and kept in build-release/bench-results/.
	bench/run.py build-release

# The Debian package, built by sbuild from the source package of the working tree
# (build-release/source/: the upstream tarball made from the tree, and debian/) in a Debian 12
# root holding only its build dependencies, and again in a Debian 13 root, which shows that it
# builds there too, with Debian 13's compiler and Qt; there Debian 13's lintian (--pedantic) checks
# the source package and every binary. Each build's files stay in build-release/bookworm/ and
# build-release/trixie/; the Debian 12 one is the package (build-release/reglin_VERSION_amd64.deb),
# which installs on both. The tests are not built: `make test` runs them here,
# `make test-debian13` on Debian 13, and `make package PACKAGE_TESTS=1` runs them in both roots
# too, as dh_auto_test. A root's build is made again only when the source package's bytes change.
# PACKAGE_SUITES names the roots; the first is the package's (`make release` builds in it alone).
PACKAGE_NOCHECK := $(if $(PACKAGE_TESTS),,--nocheck)
PACKAGE_SUITES ?= bookworm trixie
PACKAGE_LINT := $(if $(filter trixie,$(PACKAGE_SUITES)),--lint trixie)

package:
	@scripts/install-deps $(PACKAGE_PACKAGES)
	@scripts/add-subids
	scripts/source-package build-release/source
	scripts/build-package $(PACKAGE_NOCHECK) $(PACKAGE_LINT) \
	  build-release/source/reglin_$(DEB_VERSION).dsc build-release $(PACKAGE_SUITES)
	cp build-release/$(firstword $(PACKAGE_SUITES))/reglin_$(DEB_VERSION)_amd64.deb build-release/

# Builds the package, then checks it as a Debian user and a desktop would see it (Debian 12's
# lintian on the source package too), runs its autopkgtests (debian/tests) on Debian 12 and 13
# with autopkgtest's unshare back end, and types the French guide's Debian commands as printed in
# a bare Debian 12 and 13.
package-check: package
	@scripts/install-deps $(PACKAGE_CHECK_PACKAGES) $(PACKAGE_TEST_PACKAGES)
	scripts/check-package build-release/bookworm/reglin_$(DEB_VERSION)_amd64.deb \
	  build-release/source/reglin_$(DEB_VERSION).dsc
	scripts/run-autopkgtest build-release/reglin_$(DEB_VERSION)_amd64.deb \
	  build-release/source/reglin_$(DEB_VERSION).dsc build-release/autopkgtest bookworm trixie
	scripts/check-guide-bare build-release/reglin_$(DEB_VERSION)_amd64.deb

# make test with warnings as errors, as on a fresh Debian 13 machine: in a bare Debian 13 root
# made for the purpose, on the last commit's tree.
.PHONY: test-debian13
test-debian13:
	@scripts/install-deps mmdebstrap git
	scripts/test-debian13

# Each libFuzzer target for FUZZ_SECONDS seconds, built with clang in build-fuzz/.
fuzz:
	@scripts/install-deps $(FUZZ_PACKAGES)
	scripts/fuzz $(FUZZ_SECONDS)

format:
	@scripts/install-deps $(FORMAT_PACKAGES)
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming each place, where a C++ file is not as `make format` would leave it (CI runs it).
format-check:
	@scripts/install-deps $(FORMAT_PACKAGES)
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) build-asan build-release build-fuzz build-windows build-arm64 dist

# The Windows program, cross-built with mingw-w64 into build-windows/ (Release, linked
# statically), and its tests run under wine in a prefix of that build's own.
WINDOWS_BUILD := build-windows
WINDOWS_PACKAGES := cmake make python3 googletest g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 fonts-wine
# The installer is built with wixl; msitools' msibuild sets its summary; faketime stops their clock
# at the last commit's time.
WINDOWS_PACKAGES += wixl msitools faketime
# The icon's larger and smaller sizes are rendered from the package's SVG.
WINDOWS_PACKAGES += librsvg2-bin
WINDOWS_TEST_PACKAGES := xvfb xauth xdotool x11-utils

.PHONY: windows windows-packages test-windows

WINDOWS_CONFIGURE := cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DREGLIN_WERROR=$(WERROR)

windows:
	@scripts/install-deps $(WINDOWS_PACKAGES)
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)

# The Windows packages alone, none of the tests: what `make release` takes.
windows-packages:
	@scripts/install-deps $(WINDOWS_PACKAGES)
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target windows-zip windows-msi

# Runs a command with wine's server up in the build's own prefix (set up the first time), and
# stops the server after it, keeping the command's exit status.
WITH_WINE := scripts/wine-prefix $(CURDIR)/$(WINDOWS_BUILD)/wine-prefix run

test-windows: windows
	@scripts/install-deps $(WINDOWS_TEST_PACKAGES)
	$(WITH_WINE) ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# The Windows window against a bare edit control, under wine on a virtual X server.
.PHONY: bench-windows
bench-windows: windows
	@scripts/install-deps $(WINDOWS_TEST_PACKAGES)
	$(WITH_WINE) tests/win32/wine_on_xvfb.sh $(WINDOWS_BUILD) \
	  $(WINDOWS_BUILD)/tests/win32/win32_window_bench.exe

# Every package of the last commit in dist/ with their SHA256SUMS, dated at that commit; and the
# check that a second build from a clone elsewhere gives the same bytes (README, "Releases").
RELEASE_PACKAGES := git python3 dpkg-dev
RELEASE_CHECK_PACKAGES := diffoscope-minimal

.PHONY: release release-check
release:
	@scripts/install-deps $(RELEASE_PACKAGES)
	scripts/release

release-check:
	@scripts/install-deps $(RELEASE_PACKAGES) $(RELEASE_CHECK_PACKAGES)
	scripts/release-check

# The README's pictures of both windows after "Traitement" on Jeu1, made again from the programs.
SCREENSHOT_PACKAGES := imagemagick openbox

.PHONY: screenshots
screenshots: deps
	@scripts/install-deps $(WINDOWS_PACKAGES) $(WINDOWS_TEST_PACKAGES) $(SCREENSHOT_PACKAGES)
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target reglin
	$(WINDOWS_CONFIGURE)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target Reglin
	scripts/screenshots $(BUILD)/app/reglin $(WINDOWS_BUILD)

# The Linux program for 64-bit ARM (Raspberry Pi OS bookworm, Debian 12 arm64), cross-built in
# Release into build-arm64/ with Debian's aarch64 toolchain and the arm64 Qt 6 installed beside
# the machine's own (multiarch). Its tests run under qemu-user.
ARM64_BUILD := build-arm64
ARM64_PACKAGES := cmake make g++-aarch64-linux-gnu qemu-user \
  qt6-base-dev:arm64 libgtest-dev:arm64 libgl-dev:arm64 qt6-qpa-plugins:arm64 libxcb1-dev:arm64
# The tests that start the program: as for make test, the X server, the window managers, weston
# and the accessibility bus are the machine's own; Qt's Wayland platform is the program's.
ARM64_TEST_PACKAGES := $(TEST_PACKAGES) qt6-wayland:arm64

.PHONY: arm64 test-arm64 package-arm64

ARM64_CONFIGURE := cmake -S . -B $(ARM64_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
  -DCMAKE_BUILD_TYPE=Release -DREGLIN_WERROR=$(WERROR)

arm64:
	@scripts/add-architecture arm64
	@scripts/install-deps $(ARM64_PACKAGES)
	$(ARM64_CONFIGURE)
	cmake --build $(ARM64_BUILD) -j $(JOBS)

test-arm64: arm64
	@scripts/install-deps $(ARM64_TEST_PACKAGES)
	cd $(ARM64_BUILD) && ctest --output-on-failure -j $(JOBS)

# The arm64 Debian package, cross-built the Debian way from the same source package on this
# machine (dpkg-buildpackage -a arm64, with the cross and nocheck build profiles), against the
# arm64 build dependencies installed beside the machine's own (multiarch); dpkg-buildpackage
# stops when one is missing. Left in build-arm64/ and checked as make package-check checks the
# amd64 one, its program started through qemu-user.
ARM64_DEB_PACKAGES := dpkg-dev xz-utils debhelper cmake g++-aarch64-linux-gnu librsvg2-bin \
  qemu-user qt6-base-dev:arm64 libxcb1-dev:arm64 qt6-qpa-plugins:arm64

package-arm64:
	@scripts/add-architecture arm64
	@scripts/install-deps $(ARM64_DEB_PACKAGES) $(PACKAGE_CHECK_PACKAGES)
	scripts/source-package $(ARM64_BUILD)/source
	scripts/build-package-cross arm64 $(ARM64_BUILD)/source/reglin_$(DEB_VERSION).dsc $(ARM64_BUILD)
	scripts/check-package $(ARM64_BUILD)/deb/reglin_$(DEB_VERSION)_arm64.deb
