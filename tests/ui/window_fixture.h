#pragma once

// What the window tests share: a window over an editor in the start state, shown and active, found by control
// name, and driven by a paste as a person does it.

#include "core/editor.h"
#include "tests/core/editor_fixture.h"
#include "ui/window/frm_rgb.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace prismel::testing {

class WindowFixture {
protected:
    /// A new editor in the start state and its window, shown; whether the window became active.
    [[nodiscard]] bool openWindow() {
        m_editor = std::make_unique<Editor>();
        m_window = std::make_unique<frmRGB>(*m_editor);
        ReachStartState(*m_editor);
        m_window->show();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    /// The window goes before the editor it observes.
    void closeWindow() {
        m_window.reset();
        m_editor.reset();
    }

    template <typename T> T* control(const char* name) const {
        T* widget = m_window->findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) {
            qFatal("no control %s", name);
        }
        return widget;
    }

    /// Puts the text on the clipboard and pastes it over all of the box's text with Ctrl+A, Ctrl+V.
    void pasteOver(const char* name, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QLineEdit* edit = control<QLineEdit>(name);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<frmRGB> m_window;
};

} // namespace prismel::testing
