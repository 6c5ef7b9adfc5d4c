#include "backup/backuppages.h"

#include "backup/formbackupwidget.h"
#include "shell/pageapi/recorddownloads.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtCore/QPointer>

void registerBackupPages(const PageRegistrar &registrar)
{
    Q_UNUSED(registrar)
    ServiceRegistry::instance().provide<RecordDownloader>([](QWidget *parent) -> RecordDownloader * {
        // One window serves every top-level window: two would run the same
        // task twice into one file.
        static QPointer<FormBackupWidget> window;
        if (!window)
            window = new FormBackupWidget(parent);
        return window.data();
    });
}
