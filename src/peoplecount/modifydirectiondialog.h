/*
 * Declares a dialog that its owner creates once and reuses: set the area, channels and direction
 * first, then show it. The setters only store or select; nothing is sent before OK.
 */
#pragma once

// Changes the counting direction of some channels of one area in one
// request (operation 2); reports success by sig_directionChanged and logs it.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QScopedPointer>
#include <QtCore/QStringList>

namespace Ui { class ModifyDirectionDialog; }

class ModifyDirectionDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit ModifyDirectionDialog(QWidget *parent = nullptr);
    ~ModifyDirectionDialog() override;

    void retranslateUi() override;
    void initForm() override;
    // Runs the same slot as the button, so its check for a pending request applies to the key as
    // well.
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { close(); }

    void setRegionId(int id) { m_regionId = id; }
    void setRegionName(const QString &name) { m_regionName = name; }
    void setDirection(int direction);
    void setChannelUids(QStringList uids) { m_channelUids = std::move(uids); }
    int direction() const;

Q_SIGNALS:
    void sig_directionChanged();

private Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    QScopedPointer<Ui::ModifyDirectionDialog> ui;
    QStringList m_channelUids;
    // -99999 marks that no area has been set.
    int m_regionId = -99999;
    QString m_regionName;
};
