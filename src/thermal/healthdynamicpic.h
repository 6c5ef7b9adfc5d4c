#pragma once

// One measurement of the health archive's list: its snapshot, temperature,
// reason, handler and time (HealthDynamicPic), and the larger view its arrow
// opens (HealthDynamicDlg). Display only.

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

struct HealthDynamicItem
{
    float temperature = 0;
    QString reason;
    QString handler;
    QString time; // in the display format
    QString pic_path = QStringLiteral(":/images/home/charts/ai/image_nodate.png");
};

class HealthDynamicDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit HealthDynamicDlg(QWidget *parent = nullptr);
    void showInfo(HealthDynamicItem item);
    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override { close(); }
    void shortcutClose() override { close(); }

private:
    QLabel *m_title = nullptr;
    QLabel *m_img = nullptr;
    QLabel *m_captions[3] = {};
    QLabel *m_values[4] = {};
    QPushButton *m_ok = nullptr;
    QPushButton *m_close = nullptr;
};

class HealthDynamicPic : public QWidget
{
    Q_OBJECT
public:
    HealthDynamicPic(HealthDynamicItem item, QWidget *parent = nullptr);
    const HealthDynamicItem &item() const { return m_item; }
    HealthDynamicDlg *dialog() const { return m_dialog; }
    virtual void initForm();
    virtual void retranslateUi();

public Q_SLOTS:
    void on_pushButtonNext_clicked();

private:
    HealthDynamicItem m_item;
    HealthDynamicDlg *m_dialog = nullptr;
    QLabel *m_img = nullptr;
    QLabel *m_captions[3] = {};
    QLabel *m_values[4] = {};
    QPushButton *m_next = nullptr;
};

class QHBoxLayout;

namespace health {
// The picture of path, or the no-data picture, scaled into 100 x 200.
QPixmap scaledPicture(const QString &path);
// A dialog's title row: the title ("labelTitle"), and the close button
// ("pushButtonClose", no text) that closes owner.
QHBoxLayout *dialogTitleRow(QWidget *owner, QLabel *&title, QPushButton *&close);
} // namespace health
