// The program's look: colours by key, key substitution in sheets, the colour
// style list, the item-size sheet of each language and the numbered widget
// styles, checked on rendered widgets.

#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/colorsytleconfigreadhelper.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

namespace {

// Collects warnings while alive. QTest::ignoreMessage cannot count messages
// that must appear exactly once, nor fail on unexpected ones.
class MessageCapture
{
public:
    // The object is published before the handler goes in, and the destructor works in the reverse
    // order, so the handler does not meet a pointer to a dead object. Only one capture may be
    // alive at a time, because all share s_active.
    MessageCapture() { s_active = this; m_previous = qInstallMessageHandler(&handler); }
    ~MessageCapture() { qInstallMessageHandler(m_previous); s_active = nullptr; }
    QStringList warnings;

private:
    // Static because Qt takes a plain function pointer, which is why the object is found through
    // s_active. Critical messages are kept along with warnings. Nothing is passed on to the
    // previous handler, so captured messages do not appear in the test output.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &msg)
    {
        if (s_active && type != QtDebugMsg && type != QtInfoMsg)
            s_active->warnings << msg;
    }
    static inline MessageCapture *s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
};

// grab() polishes and paints the widget without showing it, so the pixel reflects the sheets in
// force at the time of the call.
QColor pixelAt(QWidget *w, int x, int y)
{
    return w->grab().toImage().pixelColor(x, y);
}

QString deepColorFile()
{
    return QStringLiteral(":/qss/default/deep.ini");
}

// Keys the pages paint with, also those whose pages are not written yet.
const QStringList kPageKeys = {
    "$area_border_color", "$area_can_enter", "$area_color", "$area_light_line", "$area_person_label",
    "$area_stop_enter", "$background_IntegratedMonitoring_1", "$background_cell", "$background_chart_color_1",
    "$background_charttips", "$background_clearbutton", "$background_color_1", "$background_color_2",
    "$background_color_3", "$background_color_4", "$background_color_5", "$background_color_7",
    "$background_color_9", "$background_cpuinfo_Circle", "$background_dynamiclabel",
    "$background_functioncard", "$background_longin_combobox_view", "$background_longin_combobox_view_select",
    "$background_overtempsnapitem", "$background_stay_peopleCounting", "$background_stay_peopleCounting_alarm1",
    "$background_stay_peopleCounting_alarm2", "$background_stay_peopleCounting_normal",
    "$background_transparent_white_0_1", "$border_color_1", "$border_color_2", "$border_color_3",
    "$border_color_4", "$border_cutline", "$border_functioncard", "$border_loginline",
    "$border_loginline_select", "$border_overtempsnapitem", "$border_overtempsnapwidget",
    "$gradient_button_start", "$integrated_monitoring_bar", "$legend_color_1", "$legend_color_2",
    "$legend_color_3", "$password_color_default", "$password_color_high", "$password_color_low",
    "$password_color_mid", "$password_tips_color", "$word_anormaltemp", "$word_charttips", "$word_color_2",
    "$word_color_3", "$word_color_4", "$word_color_5", "$word_color_6", "$word_errorshow",
    "$word_longin_combobox_view", "$word_longin_combobox_view_select", "$word_lowtemp", "$word_normaltemp",
    "$word_overtemp", "$word_overtempsnapitem", "$word_show_alarminfo", "$word_show_alarminfo_bubble",
    "$word_tabbar2_select", "$word_uncovered", "$word_undetected", "$word_weared",
};

using WidgetFactory = std::function<QWidget *()>;

} // namespace

// Data columns store their values in a QVariant, which needs the type declared. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(WidgetFactory)

class tst_AppStyleHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void colourLookup_data();
    void colourLookup();
    void unknownKeyFallsBackAndWarnsOnce();
    void colourFileRules_data();
    void colourFileRules();

    void substitution_data();
    void substitution();
    void loadQssReplacesKeysAndEarlierSheet();
    void loadQssRefusesMissingFile();

    void colourStyleList_data();
    void colourStyleList();

    void itemSizeSheet_data();
    void itemSizeSheet();

    void updateWidgetStyle_data();
    void updateWidgetStyle();
    void skinRendersWithoutWarnings();
    void newColourFileRecoloursAppliedSheets();

    void everyUsedKeyIsDefined();
};

// The resources come first, since the files named by paths beginning with ":" can be read only
// once they are registered.
void tst_AppStyleHelper::initTestCase()
{
    AppStyleHelper::initResources();
    QVERIFY(ColorSytleConfigReadHelper::initColorSytleConfig());
}

// Qt Test calls this before each test function and before each data row, so a test may load other
// colours or sheets and leave them in place.
void tst_AppStyleHelper::init()
{
    // Tests change the colours and sheets of the one application.
    QVERIFY(AppStyleHelper::getiniStyle(deepColorFile()));
    // Also drops any sheet an earlier test added with loadQss(), leaving the skin alone.
    AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
}

void tst_AppStyleHelper::colourLookup_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");

    QTest::newRow("plain colour") << "$border_color_1" << "#32343C" << QColor(0x32, 0x34, 0x3c);
    QTest::newRow("alarm text red") << "$word_show_alarminfo" << "#ff0000" << QColor(255, 0, 0);
    // The text has the alpha in front, as #AARRGGBB, while the QColor constructor takes it last:
    // d1 is the alpha, 41 18 18 the colour.
    QTest::newRow("alpha-first colour") << "$background_overtempsnapitem" << "#d1411818"
                                        << QColor(0x41, 0x18, 0x18, 0xd1);
    QTest::newRow("reference to a key") << "$legend_color_1" << "#41A0FF" << QColor(0x41, 0xa0, 0xff);
    // The colour of the referenced key with an alpha in front: 0x33 is 51 of 255, an opacity of
    // 0.2. The result is spelled in lower case, while the plain reference above keeps the upper
    // case text.
    QTest::newRow("reference with opacity") << "$area_color" << "#3341a0ff" << QColor(0x41, 0xa0, 0xff, 0x33);
    QTest::newRow("opacity of a reference") << "$background_clearbutton" << "#d90e0f13"
                                            << QColor(0x0e, 0x0f, 0x13, 0xd9);
}

void tst_AppStyleHelper::colourLookup()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QssFormatHelper *c = QssFormatHelper::getInstance();
    QCOMPARE(c->findColorStrByKey(key), text);
    // Compared as 8-bit RGBA values, because comparing QColor objects would also take their
    // internal representation into account.
    QCOMPARE(c->findColorByKey(key).rgba(), color.rgba());
}

// The same unknown key is asked for as text, as a colour and inside sheets. Every way must give an
// empty result, and all of them together a single warning.
void tst_AppStyleHelper::unknownKeyFallsBackAndWarnsOnce()
{
    QssFormatHelper *c = QssFormatHelper::getInstance();
    MessageCapture log;
    QCOMPARE(c->findColorStrByKey(QStringLiteral("$no_such_colour")), QString());
    QVERIFY(!c->findColorByKey(QStringLiteral("$no_such_colour")).isValid());
    // An unknown key is replaced by nothing rather than left standing, so Qt does not get to see a
    // "$" in the sheet.
    QCOMPARE(c->formatQss(QStringLiteral("QLabel{color: $no_such_colour;}")), QStringLiteral("QLabel{color: ;}"));
    QCOMPARE(log.warnings.size(), 1);
    QVERIFY(log.warnings.first().contains(QLatin1String("$no_such_colour")));

    // The empty colour drops only that declaration, not the whole sheet.
    QLabel label;
    label.setStyleSheet(c->formatQss(
        QStringLiteral("QLabel{color: $no_such_colour; background-color: $word_errorshow;}"
                       "QLabel{color: $word_errorshow;}")));
    label.ensurePolished();
    // This is $word_errorshow, set by the second rule. If Qt had rejected the whole sheet because
    // of the empty colour, the label would have kept another text colour.
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(0xe5, 0x48, 0x4d));
    // Still one: the key was not reported again, and Qt did not complain about the sheet either,
    // as its parse warning would have been captured too.
    QCOMPARE(log.warnings.size(), 1);
}

// Each row is a complete colour file, and loading it must succeed even where $a cannot be
// resolved. In the rows with an undefined key another line holds a good colour.
void tst_AppStyleHelper::colourFileRules_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // empty: not defined
    QTest::addColumn<int>("warnings");

    QTest::newRow("comment and section lines") << "; note\n[Text]\n$a=#102030\n" << "$a" << "#102030" << 0;
    QTest::newRow("spaces around key and value") << "  $a =  #102030  \n" << "$a" << "#102030" << 0;
    QTest::newRow("key without dollar ignored") << "a=#102030\n$b=#000000\n" << "a" << "" << 0;
    QTest::newRow("colour name") << "$a=transparent\n" << "$a" << "transparent" << 0;
    // The references point forward, so they can be resolved only once the whole file has been
    // read. $b is $c at half opacity, 0.5 * 255 = 127.5, rounded to 128 or 0x80, and $a takes that
    // over: #80ff0000.
    QTest::newRow("chain of references") << "$a=$b\n$b=$c[0.5]\n$c=#ff0000\n" << "$a" << "#80ff0000" << 0;
    // An opacity of 3 counts as 1, which gives the alpha ff. The text still carries it, so the
    // result is #ffff0000 and not #ff0000.
    QTest::newRow("opacity above one clamped") << "$a=$b[3]\n$b=#ff0000\n" << "$a" << "#ffff0000" << 0;
    QTest::newRow("reference to unknown key") << "$a=$missing\n$b=#000000\n" << "$a" << "" << 1;
    // Following the references must come to an end. Neither key of the cycle has a colour to
    // offer, and two warnings are expected.
    QTest::newRow("cycle") << "$a=$b\n$b=$a\n$c=#000000\n" << "$a" << "" << 2;
    QTest::newRow("not a colour") << "$a=bluish\n$b=#000000\n" << "$a" << "" << 1;
}

void tst_AppStyleHelper::colourFileRules()
{
    QFETCH(QString, file);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QFETCH(int, warnings);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("colours.ini"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file.toUtf8());
    // Closing writes out the buffered text; without it the load below could read an empty file.
    out.close();

    QssFormatHelper *c = QssFormatHelper::getInstance();
    MessageCapture log;
    QVERIFY(c->loadColorFile(path));
    // Counted right after loading and before the lookup, so these warnings come from reading the
    // file and not from asking for a key.
    QCOMPARE(log.warnings.size(), warnings);
    QCOMPARE(c->containsKey(key), !expected.isEmpty());
    if (!expected.isEmpty())
        QCOMPARE(c->findColorStrByKey(key), expected);
}

void tst_AppStyleHelper::substitution_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one key") << "QLabel{color: $word_errorshow;}" << "QLabel{color: #E5484D;}";
    QTest::newRow("several keys in one rule")
        << "QFrame{border: 1px solid $border_color_1; background: $background_color_1;}"
        << "QFrame{border: 1px solid #32343C; background: #0E0F13;}";
    // The longest possible name counts. $word_color_4x is a key of its own and unknown, so it
    // becomes empty; a plain replacement of $word_color_4 would have left "#41A0FFx".
    QTest::newRow("key is a prefix of another") << "a:$word_color_4;b:$word_color_4x"
                                                 << "a:#41A0FF;b:";
    // A dollar sign followed by a blank starts no key and has to stay in the text.
    QTest::newRow("dollar without a name") << "content: \"$ 5\";" << "content: \"$ 5\";";
    QTest::newRow("no key") << "QWidget{}" << "QWidget{}";
}

void tst_AppStyleHelper::substitution()
{
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    // Also keeps the expected warning about $word_color_4x out of the test output.
    MessageCapture quiet; // unknown keys are logged
    QCOMPARE(QssFormatHelper::getInstance()->formatQss(sheet), expected);
}

void tst_AppStyleHelper::loadQssReplacesKeysAndEarlierSheet()
{
    QTemporaryDir dir;
    // Writes a sheet into the temporary folder and returns its full path. A failed write is not
    // reported here; it shows when loadQss() is checked.
    const auto write = [&dir](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
        return f.fileName();
    };
    const QString first = write(QStringLiteral("first.qss"), "QLabel#probe { color: $word_errorshow; }");
    const QString second = write(QStringLiteral("second.qss"), "QLabel#other { color: $word_normaltemp; }");

    QVERIFY(AppStyleHelper::loadQss(first));
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("$word_errorshow")));
    // The colour is inserted in the spelling of its definition: upper case here, lower case for
    // the key in the second sheet.
    QVERIFY(qApp->styleSheet().contains(QLatin1String("QLabel#probe { color: #E5484D; }")));
    {
        QLabel probe;
        // The name has to be set before polishing, since the #probe selector is matched at that
        // point.
        probe.setObjectName(QStringLiteral("probe"));
        probe.ensurePolished();
        QCOMPARE(probe.palette().color(QPalette::WindowText), QColor(0xe5, 0x48, 0x4d));
    }

    QVERIFY(AppStyleHelper::loadQss(second));
    // A second extra sheet takes the place of the first instead of being added to it.
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("QLabel#probe")));
    QVERIFY(qApp->styleSheet().contains(QLatin1String("QLabel#other { color: #38e740; }")));
    // The skin stays under the extra sheet.
    QVERIFY(qApp->styleSheet().startsWith(AppStyleHelper::currentStyleSheet().left(200)));
    // A rule that neither test sheet contains, so it can come only from the skin below them.
    QVERIFY(qApp->styleSheet().contains(QLatin1String("QWidget#LoginWidget")));

    AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    // Choosing the skin again removes the extra sheet. init() and the language test rely on this.
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("QLabel#other")));
}

void tst_AppStyleHelper::loadQssRefusesMissingFile()
{
    // A good sheet is loaded first, so the comparison below shows that a failed load keeps the
    // extra sheet as well as the skin.
    QVERIFY(AppStyleHelper::loadQss(QStringLiteral(":qss/itemsize/en.css")));
    const QString before = qApp->styleSheet();
    MessageCapture log;
    QVERIFY(!AppStyleHelper::loadQss(QStringLiteral(":qss/itemsize/klingon.css")));
    QCOMPARE(qApp->styleSheet(), before);
    QCOMPARE(log.warnings.size(), 1);
}

void tst_AppStyleHelper::colourStyleList_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("ids"); // "id:colourPath" joined by ","

    QTest::newRow("elements")
        << QByteArray("<ColorSytleConfig version=\"1.0\"><ColorSytle><Id>1</Id><Name>N</Name>"
                      "<ColorPath>:/a.ini</ColorPath><ImagePath>:/a.rcc</ImagePath></ColorSytle></ColorSytleConfig>")
        << "1::/a.ini";
    QTest::newRow("attributes")
        << QByteArray("<ColorSytleConfig version=\"1.0\"><ColorSytle Id=\"10\" Name=\"N\" ColorPath=\"/x.ini\""
                      " ImagePath=\"/x.rcc\"/></ColorSytleConfig>")
        << "10:/x.ini";
    // <Other> stands beside the entries and <Extra> inside one. Skipping either must not swallow
    // what follows, and the missing version attribute does not matter.
    QTest::newRow("order kept, unknown elements skipped")
        << QByteArray("<ColorSytleConfig><Other/><ColorSytle Id=\"1\" ColorPath=\"a\"/>"
                      "<ColorSytle Id=\"2\" ColorPath=\"b\"><Extra>x</Extra></ColorSytle></ColorSytleConfig>")
        << "1:a,2:b";
    // Only the entry without an id is left out; reading goes on with the next one.
    QTest::newRow("entry without id skipped")
        << QByteArray("<ColorSytleConfig><ColorSytle ColorPath=\"a\"/><ColorSytle Id=\"3\" ColorPath=\"c\"/>"
                      "</ColorSytleConfig>")
        << "3:c";
    QTest::newRow("wrong root") << QByteArray("<Styles><ColorSytle Id=\"1\" ColorPath=\"a\"/></Styles>") << "";
    // The entry's attributes can be read before the text breaks off, yet nothing may be returned:
    // a damaged list gives no entries at all.
    QTest::newRow("broken xml") << QByteArray("<ColorSytleConfig><ColorSytle Id=\"1\" ColorPath=\"a\">") << "";
}

void tst_AppStyleHelper::colourStyleList()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, ids);
    MessageCapture quiet; // skipped entries are logged
    QStringList got;
    for (const ColorSytleParam &p : ColorSytleConfigReadHelper::parse(xml))
        got << QStringLiteral("%1:%2").arg(p.id).arg(p.colorPath);
    // Joining keeps the order, so swapped entries fail too. An empty list joins to an empty
    // string, which is what the last two rows expect.
    QCOMPARE(got.join(QLatin1Char(',')), ids);
}

void tst_AppStyleHelper::itemSizeSheet_data()
{
    QTest::addColumn<int>("language"); // QLocale::Language
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("card");   // invalid: not fixed
    QTest::addColumn<int>("loginMinWidth");

    // Outer sizes of a home page card. Longer texts in some languages need the wider one, while
    // Japanese and Turkish share the English sheet.
    const QSize enCard(290, 150), wideCard(320, 160);
    QTest::newRow("english") << int(QLocale::English) << ":qss/itemsize/en.css" << enCard << 640;
    QTest::newRow("japanese uses english") << int(QLocale::Japanese) << ":qss/itemsize/en.css" << enCard << 640;
    QTest::newRow("turkish uses english") << int(QLocale::Turkish) << ":qss/itemsize/en.css" << enCard << 640;
    QTest::newRow("thai") << int(QLocale::Thai) << ":qss/itemsize/thai.css" << wideCard << 640;
    QTest::newRow("russian") << int(QLocale::Russian) << ":qss/itemsize/rus.css" << wideCard << 640;
    QTest::newRow("french widens login") << int(QLocale::French) << ":qss/itemsize/french.css" << wideCard << 660;
    QTest::newRow("italian widens login") << int(QLocale::Italian) << ":qss/itemsize/it.css" << wideCard << 660;
    QTest::newRow("spanish widens login") << int(QLocale::Spanish) << ":qss/itemsize/spain.css" << wideCard << 660;
    // No sheet of its own: the default sheet's card size, not cards shrunk to
    // their contents.
    QTest::newRow("chinese has none, cards keep the default size") << int(QLocale::Chinese) << "" << enCard << 640;
}

// Checks first which sheet a language is given, then what the sheet does to a card and to the
// login window.
void tst_AppStyleHelper::itemSizeSheet()
{
    QFETCH(int, language);
    QFETCH(QString, path);
    QFETCH(QSize, card);
    QFETCH(int, loginMinWidth);

    QCOMPARE(AppStyleHelper::itemSizeQssPath(language), path);
    // A previous language's sheet must not leak into this one.
    QVERIFY(AppStyleHelper::loadQss(QStringLiteral(":qss/itemsize/french.css")));
    // The French sheet just loaded makes cards 320 x 160 and the login at least 660 wide, so a
    // leftover would show in the English row, which expects 290 x 150 and 640. A language without
    // a sheet goes back to the bare skin.
    if (path.isEmpty())
        AppStyleHelper::setStyle(AppStyleHelper::SkinDeep);
    else
        QVERIFY(AppStyleHelper::loadQss(path));

    // A card as the home page builds it: its own sheet draws a 1-px frame.
    QWidget cardWidget;
    cardWidget.setObjectName(QStringLiteral("FunctionCardWidget"));
    cardWidget.setStyleSheet(QStringLiteral("FunctionCardWidget{background-color: #181A20;border: 1px solid #2A2D35;}"));
    // Sizes from a sheet reach the widget when it is polished. It is never shown here, so this has
    // to be asked for.
    cardWidget.ensurePolished();
    if (card.isValid()) {
        // A fixed size means that the minimum and the maximum are both the card size.
        QCOMPARE(cardWidget.minimumSize(), card);
        QCOMPARE(cardWidget.maximumSize(), card);
    } else {
        QCOMPARE(cardWidget.maximumWidth(), QWIDGETSIZE_MAX);
    }

    QWidget login;
    login.setObjectName(QStringLiteral("LoginWidget"));
    login.ensurePolished();
    QCOMPARE(login.minimumWidth(), loginMinWidth);
    // The height is the same in every language; only the width varies.
    QCOMPARE(login.minimumHeight(), 340);
}

void tst_AppStyleHelper::updateWidgetStyle_data()
{
    using Factory = WidgetFactory;
    // Rows hold factories rather than widgets, so each widget is created inside the test function,
    // which then owns it.
    QTest::addColumn<Factory>("make");
    QTest::addColumn<int>("before"); // a style applied first; -1 none
    QTest::addColumn<int>("type");
    QTest::addColumn<QPoint>("at");  // pixel to sample
    QTest::addColumn<QString>("key");

    // The factory runs after this function has returned, so it captures by value. The name is kept
    // as a pointer, which is fine for string literals only.
    const auto button = [](const char *name, bool checked = false) {
        return Factory([name, checked] {
            auto *b = new QPushButton(QStringLiteral("Text"));
            b->setObjectName(QLatin1String(name));
            // Must come before setChecked(), which has no effect on a button that is not
            // checkable.
            b->setCheckable(checked);
            b->setChecked(checked);
            return b;
        });
    };
    const Factory hline = [] {
        auto *f = new QFrame;
        f->setFrameShape(QFrame::HLine);
        f->setFixedHeight(1);
        return f;
    };
    // The object name matters as well as the number: with the same type 1, pushButtonOk gets the
    // accent and pushButtonCancel the neutral face. The point (8, 14) lies near the left edge,
    // away from the centred text.
    QTest::newRow("confirm button takes the accent") << button("pushButtonOk") << -1 << 1 << QPoint(8, 14)
                                                     << "$background_accent_button";
    QTest::newRow("cancel button stays neutral") << button("pushButtonCancel") << -1 << 1 << QPoint(8, 14)
                                                 << "$background_button";
    QTest::newRow("tool button on a darker face") << button("pushButtonAdd") << -1 << 4 << QPoint(8, 14)
                                                  << "$background_color_3";
    QTest::newRow("chosen mode button lit") << button("pushButtonPlatform", true) << -1 << 29 << QPoint(8, 14)
                                            << "$background_accent_button";
    // The button is not checked, so type 29 must give the unlit face. A trace of the accent from
    // type 1 would show here.
    QTest::newRow("restyled from accent to mode") << button("pushButtonOk") << 1 << 29 << QPoint(8, 14)
                                                  << "$background_color_3";
    // A number without a style must neither fail nor warn; the button simply looks as the skin
    // draws it.
    QTest::newRow("unknown type keeps the default look") << button("pushButtonX") << -1 << 99 << QPoint(8, 14)
                                                         << "$background_button";
    QTest::newRow("separator line") << hline << -1 << 14 << QPoint(10, 0) << "$border_color_2";
}

void tst_AppStyleHelper::updateWidgetStyle()
{
    using Factory = WidgetFactory;
    QFETCH(Factory, make);
    QFETCH(int, before);
    QFETCH(int, type);
    QFETCH(QPoint, at);
    QFETCH(QString, key);

    std::unique_ptr<QWidget> w(make());
    // Uses at least the height the widget asks for, so the sampled row lies inside a button. The
    // separator keeps its fixed height of 1.
    w->resize(120, qMax(w->height(), w->sizeHint().height()));
    MessageCapture log;
    if (before >= 0) {
        AppStyleHelper::updateWidgetStyle(w.get(), before);
        // Painting in between makes the first style take effect, so the second call has to replace
        // a look already applied and not just a pending one.
        w->grab();
    }
    AppStyleHelper::updateWidgetStyle(w.get(), type);
    QCOMPARE(w->property(AppStyleHelper::styleTypeProperty()).toInt(), type);
    // The row is limited to the height of the widget, so a point below its lower edge falls back
    // to the last row.
    QCOMPARE(pixelAt(w.get(), at.x(), qMin(at.y(), w->height() - 1)),
             QssFormatHelper::getInstance()->findColorByKey(key));
    // Covers unknown colour keys as well as Qt's own complaints about a sheet it cannot parse.
    QVERIFY2(log.warnings.isEmpty(), qPrintable(log.warnings.join(QLatin1Char('\n'))));
}

void tst_AppStyleHelper::skinRendersWithoutWarnings()
{
    QCOMPARE(qApp->palette().color(QPalette::Window), QColor(0x0e, 0x0f, 0x13));
    QVERIFY(!qApp->styleSheet().isEmpty());
    // A key left in the finished sheet would make Qt drop its declaration, so none may remain.
    QVERIFY(QssFormatHelper::keysInText(qApp->styleSheet()).isEmpty());

    // One of each kind of widget the sheet addresses, so every rule is parsed
    // and drawn.
    MessageCapture log;
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *title = new QLabel(QStringLiteral("Title"));
    AppStyleHelper::updateWidgetStyle(title, AppStyleHelper::StyleLabelTitle);
    layout->addWidget(title);
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tableWidget"));
    auto *table = new QTableWidget(3, 3);
    table->setAlternatingRowColors(true);
    tabs->addTab(table, QStringLiteral("Table"));
    auto *tree = new QTreeWidget;
    new QTreeWidgetItem(tree, {QStringLiteral("Node")});
    tabs->addTab(tree, QStringLiteral("Tree"));
    layout->addWidget(tabs);
    auto *combo = new QComboBox;
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    layout->addWidget(combo);
    auto *edit = new QLineEdit;
    edit->setPlaceholderText(QStringLiteral("hint"));
    layout->addWidget(edit);
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("pushButtonOk"));
    AppStyleHelper::updateWidgetStyle(ok, AppStyleHelper::StyleButtonNormal);
    layout->addWidget(ok);
    page.resize(480, 360);
    // grab() polishes the page with its children and paints it, which is when faulty rules would
    // raise warnings.
    const QImage image = page.grab().toImage();
    QVERIFY2(log.warnings.isEmpty(), qPrintable(log.warnings.join(QLatin1Char('\n'))));
    // Shows that the title style changes the font and not only the colours.
    QCOMPARE(title->font().pixelSize(), 16);
    QVERIFY(title->font().bold());
    // The point lies in the margin of the layout, where no child covers the background of the
    // page.
    QCOMPARE(image.pixelColor(2, 2), QColor(0x0e, 0x0f, 0x13));
}

void tst_AppStyleHelper::newColourFileRecoloursAppliedSheets()
{
    QVERIFY(AppStyleHelper::loadQss(QStringLiteral(":qss/itemsize/en.css")));
    QTemporaryDir dir;
    QFile light(dir.filePath(QStringLiteral("light.ini")));
    QVERIFY(light.open(QIODevice::WriteOnly));
    QFile deep(deepColorFile());
    QVERIFY(deep.open(QIODevice::ReadOnly));
    // The new file is the complete deep file with two keys defined again at its end, so the later
    // definition has to win. The leading line break keeps the first addition off the last existing
    // line.
    light.write(deep.readAll() + "\n$background_color_1=#f0f0f0\n$word_errorshow=#aa0000\n");
    light.close();

    // Neither setStyle() nor loadQss() is called afterwards: loading the colours alone has to
    // renew the palette and the sheets already applied.
    QVERIFY(AppStyleHelper::getiniStyle(light.fileName()));
    QCOMPARE(qApp->palette().color(QPalette::Window), QColor(0xf0, 0xf0, 0xf0));
    QVERIFY(qApp->styleSheet().contains(QLatin1String("#aa0000")));
    // The old colour must be gone everywhere, or some part of the sheet was left with the previous
    // colours.
    QVERIFY(!qApp->styleSheet().contains(QLatin1String("#E5484D")));
    // The extra sheet loaded at the start must survive the change of colours, not just the skin.
    QVERIFY2(qApp->styleSheet().contains(QLatin1String("min-width: 288px")), "item sizes kept");

    {
        MessageCapture log;
        // A file that cannot be read gives false and one warning. The colours loaded before stay
        // in force, as the lookup after this block shows.
        QVERIFY(!AppStyleHelper::getiniStyle(dir.filePath(QStringLiteral("missing.ini"))));
        QCOMPARE(log.warnings.size(), 1);
    }
    QCOMPARE(QssFormatHelper::getInstance()->findColorStrByKey(QStringLiteral("$word_errorshow")),
             QStringLiteral("#aa0000"));
}

// Gathers the keys from the page list, the sheets and the program's sources, and looks each one up
// in the shipped colour file. A key that is misspelled or was never defined is reported with the
// file using it.
void tst_AppStyleHelper::everyUsedKeyIsDefined()
{
    // The colour file the shipped list makes start-up choose.
    const QVector<ColorSytleParam> styles = ColorSytleConfigReadHelper::getColorSytleConfig();
    QCOMPARE(styles.size(), 1);
    QCOMPARE(styles.first().id, 1);
    QCOMPARE(styles.first().colorPath, QStringLiteral(":/qss/default/deep.ini"));
    // The pictures are compiled in; start-up registers no bundle for this style.
    QVERIFY(styles.first().imagePath.isEmpty());
    {
        MessageCapture log;
        QVERIFY(AppStyleHelper::getiniStyle(styles.first().colorPath));
        // No warning means that every reference in the shipped file leads to a colour, since
        // unknown keys, cycles and texts that are no colour are all reported while loading.
        QVERIFY2(log.warnings.isEmpty(), qPrintable(log.warnings.join(QLatin1Char('\n'))));
    }

    QStringList used = kPageKeys;
    // The source folder is compiled in as a string, so the test needs the source tree at the same
    // place when it runs.
    const QString root = QStringLiteral(KELVANE_SOURCE_DIR);
    const QList<QPair<QString, QStringList>> sources = {
        {root + QStringLiteral("/resources/qss"), {QStringLiteral("*.qss"), QStringLiteral("*.css")}},
        {root + QStringLiteral("/platform"), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}},
        {root + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.ui")}},
    };
    int sheets = 0;
    for (const auto &source : sources) {
        QDirIterator it(source.first, source.second, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Matches .qss and .css, but none of the other patterns searched for.
            if (file.fileName().endsWith(QLatin1String("ss")))
                ++sheets;
            // The file name is appended to the key, so the check against the list only finds the
            // bare page keys. A key used in two files is therefore listed, and reported, for both.
            for (const QString &key : QssFormatHelper::keysInText(QString::fromUtf8(file.readAll())))
                if (!used.contains(key))
                    used << key + QStringLiteral(" (") + it.fileName() + QLatin1Char(')');
        }
    }
    // Guards against a search that finds nothing: with a wrong folder no key would be collected
    // and the test would pass. The number has to follow when a sheet is added or removed.
    QCOMPARE(sheets, 7);

    QStringList missing;
    for (const QString &entry : used) {
        // Cuts the entry at the first blank: "$a (page.cpp)" gives "$a", and a bare page key stays
        // whole.
        const QString key = entry.section(QLatin1Char(' '), 0, 0);
        if (!QssFormatHelper::getInstance()->containsKey(key))
            missing << entry;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("no colour for: ") + missing.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_AppStyleHelper)
#include "tst_appstylehelper.moc"
