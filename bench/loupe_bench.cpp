// One pointer move while picking on X11: the grab of the pixels under the loupe from the X server, the loupe moved
// beside the pointer and painted at once. Needs an X server; bench/loupe runs it under Xvfb at scale 1 and 2.
// The argument says how much of a move is measured: 0 the grab alone, 1 also the painting, 2 the whole move up to
// the X server's copy of the loupe, 3 the grab and the painting into an image, without the window system.
//   DISPLAY=:1 QT_SCALE_FACTOR=2 build/bench/loupe_bench

#include "ui/picking/loupe.h"
#include "ui/picking/screen_grab_x11.h"

#include <QApplication>
#include <QScreen>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

using prismel::Loupe;
using prismel::X11Screen;

void BM_PointerMove(benchmark::State& state) {
    const std::optional<X11Screen> screen = X11Screen::open();
    if (!screen) {
        state.SkipWithError("not on X11");
        return;
    }
    Loupe loupe;
    loupe.show();
    QApplication::processEvents();
    const qreal ratio = loupe.devicePixelRatioF();
    int step = 0;
    for (auto _ : state) {
        const QPoint spot(200 + step % 400, 200 + (step / 400) % 400);
        ++step;
        loupe.move(
            QPoint(qRound((spot.x() + Loupe::kGap * ratio) / ratio), qRound((spot.y() + Loupe::kGap * ratio) / ratio)));
        const QImage pixels = screen->grab(spot, Loupe::kRadius);
        if (state.range(0) == 3) {
            loupe.showPixels(pixels, false);
            QImage target(loupe.size(), QImage::Format_RGB32);
            loupe.render(&target);
            continue;
        }
        if (state.range(0) >= 1) {
            loupe.showPixels(pixels, false);
            loupe.repaint();
        }
        if (state.range(0) >= 2) {
            QApplication::processEvents();
        }
    }
    state.counters["scale"] = ratio;
}
BENCHMARK(BM_PointerMove)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
