// The actual temperature an operator types: its form, its unit and a value a
// body can have.

#include "alarm/process/alarmtemperature.h"

#include <QtTest/QtTest>

using alarmtemperature::Check;
// Registers the enum with Qt's meta-type system; the data table keeps each cell by meta-type, so
// the Check column and its QFETCH need this.
Q_DECLARE_METATYPE(alarmtemperature::Check)

class tst_AlarmTemperature : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void input_data();
    void input();
};

void tst_AlarmTemperature::input_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fahrenheit");
    QTest::addColumn<Check>("check");
    QTest::addColumn<double>("celsius");
    QTest::newRow("36.5") << "36.5" << false << Check::Ok << 36.5;
    QTest::newRow("36") << "36" << false << Check::Ok << 36.0;
    // (98.6 - 32) × 5 / 9 = 37.0: the flag states the unit of the typed text, while the result is
    // in Celsius.
    QTest::newRow("98.6 F is 37.0") << "98.6" << true << Check::Ok << 37.0;
    QTest::newRow("100.4 F is 38.0") << "100.4" << true << Check::Ok << 38.0;
    QTest::newRow("empty") << "" << false << Check::Empty << 0.0;
    // A slash would read as no number and go out as 0.0.
    QTest::newRow("36/5") << "36/5" << false << Check::BadFormat << 0.0;
    QTest::newRow("one digit") << "3" << false << Check::BadFormat << 0.0;
    QTest::newRow("two decimals") << "36.55" << false << Check::BadFormat << 0.0;
    QTest::newRow("negative") << "-1" << false << Check::BadFormat << 0.0;
    QTest::newRow("trailing blank") << "36.5 " << false << Check::BadFormat << 0.0;
    QTest::newRow("trailing point") << "36." << false << Check::BadFormat << 0.0;
    QTest::newRow("letter") << "a36" << false << Check::BadFormat << 0.0;
    QTest::newRow("comma") << "36,5" << false << Check::BadFormat << 0.0;
    QTest::newRow("four digits") << "3650" << false << Check::BadFormat << 0.0;
    // Three digits pass the form and fail on the value, so 365 is OutOfRange where 3650 above is
    // BadFormat.
    QTest::newRow("365 C is no body") << "365" << false << Check::OutOfRange << 0.0;
    QTest::newRow("10 C is no body") << "10" << false << Check::OutOfRange << 0.0;
    // The text the first row accepts as Celsius; read as Fahrenheit it is 2.5 °C.
    QTest::newRow("36.5 F is no body") << "36.5" << true << Check::OutOfRange << 0.0;
}

void tst_AlarmTemperature::input()
{
    QFETCH(QString, text);
    QFETCH(bool, fahrenheit);
    QFETCH(Check, check);
    QFETCH(double, celsius);
    // No Ok row expects -1.0, so a parse that answers Ok without writing the value fails below.
    double value = -1.0;
    QCOMPARE(alarmtemperature::parse(text, fahrenheit, &value), check);
    // The 0.0 of the refused rows is a filler and is not compared.
    if (check == Check::Ok)
        QCOMPARE(value, celsius);
}

// Parsing needs no window, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_AlarmTemperature)
#include "tst_alarmtemperature.moc"
