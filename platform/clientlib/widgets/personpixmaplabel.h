#pragma once

// A picture the operator may remove: while the mouse is over a label that
// shows a picture, a bar with a delete mark covers its bottom, and a release
// on that bar emits delPixmap. The label keeps the path of the picture it
// shows (setPicturePath), which its owner sets whenever it changes the
// picture.

#include <QtWidgets/QLabel>

class PersonPixmapLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PersonPixmapLabel(QWidget *parent = nullptr);

    void setPicturePath(const QString &path);
    QString picturePath() const { return m_path; }
    // Whether the delete bar shows (the mouse is over a label with a picture).
    bool deleteOffered() const { return m_hovered && !m_path.isEmpty(); }
    // The bar's rectangle in the label's coordinates.
    QRect deleteArea() const;

Q_SIGNALS:
    // The operator asked to remove the picture; the argument is always 0.
    void delPixmap(int index);

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_path;
    bool m_hovered = false;
};
