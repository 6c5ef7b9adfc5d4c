#pragma once

// The detail pane of the recorder face search ("widget_detail"): the title,
// the pressed card's picture at 16:9 of the pane's width, its rows (time,
// camera, and for a feature-search record its person, library, temperature
// and mask), and the add-to-library and search-by-picture buttons, whose
// presses the page takes by their object names.

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

struct NvrFaceHit;
class QLabel;
class QPushButton;

class NvrFaceDetailPane : public QWidget
{
public:
    explicit NvrFaceDetailPane(QWidget *parent);

    void applyStyles();
    void retranslate();
    // The pane width given; the picture keeps 16:9 of it.
    void setPaneWidth(int width);
    // The picture of a file (cleared when it does not load), scaled to fit.
    void showPicture(const QString &path);
    void clearPicture();
    // The rows of a hit; those a picture-search record has none for are
    // hidden or cleared, never left from the hit before.
    void showHit(const NvrFaceHit &hit, const QString &time, const QString &camera);
    QPushButton *addToLibButton() const { return m_addToLib; }

private:
    QLabel *m_title;
    QWidget *m_picWidget;
    QLabel *m_bigPic;
    // Captions and values by object name.
    QMap<QString, QLabel *> m_rows;
    QPushButton *m_addToLib;
    QPushButton *m_imageSearch;
};
