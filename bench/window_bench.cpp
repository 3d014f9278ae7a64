#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <memory>
#include <string>

#include "analysis/commands.h"
#include "analysis/store.h"
#include "app/radio_group.h"
#include "app/tf_princ.h"
#include "bench/cases.h"
#include "bench/disk.h"
#include "bench/lines_memo.h"
#include "tests/support/temp_dir.h"

namespace bench {
namespace {

constexpr int kJeu2Index = 1;
constexpr int kJeu2Lines = 1759;

// Notes when the text box's visible part has been painted, which is when the text box lays out
// the lines it shows.
class PaintWatcher final : public QObject {
 public:
  explicit PaintWatcher(QPlainTextEdit& box) : box_(box) {
    box_.viewport()->installEventFilter(this);
  }
  ~PaintWatcher() override { box_.viewport()->removeEventFilter(this); }

  void Reset() { painted_ = false; }

  // Processes events until the text box holds the lines and has been painted since Reset(); both
  // cases end their timed part here, so that they wait for the same work.
  void Settle(int lines) {
    QElapsedTimer timer;
    timer.start();
    while (box_.document()->blockCount() != lines || !painted_) {
      QCoreApplication::processEvents();
      if (timer.elapsed() > 10'000) Fail("the text box was not painted within 10 seconds");
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_.viewport() && event->type() == QEvent::Paint) painted_ = true;
    return false;
  }

 private:
  QPlainTextEdit& box_;
  bool painted_ = false;
};

void ShowAndWait(QWidget& widget) {
  widget.show();
  if (!QTest::qWaitForWindowExposed(&widget)) Fail("a window was never shown");
}

// The Jeu2 listing of "Traitement" as the core gives it, joined as a text box shows it.
QString Jeu2Listing() {
  const auto store = std::make_unique<analysis::Store>();
  LinesMemo memo;
  analysis::Traitement(
      *store, analysis::DataSetLoader(kJeu2Index), '.', memo,
      support::TempDir(support::TempDir::Mode::kStayOut).File(analysis::kResultsFile).c_str());
  if (memo.size() != kJeu2Lines) Fail("Traitement/Jeu2 does not give 1759 lines");
  const std::string text = memo.Text();
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The reference: a text box of the same class, size and settings as the window's, in a window
// of its own, handed the same lines as one text.
class BareTextBox {
 public:
  explicit BareTextBox(const app::TF_Princ& model) : box_(&host_) {
    const QPlainTextEdit& memo1 = *model.Memo1;
    host_.setFont(model.font());
    host_.resize(model.size());
    box_.setGeometry(memo1.geometry());
    box_.setFont(memo1.font());
    box_.setLineWrapMode(memo1.lineWrapMode());
    box_.setVerticalScrollBarPolicy(memo1.verticalScrollBarPolicy());
    box_.setHorizontalScrollBarPolicy(memo1.horizontalScrollBarPolicy());
    box_.setTabStopDistance(memo1.tabStopDistance());
    ShowAndWait(host_);
  }

  QPlainTextEdit& box() { return box_; }

 private:
  QWidget host_;
  QPlainTextEdit box_;
};

using Clock = std::chrono::steady_clock;

// The window's own text box, with the data-set choice on Jeu2, from the press of the mouse on
// "Traitement" until the text box shows the listing; and in the same iteration, the bare text
// box handed the same listing. The two alternate, one first and then the other, so that both
// meet the machine in the same state: what the rest of the machine does at that moment slows
// both alike. The iteration's time is the window's; the bare text box's goes into the counter
// MemoSetPlainText/Jeu2, which the target holds it to.
void WindowTraitementCase(benchmark::State& state) {
  // The window writes the results file into the current directory, in memory: the bare text box
  // writes none, and a disk would otherwise ride inside the click.
  const support::TempDir dir = MemoryTempDir();
  // The C locale writes ".", as the listing checked below does.
  app::TF_Princ window(QStringLiteral("reglin-bench"), [] { return QLocale::c(); });
  ShowAndWait(window);
  window.Rd_Jeu->SetItemIndex(kJeu2Index);
  PaintWatcher window_watcher(*window.Memo1);
  const QPoint middle = window.Btn_Traitement->rect().center();
  BareTextBox bare(window);
  PaintWatcher bare_watcher(bare.box());
  const QString listing = Jeu2Listing();

  const auto click = [&] {
    window_watcher.Reset();
    const auto start = Clock::now();
    QTest::mouseClick(window.Btn_Traitement, Qt::LeftButton, {}, middle);
    window_watcher.Settle(kJeu2Lines);
    const auto time = Clock::now() - start;
    WaitForDisk(analysis::kResultsFile);
    return time;
  };
  const auto fill = [&] {
    bare_watcher.Reset();
    const auto start = Clock::now();
    bare.box().setPlainText(listing);
    bare_watcher.Settle(kJeu2Lines);
    return Clock::now() - start;
  };
  // Once each before timing: the first of each pays for what is made only once.
  click();
  if (window.Memo1->toPlainText() != listing) Fail("the window shows another listing");
  fill();

  Clock::duration bare_total{};
  bool window_first = true;
  for (auto _ : state) {
    Clock::duration window_time;
    if (window_first) {
      window_time = click();
      bare_total += fill();
    } else {
      bare_total += fill();
      window_time = click();
    }
    window_first = !window_first;
    state.SetIterationTime(std::chrono::duration<double>(window_time).count());
  }
  state.counters["MemoSetPlainText/Jeu2"] =
      benchmark::Counter(std::chrono::duration<double, std::nano>(bare_total).count(),
                         benchmark::Counter::kAvgIterations);
}

}  // namespace

void RegisterWindowCases() {
  benchmark::RegisterBenchmark("WindowTraitement/Jeu2", WindowTraitementCase)->UseManualTime();
}

}  // namespace bench
