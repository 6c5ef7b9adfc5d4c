#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QLineEdit;
class QToolButton;

// A tag of a tag list: type 1 shows a name with a delete control (deleteTab
// with the tag's id), type 2 is the entry tag where a new name is typed
// (addTab with the trimmed name on Enter; empty names are not sent).
class ZNTabsWidget : public QWidget
{
    Q_OBJECT
public:
    ZNTabsWidget(QWidget *parent, int type);

    int tabType() const { return m_type; }
    void setTabsInfo(const QString &name, int id);
    QString name() const { return m_name; }
    int id() const { return m_id; }

Q_SIGNALS:
    void deleteTab(int id);
    void addTab(QString name);

private:
    int m_type;
    int m_id = -1;
    QString m_name;
    QLabel *m_label = nullptr;
    QToolButton *m_delete = nullptr;
    QLineEdit *m_edit = nullptr;
};
