#pragma once

#include <QtCore/QString>

class QColor;
class QWidget;

// The program's look: a colour file (getiniStyle), the skin's style sheet
// (setStyle) and an extra sheet on top of it, e.g. the item sizes of a
// language (loadQss). Sheets name colours by key (QssFormatHelper); keys are
// replaced when a sheet is applied. GUI thread only.
class AppStyleHelper
{
public:
    enum SkinType {
        SkinDeep = 0, // the dark slate skin, ":/qss/default/default.qss"
    };

    // Numbered looks for single widgets; the numbers are fixed by the pages
    // that use them, so never renumber. The skin's sheet styles each through
    // the widget's property "widgetStyleType".
    enum WidgetStyleType {
        StyleNone = 0,
        StyleButtonNormal = 1,   // dialog buttons: OK, Cancel, Save
        StyleButtonPlain = 2,    // secondary flat buttons: export, filter, chart kind
        StyleButtonLink = 3,     // text-only button
        StyleButtonTool = 4,     // command buttons with an icon: add, delete, search
        StyleLabelTitle = 7,     // dialog or page title
        StyleLabelHeading = 8,   // section heading or title icon
        StyleLabelSubHeading = 9,
        StyleLabelField = 10,    // name of a form field
        StyleLabelNote = 11,     // secondary information: version, copyright
        StyleLineEdit = 12,
        StyleComboBox = 13,
        StyleLineSeparator = 14, // 1-px horizontal or vertical rule
        StyleTabWidget = 16,
        StyleListNavigation = 17, // side list choosing a sub-page
        StyleListMenu = 18,      // side list of a settings tab
        StyleSwitch = 19,
        StyleButtonView = 21,    // checkable view switches (list, grid)
        StyleCompactItem = 23,   // compact form items: header labels, combo boxes, small dialogs
        StyleCanvas = 24,        // custom painted area
        StyleButtonMode = 29,    // checkable mode buttons side by side
    };

    static const char *styleTypeProperty() { return "widgetStyleType"; }

    // Loads a colour file; a skin already applied is applied again with the
    // new colours. False (colours unchanged) when the file is unusable.
    static bool getiniStyle(const QString &colorFilePath);
    // Applies the skin: Fusion style, a palette from the colours and the
    // skin's sheet; drops any extra sheet. Unknown types apply SkinDeep.
    // Without a colour file loaded yet, the default style's colours are used.
    static void setStyle(int skinType);
    // Applies the skin's sheet followed by this one (it replaces a previous
    // extra sheet). Resource paths may omit "/" after ":". False (sheet
    // unchanged) when the file cannot be read or no QApplication exists.
    static bool loadQss(const QString &path);
    static void updateWidgetStyle(QWidget *widget, int styleType);
    // The colour of a temperature text of a level: 1 over temperature, 2 low,
    // 3 abnormal, anything else normal.
    static QColor getTemperatureStrColor(int level);

    // The item-size sheet of a QLocale::Language value, as passed to loadQss
    // (":qss/itemsize/en.css", ...); empty for languages without one.
    static QString itemSizeQssPath(int languageId);

    // The application sheet as last applied (keys replaced).
    static QString currentStyleSheet();
    // Makes the style resources of this static library available: the sheets,
    // the colour files and the pictures under ":/images".
    static void initResources();
};
