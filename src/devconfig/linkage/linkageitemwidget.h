#pragma once

// A row of the strategy list: the name, and a dot green while the strategy
// is on.

#include <QtWidgets/QWidget>

class QLabel;

class LinkageItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LinkageItemWidget(QWidget *parent = nullptr);

    void setStrategyName(const QString &name);
    QString strategyName() const;
    void setEnableState(bool enabled);
    bool enableState() const { return m_enabled; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_name;
    QLabel *m_status;
    bool m_enabled = false;
};
