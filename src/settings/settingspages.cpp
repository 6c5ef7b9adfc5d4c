#include "settings/settingspages.h"

#include "settings/systemwidget.h"
#include "shell/pageapi/localsettings.h"
#include "shell/pageapi/serviceregistry.h"

namespace {

// The window's side of one settings dialog.
class SettingsDialog final : public SystemWidget, public LocalSettings
{
public:
    using SystemWidget::SystemWidget;

    void showSettings() override { showZNDialog(); }
    QWidget *widget() override { return this; }
    QMetaObject::Connection onSaved(QObject *context, std::function<void()> handler) override
    {
        return QObject::connect(this, &SystemWidget::signalSaved, context, std::move(handler));
    }
};

} // namespace

void registerSettingsPages(const PageRegistrar &registrar)
{
    Q_UNUSED(registrar)
    ServiceRegistry::instance().provide<LocalSettings>([](QWidget *parent) -> LocalSettings * {
        // One dialog per window: each window's dialog stays over that window.
        auto *dialog = new SettingsDialog(parent);
        dialog->hide();
        return dialog;
    });
}
