// Every client-library widget rendered with the dark skin, as PNG files under
// <build>/gallery/ to look at; the test fails when one renders empty or warns.

#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/circlewidget.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "tests/support/gallery.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDir>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

using Factory = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Factory)

class tst_WidgetGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void render_data();
    void render();
};

void tst_WidgetGallery::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppStyleHelper::setStyle(0);
}

void tst_WidgetGallery::render_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("message-dialog") << Factory([] {
        auto *d = new ZNMessageDialog;
        d->showDialog(QStringLiteral("Log out"), QStringLiteral("The server ends this session in 10 s."), 2);
        return d;
    });
    QTest::newRow("gauges") << Factory([] {
        auto *w = new QWidget;
        auto *layout = new QHBoxLayout(w);
        for (int v : {23, 67, 91}) {
            auto *g = new CircleWidget;
            g->setFixedSize(90, 90);
            g->setCircleType(2);
            g->setCircleInfo(v, QStringLiteral("CPU"), QString(), Qt::white, Qt::transparent, Qt::transparent,
                             QColor(255, 255, 255, 40), QColor(0x41, 0xa0, 0xff));
            layout->addWidget(g);
        }
        return w;
    });
    QTest::newRow("flow-view") << Factory([] {
        auto *w = new QWidget;
        w->resize(520, 260);
        auto *view = new ZNFlowView(w, QMargins(10, 10, 10, 10), -1, 12, 12);
        view->resize(520, 260);
        for (const char *name : {"Live view", "Playback", "Devices", "Alarms", "Maps", "Statistics"}) {
            auto *tile = new QPushButton(QString::fromLatin1(name));
            tile->setFixedSize(150, 70);
            view->addWidget(tile);
        }
        return w;
    });
    QTest::newRow("form") << Factory([] {
        auto *w = new QWidget;
        auto *layout = new QVBoxLayout(w);
        layout->addWidget(new QLabel(QStringLiteral("Server address")));
        layout->addWidget(new QLineEdit(QStringLiteral("127.0.0.1")));
        auto *ok = new QPushButton(QStringLiteral("OK"));
        AppStyleHelper::updateWidgetStyle(ok, 1);
        layout->addWidget(ok);
        return w;
    });
}

void tst_WidgetGallery::render()
{
    QFETCH(Factory, make);
    std::unique_ptr<QWidget> widget(make());
    QVERIFY(KelvaneTest::renderToGallery(widget.get(), QString::fromLatin1(QTest::currentDataTag())));
}

QTEST_MAIN(tst_WidgetGallery)
#include "tst_widgetgallery.moc"
