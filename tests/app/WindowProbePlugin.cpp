// A Qt plugin for the launch test, loaded into the real program with Qt's own option
// "-plugin kwwindowprobe": when the first window is shown it prints the window's title
// and the style in use, and ends the event loop, so that the test sees a window open without a display and
// without waiting for any time to pass.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QGroupBox>
#include <QStyle>
#include <QWindow>

#include <cstdio>

namespace {

class WindowProbe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Expose) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                seen_ = true;
                std::printf("Fenster gezeigt: %s\n", window->title().toUtf8().constData());
                if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
                    std::printf("Stil: %s\n", app->style()->name().toUtf8().constData());
                // The captions of the window's groups, in the language it came up in.
                for (QWidget* top : QApplication::topLevelWidgets())
                    for (const QGroupBox* group : top->findChildren<QGroupBox*>())
                        if (!group->title().isEmpty())
                            std::printf("Gruppe: %s\n", group->title().trimmed().toUtf8().constData());
                std::fflush(stdout);
                QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool seen_ = false;
};

} // namespace

class WindowProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "WindowProbePlugin.json")

public:
    QObject* create(const QString&, const QString&) override
    {
        auto* probe = new WindowProbe;
        qApp->installEventFilter(probe);
        return probe;
    }
};

#include "WindowProbePlugin.moc"
