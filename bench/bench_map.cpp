// One pointer move over the map: country hit test, the great-circle path
// (an antipodal point gives about 1 600 path points) and the repaint of the
// map at its default size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "shell/world_map_widget.h"

using namespace zorvanta;

static void BM_MapPointerMove(benchmark::State& state) {
    WorldMapPanel panel;
    panel.resize(500, 360);  // the map panel's default size
    panel.setOwnStation(55.53, 37.58);
    panel.TerminClickAt(2026, 12, 12, 10.0);
    WorldMapView* view = panel.view();
    QImage canvas(view->size(), QImage::Format_ARGB32_Premultiplied);
    bool toggle = false;
    for (auto _ : state) {
        // Alternate between two far points so every move changes the path.
        panel.Chart2MouseMove(toggle ? QPointF(-142.4, -55.5) : QPointF(151.2, -33.9));
        toggle = !toggle;
        QPainter p(&canvas);
        view->render(&p);
    }
    state.counters["path_points"] = static_cast<double>(view->path().size());
}
BENCHMARK(BM_MapPointerMove)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
