#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class ZNFlowView;
class ZNTabsWidget;

// The pop-up of the platform's person types: one tag per type and an entry
// tag in which a new type is typed; Enter adds it on the server. A type
// added here reaches every open type choice through
// DaxClient::signalPersonTypeChanged, which this pop-up follows as well.
// Types are not deleted here: persons keep their type code.
class ZNTabsComboWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZNTabsComboWidget(QWidget *parent = nullptr);

    // Reads the types afresh and shows the pop-up where it was moved to,
    // with the cursor in the entry tag.
    void openComboWidget();
    // Adds a person type: true once the server stored it. A name the rules
    // refuse is not sent; every failure is shown in the pop-up.
    bool addType(const QString &name);
    // The names of the shown type tags, in the server's order.
    QStringList typeNames() const;

Q_SIGNALS:
    void signalTypeAdded(int typeCode);

protected:
    void changeEvent(QEvent *event) override;

private:
    void loadTypes();
    void retranslateUi();
    void showError(const QString &text);

    QLabel *m_title;
    QLabel *m_error;
    ZNFlowView *m_flow;
    QList<ZNTabsWidget *> m_tabs;
};
