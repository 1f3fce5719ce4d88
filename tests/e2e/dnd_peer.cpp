// Another program on the same desktop for the drag-and-drop rows of colours_e2e.sh:
//
//   dnd_peer text TEXT      a drag source that drags TEXT as text/plain
//   dnd_peer colour #RRGGBB a drag source that drags the colour as application/x-color only
//   dnd_peer target         a drop target that prints what is dropped on it: its formats, then its text and colour
//
// The window is "Prismel e2e peer", 200 x 120 at 700, 100.

#include <QApplication>
#include <QColor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>

namespace {

class Peer : public QWidget {
public:
    Peer(QString mode, QString payload) : m_mode(std::move(mode)), m_payload(std::move(payload)) {
        setWindowTitle(QStringLiteral("Prismel e2e peer"));
        setFixedSize(200, 120);
        move(700, 100);
        setAcceptDrops(m_mode == QLatin1String("target"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (m_mode == QLatin1String("target") || event->button() != Qt::LeftButton) {
            return;
        }
        auto* data = new QMimeData;
        if (m_mode == QLatin1String("colour")) {
            data->setColorData(QColor(m_payload));
        } else {
            data->setText(m_payload);
        }
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("drag ended: %s\n", action == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
    }

    void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }

    void dropEvent(QDropEvent* event) override {
        const QMimeData* data = event->mimeData();
        std::printf("formats: %s\n", qPrintable(data->formats().join(QLatin1Char(' '))));
        std::printf("text: %s\n", qPrintable(data->text()));
        std::printf("colour: %s\n",
                    data->hasColor() ? qPrintable(qvariant_cast<QColor>(data->colorData()).name()) : "none");
        std::fflush(stdout);
        event->acceptProposedAction();
    }

private:
    QString m_mode;
    QString m_payload;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: dnd_peer text TEXT | colour #RRGGBB | target\n");
        return 2;
    }
    Peer peer(QString::fromLocal8Bit(argv[1]), argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    peer.show();
    return QApplication::exec();
}
