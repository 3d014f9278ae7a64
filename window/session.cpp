#include "window/session.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "analysis/commands.h"
#include "analysis/load_series.h"
#include "window/error_report.h"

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

}  // namespace

Session::Session(DecimalSeparator::Source decimal_symbol)
    : store_(rt::MakeInZeroedPages<analysis::Store>()),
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
