// Edits through the update network on plain values: time per edit and heap allocations per edit. The CSS colour
// reader over the most text it looks at, and one gamut mapping into sRGB. And Fix Contrast: one menu entry's
// search, on hard pairs and on a spread.
//   build/bench/core_bench

#include "core/contrast_fix.h"
#include "core/css_colour.h"
#include "core/editor.h"
#include "core/gamut_mapping.h"

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>
#include <new>
#include <random>
#include <tuple>
#include <vector>

namespace {

std::atomic<long long> g_allocations{0};

} // namespace

// Every heap allocation in this program goes through here, so the count is exact.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using prismel::Channel;
using prismel::Editor;
using prismel::Target;

void ReachStartState(Editor& editor) {
    for (const Channel channel : prismel::kChannels) {
        editor.writeDecimalText(channel, "255");
    }
    editor.setOtherColour("#000000");
    editor.selectTarget(Target::Foreground);
    editor.selectTarget(Target::Background);
}

/// Times a pair of edits per iteration, each undoing the other's change, so that every edit is a real change and
/// no untimed setup is needed; reports the time and the heap allocations per edit.
template <typename Forth, typename Back>
void RunEdits(benchmark::State& state, Forth forth, Back back, long long editsPerCall = 1) {
    Editor editor;
    ReachStartState(editor);
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        forth(editor);
        back(editor);
        benchmark::DoNotOptimize(editor.code().data());
    }
    const long long allocations = g_allocations.load(std::memory_order_relaxed) - before;
    const auto edits = static_cast<double>(state.iterations() * 2 * editsPerCall);
    state.SetItemsProcessed(static_cast<long long>(edits));
    state.counters["allocs_per_edit"] = benchmark::Counter(static_cast<double>(allocations) / edits);
    state.counters["ns_per_edit"] =
        benchmark::Counter(edits, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void DragRed(Editor& editor, int from, int to) {
    const int step = from < to ? 1 : -1;
    for (int value = from + step; value != to + step; value += step) {
        editor.writeSlider(Channel::Red, value);
    }
}

void BM_SliderDrag(benchmark::State& state) {
    // The red slider dragged step by step from 255 to 0 and back: 255 edits each way.
    RunEdits(
        state, [](Editor& editor) { DragRed(editor, 255, 0); }, [](Editor& editor) { DragRed(editor, 0, 255); }, 255);
}
BENCHMARK(BM_SliderDrag);

void BM_CodeAbcdef(benchmark::State& state) {
    RunEdits(
        state, [](Editor& editor) { editor.writeCode("#abcdef"); },
        [](Editor& editor) { editor.writeCode("#FFFFFF"); });
}
BENCHMARK(BM_CodeAbcdef);

void BM_TargetSwitch(benchmark::State& state) {
    // From the start state: to the foreground, then back to the background.
    RunEdits(
        state, [](Editor& editor) { editor.selectTarget(Target::Foreground); },
        [](Editor& editor) { editor.selectTarget(Target::Background); });
}
BENCHMARK(BM_TargetSwitch);

void BM_RefusedDecimal(benchmark::State& state) {
    RunEdits(
        state, [](Editor& editor) { editor.writeDecimalText(Channel::Red, "300"); },
        [](Editor& editor) { editor.writeDecimalText(Channel::Red, "301"); });
}
BENCHMARK(BM_RefusedDecimal);

/// Style-sheet text of exactly the length the reader looks at, with no colour in it but words, numbers and
/// functions that start like one; the colour, if any, is put at its very end.
std::string StyleSheetText(std::string_view colourAtEnd) {
    const std::string rule = ".panel-tangent > a.redirect { margin: 0 12px; width: calc(100% - 3em); "
                             "transform: rotate(45deg) scale(1.5); rgb(1, 2); #12345; }\n";
    std::string text;
    while (text.size() < prismel::kCssColourReadLimit) {
        text += rule;
    }
    text.resize(prismel::kCssColourReadLimit - colourAtEnd.size());
    return text + std::string(colourAtEnd);
}

template <typename... Args> void BM_FindCssColour(benchmark::State& state, Args&&... args) {
    const std::string text = StyleSheetText(args...);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prismel::FindCssColour(text));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_FindCssColour, NoColourIn4KB, "");
BENCHMARK_CAPTURE(BM_FindCssColour, HslAtTheEndOf4KB, " hsl(210, 100%, 56%)");
BENCHMARK_CAPTURE(BM_FindCssColour, NameAtTheEndOf4KB, " lightgoldenrodyellow");
BENCHMARK_CAPTURE(BM_FindCssColour, OklchAtTheEndOf4KB, " oklch(63.7% 0.237 25.331)");
BENCHMARK_CAPTURE(BM_FindCssColour, DisplayP3AtTheEndOf4KB, " color(display-p3 1 0 0)");
BENCHMARK_CAPTURE(BM_FindCssColour, ColorMixAtTheEndOf4KB,
                  " color-mix(in oklch longer hue, tomato 30%, lab(50 40 -60))");
BENCHMARK_CAPTURE(BM_FindCssColour, RelativeAtTheEndOf4KB,
                  " rgb(from oklch(0.7 0.2 150) r calc(g * 0.5) calc((b + 10) / 2))");

/// 4 KB of nothing but colour functions that need reading, none of them readable to the end: each is read whole.
void BM_FindCssColourInBrokenFunctions(benchmark::State& state) {
    std::string text;
    while (text.size() < prismel::kCssColourReadLimit - 64) {
        text += "oklch(from lab(50 40 -60) calc(l * 2) c h q) color-mix(in srgb, red 10%) ";
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(prismel::FindCssColour(text));
    }
    state.SetBytesProcessed(static_cast<long long>(state.iterations() * text.size()));
}
BENCHMARK(BM_FindCssColourInBrokenFunctions);

/// One gamut mapping of a colour far outside sRGB, the binary search's worst case, from each kind of space.
template <typename... Args> void BM_GamutMapping(benchmark::State& state, Args&&... args) {
    const auto [space, channels] = std::make_tuple(args...);
    for (auto _ : state) {
        benchmark::DoNotOptimize(prismel::MapIntoSrgb(space, channels));
    }
}
BENCHMARK_CAPTURE(BM_GamutMapping, DisplayP3Red, prismel::ColourSpace::DisplayP3, prismel::Channels{1, 0, 0});
BENCHMARK_CAPTURE(BM_GamutMapping, Rec2020Green, prismel::ColourSpace::Rec2020, prismel::Channels{0, 1, 0});
BENCHMARK_CAPTURE(BM_GamutMapping, OklchVivid, prismel::ColourSpace::Oklch, prismel::Channels{0.7, 0.4, 150});
BENCHMARK_CAPTURE(BM_GamutMapping, LchBeyondEveryGamut, prismel::ColourSpace::Lch, prismel::Channels{50, 230, 300});

void BM_FixContrast(benchmark::State& state, prismel::PackedColour colour, prismel::PackedColour other, double ratio) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(prismel::FixContrast(colour, other, ratio));
    }
}
// The longest walks: a light colour all the way to AAA on white, and middle greys where no way reaches, so that
// both paths run to their ends.
BENCHMARK_CAPTURE(BM_FixContrast, NearWhiteOnWhiteToAAA, prismel::PackColour(0xFA, 0xF0, 0xE6),
                  prismel::PackColour(255, 255, 255), 7.0);
BENCHMARK_CAPTURE(BM_FixContrast, GreyOnSameGreyOutOfReach, prismel::PackColour(0x80, 0x80, 0x80),
                  prismel::PackColour(0x80, 0x80, 0x80), 7.0);
BENCHMARK_CAPTURE(BM_FixContrast, WhiteOnDodgerBlueOutOfReach, prismel::PackColour(255, 255, 255),
                  prismel::PackColour(0x1E, 0x90, 0xFF), 7.0);
// A primary, whose hue slice has the spike along blue's own hue; on a dark pink, the slowest pair found over 40,000
// random ones: toward black every step down to black has to be looked at.
BENCHMARK_CAPTURE(BM_FixContrast, BlueOnGreyToAA, prismel::PackColour(0, 0, 255), prismel::PackColour(0x77, 0x77, 0x77),
                  4.5);
BENCHMARK_CAPTURE(BM_FixContrast, BlueOnDarkPinkToAA, prismel::PackColour(0, 0, 255),
                  prismel::PackColour(0xA7, 0x3A, 0x7E), 4.5);

/// The four menu entries over a fixed spread of random pairs: the time is per entry.
void BM_FixContrastRandomPairs(benchmark::State& state) {
    std::mt19937 random(26);
    std::uniform_int_distribution<int> channel(0, 255);
    std::vector<std::array<prismel::PackedColour, 2>> pairs(256);
    for (auto& pair : pairs) {
        for (auto& colour : pair) {
            colour = prismel::PackColour(channel(random), channel(random), channel(random));
        }
    }
    std::size_t next = 0;
    for (auto _ : state) {
        const auto& [text, background] = pairs[next++ % pairs.size()];
        benchmark::DoNotOptimize(prismel::FixContrast(text, background, 4.5));
        benchmark::DoNotOptimize(prismel::FixContrast(text, background, 7.0));
        benchmark::DoNotOptimize(prismel::FixContrast(background, text, 4.5));
        benchmark::DoNotOptimize(prismel::FixContrast(background, text, 7.0));
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["per_entry"] = benchmark::Counter(static_cast<double>(state.iterations() * 4),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixContrastRandomPairs);

} // namespace

BENCHMARK_MAIN();
