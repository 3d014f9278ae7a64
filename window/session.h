#pragma once

#include <cstdint>
#include <functional>

#include "analysis/store.h"
#include "analysis/ui.h"
#include "runtime/zeroed_pages.h"
#include "window/decimal_separator.h"
#include "window/memo_buffer.h"

namespace window {

enum class Command { Traitement, Traitement2 };

// What both windows share of a click, without a toolkit: the store, the decimal separator and the
// data-set loaders, and the road of a command (docs/architecture.md, "The road of a click"). A
// front-end maps its widgets, keys and boxes, and hands each click here.
class Session {
 public:
  // What each item of Rd_Jeu loads: the built-in data sets, unless a test hands in series of its
  // own.
  using DataSets = std::function<analysis::Loader(std::int32_t item_index)>;

  // The toolkit's side of a command: the text box, and two modal boxes that show one text with
  // an OK button, captioned with the application's title; the error box has the error icon.
  struct Boxes {
    MemoBuffer& memo;
    analysis::MessageBox& message_box;
    analysis::MessageBox& error_box;
  };

  // The source gives the decimal symbol of the user's locale, read now and at each Reread.
  explicit Session(DecimalSeparator::Source decimal_symbol);

  // Runs the command on the data set of the item index, inside the error report: the text box
  // gets the lines at once when the command ends or an error stops it (and before any box the
  // command shows), then the error box shows the error that stopped it, if any.
  void Run(Command command, std::int32_t item_index, const Boxes& boxes);

  void SetDataSets(DataSets data_sets) { data_sets_ = std::move(data_sets); }
  // Reads the decimal symbol again, when the system announces a change of the locale.
  void RereadDecimalSeparator() { decimal_separator_.Reread(); }

  analysis::Store& store() { return *store_; }
  char decimal_separator() const { return decimal_separator_.value(); }

 private:
  // About 1.3 MB, kept off the stack of whoever makes the session, in pages the system hands out
  // zeroed: nothing writes the store's zero start, and no page of it is touched before a command
  // writes there, so a window that is only shown costs none of it.
  const rt::ZeroedPagesPtr<analysis::Store> store_;
  DecimalSeparator decimal_separator_;
  DataSets data_sets_;
};

}  // namespace window
