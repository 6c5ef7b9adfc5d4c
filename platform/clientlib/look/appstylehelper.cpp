/*
 * Builds the program's look from a colour file and style sheets and hands it to QApplication. The
 * sheets are kept with their colour keys in one StyleState that all methods share; applySheet
 * joins them, lets QssFormatHelper replace the keys and sets the result. Call setStyle before
 * loadQss, because it clears the extra sheet. getiniStyle may come before setStyle, when it only
 * loads colours, or later, when it also renews the palette and the sheets.
 */
#include "clientlib/look/appstylehelper.h"

#include "clientlib/look/colorsytleconfigreadhelper.h"
#include "clientlib/look/qssformathelper.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QThread>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QWidget>

// Stands outside every namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initQssResource()
{
    // The sheets, colour files and pictures sit in this static library;
    // referencing the resources keeps them linked into the program.
    Q_INIT_RESOURCE(qss);
    Q_INIT_RESOURCE(images);
}

namespace {

struct StyleState
{
    // Kept with their keys so that a new colour file re-colours both.
    QString baseRaw;  // the skin's sheet
    QString extraRaw; // loadQss's sheet
    QString applied;  // what the application holds, keys replaced
    int skin = -1;    // -1: no skin applied yet
};

// A function-local static, so the state is built on first use and not at program start.
StyleState &state()
{
    static StyleState s;
    return s;
}

// Null when there is no application object or it is only a QCoreApplication, as in a console
// program; callers then have nothing to style. Debug builds also assert that the caller runs on
// the application's thread.
QApplication *guiApp()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    Q_ASSERT(!app || QThread::currentThread() == app->thread());
    return app;
}

// ":qss/x" and ":/qss/x" name the same resource; QFile wants the latter.
QString normalisedPath(const QString &path)
{
    if (path.startsWith(QLatin1Char(':')) && !path.startsWith(QLatin1String(":/")))
        return QStringLiteral(":/") + path.mid(1);
    return path;
}

// Leaves *text untouched on failure. setStyle relies on this: it ignores the result and goes on
// with an empty sheet.
bool readText(const QString &path, QString *text)
{
    QFile file(normalisedPath(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning().noquote() << "AppStyleHelper: cannot read" << path;
        return false;
    }
    *text = QString::fromUtf8(file.readAll());
    return true;
}

QString skinSheetPath(int skin)
{
    Q_UNUSED(skin) // one skin so far
    return QStringLiteral(":/qss/default/default.qss");
}

QPalette paletteFromColors()
{
    QssFormatHelper *c = QssFormatHelper::getInstance();
    QPalette p;
    // Sets the role for all colour groups at once. A key without a valid colour leaves the role at
    // the palette's default.
    auto set = [&p, c](QPalette::ColorRole role, const char *key) {
        const QColor color = c->findColorByKey(QLatin1String(key));
        if (color.isValid())
            p.setColor(role, color);
    };
    set(QPalette::Window, "$background_color_1");
    set(QPalette::WindowText, "$word_color_1");
    set(QPalette::Base, "$background_color_2");
    set(QPalette::AlternateBase, "$background_color_3");
    set(QPalette::ToolTipBase, "$background_tooltip");
    set(QPalette::ToolTipText, "$word_color_1");
    set(QPalette::PlaceholderText, "$word_color_3");
    set(QPalette::Text, "$word_color_1");
    set(QPalette::Button, "$background_button");
    set(QPalette::ButtonText, "$word_color_1");
    set(QPalette::BrightText, "$word_accent_button");
    set(QPalette::Highlight, "$background_color_4");
    set(QPalette::HighlightedText, "$word_accent_button");
    set(QPalette::Link, "$word_color_4");
    set(QPalette::Light, "$border_color_4");
    set(QPalette::Midlight, "$border_color_1");
    set(QPalette::Mid, "$border_color_2");
    set(QPalette::Dark, "$background_color_5");
    set(QPalette::Shadow, "$background_color_5");
    // Has to follow the calls above: they write the disabled group too and would overwrite these
    // text colours.
    const QColor disabled = c->findColorByKey(QStringLiteral("$word_color_disabled"));
    if (disabled.isValid()) {
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, disabled);
    }
    return p;
}

void applySheet()
{
    QApplication *app = guiApp();
    if (!app)
        return;
    StyleState &s = state();
    // The extra sheet goes last, so its rules win over the skin's where selectors are equally
    // specific.
    const QString raw = s.extraRaw.isEmpty() ? s.baseRaw : s.baseRaw + QLatin1Char('\n') + s.extraRaw;
    s.applied = QssFormatHelper::getInstance()->formatQss(raw);
    app->setStyleSheet(s.applied);
}

// Loads the colour file of the style start-up would choose (id 10 first,
// else the last id 1), for programs and tests that skip that step.
void ensureColors()
{
    QssFormatHelper *c = QssFormatHelper::getInstance();
    // Colours loaded earlier, for example by getiniStyle, are kept.
    if (!c->keys().isEmpty())
        return;
    AppStyleHelper::initResources();
    QString path = QStringLiteral(":/qss/default/deep.ini");
    // Uses parse and not initColorSytleConfig, which would replace the shared list of styles. An
    // unreadable file gives empty data and so an empty list, and the path above stays.
    const QVector<ColorSytleParam> list = ColorSytleConfigReadHelper::parse([] {
        QFile f(ColorSytleConfigReadHelper::defaultConfigPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }());
    for (const ColorSytleParam &p : list) {
        if (p.id == 10) {
            path = p.colorPath;
            break;
        }
        // No break here, since id 10 may still follow: ids 1, 10, 1 end with the path of 10, ids
        // 1, 1 with the second path.
        if (p.id == 1)
            path = p.colorPath;
    }
    c->loadColorFile(path);
}

} // namespace

void AppStyleHelper::initResources()
{
    // The static's initialiser runs once however often this is called; the comma expression only
    // gives it a value to store.
    static const bool done = (initQssResource(), true);
    Q_UNUSED(done)
}

bool AppStyleHelper::getiniStyle(const QString &colorFilePath)
{
    initResources();
    // A file that fails to load returns before the palette and the sheet are touched.
    if (!QssFormatHelper::getInstance()->loadColorFile(normalisedPath(colorFilePath)))
        return false;
    // Before the first setStyle the skin is -1 and there is no sheet to colour again; the loaded
    // colours wait for setStyle.
    if (state().skin >= 0 && guiApp()) {
        QApplication::setPalette(paletteFromColors());
        applySheet();
    }
    return true;
}

void AppStyleHelper::setStyle(int skinType)
{
    initResources();
    QApplication *app = guiApp();
    if (!app) {
        qWarning("AppStyleHelper: no QApplication; style not applied");
        return;
    }
    if (skinType != SkinDeep) {
        qWarning().noquote() << "AppStyleHelper: unknown skin" << skinType << "- using the default skin";
        skinType = SkinDeep;
    }
    // The palette and the sheet both look colours up by key, so the colours must be there before
    // either is built.
    ensureColors();

    // Fusion draws every control from the palette and honours style sheets
    // fully, so the look does not depend on the desktop's theme.
    if (app->style()->objectName().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        // create returns null when the style is not available; the current style then stays.
        if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
            QApplication::setStyle(fusion);
    }
    QApplication::setPalette(paletteFromColors());

    QString sheet;
    readText(skinSheetPath(skinType), &sheet);
    StyleState &s = state();
    s.skin = skinType;
    s.baseRaw = sheet;
    s.extraRaw.clear();
    applySheet();
}

bool AppStyleHelper::loadQss(const QString &path)
{
    initResources();
    if (!guiApp()) {
        qWarning("AppStyleHelper: no QApplication; sheet not applied");
        return false;
    }
    // Read into a local first, so a failed read keeps the previous extra sheet.
    QString sheet;
    if (!readText(path, &sheet))
        return false;
    state().extraRaw = sheet;
    applySheet();
    return true;
}

void AppStyleHelper::updateWidgetStyle(QWidget *widget, int styleType)
{
    if (!widget)
        return;
    // Set before the re-polish below, because the selectors read the property at that moment.
    widget->setProperty(styleTypeProperty(), styleType);
    // A dynamic property does not re-run the style sheet's selectors by
    // itself; re-polishing does.
    QStyle *style = widget->style();
    style->unpolish(widget);
    style->polish(widget);
    widget->update();
}

QString AppStyleHelper::itemSizeQssPath(int languageId)
{
    // QLocale::Language values.
    static const QHash<int, QString> sheets = {
        {96, QStringLiteral(":qss/itemsize/rus.css")},    // Russian
        {58, QStringLiteral(":qss/itemsize/it.css")},     // Italian
        {37, QStringLiteral(":qss/itemsize/french.css")}, // French
        {111, QStringLiteral(":qss/itemsize/spain.css")}, // Spanish
        {120, QStringLiteral(":qss/itemsize/thai.css")},  // Thai
        {31, QStringLiteral(":qss/itemsize/en.css")},     // English
        {28, QStringLiteral(":qss/itemsize/en.css")},     // Czech
        {42, QStringLiteral(":qss/itemsize/en.css")},     // German
        {59, QStringLiteral(":qss/itemsize/en.css")},     // Japanese
        {91, QStringLiteral(":qss/itemsize/en.css")},     // Portuguese
        {95, QStringLiteral(":qss/itemsize/en.css")},     // Romanian
        {125, QStringLiteral(":qss/itemsize/en.css")},    // Turkish
    };
    // A language not in the table gives an empty string; loadQss would return false for it, so
    // test for empty first.
    return sheets.value(languageId);
}

QString AppStyleHelper::currentStyleSheet()
{
    return state().applied;
}

// These are fixed colours, not keys of the colour file, so getiniStyle does not change them. Level
// 2 gives 4d a6 f5; level 0 or 7 takes the default.
QColor AppStyleHelper::getTemperatureStrColor(int level)
{
    switch (level) {
    case 1:
        return QColor(0xf5, 0x4d, 0x4d);
    case 2:
        return QColor(0x4d, 0xa6, 0xf5);
    case 3:
        return QColor(0xf5, 0xa6, 0x23);
    default:
        return QColor(0x3c, 0xd2, 0x8c);
    }
}
