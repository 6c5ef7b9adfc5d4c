#pragma once

// The link-styled button of a failed sync state's cell: a click says which
// row it stands for.

#include <QtWidgets/QPushButton>

class ViewPushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit ViewPushButton(QWidget *parent = nullptr);

    void setDataId(const QString &dataId) { m_dataId = dataId; }
    QString dataId() const { return m_dataId; }

public Q_SLOTS:
    void slot_view();

Q_SIGNALS:
    void view(const QString &dataId);

private:
    QString m_dataId;
};
