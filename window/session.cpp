#include "window/session.h"

#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "window/error_report.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// The commands' message box keeps its name, not the Win32 macro's.
#undef MessageBox
#else
#include <sys/mman.h>
#endif

namespace window {
namespace {

// The message box as the commands see it: the text box is brought up to date first, so that it
// shows what the command has added so far while the box waits for the user.
class UpToDateMessageBox final : public analysis::MessageBox {
 public:
  UpToDateMessageBox(MemoBuffer& memo, analysis::MessageBox& box) : memo_(memo), box_(box) {}

  void Show(std::string_view text) override {
    memo_.Flush();
    box_.Show(text);
  }

 private:
  MemoBuffer& memo_;
  analysis::MessageBox& box_;
};

// A store in fresh pages of the system's, which read as zero until written: the store's all-zero
// start (analysis/store.h) without a write. An allocation of the C library could hand back memory
// it used before and would then have to clear it, touching every page.
analysis::Store* NewZeroStore() {
#ifdef _WIN32
  void* memory =
      VirtualAlloc(nullptr, sizeof(analysis::Store), MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (memory == nullptr) throw std::bad_alloc();
#else
  void* memory = mmap(nullptr, sizeof(analysis::Store), PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) throw std::bad_alloc();
#endif
  return static_cast<analysis::Store*>(memory);
}

}  // namespace

void Session::ReleaseStore::operator()(analysis::Store* store) const {
#ifdef _WIN32
  VirtualFree(store, 0, MEM_RELEASE);
#else
  munmap(store, sizeof(analysis::Store));
#endif
}

Session::Session(DecimalSeparator::Source decimal_symbol)
    : store_(NewZeroStore()),
      decimal_separator_(std::move(decimal_symbol)),
      data_sets_(&analysis::DataSetLoader) {}

void Session::Run(Command command, std::int32_t item_index, const Boxes& boxes) {
  UpToDateMessageBox message_box(boxes.memo, boxes.message_box);
  const std::optional<std::string> error = RunCatchingError([&] {
    const analysis::Loader loader = data_sets_(item_index);
    const char separator = decimal_separator_.value();
    if (command == Command::Traitement) {
      analysis::Traitement(*store_, loader, separator, boxes.memo);
    } else {
      analysis::Traitement2(*store_, loader, separator, boxes.memo, message_box);
    }
  });
  // The lines so far are shown before the error box, as they would have been line by line.
  boxes.memo.Flush();
  if (error) boxes.error_box.Show(ErrorBoxText(*error));
}

}  // namespace window
