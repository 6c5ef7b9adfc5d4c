#include "allocatortuning.h"
#include "applanguagetr.h"
#include "appstylehelper.h"
#include "bootstrapwindow.h"

#include <QtCore/QLocale>
#include <QtWidgets/QApplication>

int main(int argc, char *argv[])
{
    AllocatorTuning::keepFreedMemory();
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));
    QCoreApplication::setApplicationName(QStringLiteral("kelvane"));
    if (QLocale().name().startsWith(QLatin1String("zh")))
        AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));

    AppStyleHelper::setStyle(0);

    BootstrapWindow window;
    window.show();
    return app.exec();
}
