#include "startup.h"

#include "appconfighelper.h"
#include "appstylehelper.h"
#include "apptranslationhelper.h"
#include "colorsytleconfigreadhelper.h"

#include <QtCore/QDebug>
#include <QtCore/QResource>

int Startup::chooseColorStyle(const QVector<ColorSytleParam> &styles)
{
    int chosen = -1;
    for (int i = 0; i < styles.size(); ++i) {
        if (styles.at(i).id == 10)
            return i;
        if (styles.at(i).id == 1)
            chosen = i;
    }
    return chosen;
}

void Startup::loadColorStyle()
{
    ColorSytleConfigReadHelper::initColorSytleConfig();
    const QVector<ColorSytleParam> styles = ColorSytleConfigReadHelper::getColorSytleConfig();
    if (styles.isEmpty()) {
        qDebug("objColorSytle is Empty");
        return;
    }
    const int index = chooseColorStyle(styles);
    if (index < 0) {
        qDebug("not ResourceFile");
        return;
    }
    const ColorSytleParam &style = styles.at(index);
    if (!style.imagePath.isEmpty() && !QResource::registerResource(style.imagePath))
        qDebug() << "The picture bundle of the colour style is missing:" << style.imagePath;
    AppStyleHelper::getiniStyle(style.colorPath);
}

void Startup::initLanguage()
{
    AppConfigLogin login = AppConfigHelper::instance()->getLoginConfig();
    if (login.LanguageID < 2) {
        login.LanguageID = AppTranslationHelper::instance()->getDefaultLanguageType();
        AppConfigHelper::instance()->setLoginConfig(login);
    }
    AppTranslationHelper::instance()->changeAppTranslation(QLocale::Language(login.LanguageID));
}
