#pragma once

// The rows of the IO-output dialog: the output's number, its state (on,
// off, or blank until known), Open and Close; view(number, operation) says
// which was pressed (1 open, 0 close).

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

class IOOutputTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit IOOutputTabWidget(QWidget *parent = nullptr);

    void setIOOutputCount(int count);
    void clearIOOutput();
    int rowCount() const { return m_open.size(); }
    // The Open (or Close) button of output k (from 1); null past the rows.
    QPushButton *openButton(int output) const;
    QPushButton *closeButton(int output) const;
    // Output k's state as the device reports it; the label of the row
    // (null past the rows).
    void setOutputState(int output, bool on);
    QLabel *stateLabel(int output) const;
    // The states shown again in the language shown.
    void retranslate();
    // Every row's buttons on or off (off while a switch waits for its answer).
    void setButtonsEnabled(bool enabled);

Q_SIGNALS:
    void view(int output, int operationType);

private Q_SLOTS:
    void slot_OpenIO(bool);
    void slot_CloseIO(bool);

private:
    QVBoxLayout *m_layout;
    QMap<QWidget *, int> m_open;
    QMap<QWidget *, int> m_close;
    QMap<QWidget *, int> m_labels;
    // Each row's state label, its state in the property "on" once known.
    QMap<QWidget *, int> m_states;
    QMap<QWidget *, int> m_vlines;
    QMap<QWidget *, int> m_hlines;
};
