#pragma once

// A picture card: a picture, a name under it, a check box and the card's
// edit and delete buttons (shown as the page allows).

#include <QtWidgets/QFrame>

class QCheckBox;
class QLabel;
class QToolButton;

class Piclab : public QFrame
{
    Q_OBJECT
public:
    explicit Piclab(QWidget *parent = nullptr);

    // 5: a person's face card (the only kind so far).
    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    // The name under the picture, shown as plain text.
    void setFirstInfo(const QString &text);
    QString firstInfo() const { return m_first; }
    // The picture file; keep false. A picture that cannot be read shows an empty frame.
    void setPicurl(const QString &path, bool keep);
    QString picurl() const { return m_path; }
    bool isCheck() const;
    void setCheck(bool checked);
    // Buttons shown: bits 2 edit, 4 delete.
    void setOperators(int mask);

Q_SIGNALS:
    void signalDelete();
    void signalEdit();

private:
    int m_type = 5;
    QString m_path;
    QString m_first;
    QLabel *m_picture;
    QLabel *m_name;
    QCheckBox *m_check;
    QToolButton *m_edit;
    QToolButton *m_delete;
};
