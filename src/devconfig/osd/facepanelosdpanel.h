#pragma once

// The OSD tab's panel for face-panel terminals ("widget_3"): the seven items
// a terminal draws (its name, the time and date, the week, four corner
// texts), each a binding table of its own between its controls and the
// item's fields. The texts take only the characters a terminal draws.

#include <QtWidgets/QWidget>

#include <vector>

class FieldBinding;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class TelvarOSD;

class FacePanelOsdPanel : public QWidget
{
public:
    explicit FacePanelOsdPanel(QWidget *parent = nullptr);
    ~FacePanelOsdPanel() override;

    // Each item read onto its controls, by type and position.
    void load(const std::vector<TelvarOSD> &items);
    // The seven items to send (appended), in the panel's order.
    void store(std::vector<TelvarOSD> *out) const;
    void retranslateUi();

    // The face-panel texts' characters: letters, digits and a few signs.
    static const QString &pattern();

private:
    enum Item { Name, Date, Week, Corner, ItemCount = Corner + 4 };

    FieldBinding *item(int type, int position) const;
    // The rows a shown item enables follow its box.
    void followShowName(bool checked);
    void followShowDate(bool checked);

    FieldBinding *m_items[ItemCount] = {};
    QLabel *m_labels[5] = {};
    QCheckBox *m_showName = nullptr;
    QCheckBox *m_showDate = nullptr;
    QCheckBox *m_showWeek = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_timeFormat = nullptr;
    QComboBox *m_dateFormat = nullptr;
    // left-top, left-bottom, right-top, right-bottom
    QCheckBox *m_cornerChecks[4] = {};
    QLineEdit *m_cornerEdits[4] = {};
};
