#pragma once

// Picks the analysis (IAU) and media (MDU) servers of the user's domain for
// devices about to be added. Sends nothing itself: the choice goes back
// through serverChoosed, 0 standing for no server. When the choice is
// trivial the dialog is not shown and OK applies at once.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QMap>
#include <QtCore/QScopedPointer>

#include <vector>

namespace Ui {
class ServerRelateDialog;
}
class TelvarDomain;
class TelvarServer;

class ServerRelateDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit ServerRelateDialog(QWidget *parent = nullptr);
    ~ServerRelateDialog() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;

    // Fills the choices; shows the dialog only when the IAU choice is enabled
    // and holds two or more entries, else answers at once with the first ones.
    void chooseServers(bool supportsIau);
    void updateServerInfo(bool supportsIau);

Q_SIGNALS:
    void serverChoosed(int nIauId, int nMduId);

private Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

private:
    QScopedPointer<Ui::ServerRelateDialog> ui;
    std::vector<TelvarDomain> m_domains;
    QMap<int, std::vector<TelvarServer>> m_servers;
};
