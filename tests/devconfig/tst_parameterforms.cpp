// The parameter forms' binding tables, each form loaded with a record that
// has every group: every row finds its widget (and the line edit beside a
// slider) by object name and class, and its field in the record the form
// loads. A renamed widget or field breaks here, by name, rather than
// leaving a control that silently never loads or stores.

#include "clientlib/widgets/fieldbinding.h"
#include "devconfig/encoding/videocodeinfowidget.h"
#include "devconfig/network/networkwidget.h"
#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "devconfig/sensor/sensorparamsetwinform.h"
#include "dm/deviceparamrecords.h"
#include "message/deviceparammessages.h"
#include "message/sensormessages.h"
#include "server/serversettingwidget.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>

#include <functional>
#include <memory>

namespace {

TelvarOSD osd(int type, int position, const char *text = "")
{
    TelvarOSD o;
    o.set_type(type);
    o.set_position(position);
    o.set_enable(true);
    o.set_plainText(text);
    return o;
}

using MakeForm = std::function<QWidget *()>;

} // namespace

Q_DECLARE_METATYPE(MakeForm)

class tst_ParameterForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void tablesResolve_data();
    void tablesResolve();
    void sensorGroupsLoadWithoutChange();
};

void tst_ParameterForms::tablesResolve_data()
{
    QTest::addColumn<MakeForm>("make");
    QTest::addColumn<int>("tables");
    QTest::newRow("sensor page") << MakeForm([] {
        auto *page = new SensorParamSetWin;
        TelvarGetSensorParamResponseMessage record;
        // The thermal groups too: a camera without them leaves their tables unloaded.
        record.nodeColorModeParam.colorMode = 0;
        record.nodeColorModeParam.colorModeList = {0, 1};
        record.ffcControlParam.controlMode = 0;
        page->setSensorParam(record);
        return page;
    }) << 10;
    QTest::newRow("OSD of a camera") << MakeForm([] {
        auto *page = new OSDParamWidget;
        TelvarGetOSDAbilityResponseMessage ability;
        ability.set_maxOsdCount(8);
        page->setOsdAbility(ability);
        TelvarGetOSDResponseMessage items;
        items.add(osd(4, 0));
        items.add(osd(5, 0, "Gate"));
        page->setOsdParam(&items);
        return page;
    }) << 8;
    QTest::newRow("OSD of a face panel") << MakeForm([] {
        auto *page = new OSDParamWidget;
        TelvarGetOSDResponseMessage items;
        for (const int type : {1, 4, 8})
            items.add(osd(type, 4, "Hall"));
        for (int position = 0; position < 4; ++position)
            items.add(osd(5, position, "Welcome"));
        page->setFacePanelOsdParam(&items);
        return page;
    }) << 8;
    QTest::newRow("stream encoding") << MakeForm([] {
        auto *page = new VideoCodeInfoWidget;
        page->showEncodeChannel(TelvarVideoEncodeChannel());
        return page;
    }) << 1;
    QTest::newRow("network card") << MakeForm([] {
        auto *page = new networkWidget;
        page->setNetworkParam(TelvarHostNetwork(), 1500);
        return page;
    }) << 1;
    QTest::newRow("server parameters") << MakeForm([] { return new ServerSettingWidget; }) << 4;
}

void tst_ParameterForms::tablesResolve()
{
    QFETCH(MakeForm, make);
    QFETCH(int, tables);
    std::unique_ptr<QWidget> form(make());
    const QList<FieldBinding *> bindings = form->findChildren<FieldBinding *>();
    QCOMPARE(bindings.size(), tables);
    for (const FieldBinding *binding : bindings) {
        QVERIFY2(binding->problems().isEmpty(), qPrintable(binding->problems().join(QLatin1Char('\n'))));
        QVERIFY(!binding->fields().isEmpty());
        // Every row reaches a widget of the form.
        for (const QString &field : binding->fields()) {
            QWidget *w = binding->widget(field.toLatin1().constData());
            QVERIFY2(w && form->isAncestorOf(w), qPrintable(field));
        }
    }
}

// Each group of the sensor record shows on its controls, and a load is no
// change: the ranges come from the record, the values sit inside them.
void tst_ParameterForms::sensorGroupsLoadWithoutChange()
{
    SensorParamSetWin page;
    TelvarGetSensorParamResponseMessage record;
    record.imageParam.brightness = 30;
    record.imageParam.brightnessMin = 10;
    record.imageParam.brightnessMax = 90;
    record.whiteBalanceParam.wbModeList = {0, 1, 2, 3, 4, 9};
    record.whiteBalanceParam.wbMode = 9;
    record.exposureParam.meteringModeList = {0, 1, 4};
    record.exposureParam.meteringMode = 4;
    record.dayNightParam.irLedModeList = {1, 2};
    record.dayNightParam.irLedMode = 2;
    record.dayNightParam.irLedEnable = 2;
    page.setSensorParam(record);
    QCOMPARE(page.ui()->BrightnessSlider->minimum(), 10);
    QCOMPARE(page.ui()->BrightnessSlider->maximum(), 90);
    QCOMPARE(page.ui()->BrightnessSlider->value(), 30);
    QCOMPARE(page.ui()->BrightnessValue->text(), QStringLiteral("30"));
    QCOMPARE(page.ui()->WBModeComboBox->currentIndex(), 5);
    QCOMPARE(page.ui()->MererComboBox->currentIndex(), 2);
    QCOMPARE(page.ui()->IRLEDComboBox->currentIndex(), 1);
    for (const FieldBinding *binding : page.findChildren<FieldBinding *>())
        QVERIFY2(!binding->isChanged(), qPrintable(binding->changedFields().join(QLatin1Char(','))));
    QVERIFY(!page.isParamChanged());
}

QTEST_MAIN(tst_ParameterForms)
#include "tst_parameterforms.moc"
