#pragma once

#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QLabel;

// A picture with two lines of text under it (alarm snapshots and library
// photos). The picture is a local file or a resource, shown scaled to fit;
// texts are plain text, so names from the server are never read as markup.
class Piclab : public QWidget
{
    Q_OBJECT
public:
    explicit Piclab(QWidget *parent = nullptr);

    // 1: a snapshot card (picture above, texts below); other values show the
    // picture alone. A style-sheet property "picType".
    void setType(int type);
    int type() const { return m_type; }
    void setPicurl(const QString &path);
    QString picurl() const { return m_path; }
    // No picture and no texts.
    void clearPicurl();
    void setSecondInfo(const QString &text);
    void setThirdInfo(const QString &text);
    QString secondInfo() const;
    QString thirdInfo() const;
    void setSecondToolTip(const QString &text);
    void setTextAlignment(Qt::Alignment alignment);
    // Whether the picture loaded.
    bool hasPicture() const { return !m_pixmapNull; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updatePicture();

    int m_type = 0;
    QString m_path;
    bool m_pixmapNull = true;
    QLabel *m_picture;
    QLabel *m_second;
    QLabel *m_third;
};
