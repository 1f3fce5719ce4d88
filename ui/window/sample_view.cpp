/*
 * Attaches to a label and gives it its colours, tool tip, accessible description and drag without
 * subclassing it. The view is a child of the label and watches its events through a filter; the
 * accessibility factory finds it again through that same parentage. The editor supplies the
 * colours, the application's palette stands in where it has none, and the chosen vision alters
 * only what paint() puts on the label. Nothing here listens to the editor, so paint() has to be
 * called after its colours change.
 */
#include "sample_view.h"

#include "sample_menu.h"

#include "core/editor.h"
#include "core/sample_description.h"
#include "ui/transfer/colour_transfer.h"
#include "ui/transfer/toolkit_colour.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDrag>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>

namespace prismel {

namespace {

// Gives null for a label without a view, which is how the factory tells the sample from other
// labels. The constructor makes the view a direct child, so no deeper search is needed.
SampleView* ViewOf(QObject* object) {
    return object != nullptr ? object->findChild<SampleView*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

/// The sample as assistive technology sees it: a static text whose description is worked out when it is read.
class SampleAccessible : public QAccessibleWidget {
public:
    explicit SampleAccessible(QWidget* sample) : QAccessibleWidget(sample, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description) {
            if (const SampleView* view = ViewOf(object())) {
                return view->description();
            }
        }
        return QAccessibleWidget::text(t);
    }
};

// Installed for the whole application, so it is asked about other objects too; null leaves them to
// the toolkit's own handling.
QAccessibleInterface* SampleAccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String("QLabel") && ViewOf(object) != nullptr) {
        return new SampleAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

} // namespace

SampleView::SampleView(QLabel& sample, const Editor& editor) : QObject(&sample), m_sample(sample), m_editor(editor) {
    // The static initialiser runs once however many views are made, so the factory is not
    // installed again for each.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SampleAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    sample.installEventFilter(this);
}

PackedColour SampleView::textColour() const {
    const std::optional<PackedColour> colour = m_editor.sampleTextColour();
    // Asks the application's palette rather than the label's own, because paint() has overwritten
    // that one, possibly with simulated colours. Reading it back would apply the simulation a
    // second time.
    return colour ? *colour : PackedColourOf(QApplication::palette(&m_sample).color(QPalette::WindowText));
}

PackedColour SampleView::backColour() const {
    const std::optional<PackedColour> colour = m_editor.sampleBackColour();
    return colour ? *colour : PackedColourOf(QApplication::palette(&m_sample).color(QPalette::Window));
}

void SampleView::paint() {
    QPalette palette = m_sample.palette();
    palette.setColor(QPalette::WindowText, ToolkitColour(SeenWith(m_preview, textColour())));
    palette.setColor(QPalette::Window, ToolkitColour(SeenWith(m_preview, backColour())));
    m_sample.setPalette(palette);
}

void SampleView::setPreview(ColourVision vision) {
    m_preview = vision;
    paint();
}

QString SampleView::description() const {
    const QPalette standard = QApplication::palette(&m_sample);
    return QString::fromStdString(DescribeSample(m_editor.sampleTextColour(), m_editor.sampleBackColour(),
                                                 PackedColourOf(standard.color(QPalette::WindowText)),
                                                 PackedColourOf(standard.color(QPalette::Window)), m_preview,
                                                 m_editor.isLowerCase())) +
           QStringLiteral("\n\n") + SampleMenuHint();
}

// True stops an event here, false passes it on to the label. The tool tip is taken so that its
// text is worked out afresh at each showing.
bool SampleView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), description(), &m_sample);
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Taken, so that the moves of this press come here and can start a drag.
            m_pressedAt = mouse->position().toPoint();
            return true;
        }
        break;
    }
    // Forgets the press but lets the label have the release as well.
    case QEvent::MouseButtonRelease: m_pressedAt.reset(); break;
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both axes: with a start distance of 10, a move from (10, 10)
        // to (16, 14) gives 6 + 4 = 10 and starts the drag.
        if (m_pressedAt && (mouse->buttons() & Qt::LeftButton) &&
            (mouse->position().toPoint() - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared first, because the drag runs its own event loop and the release that ends it
            // may not reach this filter.
            m_pressedAt.reset();
            startDrag();
            return true;
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

// The real colour of the part being edited, so a drag carries no simulated colour.
PackedColour SampleView::draggedColour() const {
    return m_editor.target() == Target::Foreground ? textColour() : backColour();
}

void SampleView::startDrag() {
    const PackedColour colour = draggedColour();
    auto* drag = new QDrag(&m_sample);
    drag->setMimeData(ColourMimeData(colour, m_editor.isLowerCase()));
    QPixmap swatch(24, 24);
    swatch.fill(ToolkitColour(colour));
    {
        // The enclosing block ends the painter before the pixmap is handed to the drag.
        QPainter painter(&swatch);
        painter.setPen(Qt::black);
        painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    }
    drag->setPixmap(swatch);
    // Returns only when the drag is over; the toolkit then deletes the drag object itself.
    drag->exec(Qt::CopyAction);
}

} // namespace prismel
