#pragma once

// Picks the analysis (IAU) and media (MDU) servers of the user's domain for
// devices about to be added. Adds nothing itself: the choice goes back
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

    // Asks for the domains' servers and returns; with the answer fills the
    // choices and shows the dialog only when the IAU choice is enabled and
    // holds two or more entries, else answers with the first ones. A second
    // call before the answer replaces the first.
    void chooseServers(bool supportsIau);

Q_SIGNALS:
    void serverChoosed(int nIauId, int nMduId);

private Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtonCancel_clicked();

private:
    void resetBoxes();
    void fillServers(bool supportsIau);
    void askOrAnswer();

    QScopedPointer<Ui::ServerRelateDialog> ui;
    // The servers asked for; 0 when no question is on its way.
    quint64 m_ticket = 0;
    std::vector<TelvarDomain> m_domains;
    QMap<int, std::vector<TelvarServer>> m_servers;
};
