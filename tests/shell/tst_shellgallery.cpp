// The clock row and the load panel rendered with the dark skin, as PNG files
// under <build>/gallery/ to look at; the test fails when one renders empty.

#include "clientlib/look/appstylehelper.h"
#include "shell/titlebar/timewidget.h"
#include "shell/titlebar/znsystem.h"
#include "tests/support/fakeproc.h"
#include "tests/support/gallery.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>

#include <functional>

using Factory = std::function<QWidget *()>;
Q_DECLARE_METATYPE(Factory)

class tst_ShellGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void render_data();
    void render();

private:
    FakeProc m_proc;
};

void tst_ShellGallery::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppStyleHelper::setStyle(0);
    // 35 % CPU, 72 % memory: the gauge shows the high-load colour.
    QVERIFY(m_proc.set(35, 16u << 20, 12u << 20));
}

void tst_ShellGallery::render_data()
{
    QTest::addColumn<Factory>("make");
    QTest::newRow("clock-row") << Factory([] {
        auto *row = new TimeWidget;
        row->resize(420, 30);
        row->slot_updateSystemTime();
        for (auto *gauge : row->findChildren<QWidget *>(QStringLiteral("CustomSystemWidget")))
            QMetaObject::invokeMethod(gauge, "getSystemInfo");
        return row;
    });
    QTest::newRow("load-panel") << Factory([] { return new ZNSystem; });
}

void tst_ShellGallery::render()
{
    QFETCH(Factory, make);
    std::unique_ptr<QWidget> widget(make());
    QVERIFY(KelvaneTest::renderToGallery(widget.get(), QString::fromLatin1(QTest::currentDataTag())));
}

QTEST_MAIN(tst_ShellGallery)
#include "tst_shellgallery.moc"
