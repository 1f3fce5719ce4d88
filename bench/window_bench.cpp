// Edits through the whole window on the offscreen platform: each one runs the update network to rest and shows every
// change in its widget, as a person's edit does.
//   build/bench/window_bench

#include "core/editor.h"
#include "ui/window/frm_rgb.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using prismel::Channel;
using prismel::Editor;
using prismel::frmRGB;
using prismel::Target;

struct Window {
    Window() : window(editor) {
        for (const Channel channel : prismel::kChannels) {
            editor.writeDecimalText(channel, "255");
        }
        editor.setOtherColour("#000000");
        editor.selectTarget(Target::Foreground);
        editor.selectTarget(Target::Background);
        window.show();
        QApplication::processEvents();
    }
    template <typename T> T* control(const char* name) { return window.findChild<T*>(QString::fromLatin1(name)); }

    Editor editor;
    frmRGB window;
};

void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// One arrow key on the focused red slider: the slider's action, the network, and every widget it touches; with the
// argument 1, also the repaint of the window that the change asks for.
void BM_SliderStep(benchmark::State& state) {
    const bool paint = state.range(0) == 1;
    Window w;
    QSlider* red = w.control<QSlider>("SliderR");
    red->setFocus();
    bool down = true;
    for (auto _ : state) {
        if (red->value() == 0) {
            down = false;
        } else if (red->value() == 255) {
            down = true;
        }
        SendKey(red, down ? Qt::Key_Left : Qt::Key_Right);
        if (paint) {
            QApplication::processEvents();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SliderStep)->ArgName("painted")->Arg(0)->Arg(1);

// A code pasted over the code field's text with Ctrl+A, Ctrl+V; two codes take turns.
void BM_CodePasted(benchmark::State& state) {
    Window w;
    QLineEdit* code = w.control<QLineEdit>("txtHTMLColour");
    code->setFocus();
    const QString codes[] = {QStringLiteral("#abcdef"), QStringLiteral("#123456")};
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(codes[turn ^= 1]);
        state.ResumeTiming();
        SendKey(code, Qt::Key_A, Qt::ControlModifier);
        SendKey(code, Qt::Key_V, Qt::ControlModifier);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodePasted);

// The target switched by a click on the option that is not selected; foreground and background take turns.
void BM_TargetSwitch(benchmark::State& state) {
    Window w;
    QRadioButton* options[] = {w.control<QRadioButton>("optForeground"), w.control<QRadioButton>("optBackground")};
    int turn = 1;
    for (auto _ : state) {
        options[turn ^= 1]->click();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TargetSwitch);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
